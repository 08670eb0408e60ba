/*
 * Implements lang-check: reads one language file and applies it over the default table. It
 * reports, as text or JSON, the detected encoding, each entry the file sets with the line that
 * stands and the text now in effect, and the STR lines that were ignored. Every failure, including
 * a usage error, exits 1.
 */
#include "cli/Commands.h"
#include "core/shell/TextHelpers.h"
#include "core/language/LangTable.h"
#include "core/language/LanguageFile.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/PathText.h"

#include <iostream>
#include <map>
#include <string>

namespace {

// One entry number's result: the line of the setting that stands, and the text the table holds
// after applying the file.
struct FinalEntry {
    int line;  // the line whose setting stands
    std::string text;
};

// Without exactly one file there is nothing that could be read: exit 1 like an unreadable file.
int usage() {
    std::cerr << "usage: cx4410-cli lang-check [--json] FILE\n";
    return 1;
}

}  // namespace

int cmd_lang_check(const std::vector<std::string>& args) {
    bool json = false;
    std::string file;
    int files = 0;
    for (const std::string& a : args) {
        if (a == "--json") {
            json = true;
        } else if (a.size() > 1 && a[0] == '-') {
            std::cerr << "cx4410-cli lang-check: unknown option \"" << a << "\"\n";
            return usage();
        } else {
            file = a;
            ++files;
        }
    }
    // Zero files or more than one are both usage errors.
    if (files != 1) return usage();

    std::string bytes;
    try {
        bytes = cx::read_file(cx::path_from_text(file));
    } catch (const cx::Error& e) {
        std::cerr << "cx4410-cli lang-check: " << e.what() << "\n";
        return 1;
    }

    // Text_Number_End bounds the entry numbers the parser accepts.
    const cx::LanguageFileContent content = cx::parse_language_file(bytes, cx::Text_Number_End);
    cx::LangTable table;
    table.Load_Default_Table();
    table.apply(content);

    // std::map gives both outputs ascending entry order.
    std::map<int, FinalEntry> entries;
    // A later setting for the same entry overwrites the line, so the last one in content.settings
    // is reported.
    for (const cx::LanguageSetting& s : content.settings) entries[s.entry].line = s.line;
    // The text is read back from the table after apply, so it is the text in effect, not the raw
    // text of the line.
    for (auto& [n, e] : entries) e.text = table.text(n);

    if (json) {
        std::string out = "{\"entries\": {";
        bool first = true;
        for (const auto& [n, e] : entries) {
            if (!first) out += ", ";
            first = false;
            out += "\"" + std::to_string(n) + "\": " + cx::json_string(e.text);
        }
        out += "}, \"ignored\": [";
        first = true;
        // The JSON lists only the line numbers of ignored lines; the text output adds why each was
        // ignored.
        for (const cx::IgnoredLine& i : content.ignored) {
            if (!first) out += ", ";
            first = false;
            out += std::to_string(i.line);
        }
        out += "], \"encoding\": " + cx::json_string(cx::encoding_name(content.encoding)) +
               ", \"byte_order_mark\": " + (content.byte_order_mark ? "true" : "false") + "}\n";
        std::cout << out;
        return 0;
    }

    std::cout << file << ": " << cx::encoding_name(content.encoding) << ", " << content.line_count
              << (content.line_count == 1 ? " line" : " lines") << "\n";
    std::cout << "Encoding: " << cx::describe_encoding(content) << "\n";
    std::cout << "Entries set: " << entries.size() << "\n";
    for (const auto& [n, e] : entries)
        std::cout << "  " << n << " (line " << e.line << "): " << cx::json_string(e.text) << "\n";
    std::cout << "STR lines ignored: " << content.ignored.size() << "\n";
    for (const cx::IgnoredLine& i : content.ignored)
        std::cout << "  line " << i.line << ": " << cx::describe(i, cx::Text_Number_End) << "\n";
    return 0;
}
