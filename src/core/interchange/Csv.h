#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/TextDecoding.h"

namespace cx {

class LangTable;

// Comma-separated values as spreadsheets read and write them: quoted fields may hold the
// separator, doubled quotes and line breaks; records end at CR LF, LF or a lone CR.

enum class CsvSeparator { Comma, Semicolon, Tab };

// ',', ';' or '\t'.
char separator_char(CsvSeparator separator);
// "comma", "semicolon" or "tab".
const char* separator_name(CsvSeparator separator);
// The separator of a name given on a command line ("comma", "semicolon", "tab", any case);
// nothing for any other text.
std::optional<CsvSeparator> separator_from_name(std::string_view name);

// The bytes of a file as text. A byte-order mark decides (UTF-8, UTF-16 LE, UTF-16 BE) and is
// removed; without one, bytes that are valid UTF-8 are UTF-8 and anything else Windows-1252.
// The text is always valid UTF-8.
DecodedText decode_csv_bytes(std::string_view bytes);

// The separator of a text: the candidate that appears outside quotes the same number of times
// in each of the first few records and most often; failing that, the one that appears most
// often in the first record. A text without any gives Comma.
CsvSeparator detect_separator(std::string_view text);

// What is wrong in a record. `line` is the physical line (from 1) where the field concerned
// starts, `field` its position in the record (from 1).
struct CsvProblem {
    enum Kind {
        Unterminated_Quote,   // a quoted field runs to the end of the text
        Text_After_Quote,     // a closing quote is followed by text other than blanks
        Field_Too_Long,       // a field is longer than the reader's limit
        Too_Many_Fields,      // a record has more fields than the reader's limit
    };
    Kind kind = Unterminated_Quote;
    int line = 0;
    int field = 0;
    std::size_t limit = 0;   // the limit passed (Field_Too_Long, Too_Many_Fields)
};

// The problem in words, from the language table (without line and field).
std::string describe(const CsvProblem& problem, const LangTable& lang);

struct CsvRecord {
    int line = 0;                        // physical line where the record starts, from 1
    std::vector<std::string> fields;     // at least one; quotes removed, doubled quotes undone
    std::vector<CsvProblem> problems;    // empty for a well-formed record
};

struct CsvLimits {
    std::size_t max_field_bytes = 1 << 16;   // a longer field is cut there and reported
    std::size_t max_fields = 1024;           // further fields of a record are dropped and reported
};

// Reads records one after the other from decoded text. Never fails: a broken record is returned
// with what could be read and its problems. Lines without any character are skipped.
// Blanks around a quoted field are not part of it; anywhere else blanks are data.
class CsvReader {
public:
    CsvReader(std::string_view text, CsvSeparator separator, CsvLimits limits = {});

    // The next record; false when the text is used up (record is then left alone).
    bool next(CsvRecord& record);

private:
    std::string_view text_;
    char separator_;
    CsvLimits limits_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// Writes records: the UTF-8 byte-order mark first (spreadsheets then read the text as UTF-8),
// CR LF after every record. A field is quoted when it holds the separator, a quote, CR or LF, or
// begins or ends with a blank; quotes inside are doubled.
class CsvWriter {
public:
    explicit CsvWriter(CsvSeparator separator, bool byte_order_mark = true);

    void field(std::string_view value);
    void end_record();

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
    char separator_;
    bool first_in_record_ = true;
    std::size_t record_start_ = 0;
};

}  // namespace cx
