/*
 * Checks that configuration names able to reach outside PROJECTS, or unfit for a folder name, are
 * refused both when a new configuration is created and when a name comes back from a saved
 * settings file, and that reading settings copes with a settings path that is a folder and with
 * XML entity definitions. Each case gets a fresh TempDir and its own ShellState. The settings-file
 * tests write the file through a second ShellState over the same folder, then call
 * prepare_workspace and decide_active_configuration in that order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/shell/Configurations.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/Settings.h"
#include "core/shell/ShellState.h"
#include "core/shell/Startup.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// label becomes the generated test name through the lambda given to INSTANTIATE_TEST_SUITE_P; name
// is a std::string so that it can hold an embedded NUL.
struct NameCase {
    const char* label;
    std::string name;
};

class HostileConfigurationName : public ::testing::TestWithParam<NameCase> {};

// A name that could reach outside PROJECTS or that no folder can carry is refused, and nothing
// is created anywhere.
TEST_P(HostileConfigurationName, IsRefusedWithoutCreatingAnything) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    fs::create_directories(state.Projects_Folder);

    EXPECT_EQ(cx::create_configuration(state, GetParam().name), cx::NewConfRefusal::NotValid);
    EXPECT_FALSE(state.has_active_configuration());
    EXPECT_TRUE(fs::is_empty(state.Projects_Folder));
    // Counts the entries at the top of the temporary folder: only PROJECTS, made just above, may
    // be there, so a name like "../escaped" that created dir/escaped would make the count 2.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u) << "something was created beside PROJECTS";
}

// The Nul case passes an explicit length of 3, because building the string from the literal alone
// would stop at the NUL and give just "a".
INSTANTIATE_TEST_SUITE_P(
    Names, HostileConfigurationName,
    ::testing::Values(NameCase{"Slash", "a/b"}, NameCase{"Backslash", "a\\b"},
                      NameCase{"DotDot", ".."}, NameCase{"Dot", "."},
                      NameCase{"DotDotSlash", "../escaped"}, NameCase{"Absolute", "/tmp"},
                      NameCase{"ThreeHundredCharacters", std::string(300, 'n')},
                      NameCase{"ControlCharacter", "a\x01z"}, NameCase{"NewLine", "two\nlines"},
                      NameCase{"Nul", std::string("a\0b", 3)}),
    [](const auto& info) { return info.param.label; });

// The same names remembered in a settings file from elsewhere never make a folder outside
// PROJECTS the active configuration, even when that folder exists.
TEST_P(HostileConfigurationName, RememberedInSettingsIsNotOpened) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    fs::create_directories(state.Projects_Folder);
    // The error_code form keeps create_directories from throwing for names the system rejects;
    // with operator/, "/tmp" replaces the whole path and ".." resolves to the temporary folder
    // itself, so both folders exist and refusal cannot rest on a missing folder.
    std::error_code ec;
    // A path cannot carry a NUL; the system would cut the name there.
    if (GetParam().name.find('\0') == std::string::npos)
        fs::create_directories(state.Projects_Folder / fs::path(GetParam().name), ec);
    // A separate writer state puts the name only into the settings file; state itself learns it
    // only by reading that file.
    cx::ShellState writer(dir.path());
    writer.Active_Conf_Name = GetParam().name;
    cx::Save_Setting(writer);

    cx::prepare_workspace(state);
    EXPECT_FALSE(cx::decide_active_configuration(state));
    EXPECT_TRUE(state.Active_Conf_Folder.empty());
}

TEST(HostileSettings, FileThatIsAFolderGivesDefaultsAndAClearWriteError) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    // The settings path is made a folder with a child, so it cannot simply be opened or replaced
    // as a file; the last check confirms the failed save left that child in place.
    fs::create_directory(state.settings_file());
    fs::create_directory(state.settings_file() / "inside");

    // A non-default value shows that Read_Setting actively resets the language rather than leaving
    // it untouched.
    state.Language_Name = "Deutsch";
    cx::Read_Setting(state);
    EXPECT_EQ(state.Language_Name, cx::Default_Language);

    try {
        cx::Save_Setting(state);
        FAIL() << "saving over a folder succeeded";
    } catch (const cx::Error& e) {
        EXPECT_NE(std::string(e.what()).find(cx::path_text(state.settings_file())), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(fs::is_directory(state.settings_file() / "inside"));
}

TEST(HostileSettings, EntityDefinitionsAreNotExpanded) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    // Each entity from b to j refers ten times to the one before it, and a holds 10 characters, so
    // a full expansion of &j; would be 10^10 characters long.
    std::string entities = "<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'j'; ++c) {
        std::string prev(1, static_cast<char>(c - 1));
        entities += "<!ENTITY " + std::string(1, c) + " \"";
        for (int i = 0; i < 10; ++i) entities += "&" + prev + ";";
        entities += "\">";
    }
    std::ofstream(state.settings_file())
        << "<!DOCTYPE Conf_Settings [" << entities << "]><Conf_Settings><lastlang><language>&j;"
        << "</language></lastlang></Conf_Settings>";

    cx::Read_Setting(state);
    // The reference survives as the literal text "&j;", so the DOCTYPE's definitions were not
    // applied.
    EXPECT_EQ(state.Language_Name, "&j;");
}

}  // namespace
