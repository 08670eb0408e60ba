/*
 * Tests the startup sequence in a temporary folder. prepare_workspace makes the MASTER, PROJECTS
 * and LANGUAGE folders and keeps any that already exist, together with their content.
 * decide_active_configuration then activates the remembered configuration only when its folder
 * exists directly below PROJECTS.
 */
#include "core/shell/FileSave.h"
#include "core/shell/Settings.h"
#include "core/shell/Startup.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Saves from a copy so the caller's state keeps its fields, and the name reaches the tested state
// only through the settings file.
void write_settings(const cx::ShellState& state, const std::string& project) {
    cx::ShellState s = state;
    s.Active_Conf_Name = project;
    cx::Save_Setting(s);
}

TEST(Startup, FirstStartInAnEmptyFolder) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    cx::prepare_workspace(state);
    for (const char* f : {"MASTER", "PROJECTS", "LANGUAGE"}) EXPECT_TRUE(fs::is_directory(dir.path() / f)) << f;
    EXPECT_FALSE(fs::exists(state.settings_file()));  // written only at close

    EXPECT_FALSE(cx::decide_active_configuration(state));
    EXPECT_EQ(state.Active_Conf_Name, "");
    EXPECT_EQ(state.Language_Name, "English");
    // Without a settings file these are the defaults a first start must have.
    EXPECT_EQ(state.File_ParGen, fs::path("ParGen.xml"));
}

TEST(Startup, ExistingFoldersAndTheirContentStay) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    fs::create_directories(state.Projects_Folder / "Kept");
    cx::prepare_workspace(state);
    EXPECT_TRUE(fs::is_directory(state.Projects_Folder / "Kept"));
}

TEST(Startup, RememberedConfigurationIsActiveOnlyWhileItsFolderExists) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    fs::create_directories(state.Projects_Folder / "Plant");

    write_settings(state, "Plant");
    cx::prepare_workspace(state);
    EXPECT_TRUE(cx::decide_active_configuration(state));
    EXPECT_EQ(state.Active_Conf_Folder, state.Projects_Folder / "Plant");
    // The configuration files are derived from the active folder; for "Plant" that is
    // PROJECTS/Plant/SDO_Client_CANopen.xml.
    EXPECT_EQ(state.File_SDO_Client, state.Projects_Folder / "Plant" / "SDO_Client_CANopen.xml");

    // The same state object is reused, so this round also shows that the folder set by the first
    // round is cleared once the new name has no folder.
    write_settings(state, "Gone");
    cx::prepare_workspace(state);
    EXPECT_FALSE(cx::decide_active_configuration(state));
    // The name survives, to be written back at close.
    EXPECT_EQ(state.Active_Conf_Name, "Gone");
    EXPECT_TRUE(state.Active_Conf_Folder.empty());
}

TEST(Startup, RememberedNameThatLeavesProjectsIsNotActivated) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    // This first call creates MASTER, so "../MASTER" really exists as a folder when its name is
    // tried below.
    cx::prepare_workspace(state);
    // Both exist as folders, but neither is a configuration below PROJECTS.
    for (const char* name : {"..", "../MASTER"}) {
        write_settings(state, name);
        cx::prepare_workspace(state);
        EXPECT_FALSE(cx::decide_active_configuration(state)) << name;
    }
}

}  // namespace
