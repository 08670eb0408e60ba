#pragma once
#include <string>
#include <vector>

// One function per command of cx4410-cli; args are the words after the command name.
// Each returns the process exit code and prints errors on stderr.
int cmd_lang_check(const std::vector<std::string>& args);
int cmd_check(const std::vector<std::string>& args);
int cmd_compile(const std::vector<std::string>& args);
int cmd_eds(const std::vector<std::string>& args);
int cmd_dump(const std::vector<std::string>& args);
int cmd_map(const std::vector<std::string>& args);
int cmd_report(const std::vector<std::string>& args);
int cmd_export(const std::vector<std::string>& args);
int cmd_import(const std::vector<std::string>& args);
int cmd_import_ets(const std::vector<std::string>& args);
