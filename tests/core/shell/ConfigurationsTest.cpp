/*
 * Exercises the configuration shell functions against a temporary workspace whose PROJECTS folder
 * the fixture creates. create_configuration either returns a NewConfRefusal and leaves ShellState
 * and the disk untouched, or it makes the folder with an empty bin subfolder and activates it.
 * activate_configuration derives every document path from Projects_Folder and the name. The
 * listing, lookup and preselection functions work on plain name lists and are checked separately
 * for their case rules.
 */
#include "core/shell/Configurations.h"
#include "core/shell/FileSave.h"
#include "core/shell/Startup.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class Workspace : public ::testing::Test {
protected:
    // dir is declared before state, so the temporary folder exists when ShellState is built from
    // its path; swapping the two members would pass a path that is not yet constructed.
    Workspace() : state(dir.path()) { fs::create_directory(state.Projects_Folder); }
    cx::test::TempDir dir;
    cx::ShellState state;
};

// label names the generated test; refusal is the reason create_configuration must give for name.
struct RefusalCase {
    const char* label;
    std::string name;
    cx::NewConfRefusal refusal;
};

class CreateRefused : public Workspace, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CreateRefused, LeavesStateAndDiskAlone) {
    // The folder, the file and the active configuration give every refusal something to collide
    // with and a state worth preserving.
    fs::create_directory(state.Projects_Folder / "Existing");
    cx::save_file_atomically(state.Projects_Folder / "taken.txt", "x");
    cx::activate_configuration(state, "Existing");
    const cx::ShellState before = state;

    // A returned value means a refusal; an empty optional means the configuration was made.
    const auto refusal = cx::create_configuration(state, GetParam().name);

    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, GetParam().refusal);
    EXPECT_EQ(state.Active_Conf_Name, before.Active_Conf_Name);
    EXPECT_EQ(state.Active_Conf_Folder, before.Active_Conf_Folder);
    EXPECT_EQ(state.File_ParGen, before.File_ParGen);
    // Nothing appeared beside PROJECTS or inside it.
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(state.Projects_Folder)) ++entries;
    // The two entries are the Existing folder and taken.txt made above.
    EXPECT_EQ(entries, 2);
    // Catches the ../outside case escaping PROJECTS.
    EXPECT_FALSE(fs::exists(dir.path() / "outside"));
}

// Only an existing folder yields AlreadyExists. A name taken by a file, or one that matches an
// existing folder only after trimming, as Existing with a trailing blank does, is NotValid.
INSTANTIATE_TEST_SUITE_P(
    Names, CreateRefused,
    ::testing::Values(RefusalCase{"Empty", "", cx::NewConfRefusal::EmptyName},
                      RefusalCase{"ExistingFolder", "Existing", cx::NewConfRefusal::AlreadyExists},
                      RefusalCase{"TakenByFile", "taken.txt", cx::NewConfRefusal::NotValid},
                      RefusalCase{"Dot", ".", cx::NewConfRefusal::NotValid},
                      RefusalCase{"DotDot", "..", cx::NewConfRefusal::NotValid},
                      RefusalCase{"ParentPath", "../outside", cx::NewConfRefusal::NotValid},
                      RefusalCase{"SubPath", "Existing/inner", cx::NewConfRefusal::NotValid},
                      RefusalCase{"Backslash", "a\\b", cx::NewConfRefusal::NotValid},
                      RefusalCase{"ControlCharacter", "line\nbreak", cx::NewConfRefusal::NotValid},
                      // Blanks at either end look like the name without them.
                      RefusalCase{"LeadingBlank", " Hall", cx::NewConfRefusal::NotValid},
                      RefusalCase{"TrailingBlank", "Hall ", cx::NewConfRefusal::NotValid},
                      RefusalCase{"OnlyBlanks", "   ", cx::NewConfRefusal::NotValid},
                      RefusalCase{"TrailingNoBreakSpace", "Hall\u00A0", cx::NewConfRefusal::NotValid},
                      RefusalCase{"LeadingIdeographicSpace", "\u3000Hall", cx::NewConfRefusal::NotValid},
                      RefusalCase{"TrailingZeroWidthSpace", "Hall\u200B", cx::NewConfRefusal::NotValid},
                      RefusalCase{"ExistingWithBlank", "Existing ", cx::NewConfRefusal::NotValid}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Workspace, CreateMakesOnlyAnEmptyBinAndActivatesTheName) {
    // Blanks inside the name and letters beyond ASCII belong to it as typed.
    const std::string name = "Hall 3 \u00C9tage\u00A0B";
    ASSERT_FALSE(cx::create_configuration(state, name).has_value());

    const fs::path folder = state.Projects_Folder / name;
    std::vector<fs::path> inside;
    for (auto& e : fs::directory_iterator(folder)) inside.push_back(e.path().filename());
    // The new configuration holds nothing but bin; no document files are created.
    ASSERT_EQ(inside, std::vector<fs::path>{"bin"});
    EXPECT_TRUE(fs::is_directory(folder / "bin"));
    EXPECT_TRUE(fs::is_empty(folder / "bin"));

    EXPECT_EQ(state.Active_Conf_Name, name);
    EXPECT_EQ(state.Active_Conf_Folder, folder);
    // Activation points each document path into the new folder, shown here for ParGen.xml and
    // PDO_CANopen.xml.
    EXPECT_EQ(state.File_ParGen, folder / "ParGen.xml");
    EXPECT_EQ(state.File_PDO, folder / "PDO_CANopen.xml");
}

TEST(CreateConfiguration, MissingProjectsFolderIsNotValid) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    // Without PROJECTS the name is refused as NotValid, and no configuration becomes active.
    EXPECT_EQ(cx::create_configuration(state, "A"), cx::NewConfRefusal::NotValid);
    EXPECT_FALSE(state.has_active_configuration());
}

