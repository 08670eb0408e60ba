#include "cli/Commands.h"

#include "cli/ConfFolder.h"
#include "core/builders/ImageDump.h"
#include "core/shell/FileSave.h"

#include <iostream>

// dump IMAGE
int cmd_dump(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return cli_usage("dump IMAGE");
    const std::string text = cx::dump_image(cx::read_file(args[0]));
    std::cout << text;
    std::cout.flush();
    return std::cout ? 0 : 1;
}
