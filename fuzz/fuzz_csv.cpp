// Spreadsheet files: any bytes decode to valid UTF-8 and read as records within the reader's
// bounds, and what the writer makes of the records reads back to the same fields.
#include "core/interchange/Csv.h"
#include "core/language/LangTable.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const cx::LangTable& lang = cx::fuzz::english();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const cx::DecodedText decoded = cx::decode_csv_bytes(bytes);
    // The decoded text must be a fixed point of decode_utf8: a second decode that changes it means
    // invalid UTF-8 got through.
    if (cx::decode_utf8(decoded.text) != decoded.text) cx::fuzz::property_failed("decoded text is no UTF-8");

    const cx::CsvSeparator separator = cx::detect_separator(decoded.text);
    cx::CsvLimits limits;
    // Small limits, 64 bytes per field and 16 fields, let short inputs reach the reader's bound
    // handling.
    limits.max_field_bytes = 64;
    limits.max_fields = 16;
    cx::CsvReader reader(decoded.text, separator, limits);
    std::vector<std::vector<std::string>> good;
    cx::CsvRecord record;
    int last_line = 0;
    while (reader.next(record)) {
        if (record.line <= last_line) cx::fuzz::property_failed("records out of line order");
        last_line = record.line;
        if (record.fields.empty() || record.fields.size() > limits.max_fields)
            cx::fuzz::property_failed("field count out of bounds");
        for (const std::string& f : record.fields) {
            if (f.size() > limits.max_field_bytes) cx::fuzz::property_failed("field over the limit");
            if (cx::decode_utf8(f) != f) cx::fuzz::property_failed("field is no UTF-8");
        }
        for (const cx::CsvProblem& p : record.problems) {
            // A record can span lines, so a problem may lie on a later line than record.line but
            // never before it; fields count from 1.
            if (p.line < record.line || p.field < 1) cx::fuzz::property_failed("problem without place");
            (void)cx::describe(p, lang);
        }
        // Records with problems are left out of the round trip below.
        if (record.problems.empty()) good.push_back(record.fields);
    }

    // Round trip of the well-formed records.
    cx::CsvWriter writer(separator);
    for (const auto& fields : good) {
        for (const std::string& f : fields) writer.field(f);
        writer.end_record();
    }
    const cx::DecodedText again = cx::decode_csv_bytes(writer.text());
    cx::CsvReader back(again.text, separator, limits);
    size_t i = 0;
    while (back.next(record)) {
        // Each record read back must equal the kept one at the same position and carry no problem;
        // the count check after the loop catches records lost in writing.
        if (i >= good.size() || record.fields != good[i] || !record.problems.empty())
            cx::fuzz::property_failed("written records read back differently");
        ++i;
    }
    if (i != good.size()) cx::fuzz::property_failed("written records lost");

    return 0;
}
