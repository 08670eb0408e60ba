#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "core/shell/FileSave.h"
#include "support/TempDir.h"

namespace cx::test {

struct CliRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs the built command-line tool (CX_CLI_PATH) with the given argument text, already quoted
// for the shell; exit_code is -1 when it did not exit normally.
inline CliRun run_cli(const std::string& args) {
    TempDir dir;
    const std::filesystem::path err_file = dir.path() / "stderr";
    const std::string command =
        std::string("'") + CX_CLI_PATH + "' " + args + " 2>'" + err_file.string() + "'";
    CliRun r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = read_file(err_file);
    return r;
}

// A path quoted for the shell (the test paths hold no single quote).
inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

}  // namespace cx::test
