/*
 * Runs the command-line program as a child process with its standard output and error redirected
 * to files in the scratch folder. It waits for the child, returns the exit code and the text of
 * both streams, and removes the files.
 */
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace cx::test {

struct CliRun {
    int exit_code = -1;
    std::string out, err;
};

// Runs cx4410-cli with `args`, its standard output and error caught in files of `scratch`.
inline CliRun run_cli(const std::filesystem::path& scratch, std::vector<std::string> args) {
    const std::filesystem::path out = scratch / ".cli-out", err = scratch / ".cli-err";
    // argv points into args, which this function owns by value, so the pointers stay valid until
    // execv runs.
    args.insert(args.begin(), CX_CLI_PATH);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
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
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    CliRun r;
    // A child ended by a signal reports -1; a failed execv reports 127.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    // Removing the files leaves the scratch folder with the same entries it had before the run.
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

}  // namespace cx::test
