// Tables from spreadsheet files: any bytes imported into a table (the first byte picks it and
// the mode) give errors with a line and a text, rows that pass the editor's checks and a
// document that saves and loads back unchanged.
#include "core/editors/AccessTable.h"
#include "core/interchange/TableTransfer.h"
#include "core/language/LangTable.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const cx::LangTable& lang = cx::fuzz::english();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (size == 0) return 0;
    // Built once per table: a KNX document alone holds 8192 cells.
    static std::vector<std::unique_ptr<cx::AccessDocument>> docs, reloaded;
    const auto tables = cx::transfer_tables();
    if (docs.empty()) {
        for (const cx::TransferTable& t : tables) {
            docs.push_back(std::make_unique<cx::AccessDocument>(t.document()));
            reloaded.push_back(std::make_unique<cx::AccessDocument>(t.document()));
        }
    }
    const size_t pick = data[0] % tables.size();
    const cx::TransferTable& target = tables[pick];
    cx::AccessDocument& doc = *docs[pick];
    doc.table(target.table).reset();
    const cx::ImportMode mode = data[0] & 0x80 ? cx::ImportMode::Append : cx::ImportMode::Replace;
    const cx::TableImport import = cx::read_table_csv(bytes.substr(1), doc, target.table, mode, lang);
    for (const cx::ImportError& e : import.errors)
        if (e.line < 1 || e.message.empty()) cx::fuzz::property_failed("error without line or text");
    if (import.refused && !import.rows.empty()) cx::fuzz::property_failed("refused file gave rows");
    cx::apply_table_import(import, doc.table(target.table), mode);
    if (doc.table(target.table).table_end() != static_cast<int>(import.rows.size()))
        cx::fuzz::property_failed("imported rows do not make the table");
    for (const cx::Finding& f : doc.check())
        if (f.table == target.table) cx::fuzz::property_failed("an imported row fails the checks");
    const std::string saved = doc.serialize();
    reloaded[pick]->load_text(saved, "saved");
    if (reloaded[pick]->serialize() != saved) cx::fuzz::property_failed("document changed on a save and load");
    return 0;
}
