/*
 * Implements the export and import commands, which move one access table between a configuration
 * folder and CSV. Both commands resolve the table by name and load the document that holds it.
 * Both then ask rows_a_save_would_drop about that document. Export turns the table into CSV with
 * the chosen separator and sends it to standard output or a file. Import parses CSV bytes against
 * the loaded document and lists every error. Only when the outcome is accepted does import apply
 * the rows and, unless it is a dry run, save the document.
 */
#include "cli/Commands.h"

#include "cli/ConfFolder.h"
#include "core/editors/AccessTable.h"
#include "core/editors/TableSchema.h"
#include "core/interchange/TableTransfer.h"
#include "core/language/LangTable.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"

#include <iostream>
#include <iterator>
#include <optional>

namespace {

// Printed through cli_usage whenever the arguments do not fit; the same usage text appears in the
// help listing of main.cpp.
constexpr const char* Export_Usage = "export CONF_DIR TABLE [FILE] [--separator comma|semicolon|tab]";
constexpr const char* Import_Usage = "import CONF_DIR TABLE FILE [--append] [--keep-good] [--dry-run]";

// Building the path from a u8string makes the argument bytes count as UTF-8 instead of the
// platform's narrow encoding.
std::filesystem::path file_path(const std::string& arg) {
    return std::filesystem::path(std::u8string(arg.begin(), arg.end()));
}

// The table of a name, or a message listing the names on stderr.
const cx::TransferTable* table_named(const std::string& command, const std::string& name) {
    if (const cx::TransferTable* t = cx::find_transfer_table(name)) return t;
    std::cerr << "cx4410-cli " << command << ": unknown table \"" << name << "\"; the tables are";
    for (const cx::TransferTable& t : cx::transfer_tables()) std::cerr << " " << t.name;
    std::cerr << "\n";
    return nullptr;
}

// A lone "-" is not an option, so it can stand as FILE, meaning standard input or output.
bool is_option(const std::string& a) { return a.size() > 1 && a[0] == '-'; }

}  // namespace

// export CONF_DIR TABLE [FILE]: the table as CSV, to FILE (written atomically) or standard output.
int cmd_export(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    cx::CsvSeparator separator = cx::CsvSeparator::Comma;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // "--separator" takes the next argument as its value; given as the last argument, it fails
        // this test and falls through to is_option, giving the usage text.
        if (a == "--separator" && i + 1 < args.size()) {
            const auto s = cx::separator_from_name(args[++i]);
            if (!s) return cli_usage(Export_Usage);
            separator = *s;
        } else if (is_option(a)) {
            return cli_usage(Export_Usage);
        } else {
            words.push_back(a);
        }
    }
    // The words must be CONF_DIR and TABLE, with an optional FILE; empty strings are refused like
    // missing ones.
    if (words.size() < 2 || words.size() > 3 || words[0].empty() || words[1].empty())
        return cli_usage(Export_Usage);
    const cx::TransferTable* table = table_named("export", words[1]);
    // table_named has already printed the known table names, so only the exit code is left.
    if (!table) return 2;
    const std::filesystem::path conf = configuration_folder(words[0]);

    cx::AccessDocument doc(table->document());
    const cx::LoadReport loaded = doc.load(conf / doc.schema().file_name);
    cx::LangTable lang;
    lang.Load_Default_Table();
    // Export writes nothing back, so rows the loaded document could not keep are only noted;
    // import refuses in the same case.
    if (const std::string dropped = cx::rows_a_save_would_drop(doc, loaded, lang); !dropped.empty())
        std::cerr << "cx4410-cli export: note: " << dropped << "\n";

    const std::string csv = cx::export_table_csv(doc.table(table->table), separator);
    // A missing FILE and "-" both mean standard output.
    if (words.size() < 3 || words[2] == "-") {
        std::cout.write(csv.data(), static_cast<std::streamsize>(csv.size()));
        std::cout.flush();
        // The flush comes before the check so that a failed write shows in the stream state; the
        // cx::Error then becomes exit code 2 in main.
        if (!std::cout) throw cx::Error("Cannot write to standard output");
    } else {
        cx::save_file_atomically(file_path(words[2]), csv);
    }
    return 0;
}

