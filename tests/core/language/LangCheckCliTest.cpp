/*
 * Runs the command-line lang-check command on fixture and generated language files and compares
 * its output exactly. The JSON form gives the entries set, the lines ignored, the encoding used
 * and whether a byte-order mark was found. The text form names each entry with its line, each
 * ignored line with its reason, and the encoding with why it was chosen. A file that cannot be
 * read and any wrong arguments must exit with 1, print nothing on stdout and explain on stderr.
 */
#include "core/shell/FileSave.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using cx::test::CliRun;
using cx::test::run_cli;

const fs::path Fixtures = fs::path(CX_FIXTURES_DIR) / "language";

TEST(LangCheckCli, JsonListsSetEntriesAndIgnoredStrLines) {
    const CliRun r = run_cli({"lang-check", "--json", (Fixtures / "examples.lng").string()});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out,
              "{\"entries\": {\"1\": \"Open\", \"7\": \"Step 7 \", "
              "\"9\": \"None Configuration Opened \", \"10\": \" Byte = \", "
              "\"18\": \"Error! Project not Valid\", \"23\": \" \"}, "
              "\"ignored\": [6, 8, 9, 13], \"encoding\": \"Windows-1252\", \"byte_order_mark\": false}\n");
    EXPECT_EQ(r.err, "");
}

