/*
 * Checks reading and writing the Trelmar.xml settings through ShellState. Read_Setting fills five
 * fields, each from its own element, or from its default when that element or the whole file is
 * missing or unreadable. Save_Setting writes a fixed document, and the two functions round-trip
 * markup and non-ASCII text.
 */
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// One settings file and the values Read_Setting must leave in ShellState afterwards.
struct SettingsCase {
    const char* name;
    const char* file;  // nullptr: no settings file
    const char* project;
    const char* ip;
    const char* language;
    bool internet;
    bool update;
};

const char* const Full =
    "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
    "<lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd>"
    "<lastlang><language>Deutsch</language></lastlang>"
    "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update></lastinternet>"
    "</Conf_Settings>";

const SettingsCase Cases[] = {
    {"NoFile", nullptr, "", "192.168.2.205", "English", false, false},
    {"AllValues", Full, "Plant A", "10.1.2.3", "Deutsch", true, true},
    {"FlagsOnlyForExactlyOne",
     "<Conf_Settings><lastinternet><enable_internet>1 </enable_internet>"
     "<enable_update>true</enable_update></lastinternet></Conf_Settings>",
     "", "192.168.2.205", "English", false, false},
    {"OneFlagSetOtherMissing",
     "<Conf_Settings><lastinternet><enable_update>1</enable_update></lastinternet></Conf_Settings>", "",
     "192.168.2.205", "English", false, true},
    {"NoInternetGroup",
     "<Conf_Settings><lastproj><projectname>P</projectname></lastproj>"
     "<lastipadd><ipaddress>10.0.0.9</ipaddress></lastipadd>"
     "<lastlang><language>Italiano</language></lastlang></Conf_Settings>",
     "P", "10.0.0.9", "Italiano", false, false},
    {"OneElementMissingKeepsTheOthers",
     "<Conf_Settings><lastproj><projectname>P</projectname></lastproj>"
     "<lastipadd><address>10.0.0.9</address></lastipadd>"
     "<lastinternet><enable_internet>1</enable_internet><enable_update>0</enable_update></lastinternet>"
     "</Conf_Settings>",
     "P", "192.168.2.205", "English", true, false},
    {"RootNameIsIrrelevant",
     "<Other><lastlang><language>Deutsch</language></lastlang></Other>", "", "192.168.2.205", "Deutsch", false,
     false},
    {"NotXml", "lastproj = P\nlanguage = Deutsch\n", "", "192.168.2.205", "English", false, false},
    {"TruncatedXml", "<Conf_Settings><lastlang><language>Deutsch</language></lastlang>", "", "192.168.2.205",
     "English", false, false},
};

class ReadSetting : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ReadSetting, TakesEachValueOrItsDefault) {
    const SettingsCase& c = GetParam();
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    // The test file is written where ShellState looks for its settings.
    if (c.file) cx::save_file_atomically(state.settings_file(), c.file);
    // Values from an earlier read must not leak into this one.
    state.Active_Conf_Name = "stale";
    state.Language_Name = "stale";
    state.Enable_Internet = state.Enable_Update = true;

    cx::Read_Setting(state);

    EXPECT_EQ(state.Active_Conf_Name, c.project);
    EXPECT_EQ(state.Last_IP_Address, c.ip);
    EXPECT_EQ(state.Language_Name, c.language);
    EXPECT_EQ(state.Enable_Internet, c.internet);
    EXPECT_EQ(state.Enable_Update, c.update);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadSetting, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveSetting, WritesTheExactDocument) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    // A fresh state saves the defaults, with no whitespace between elements.
    cx::Save_Setting(state);
    EXPECT_EQ(cx::read_file(dir.path() / "Trelmar.xml"),
              "<Conf_Settings><lastproj><projectname></projectname></lastproj>"
              "<lastipadd><ipaddress>192.168.2.205</ipaddress></lastipadd>"
              "<lastlang><language>English</language></lastlang>"
              "<lastinternet><enable_internet>0</enable_internet><enable_update>0</enable_update></lastinternet>"
              "</Conf_Settings>");
}

TEST(SaveSetting, RoundTripsMarkupAndNonAsciiText) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    // Angle brackets, the ampersand and quotes must be escaped on save and restored on read.
    state.Active_Conf_Name = "Halle <2> & \"Süd\"";
    state.Last_IP_Address = "10.0.0.1";
    state.Language_Name = "Français";
    state.Enable_Internet = true;
    cx::Save_Setting(state);

    cx::ShellState back(dir.path());
    cx::Read_Setting(back);
    EXPECT_EQ(back.Active_Conf_Name, state.Active_Conf_Name);
    EXPECT_EQ(back.Last_IP_Address, "10.0.0.1");
    EXPECT_EQ(back.Language_Name, "Français");
    EXPECT_TRUE(back.Enable_Internet);
    // Enable_Update was never set, so it reads back false.
    EXPECT_FALSE(back.Enable_Update);
}

TEST(SaveSetting, UnwritableFolderIsReportedWithThePath) {
    cx::test::TempDir dir;
    // The folder does not exist, so the save fails, and the error text must include the file name.
    cx::ShellState state(dir.path() / "gone");
    try {
        cx::Save_Setting(state);
        FAIL() << "saving into a missing folder succeeded";
    } catch (const cx::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Trelmar.xml"), std::string::npos) << e.what();
    }
}

}  // namespace