TEST_F(Workspace, ListingSkipsHiddenFoldersAndFilesAndSortsIgnoringCase) {
    // The expected order Alpha, beta, Beta2, gamma shows the sort ignores case; .hidden and
    // notes.txt are left out.
    for (const char* d : {"beta", "Alpha", ".hidden", "gamma", "Beta2"}) fs::create_directory(state.Projects_Folder / d);
    cx::save_file_atomically(state.Projects_Folder / "notes.txt", "");
    EXPECT_EQ(cx::list_configurations(state.Projects_Folder),
              (std::vector<std::string>{"Alpha", "beta", "Beta2", "gamma"}));
    // A missing folder lists nothing instead of throwing.
    EXPECT_TRUE(cx::list_configurations(dir.path() / "missing").empty());
}

TEST(SearchOpenConf, FoldsOnlyAsciiLetters) {
    const std::vector<std::string> SL = {"Alpha", "ÉTAGE", "beta", "BETA"};
    struct {
        const char* snc;
        int index;
    } cases[] = {{"alpha", 0}, {"Beta", 2}, {"ÉTAGE", 1}, {"étage", -1}, {"alph", -1}, {"", -1}};
    // Matching covers the whole name and folds only A to Z. étage does not find ÉTAGE, a prefix
    // finds nothing, and Beta returns the first folded match, beta at 2, not BETA at 3.
    for (const auto& c : cases) EXPECT_EQ(cx::Search_Open_Conf(SL, c.snc), c.index) << c.snc;
    // An empty list gives -1.
    EXPECT_EQ(cx::Search_Open_Conf({}, "x"), -1);
}

TEST_F(Workspace, FoldersWithBlanksAtTheEndsMadeElsewhereStillOpen) {
    // Blanks at the ends are refused only when creating; a folder made by other means with such a
    // name still opens and is listed as typed.
    fs::create_directory(state.Projects_Folder / " Old ");
    state.Active_Conf_Name = " Old ";
    EXPECT_TRUE(cx::decide_active_configuration(state));
    EXPECT_EQ(state.Active_Conf_Folder, state.Projects_Folder / " Old ");
    cx::activate_configuration(state, " Old ");
    EXPECT_EQ(cx::active_configuration_listed_name(state), " Old ");
}

TEST(PreselectedConfiguration, ExactNameBeforeOneThatDiffersInCase) {
    struct {
        std::vector<std::string> SL;
        const char* active;
        int index;
    } cases[] = {
        {{"TRAIL", "Trail"}, "Trail", 1},  // listed after the other, still chosen
        {{"TRAIL", "Trail"}, "TRAIL", 0},
        {{"Trail", "TRAIL"}, "TRAIL", 1},
        {{"TRAIL", "tRaIl"}, "Trail", 0},  // no exact one: the first that matches ignoring case
        {{"Alpha", "Beta"}, "Gamma", -1},
        {{}, "Trail", -1},
    };
    // An exact match wins wherever it is listed; failing that, the first match ignoring case is
    // chosen; otherwise the result is -1.
    for (const auto& c : cases) EXPECT_EQ(cx::preselected_configuration(c.SL, c.active), c.index) << c.active;
}

TEST_F(Workspace, SwitchingConfigurationsUpdatesEveryDocumentPath) {
    // Activating twice checks that the second call replaces every path instead of keeping the
    // first.
    cx::activate_configuration(state, "One");
    cx::activate_configuration(state, "Two");
    const fs::path two = state.Projects_Folder / "Two";
    EXPECT_EQ(state.Active_Conf_Folder, two);
    EXPECT_EQ(cx::active_configuration_listed_name(state), "Two");
    EXPECT_EQ(state.File_ParGen, two / "ParGen.xml");
    EXPECT_EQ(state.File_KNX_SetAccess, two / "KNX_SetAccess.xml");
    EXPECT_EQ(state.File_SDO_Server, two / "SDO_Server_CANopen.xml");
    EXPECT_EQ(state.File_SDO_Client, two / "SDO_Client_CANopen.xml");
    EXPECT_EQ(state.File_PDO, two / "PDO_CANopen.xml");

    // An empty name clears the active configuration and its listed name.
    cx::activate_configuration(state, "");
    EXPECT_FALSE(state.has_active_configuration());
    EXPECT_EQ(state.Active_Conf_Name, "");
    EXPECT_EQ(cx::active_configuration_listed_name(state), "");
}

}  // namespace
