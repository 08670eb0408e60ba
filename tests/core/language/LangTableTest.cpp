/*
 * Tests LangTable, the table of numbered texts. Load_Default_Table fills it with the English texts
 * and drops any changes. set and text act only on numbers inside the default table or from 2000 to
 * 2999. Parse_Language_File applies a file's setting lines over what is loaded. Load_Language
 * looks for the selected language in the user's folder, then in the shipped folder, and falls back
 * to English, rewriting Language_Name to match. It starts from the defaults, so no text of a
 * previous language or of an unused file survives.
 */
#include "core/language/LangTable.h"
#include "core/language/LanguageFile.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const fs::path Fixtures = fs::path(CX_FIXTURES_DIR) / "language";

TEST(LangTableDefaults, HoldTheEnglishTextsAndPlaceholders) {
    cx::LangTable t;
    // A table not yet loaded is empty and answers "" for any number.
    EXPECT_EQ(t.size(), 0);
    EXPECT_EQ(t.text(18), "");
    t.Load_Default_Table();
    ASSERT_EQ(t.size(), cx::Text_Number_End);

    // Blanks at either end and quotes are part of the texts.
    EXPECT_EQ(t.text(9), "None Configuration Opened ");
    EXPECT_EQ(t.text(44), " / ");
    EXPECT_EQ(t.text(94), " KNX ");
    EXPECT_EQ(t.text(224), "!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7");
    EXPECT_EQ(t.text(611), "!! [Receive PDO] Address Byte8 must be between 0 and ");
    // The same text is held under several numbers, each a separate entry.
    for (int n : {227, 514, 565, 624})
        EXPECT_EQ(t.text(n), "Are you sure to delete the Row number ");
    for (int n : {207, 499, 546, 601}) EXPECT_EQ(t.text(n), "Error row ");

    // The placeholder ranges, inclusive at both ends, hold a single blank rather than an empty
    // text.
    const std::pair<int, int> placeholders[] = {
        {23, 24}, {739, 742}, {969, 999}, {1059, 1099}, {1162, 1199}};
    for (auto [first, last] : placeholders)
        for (int n = first; n <= last; ++n) EXPECT_EQ(t.text(n), " ") << n;
    EXPECT_EQ(t.text(22), "");  // a button this product never shows
    // Numbers outside the table give "" rather than failing.
    EXPECT_EQ(t.text(-1), "");
    EXPECT_EQ(t.text(1200), "");
}

TEST(LangTableDefaults, LoadingAgainDropsChanges) {
    cx::LangTable t;
    t.Load_Default_Table();
    t.set(18, "changed");
    t.set(1200, "outside");  // ignored
    EXPECT_EQ(t.text(18), "changed");
    // Reloading restores entry 18 and keeps the size.
    t.Load_Default_Table();
    EXPECT_EQ(t.size(), cx::Text_Number_End);
    EXPECT_EQ(t.text(18), "Error! Project not Valid");
}

TEST(LangTableOwnTexts, LiveFrom2000AndNothingLivesBetween) {
    cx::LangTable t;
    t.Load_Default_Table();
    // Numbers from 1200 to 1999 and from 3000 up are neither stored nor read back.
    for (int n : {1200, 1500, 1999, 3000}) {
        t.set(n, "outside");
        EXPECT_EQ(t.text(n), "") << n;
    }
    t.set(2500, "own");
    EXPECT_EQ(t.text(2500), "own");

    // The parser gets the size of the default table. Lines with numbers outside the accepted
    // ranges are reported as ignored with reason OutOfRange, and only entry 2500 becomes a
    // setting.
    const cx::LanguageFileContent c =
        cx::parse_language_file("STR2500 = Eigen\r\nSTR1500 = x\r\nSTR3000 = y\r\n", cx::Text_Number_End);
    ASSERT_EQ(c.settings.size(), 1u);
    EXPECT_EQ(c.settings[0].entry, 2500);
    ASSERT_EQ(c.ignored.size(), 2u);
    for (const cx::IgnoredLine& i : c.ignored) EXPECT_EQ(i.reason, cx::IgnoredReason::OutOfRange);
}