// import CONF_DIR TABLE FILE: the rows of a CSV file replace the table (or follow it with
// --append). Exit 0 when imported, 1 when the file has errors (each on stderr as
// FILE:LINE: COLUMN: message), 2 for usage and I/O errors.
int cmd_import(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    bool append = false, keep_good = false, dry_run = false;
    // Flags may appear anywhere among the words, and none of them takes a value.
    for (const std::string& a : args) {
        if (a == "--append") append = true;
        else if (a == "--keep-good") keep_good = true;
        else if (a == "--dry-run") dry_run = true;
        else if (is_option(a)) return cli_usage(Import_Usage);
        else words.push_back(a);
    }
    // Exactly three non-empty words are accepted: CONF_DIR, TABLE and FILE.
    if (words.size() != 3 || words[0].empty() || words[1].empty() || words[2].empty())
        return cli_usage(Import_Usage);
    const cx::TransferTable* table = table_named("import", words[1]);
    if (!table) return 2;
    const std::filesystem::path conf = configuration_folder(words[0]);
    const std::string& name = words[2];
    std::string bytes;
    if (name == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        // Reading to the end sets eof and fail, which is expected, so only bad() counts as a read
        // error.
        if (std::cin.bad()) throw cx::Error("Cannot read standard input");
    } else {
        bytes = cx::read_file(file_path(name));
    }

    cx::LangTable lang;
    lang.Load_Default_Table();
    cx::AccessDocument doc(table->document());
    const std::filesystem::path doc_path = conf / doc.schema().file_name;
    const cx::LoadReport loaded = doc.load(doc_path);
    // Import saves the document at the end, so any rows that save would drop stop the command
    // before anything changes.
    if (const std::string dropped = cx::rows_a_save_would_drop(doc, loaded, lang); !dropped.empty())
        throw cx::Error(cx::path_text(doc_path) + ": " + dropped);

    const cx::ImportMode mode = append ? cx::ImportMode::Append : cx::ImportMode::Replace;
    // The rows are parsed against the loaded document and the given mode; the result carries the
    // good rows, the errors, the lines read and a refused flag.
    const cx::TableImport import = cx::read_table_csv(bytes, doc, table->table, mode, lang);
    for (const cx::ImportError& e : import.errors) {
        // Each error comes out as FILE:LINE: COLUMN: message, with the column part left out when
        // the error names none.
        std::cerr << name << ":" << e.line << ": ";
        if (!e.column.empty()) std::cerr << e.column << ": ";
        std::cerr << e.message << "\n";
    }
    // The rows are taken when there are no errors at all. With --keep-good they are also taken
    // when the import is not refused and at least one row is good. For example, 10 lines with 2
    // bad ones give 8 rows.
    const bool take = import.ok() || (keep_good && !import.refused && !import.rows.empty());
    if (!take) {
        std::cerr << "cx4410-cli import: " << import.errors.size()
                  << (import.errors.size() == 1 ? " error" : " errors") << "; nothing imported, "
                  << doc.schema().file_name << " unchanged\n";
        return 1;
    }
    // The rows are applied even in a dry run, so the count printed below matches a real run; only
    // the save is skipped.
    cx::apply_table_import(import, doc.table(table->table), mode);
    if (!dry_run) doc.save(doc_path);
    std::cout << table->name << ": " << import.rows.size() << (import.rows.size() == 1 ? " row" : " rows")
              << (dry_run ? " would be " : " ") << (append ? "appended to " : "imported into ")
              << doc.schema().file_name;
    if (!import.errors.empty()) {
        // This counts lines, not errors, because a line can carry several errors. For example, 10
        // lines read and 8 rows taken gives "2 lines with errors left out".
        const size_t left = static_cast<size_t>(import.lines_read) - import.rows.size();
        std::cout << " (" << left << (left == 1 ? " line" : " lines") << " with errors left out)";
    }
    if (dry_run) std::cout << "; dry run, nothing written";
    std::cout << "\n";
    return 0;
}