TEST(LangCheckCli, JsonEscapesEveryText) {
    // The --json flag is accepted after the file as well as before it.
    const CliRun r = run_cli({"lang-check", (Fixtures / "escapes.lng").string(), "--json"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out,
              "{\"entries\": {\"1\": \"say \\\"hi\\\" \\\\ back\", \"2\": \"a\\tb\", "
              "\"3\": \"x\\u0001y\\u007f\", \"4\": \"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\", "
              "\"5\": \"\xE2\x80\xA8z\", \"6\": \"\", \"7\": \"\"}, \"ignored\": [], "
              "\"encoding\": \"UTF-8\", \"byte_order_mark\": true}\n");
}

TEST(LangCheckCli, JsonGivesTheFinalTextOfAnEntrySetTwice) {
    const CliRun r = run_cli({"lang-check", "--json", (Fixtures / "Deutsch.lng").string()});
    EXPECT_EQ(r.exit_code, 0);
    // Where Deutsch.lng sets an entry twice, only its last text appears, once.
    EXPECT_EQ(r.out,
              "{\"entries\": {\"0\": \"Anfang\", \"15\": \"Neue Konfiguration\", "
              "\"18\": \"Fehler! Kein g\xC3\xBCltiges Projekt\", "
              "\"30\": \"Fehler! Ung\xC3\xBCltiger Projektname\"}, \"ignored\": [], "
              "\"encoding\": \"UTF-8\", \"byte_order_mark\": true}\n");
}

TEST(LangCheckCli, HumanFormNamesEntriesAndReasons) {
    const CliRun r = run_cli({"lang-check", (Fixtures / "examples.lng").string()});
    EXPECT_EQ(r.exit_code, 0);
    // The first line ends with the encoding and the line count. The next line gives the reason,
    // naming the first line that is not valid UTF-8.
    EXPECT_NE(r.out.find(": Windows-1252, 13 lines\nEncoding: Windows-1252 (no byte-order mark; "
                         "line 3 is not valid UTF-8)\nEntries set: 6\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  9 (line 3): \"None Configuration Opened \"\n"), std::string::npos)
        << r.out;
    // Entry numbers are accepted only from 0 to 1199 and from 2000 to 2999.
    EXPECT_NE(r.out.find("  line 9: the entry number 1200 is outside 0 to 1199 and 2000 to 2999\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  line 13: no text before the comment \"/#/\"\n"), std::string::npos)
        << r.out;
}

// Both forms name the encoding the file was read in; the text form also says why.
TEST(LangCheckCli, ReportsTheEncodingItUsed) {
    // Each case is written to a temporary file and run through both forms.
    const struct {
        const char* name;
        std::string bytes;
        std::string line;  // the text form's encoding line
        std::string json;  // the JSON form, whole
    } cases[] = {
        {"unmarked UTF-8", "STR9 = \xC2\xB6Ge\xC3\xB6" "ffnet \xC2\xB6\n",
         "Encoding: UTF-8 (no byte-order mark; the bytes are valid UTF-8)\n",
         "{\"entries\": {\"9\": \"Ge\xC3\xB6" "ffnet \"}, \"ignored\": [], "
         "\"encoding\": \"UTF-8\", \"byte_order_mark\": false}\n"},
        {"pure ASCII", "STR9 = x\n", "Encoding: UTF-8 (no byte-order mark; the bytes are valid UTF-8)\n",
         "{\"entries\": {\"9\": \"x\"}, \"ignored\": [], \"encoding\": \"UTF-8\", "
         "\"byte_order_mark\": false}\n"},
        {"Windows-1252", "STR9 = x\r\nSTR10 = Ge\xF6" "ffnet\r\n",
         "Encoding: Windows-1252 (no byte-order mark; line 2 is not valid UTF-8)\n",
         "{\"entries\": {\"9\": \"x\", \"10\": \"Ge\xC3\xB6" "ffnet\"}, \"ignored\": [], "
         "\"encoding\": \"Windows-1252\", \"byte_order_mark\": false}\n"},
        {"UTF-16 BE", std::string("\xFE\xFF\0S\0T\0R\0" "9\0 \0=\0 \0\xF6", 18),
         "Encoding: UTF-16 BE (byte-order mark)\n",
         "{\"entries\": {\"9\": \"\xC3\xB6\"}, \"ignored\": [], \"encoding\": \"UTF-16 BE\", "
         "\"byte_order_mark\": true}\n"},
    };
    for (const auto& c : cases) {
        cx::test::TempDir dir;
        const fs::path file = dir.path() / "Probe.lng";
        cx::save_file_atomically(file, c.bytes);
        const CliRun text = run_cli({"lang-check", file.string()});
        EXPECT_EQ(text.exit_code, 0) << c.name;
        // The first line and the counts stay as they were; the encoding line follows the first.
        const size_t first_end = text.out.find('\n');
        ASSERT_NE(first_end, std::string::npos) << c.name;
        // The encoding line must start right after the first newline; it is checked by position,
        // not just found somewhere in the output.
        EXPECT_EQ(text.out.substr(first_end + 1, c.line.size()), c.line) << c.name;
        // 13 is the length of "Entries set: ", which must directly follow the encoding line.
        EXPECT_EQ(text.out.substr(first_end + 1 + c.line.size(), 13), "Entries set: ") << c.name;
        const CliRun json = run_cli({"lang-check", "--json", file.string()});
        EXPECT_EQ(json.exit_code, 0) << c.name;
        EXPECT_EQ(json.out, c.json) << c.name;
    }
}

TEST(LangCheckCli, UnreadableFileExitsWithOne) {
    cx::test::TempDir dir;
    // A missing file and a directory must both count as unreadable.
    for (const fs::path& p : {dir.path() / "missing.lng", dir.path()}) {
        const CliRun r = run_cli({"lang-check", "--json", p.string()});
        EXPECT_EQ(r.exit_code, 1) << p;
        EXPECT_EQ(r.out, "") << p;
        // stderr must name the file, at least by its filename.
        EXPECT_NE(r.err.find(p.filename().string()), std::string::npos) << r.err;
    }
}

TEST(LangCheckCli, UsageErrors) {
    using Args = std::vector<std::string>;
    // No file, only the flag, two files and an unknown flag must each give the usage message.
    for (const Args& args : {Args{"lang-check"}, Args{"lang-check", "--json"},
                             Args{"lang-check", "a.lng", "b.lng"}, Args{"lang-check", "--xml", "a.lng"}}) {
        const CliRun r = run_cli(args);
        const std::string call = ::testing::PrintToString(args);
        EXPECT_EQ(r.exit_code, 1) << call;
        EXPECT_EQ(r.out, "") << call;
        EXPECT_NE(r.err.find("usage: cx4410-cli lang-check [--json] FILE"), std::string::npos)
            << call;
    }
}

}  // namespace
