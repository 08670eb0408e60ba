#pragma once
#include <filesystem>
#include <string>

// Prints "usage: cx4410-cli <usage>" on stderr; returns the exit code of a usage error.
int cli_usage(const std::string& usage);

// The configuration folder named on the command line; throws cx::Error when it is no folder.
std::filesystem::path configuration_folder(const std::string& arg);
