#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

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

// Runs the built command-line tool with an argument list (no shell), capturing its output.
struct CliResult {
    int exit_code = -1;
    std::string out, err;
};

inline CliResult run_cli(const std::vector<std::string>& args) {
    TempDir dir;
    const std::filesystem::path out = dir.path() / "out", err = dir.path() / "err";
    std::vector<std::string> words{CX_CLI_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    CliResult r;
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_file(out);
    r.err = read_file(err);
    return r;
}

}  // namespace cx::test