TEST(LangTableFile, AppliesTheDocumentedExamples) {
    cx::LangTable t;
    t.Load_Default_Table();
    // Parse_Language_File returns true for a file it could read.
    ASSERT_TRUE(t.Parse_Language_File(Fixtures / "examples.lng"));
    EXPECT_EQ(t.text(18), "Error! Project not Valid");
    EXPECT_EQ(t.text(9), "None Configuration Opened ");
    EXPECT_EQ(t.text(23), " ");
    EXPECT_EQ(t.text(7), "Step 7 ");
    EXPECT_EQ(t.text(5), "Step 5");  // STR5=Step 5 is ignored
    EXPECT_EQ(t.text(1), "Open");    // STR15=Open sets entry 1 ...
    EXPECT_EQ(t.text(15), "New Configuration");  // ... not 15
    EXPECT_EQ(t.text(12), "Information");
    EXPECT_EQ(t.text(4), "Step 4");
    EXPECT_EQ(t.text(10), " Byte = ");
    EXPECT_EQ(t.text(45), "Previous");
    EXPECT_EQ(t.size(), cx::Text_Number_End);
}

TEST(LangTableFile, LaterSettingLineWinsAndIgnoredLinesChangeNothing) {
    cx::test::TempDir dir;
    const fs::path file = dir.path() / "x.lng";
    cx::save_file_atomically(file,
                             "STR18 = first\nSTR18 = second\nSTR18 = /#/ comment only\nSTR18 =\n"
                             "STR30 = thirty\nSTR30 = \xB6\xB6\n");
    cx::LangTable t;
    t.Load_Default_Table();
    ASSERT_TRUE(t.Parse_Language_File(file));
    // The later of the two lines that set 18 wins; the comment-only line and the line with no text
    // after it change nothing.
    EXPECT_EQ(t.text(18), "second");
    EXPECT_EQ(t.text(30), "");  // an empty text between pilcrows does set the entry
}

TEST(LangTableFile, UnreadableFileLeavesTheTable) {
    cx::test::TempDir dir;
    cx::LangTable t;
    t.Load_Default_Table();
    t.set(18, "kept");
    // A missing path and a directory both return false and leave every entry as it was, including
    // the changed 18.
    EXPECT_FALSE(t.Parse_Language_File(dir.path() / "missing.lng"));
    fs::create_directory(dir.path() / "folder.lng");
    EXPECT_FALSE(t.Parse_Language_File(dir.path() / "folder.lng"));
    EXPECT_EQ(t.text(18), "kept");
}

// Load_Language against a LANGUAGE folder holding some of the fixture files.
struct LoadCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // fixture -> name in the folder
    bool deutsch_is_folder;          // a folder named Deutsch.lng: exists but cannot be read
    // selected is Language_Name before loading and name_after the value expected after it; text0
    // and text18 are the texts expected for entries 0 and 18.
    std::string selected;
    std::string name_after;
    std::string text0;
    std::string text18;
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& os, const LoadCase& c) { return os << c.name; }

class LoadLanguage : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadLanguage, AppliesTheSelectedFileOrFallsBackToEnglish) {
    const LoadCase& c = GetParam();
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    // The language folder does not exist until it is created here.
    fs::create_directories(state.Language_Folder);
    for (const auto& [from, to] : c.files)
        fs::copy_file(Fixtures / from, state.Language_Folder / to);
    if (c.deutsch_is_folder) fs::create_directory(state.Language_Folder / "Deutsch.lng");
    state.Language_Name = c.selected;

    cx::LangTable t;
    cx::Load_Language(t, state);
    // Language_Name becomes "English" whenever the selected file cannot be used.
    EXPECT_EQ(state.Language_Name, c.name_after);
    EXPECT_EQ(t.size(), cx::Text_Number_End);
    EXPECT_EQ(t.text(0), c.text0);
    EXPECT_EQ(t.text(18), c.text18);
}

