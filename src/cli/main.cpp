/*
 * Entry point of cx4410-cli. It handles help and version first, then looks up the first argument
 * in the commands table and runs the matching entry with the remaining arguments. A command's own
 * return value becomes the exit code. A cx::Error becomes exit 2 with its message, and any other
 * std::exception becomes exit 3. Each usage and summary string in the table also feeds the help
 * text, so adding a command there adds it to both dispatch and help.
 */
#include "cli/Commands.h"
#include "core/shell/Error.h"
#include "core/shell/Product.h"

#include <cstring>
#include <exception>
#include <iostream>

namespace {

// One command: name must equal the first argument exactly; usage and summary appear only in the
// help text; run receives the arguments after the command name.
struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(const std::vector<std::string>&);
};

// The order here is the order of the help listing; lookup walks the array and the first matching
// name wins.
constexpr Command commands[] = {
    {"lang-check", "lang-check [--json] FILE",
     "apply a language file to the built-in English texts; list the entries it sets and the "
     "STR lines it ignores", cmd_lang_check},
    {"check", "check CONF_DIR",
     "run the editors' checks on every document of a configuration folder and list every "
     "failing row", cmd_check},
    {"compile", "compile CONF_DIR [--output FILE]",
     "compile a configuration folder into its 79872-byte image (default CONF_DIR/bin/bank.bin)",
     cmd_compile},
    {"eds", "eds CONF_DIR FILE", "write the EDS file of a configuration folder to FILE", cmd_eds},
    {"dump", "dump IMAGE", "print a configuration image in readable form", cmd_dump},
    {"map", "map CONF_DIR [--json]",
     "show which rows use each exchange-memory byte, the conflicts, unconnected and unreachable "
     "bytes, and the data paths from KNX rows to CANopen rows", cmd_map},
    {"report", "report CONF_DIR FILE.html [--language FILE.lng]",
     "write the configuration report (parameters, image checksum, check, memory map, every "
     "table) as one HTML file, its titles in the language of FILE.lng", cmd_report},
    {"export", "export CONF_DIR TABLE [FILE] [--separator comma|semicolon|tab]",
     "write an access table as CSV for spreadsheets (FILE missing or -: standard output); TABLE "
     "is knx, sdo-server-read, sdo-server-write, sdo-client-read, sdo-client-write, pdo-receive "
     "or pdo-transmit", cmd_export},
    {"import", "import CONF_DIR TABLE FILE [--append] [--keep-good] [--dry-run]",
     "replace an access table by the rows of a CSV file, or append them; every error is listed "
     "as FILE:LINE: COLUMN: message and nothing changes unless --keep-good takes the good rows",
     cmd_import},
    {"import-ets",
     "import-ets CONF_DIR FILE [--update] [--start-position N] [--dry-run] [--json] "
     "[--group-names] [--format-dpt9 FORMAT] [--format-dpt14 FORMAT] [--size-without-dpt SIZE]",
     "add the group addresses of an ETS export (CSV or XML) to the KNX table, each with the "
     "length and bit mode of its datapoint type and free exchange-memory bytes; skipped "
     "addresses are listed with their reason", cmd_import_ets},
};

// The caller chooses the stream: standard output when help was asked for, standard error when the
// command line was wrong.
void print_help(std::ostream& out) {
    out << "Usage: cx4410-cli COMMAND [ARGS]\n\nCommands:\n";
    for (const Command& c : commands) out << "  " << c.usage << "\n      " << c.summary << "\n";
    out << "  --help\n      show this text\n";
    out << "  --version\n      show the program's version\n";
}

}  // namespace

int main(int argc, char** argv) {
    // With no command at all, help goes to standard error and the exit code is 2, as for an
    // unknown command.
    if (argc < 2) {
        print_help(std::cerr);
        return 2;
    }
    // Three spellings ask for help; they are checked before the table, so no command can use these
    // names.
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
        std::strcmp(argv[1], "help") == 0) {
        print_help(std::cout);
        return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::cout << "cx4410-cli " << cx::Program_Version << " (" << cx::Program_Name << ", "
                  << cx::Product_Desc << ")\n";
        return 0;
    }
    // argv[0] and the command name are left out; each command parses only its own arguments.
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const Command& c : commands) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        try {
            // The command's own return value passes through unchanged, for example 1 for an import
            // with errors.
            return c.run(args);
        } catch (const cx::Error& e) {
            std::cerr << "cx4410-cli " << c.name << ": " << e.what() << "\n";
            return 2;
        } catch (const std::exception& e) {
            std::cerr << "cx4410-cli " << c.name << ": internal error: " << e.what() << "\n";
            return 3;
        }
    }
    // Reached only when no entry matched; help follows the message on standard error.
    std::cerr << "cx4410-cli: unknown command \"" << argv[1] << "\"\n\n";
    print_help(std::cerr);
    return 2;
}
