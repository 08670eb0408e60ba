#include "cli/Commands.h"

#include "cli/ConfFolder.h"
#include "core/builders/ImageDump.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"

#include <iostream>

// dump IMAGE
int cmd_dump(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return cli_usage("dump IMAGE");
    const std::string bytes = cx::read_file(args[0]);
    std::string text;
    try {
        text = cx::dump_image(bytes);
    } catch (const cx::Error& e) {
        // The image checks say what is wrong, not with which file.
        throw cx::Error("\"" + args[0] + "\": " + e.what());
    }
    std::cout << text;
    std::cout.flush();
    return std::cout ? 0 : 1;
}
