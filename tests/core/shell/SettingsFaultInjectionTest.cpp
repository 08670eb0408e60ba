/*
 * Runs Save_Setting under a read-only folder, a read-only file and a full disk, handing each save
 * to expect_failed_save_keeps_old_file with the file name Trelmar.xml.
 */
#include <gtest/gtest.h>

#include "core/shell/Settings.h"
#include "core/shell/ShellState.h"
#include "support/FaultInjection.h"

namespace {

using cx::test::Fault;

class SettingsFaultInjection : public ::testing::TestWithParam<Fault> {};

TEST_P(SettingsFaultInjection, FailedSaveNamesTheFileAndKeepsTheOldOne) {
    cx::test::expect_failed_save_keeps_old_file(GetParam(), "Trelmar.xml",
                                                [](const std::filesystem::path& file) {
        // The state is rooted at the file's folder, so the save targets the file the helper hands
        // in.
        cx::ShellState state(file.parent_path());
        state.Active_Conf_Name = "Plant A";
        state.Language_Name = "Deutsch";
        cx::Save_Setting(state);
    });
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsFaultInjection,
                         ::testing::Values(Fault::ReadOnlyFolder, Fault::ReadOnlyFile, Fault::FullDisk),
                         [](const auto& info) { return cx::test::fault_name(info.param); });

}  // namespace
