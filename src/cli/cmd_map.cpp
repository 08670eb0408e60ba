#include "cli/Commands.h"
#include "cli/ConfFolder.h"

#include "core/analysis/MapText.h"
#include "core/analysis/MemoryMap.h"
#include "core/analysis/MemoryUseReader.h"
#include "core/language/LangTable.h"
#include "core/shell/Error.h"

#include <iostream>

// map CONF_DIR [--json]: who uses every exchange-memory byte, the findings and the data paths.
// Exit 0 whatever it finds, 1 when a document cannot be read, 2 for usage errors.
int cmd_map(const std::vector<std::string>& args) {
    constexpr const char* usage = "map CONF_DIR [--json]";
    bool json = false;
    std::vector<std::string> folders;
    for (const std::string& a : args) {
        if (a == "--json")
            json = true;
        else if (a.size() > 1 && a[0] == '-')
            return cli_usage(usage);
        else
            folders.push_back(a);
    }
    if (folders.size() != 1) return cli_usage(usage);
    const std::filesystem::path folder = configuration_folder(folders[0]);

    cx::MemoryUse use;
    try {
        use = cx::read_memory_use(folder);
    } catch (const cx::Error& e) {
        std::cerr << "cx4410-cli map: " << e.what() << "\n";
        return 1;
    }
    const cx::MemoryMap map(std::move(use));
    if (json) {
        std::cout << cx::map_json(map);
    } else {
        cx::LangTable lang;
        lang.Load_Default_Table();
        std::cout << cx::map_text(map, lang);
    }
    std::cout.flush();
    return std::cout ? 0 : 2;
}
