/*
 * Runs the command-line tool's check command as a child process on fixture configuration folders
 * and compares what it writes to stdout and stderr and the exit status it returns. It also calls
 * check_configuration directly on a generated PDO document. run_cli reads stdout through a pipe
 * and has the shell send stderr to a file in a temporary folder, which is read back once the
 * process has ended. The expected exit codes are 0 when nothing fails or the folder is empty, 1
 * when rows fail, and 2 when a document cannot be read, the folder is missing or no folder is
 * given.
 */
#include "core/editors/ConfigurationCheck.h"

#include "core/language/LangTable.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct CliRun {
    int exit_code;
    std::string out, err;
};

// Runs cx4410-cli with the arguments (no shell quoting needed for the fixture paths).
CliRun run_cli(const std::string& args) {
    // The folder is destroyed only when the function returns, and the return expression at the end
    // reads the stderr file before that happens.
    cx::test::TempDir dir;
    fs::path err = dir.path() / "stderr";
    // popen pipes only stdout, so stderr is sent to a file by the shell; the "2>" redirection
    // comes after all the arguments.
    std::string cmd = std::string(CX_CLI_PATH) + " " + args + " 2>" + err.string();
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) throw std::runtime_error("cannot start " + cmd);
    std::string out;
    char buf[4096];
    // fread returns 0 at end of file or on a read error, and either one ends the loop.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    int status = ::pclose(p);
    // A child killed by a signal is reported as -1, which matches none of the expected exit codes.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, cx::read_file(err)};
}

std::string config(const char* name) { return std::string(CX_FIXTURES_DIR) + "/configs/" + name; }

// Rows are numbered within their own table: PDO_CANopen.xml reports Receive PDO row 2 before
// Transmit PDO row 1, and all the lines for one document appear together.
TEST(CheckCommand, ListsEveryFailingRowOfEveryDocument) {
    CliRun r = run_cli("check " + config("checks_errors"));
    // Exit code 1 means rows failed; stderr is printed only to explain a failed expectation.
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.out,
              "ParGen.xml: Error Ethernet!! IP Address 1 must be between 0 and 255\n"
              "ParGen.xml: Error CANopen!! Device ID must be between 1 and 127\n"
              "KNX_SetAccess.xml: Error row 2!! [KNX in Write] APCI must be between 0 and 1023 or "
              "use the value Read or Write\n"
              "KNX_SetAccess.xml: Error row 4!! [KNX in Write] Position must be between 0 and 1438\n"
              "SDO_Server_CANopen.xml: Error row 2!! [SDO in Write] N Byte must be 1 or 2 or 4\n"
              "PDO_CANopen.xml: Error row 2!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF\n"
              "PDO_CANopen.xml: Error row 1!! [Transmit PDO] Address Byte3 must be between 0 and "
              "5999\n");
    EXPECT_EQ(r.err, "");
}

TEST(CheckCommand, ExitCodes) {
    CliRun clean = run_cli("check " + config("checks_clean"));
    EXPECT_EQ(clean.exit_code, 0) << clean.out << clean.err;
    EXPECT_EQ(clean.out, "");

    // An unreadable document: its error on stderr, the other documents are still checked.
    CliRun bad = run_cli("check " + config("checks_unreadable"));
    // Rows that fail in the other documents still reach stdout, but an unreadable document sets
    // exit code 2 instead of 1.
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_NE(bad.err.find("checks_unreadable/KNX_SetAccess.xml"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("byte offset"), std::string::npos) << bad.err;
    EXPECT_NE(bad.out.find("PDO_CANopen.xml: Error row 2"), std::string::npos) << bad.out;

    cx::test::TempDir empty;
    // An empty folder holds none of the documents and exits 0, the same as a clean configuration.
    EXPECT_EQ(run_cli("check " + empty.path().string()).exit_code, 0);
    CliRun missing = run_cli("check " + (empty.path() / "nothing").string());
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_NE(missing.err.find("nothing"), std::string::npos) << missing.err;
    // With no folder argument, the exit code is also 2.
    EXPECT_EQ(run_cli("check").exit_code, 2);
}

TEST(ConfigurationCheck, NotesRowsTheEditorWouldNotKeep) {
    cx::test::TempDir dir;
    std::string rows;
    // This writes 31 Receive rows, one more than the 30 the note gives as the table size.
    for (int i = 0; i < 31; ++i) rows += "<row COB-ID='1' Dimension='1' Address_B1='0' TimeOut='0'/>";
    cx::save_file_atomically(dir.path() / "PDO_CANopen.xml",
                             "<PDO_CANopen><Receive_PDO>" + rows +
                                 "</Receive_PDO><Transmit_PDO>"
                                 "<row COB-ID='1' Dimension='1' Address_B1='0' Send_Time='0'/>"
                                 "<row COB-ID=' '/><row COB-ID='x'/></Transmit_PDO></PDO_CANopen>");
    cx::LangTable lang;
    lang.Load_Default_Table();
    std::vector<cx::DocumentCheck> all = cx::check_configuration(dir.path(), lang);
    // check_configuration returns one entry for each of the five documents, whether or not the
    // file exists; only PDO_CANopen.xml (index 4) is written here.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_FALSE(all[0].present);
    const cx::DocumentCheck& pdo = all[4];
    EXPECT_EQ(pdo.file_name, "PDO_CANopen.xml");
    EXPECT_TRUE(pdo.failures.empty());   // row 3 lies beyond the table end
    EXPECT_EQ(pdo.notes,
              (std::vector<std::string>{
                  "Receive PDO: 1 rows beyond the table's 30 rows are not loaded by the editor",
                  "Transmit PDO: row 2 has a blank COB-ID, so rows 2 to 3 are neither checked "
                  "nor saved by the editor"}));
}

}  // namespace
