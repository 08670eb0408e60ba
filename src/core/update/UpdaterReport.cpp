/*
 * Turns the outcome of one updater run into what the wizard shows: a kind, plus a status and a
 * message taken from the language table, with the exit status or the start failure reason appended
 * where there is one.
 */
#include "core/update/UpdaterReport.h"

#include "core/language/LangTable.h"
#include "core/update/WizardTexts.h"

namespace cx {

UpdaterReport updater_report(const ProgramRun& run, const LangTable& lang) {
    UpdaterReport r;
    switch (run.outcome) {
    case ProgramRun::Outcome::Ended:
        if (run.exit_code == 0) {
            r.kind = UpdaterReport::Kind::Finished;
            r.status = lang.text(Text_Status_Finished);
            r.message = lang.text(Text_Updater_Finished);
        } else {
            r.kind = UpdaterReport::Kind::Failed;
            // The number is appended with no separator added here: exit status 3 gives the Failed
            // text followed directly by "3".
            r.status = lang.text(Text_Status_Failed) + std::to_string(run.exit_code);
            r.message = lang.text(Text_Updater_Failed) + std::to_string(run.exit_code);
        }
        return r;
    case ProgramRun::Outcome::StillRunning:
        r.kind = UpdaterReport::Kind::StillRunning;
        r.status = lang.text(Text_Status_Still_Running);
        r.message = lang.text(Text_Updater_Still_Running);
        return r;
    case ProgramRun::Outcome::NotLaunched:
        break;
    }
    // Reached for NotLaunched and for any outcome the switch does not return on.
    r.kind = UpdaterReport::Kind::Not_Started;
    r.status = lang.text(Text_Status_Not_Started);
    r.message = lang.text(Text_Updater_Not_Started);
    // The reason gets a line of its own only when the run supplied one.
    if (!run.reason.empty()) r.message += "\n" + run.reason;
    return r;
}

}  // namespace cx
