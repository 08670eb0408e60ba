/*
 * Implements import-ets. Options are parsed into import choices, an oversized file is refused, the
 * ETS export is read, and its group addresses are planned against table 0 of the KNX access
 * document in the configuration folder. The plan is applied and saved only when it adds or changes
 * rows and --dry-run is off. Skipped entries always go to stderr; the result goes to stdout as
 * JSON or as a text summary.
 */
#include "cli/Commands.h"

#include "cli/ConfFolder.h"
#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/ParGenDocument.h"
#include "core/editors/IntegerRule.h"
#include "core/shell/TextHelpers.h"
#include "core/interchange/EtsImport.h"
#include "core/interchange/TableTransfer.h"
#include "core/language/LangTable.h"
#include "core/language/TextFill.h"
#include "core/interchange/EtsTexts.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"

#include <iostream>

namespace {

// One usage text serves every usage error of this command.
constexpr const char* Usage =
    "import-ets CONF_DIR FILE [--update] [--start-position N] [--dry-run] [--json] "
    "[--group-names] [--format-dpt9 FORMAT] [--format-dpt14 FORMAT] [--size-without-dpt SIZE]";

// "4bit", "2 bits", "1byte", "14 bytes" (any case) in bits; nothing for anything else.
std::optional<int> size_in_bits(const std::string& text) {
    size_t i = 0;
    int n = 0;
    // Digits are read only while n is below 10000, so "123456bytes" stops at 12345, leaves
    // "6bytes" as the unit and is refused rather than overflowing.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && n < 10000)
        n = n * 10 + (text[i++] - '0');
    // No leading digit, as in "bytes", or a zero count, as in "0 bytes", is refused.
    if (i == 0 || n == 0) return std::nullopt;
    std::string unit = cx::upper_case(cx::trim(std::string_view(text).substr(i)));
    // Bit sizes are accepted only up to 6: "4bit" gives 4 and "8 bits" nothing. Byte sizes are
    // multiplied: "14 bytes" gives 112.
    if (unit == "BIT" || unit == "BITS") return n <= 6 ? std::optional<int>(n) : std::nullopt;
    if (unit == "BYTE" || unit == "BYTES") return n * 8;
    return std::nullopt;
}

// The Format item of a name given in any case.
std::optional<std::string> format_item(const std::string& name) {
    // The comparison ignores case, but the spelling stored in Format_Items is what is returned.
    for (const char* item : cx::Format_Items)
        if (cx::upper_case(item) == cx::upper_case(name)) return std::string(item);
    return std::nullopt;
}

// Fixed keys for the JSON "reason" field; the readable wording comes from the language table in
// json_entry.
const char* reason_key(cx::EtsSkip reason) {
    switch (reason) {
        case cx::EtsSkip::NoDpt: return "no-dpt";
        case cx::EtsSkip::UnknownDpt: return "unknown-dpt";
        case cx::EtsSkip::DuplicateInFile: return "duplicate-in-file";
        case cx::EtsSkip::AlreadyPresent: return "already-present";
        case cx::EtsSkip::NotGroupAddress: return "not-a-group-address";
        case cx::EtsSkip::TableFull: return "table-full";
        case cx::EtsSkip::Memory_Full: return "memory-full";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

// Skipped entries carry the reason key and its text; added and updated ones carry their row number
// instead.
std::string json_entry(const cx::EtsImportEntry& e, const cx::LangTable& lang) {
    std::string out = "{\"line\": " + std::to_string(e.line) + ", \"address\": " + cx::json_string(e.address) +
                      ", \"name\": " + cx::json_string(e.name) + ", \"dpt\": " + cx::json_string(e.dpt);
    if (e.outcome == cx::EtsImportEntry::Skipped)
        out += ", \"reason\": \"" + std::string(reason_key(e.reason)) + "\", \"message\": " +
               cx::json_string(cx::describe(e.reason, lang));
    else
        out += ", \"row\": " + std::to_string(e.row);
    return out + "}";
}

}  // namespace

// import-ets CONF_DIR FILE: the group addresses of an export become rows of the KNX table.
// Exit 0 when the document was written (skipped addresses listed on stderr), 1 when the file
// is no readable export, 2 for usage and I/O errors.
int cmd_import_ets(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    cx::EtsImportChoices choices;
    bool dry_run = false, json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A value-taking option given as the last word has no value, fails its branch and then
        // hits the dash branch below as a usage error.
        const bool has_value = i + 1 < args.size();
        if (a == "--update") {
            choices.update = true;
        } else if (a == "--dry-run") {
            dry_run = true;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--group-names") {
            choices.group_names = true;
        } else if (a == "--start-position" && has_value) {
            const std::optional<std::int32_t> n = cx::read_integer(args[++i]);
            // The start position must lie in 0 .. KNX_Max_Num_Byte - 1.
            if (!n || *n < 0 || *n >= cx::KNX_Max_Num_Byte) return cli_usage(Usage);
            choices.start_position = *n;
        } else if ((a == "--format-dpt9" || a == "--format-dpt14") && has_value) {
            const std::optional<std::string> item = format_item(args[++i]);
            if (!item) return cli_usage(Usage);
            (a == "--format-dpt9" ? choices.format_dpt9 : choices.format_dpt14) = *item;
        } else if (a == "--size-without-dpt" && has_value) {
            choices.bits_without_dpt = size_in_bits(args[++i]);
            if (!choices.bits_without_dpt) return cli_usage(Usage);
        } else if (a.size() > 1 && a[0] == '-') {
            return cli_usage(Usage);
        } else {
            words.push_back(a);
        }
    }
    // Options may sit anywhere, but exactly two plain words must remain: the folder and the export
    // file.
    if (words.size() != 2 || words[0].empty() || words[1].empty()) return cli_usage(Usage);
    const std::filesystem::path conf = configuration_folder(words[0]);
    const std::string& name = words[1];
    // The name's bytes are handed to the path as UTF-8 text.
    const std::filesystem::path file(std::u8string(name.begin(), name.end()));

    cx::LangTable lang;
    lang.Load_Default_Table();
    // A file far larger than any export is refused before it is read into memory.
    std::error_code size_error;
    // When the size cannot be found, this check is skipped and read_file below reports the
    // problem.
    const std::uintmax_t size = std::filesystem::file_size(file, size_error);
    if (!size_error && size > cx::Ets_Export_Max_Bytes) {
        std::cerr << name << ": "
                  << cx::fill_in(lang.text(cx::Text_Ets_File_Too_Large),
                                 {name, std::to_string(size), std::to_string(cx::Ets_Export_Max_Bytes)})
                  << "\n";
        // An oversized file exits 1, like a file that is no readable export.
        return 1;
    }
    const std::string bytes = cx::read_file(file);
    const cx::EtsReadResult read = cx::read_ets_export(bytes);
    if (read.failure) {
        std::cerr << name << ": " << cx::describe(*read.failure, lang) << "\n";
        return 1;
    }

    // The source address comes from ParGen.xml, because check_ets_choices judges the rows the
    // import would produce with it.
    choices.source_address = cx::load_pargen(conf / "ParGen.xml").KNX_ID_DEV;
    if (const auto wrong = cx::check_ets_choices(choices, lang))
        throw cx::Error("The rows of this import would not pass the editor's checks: " + *wrong);

    cx::AccessDocument doc(cx::knx_access_schema());
    const std::filesystem::path doc_path = conf / doc.schema().file_name;
    // If saving would lose rows the load could not keep, the command stops before anything is
    // changed or written.
    const cx::LoadReport loaded = doc.load(doc_path);
    if (const std::string dropped = cx::rows_a_save_would_drop(doc, loaded, lang); !dropped.empty())
        throw cx::Error(cx::path_text(doc_path) + ": " + dropped);

    // The plan is built against table 0 only.
    const cx::EtsImportPlan plan = cx::plan_ets_import(*read.result, doc.table(0), choices);
    const bool changes = !plan.new_rows.empty() || !plan.changed_rows.empty();
    // A dry run still reports the full plan below, as if it had been applied.
    if (changes && !dry_run) {
        cx::apply_ets_import(plan, doc.table(0));
        doc.save(doc_path);
    }

    // Skipped entries go to stderr in both output modes, as "file:line: address name: reason".
    for (const cx::EtsImportEntry& e : plan.entries) {
        if (e.outcome != cx::EtsImportEntry::Skipped) continue;
        std::cerr << name << ":" << e.line << ": " << e.address;
        if (!e.name.empty()) std::cerr << " " << e.name;
        std::cerr << ": " << cx::describe(e.reason, lang) << "\n";
    }
    // The summary is only printed in text mode.
    const std::string summary =
        cx::fill_in(lang.text(cx::Text_Ets_Summary),
                    {std::to_string(plan.count(cx::EtsImportEntry::Added)),
                     std::to_string(plan.count(cx::EtsImportEntry::Updated)),
                     std::to_string(plan.count(cx::EtsImportEntry::Skipped))});
    if (json) {
        std::string out = "{\"file\": " + cx::json_string(name) + ", \"format\": " +
                          cx::json_string(cx::ets_format_name(read.result->format)) + ", \"encoding\": " +
                          cx::json_string(cx::encoding_name(read.result->encoding)) +
                          ", \"written\": " + (changes && !dry_run ? "true" : "false");
        // Three arrays in fixed order; each lists its entries in the order of the plan.
        for (auto [key, outcome] : {std::pair{"added", cx::EtsImportEntry::Added},
                                    std::pair{"updated", cx::EtsImportEntry::Updated},
                                    std::pair{"skipped", cx::EtsImportEntry::Skipped}}) {
            out += std::string(", \"") + key + "\": [";
            bool first = true;
            for (const cx::EtsImportEntry& e : plan.entries) {
                if (e.outcome != outcome) continue;
                out += first ? "" : ", ";
                first = false;
                out += json_entry(e, lang);
            }
            out += "]";
        }
        // JSON mode exits 0 whether or not anything was written; "written" tells which.
        std::cout << out << "}\n";
        return 0;
    }
    std::cout << name << ": " << cx::ets_format_name(read.result->format);
    // The separator is named only when the export reports one.
    if (read.result->separator) std::cout << ", " << cx::separator_name(*read.result->separator);
    std::cout << ", " << cx::encoding_name(read.result->encoding) << "\n";
    for (const cx::EtsImportEntry& e : plan.entries) {
        if (e.outcome == cx::EtsImportEntry::Skipped) continue;
        std::cout << (e.outcome == cx::EtsImportEntry::Added ? "  added   row " : "  updated row ") << e.row
                  << ": " << e.address << " " << e.name << "\n";
    }
    // The suffix tells apart a dry run, a plan that changed nothing, and a write.
    std::cout << doc.schema().file_name << ": " << summary
              << (dry_run ? " (dry run, nothing written)" : changes ? "" : " (unchanged)") << "\n";
    return 0;
}
