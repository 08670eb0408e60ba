#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace cx {

// How a run of an external program went.
struct ProgramRun {
    enum class Outcome {
        NotLaunched,   // the program could not be started; reason says why
        Ended,          // the program ended within the limit
        StillRunning,  // the limit passed; the program goes on running and is reaped when it ends
    };
    Outcome outcome = Outcome::NotLaunched;
    // Ended: the exit code, or 128 + the signal number when a signal ended it.
    int exit_code = -1;
    // NotLaunched: the file and the system's reason.
    std::string reason;
};

inline constexpr std::chrono::milliseconds Start_Program_Limit{150000};

// Starts NomeSW with the arguments Parameter in working_folder (empty: the child inherits the
// current folder; a relative NomeSW is taken from the current folder either way) with this
// process's environment, and waits for its end, looking every 10 ms, at most `limit`.
// while_waiting, when given, runs on the calling thread between two looks (the GUI processes its
// events there). A working folder that is not a folder is reported as NotLaunched. A program that
// outlives the limit is left running; it is reaped by a waiter thread when it ends, so it never
// stays a zombie.
ProgramRun Start_Program(const std::filesystem::path& NomeSW, const std::vector<std::string>& Parameter,
                          const std::filesystem::path& working_folder = {},
                          const std::function<void()>& while_waiting = {},
                          std::chrono::milliseconds limit = Start_Program_Limit);

}  // namespace cx
