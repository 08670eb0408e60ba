/*
 * Helpers shared by the cli commands: a usage message with exit code 2, and a command-line word
 * checked to be an existing folder.
 */
#include "cli/ConfFolder.h"

#include "core/shell/Error.h"

#include <iostream>
#include <system_error>

int cli_usage(const std::string& usage) {
    std::cerr << "usage: cx4410-cli " << usage << "\n";
    return 2;
}

std::filesystem::path configuration_folder(const std::string& arg) {
    const std::filesystem::path folder(arg);
    std::error_code ec;
    // The error_code form keeps is_directory from throwing, so a missing or unreachable path is
    // reported as no folder.
    if (!std::filesystem::is_directory(folder, ec))
        throw cx::Error("Configuration folder \"" + arg + "\" does not exist or is not a folder");
    return folder;
}