// MissingFileUsesEnglishLng copies the Italian fixture under the name English.lng, so the fallback
// reads that file and Italian texts appear while the name is English.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadLanguage,
    testing::Values(
        LoadCase{"EmptyFolder", {}, false, "Deutsch", "English", "Begin",
                 "Error! Project not Valid"},
        LoadCase{"SelectedFilePresent",
                 {{"Deutsch.lng", "Deutsch.lng"}, {"Italiano.lng", "Italiano.lng"}}, false,
                 "Deutsch", "Deutsch", "Anfang", "Fehler! Kein g\xC3\xBCltiges Projekt"},
        LoadCase{"Utf16File", {{"Italiano.lng", "Italiano.lng"}}, false, "Italiano", "Italiano",
                 "Inizio", "Errore! Progetto non valido"},
        LoadCase{"MissingFileUsesEnglishLng", {{"Italiano.lng", "English.lng"}}, false, "Deutsch",
                 "English", "Inizio", "Errore! Progetto non valido"},
        LoadCase{"UnreadableFileUsesEnglish", {}, true, "Deutsch", "English", "Begin",
                 "Error! Project not Valid"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadLanguageSwitch, NoTextOfThePreviousLanguageSurvives) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    fs::create_directories(state.Language_Folder);
    fs::copy_file(Fixtures / "Deutsch.lng", state.Language_Folder / "Deutsch.lng");
    fs::copy_file(Fixtures / "Italiano.lng", state.Language_Folder / "Italiano.lng");

    cx::LangTable t;
    state.Language_Name = "Deutsch";
    cx::Load_Language(t, state);
    ASSERT_EQ(t.text(30), "Fehler! Ung\xC3\xBCltiger Projektname");
    ASSERT_EQ(t.text(15), "Neue Konfiguration");

    state.Language_Name = "Italiano";
    cx::Load_Language(t, state);
    // After the switch, entries the Italian file does not set show English again, not the German
    // texts.
    EXPECT_EQ(t.text(30), "Error! Name project is not valid");
    EXPECT_EQ(t.text(15), "New Configuration");
    EXPECT_EQ(t.text(54), "Cambiare la lingua da ");
}

}  // namespace

namespace {

TEST(ShippedLanguageFiles, UsersOwnFileFirstThenTheShippedOne) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    // The shipped folder is placed inside the temporary directory, so only the two files written
    // below are found there.
    state.Shipped_Language_Folder = dir.path() / "share";
    fs::create_directories(state.Language_Folder);
    fs::create_directories(state.Shipped_Language_Folder);
    cx::save_file_atomically(state.Shipped_Language_Folder / "Deutsch.lng", "STR0 = Anfang\nSTR18 = Fehler\n");
    cx::save_file_atomically(state.Shipped_Language_Folder / "English.lng", "STR0 = Start\n");

    cx::LangTable t;
    state.Language_Name = "Deutsch";
    cx::Load_Language(t, state);
    EXPECT_EQ(state.Language_Name, "Deutsch");
    EXPECT_EQ(t.text(0), "Anfang");
    // language_file reports which path Load_Language reads for a name.
    EXPECT_EQ(cx::language_file(state, "Deutsch"), state.Shipped_Language_Folder / "Deutsch.lng");

    // The user's own file of the same name wins, wholly: nothing of the shipped one is applied.
    cx::save_file_atomically(state.Language_Folder / "Deutsch.lng", "STR0 = Beginn\n");
    cx::Load_Language(t, state);
    EXPECT_EQ(t.text(0), "Beginn");
    EXPECT_EQ(t.text(18), "Error! Project not Valid");
    EXPECT_EQ(cx::language_file(state, "Deutsch"), state.Language_Folder / "Deutsch.lng");

    // A language found nowhere falls back to English, here the shipped English.lng.
    state.Language_Name = "Klingon";
    cx::Load_Language(t, state);
    EXPECT_EQ(state.Language_Name, "English");
    // The user's folder has no English.lng, so the fallback reads the shipped one.
    EXPECT_EQ(t.text(0), "Start");
}

}  // namespace
