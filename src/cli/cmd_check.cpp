#include "cli/Commands.h"

#include "core/editors/ConfigurationCheck.h"
#include "core/language/LangTable.h"

#include <iostream>

// check CONF_DIR: every failing row of every document, one line each, worded as the editors
// word their first one. Exit 0 all pass, 1 a row fails, 2 a document cannot be read.
int cmd_check(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "Usage: cx4410-cli check CONF_DIR\n";
        return 2;
    }
    cx::LangTable lang;
    lang.Load_Default_Table();
    bool failed = false, unreadable = false;
    for (const cx::DocumentCheck& d : cx::check_configuration(args[0], lang)) {
        if (d.error) {
            std::cerr << *d.error << "\n";
            unreadable = true;
            continue;
        }
        for (const std::string& m : d.failures) std::cout << d.file_name << ": " << m << "\n";
        for (const std::string& n : d.notes) std::cerr << d.file_name << ": note: " << n << "\n";
        failed = failed || !d.failures.empty();
    }
    std::cout.flush();
    if (unreadable) return 2;
    return failed ? 1 : 0;
}
