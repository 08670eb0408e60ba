#include "core/shell/StartProgram.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/shell/FileSave.h"

extern char** environ;

namespace cx {

namespace {

// Returns true (and the status) when the child has ended.
bool ended(pid_t pid, int& status) {
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r == 0) return false;
        if (errno == EINTR) continue;
        // ECHILD: someone else reaped it; it is gone all the same.
        status = 0;
        return true;
    }
}

int exit_code_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Blocks in waitpid on its own thread so a program left running is reaped when it ends.
void reap_later(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

ProgramRun Start_Program(const std::filesystem::path& NomeSW, const std::vector<std::string>& Parameter,
                          const std::filesystem::path& working_folder,
                          const std::function<void()>& while_waiting, std::chrono::milliseconds limit) {
    ProgramRun run;
    std::error_code ec;
    // The child changes folder before it starts the program, so a relative name would be looked
    // up in the wrong place.
    const std::filesystem::path program = std::filesystem::absolute(NomeSW, ec);
    const std::string file = ec ? NomeSW.string() : program.string();
    if (!working_folder.empty() && !std::filesystem::is_directory(working_folder, ec)) {
        run.reason = "Cannot start " + path_text(NomeSW) + " in " + path_text(working_folder) +
                     ": the folder does not exist";
        return run;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(file.c_str()));
    for (const std::string& a : Parameter) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    const std::string folder = working_folder.string();
    if (!folder.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    // posix_spawn reports a failed chdir or exec (missing file, no execute permission) as its
    // result.
    const int rc = ::posix_spawn(&pid, file.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        run.reason = "Cannot start " + path_text(NomeSW) + ": " + std::strerror(rc);
        return run;
    }

    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        if (ended(pid, status)) {
            run.outcome = ProgramRun::Outcome::Ended;
            run.exit_code = exit_code_of(status);
            return run;
        }
        if (std::chrono::steady_clock::now() - start >= limit) {
            reap_later(pid);
            run.outcome = ProgramRun::Outcome::StillRunning;
            return run;
        }
        if (while_waiting) while_waiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace cx
