#pragma once
#include <string>

#include "core/shell/StartProgram.h"

namespace cx {

class LangTable;

// What the update wizard tells the user about one run of the updater.
struct UpdaterReport {
    enum class Kind {
        Finished,       // ended with status 0
        Failed,         // ended with another status
        StillRunning,  // outlived the wait and was left to finish
        Not_Started,    // could not be started
    };
    Kind kind = Kind::Not_Started;
    std::string status;   // a few words for the wizard's status line
    std::string message;  // the sentence shown when the run is over
};

// The report of run in the texts of lang. A failed run names the status the updater ended with;
// a start that failed adds the system's reason, with the file, on a line of its own.
UpdaterReport updater_report(const ProgramRun& run, const LangTable& lang);

}  // namespace cx
