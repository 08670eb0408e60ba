#include "cli/Commands.h"

#include <iostream>

// Not built yet.
int cmd_lang_check(const std::vector<std::string>&) {
    std::cerr << "this command is not available yet\n";
    return 2;
}
