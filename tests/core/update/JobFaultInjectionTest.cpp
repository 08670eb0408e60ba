/*
 * Runs Compile_XML_Parameter under each injected fault (read-only folder, read-only file, full
 * disk) through expect_failed_save_keeps_old_file. That helper receives the job file name and a
 * callback that writes the job for the file path it is given.
 */
#include <gtest/gtest.h>

#include "core/shell/ShellState.h"
#include "core/update/UpdateJob.h"
#include "support/FaultInjection.h"

namespace {

using cx::test::Fault;

class JobFaultInjection : public ::testing::TestWithParam<Fault> {};

TEST_P(JobFaultInjection, FailedWriteNamesTheFileAndKeepsTheOldOne) {
    cx::test::expect_failed_save_keeps_old_file(GetParam(), cx::Job_File_Name,
                                                [](const std::filesystem::path& file) {
        // Roots the state at the folder of the given file; the active configuration fields are set
        // by hand, and no folder is created for them.
        cx::ShellState state(file.parent_path());
        state.Active_Conf_Name = "Plant A";
        state.Active_Conf_Folder = state.Projects_Folder / "Plant A";
        cx::UpdateJob job;
        job.ip_address = "127.0.0.1";
        cx::Compile_XML_Parameter(job, state);
    });
}

INSTANTIATE_TEST_SUITE_P(Faults, JobFaultInjection,
                         ::testing::Values(Fault::ReadOnlyFolder, Fault::ReadOnlyFile, Fault::FullDisk),
                         [](const auto& info) { return cx::test::fault_name(info.param); });

}  // namespace
