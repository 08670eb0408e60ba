#include "cli/Commands.h"

#include "core/analysis/MapText.h"
#include "core/analysis/MemoryMap.h"
#include "core/analysis/MemoryUseReader.h"
#include "core/editors/ConfigurationCheck.h"
#include "core/shell/Error.h"
#include "core/language/LangTable.h"

#include <iostream>

// check CONF_DIR: every failing row of every document, one line each, worded as the editors
// word their first one, then the rows that collide in the exchange memory as warnings. Exit 0
// all pass, 1 a row fails, 2 a document cannot be read; warnings never change it.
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
    // Rows that collide in the exchange memory pass every editor's check; they are warnings.
    if (!unreadable) {
        try {
            const cx::MemoryMap map(cx::read_memory_use(args[0]));
            for (const cx::MapWarning& w : cx::conflict_warnings(map, lang))
                std::cout << w.document << ": " << w.text << "\n";
        } catch (const cx::Error&) {
            // Every document was read above; nothing to add.
        }
    }
    std::cout.flush();
    if (unreadable) return 2;
    return failed ? 1 : 0;
}
