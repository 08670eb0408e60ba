#include "core/shell/FileSave.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path Fixtures = fs::path(CX_FIXTURES_DIR) / "language";

struct CliRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs the built command-line tool with the given argument text (already quoted).
CliRun run_cli(const std::string& args) {
    cx::test::TempDir dir;
    const fs::path err_file = dir.path() / "stderr";
    const std::string command =
        std::string("'") + CX_CLI_PATH + "' " + args + " 2>'" + err_file.string() + "'";
    CliRun r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = cx::read_file(err_file);
    return r;
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(LangCheckCli, JsonListsSetEntriesAndIgnoredStrLines) {
    const CliRun r = run_cli("lang-check --json " + quoted(Fixtures / "examples.lng"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out,
              "{\"entries\": {\"1\": \"Open\", \"7\": \"Step 7 \", "
              "\"9\": \"None Configuration Opened \", \"10\": \" Byte = \", "
              "\"18\": \"Error! Project not Valid\", \"23\": \" \"}, "
              "\"ignored\": [6, 8, 9, 13]}\n");
    EXPECT_EQ(r.err, "");
}

TEST(LangCheckCli, JsonEscapesEveryText) {
    const CliRun r = run_cli("lang-check " + quoted(Fixtures / "escapes.lng") + " --json");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out,
              "{\"entries\": {\"1\": \"say \\\"hi\\\" \\\\ back\", \"2\": \"a\\tb\", "
              "\"3\": \"x\\u0001y\\u007f\", \"4\": \"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\", "
              "\"5\": \"\xE2\x80\xA8z\", \"6\": \"\", \"7\": \"\"}, \"ignored\": []}\n");
}

TEST(LangCheckCli, JsonGivesTheFinalTextOfAnEntrySetTwice) {
    const CliRun r = run_cli("lang-check --json " + quoted(Fixtures / "Deutsch.lng"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out,
              "{\"entries\": {\"0\": \"Anfang\", \"15\": \"Neue Konfiguration\", "
              "\"18\": \"Fehler! Kein g\xC3\xBCltiges Projekt\", "
              "\"30\": \"Fehler! Ung\xC3\xBCltiger Projektname\"}, \"ignored\": []}\n");
}

TEST(LangCheckCli, HumanFormNamesEntriesAndReasons) {
    const CliRun r = run_cli("lang-check " + quoted(Fixtures / "examples.lng"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("Windows-1252"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  9 (line 3): \"None Configuration Opened \"\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  line 9: the entry number 1200 is outside 0 to 1199 and 2000 to 2999\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  line 13: no text before the comment \"/#/\"\n"), std::string::npos)
        << r.out;
}

TEST(LangCheckCli, UnreadableFileExitsWithOne) {
    cx::test::TempDir dir;
    for (const fs::path& p : {dir.path() / "missing.lng", dir.path()}) {
        const CliRun r = run_cli("lang-check --json " + quoted(p));
        EXPECT_EQ(r.exit_code, 1) << p;
        EXPECT_EQ(r.out, "") << p;
        EXPECT_NE(r.err.find(p.filename().string()), std::string::npos) << r.err;
    }
}

TEST(LangCheckCli, UsageErrors) {
    for (const char* args : {"lang-check", "lang-check --json", "lang-check a.lng b.lng",
                             "lang-check --xml a.lng"}) {
        const CliRun r = run_cli(args);
        EXPECT_EQ(r.exit_code, 1) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err.find("usage: cx4410-cli lang-check [--json] FILE"), std::string::npos)
            << args;
    }
}

}  // namespace
