/*
 * Runs the command-line program through run_cli and checks two of its commands. For map, it checks
 * the JSON and text forms over the analysis fixture folder and the exit statuses 0, 1 and 2 for a
 * readable folder, an unreadable document and a misused call. For check, it checks how conflicts
 * are reported as warnings next to errors. Folders that the fixture does not cover are written
 * into a TempDir with write.
 */
#include "core/shell/FileSave.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using cx::test::run_cli;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const fs::path Fixtures = fs::path(CX_FIXTURES_DIR) / "analysis";

// Creates any missing folders first, so a file inside a fresh TempDir can be written in one call;
// binary mode keeps the text byte for byte.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(MapCli, JsonFormMatchesTheGoldenFile) {
    const auto r = run_cli({"map", (Fixtures / "small").string(), "--json"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The whole standard output must equal the golden file, so any change in order, spacing or key
    // names fails here.
    EXPECT_EQ(r.out, cx::read_file(Fixtures / "small.map.json"));
}

TEST(MapCli, TextFormGivesRangesWithUsersThenFindingsThenPaths) {
    const auto r = run_cli({"map", (Fixtures / "small").string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::string& out = r.out;
    const auto positions = out.find("Positions in use\n"), findings = out.find("\nFindings\n"),
               paths = out.find("\nData paths\n");
    ASSERT_NE(positions, std::string::npos);
    ASSERT_NE(findings, std::string::npos);
    ASSERT_NE(paths, std::string::npos);
    EXPECT_LT(positions, findings);
    EXPECT_LT(findings, paths);
    // Lines are matched with their indent and newline, so the columns of the text form are tested
    // as well.
    EXPECT_THAT(out, HasSubstr("  40-41       SDO in Write row 1 (0x2001:00, Counter), bytes 1-2, puts data in\n"));
    // Two rows on one byte: the first line carries the position, and the next is indented to the
    // same column without it.
    EXPECT_THAT(out, HasSubstr("  20          KNX Set Access row 2 (1/2/4, Lights A), bits 0-3, both ways\n"
                               "              KNX Set Access row 3 (1/2/5, Lights B), bits 4-7, both ways\n"));
    EXPECT_THAT(out, HasSubstr("  Conflict at position 51: Receive PDO row 1 (0x201, Drive status); "
                               "Receive PDO row 2 (0x202, Valve)\n"));
    EXPECT_THAT(out, HasSubstr("  Unreachable at position 3000: Receive PDO row 3 (0x203, Far away)\n"));
    // A data path: the KNX row with its positions, then one arrow line for each CANopen row on
    // those bytes, with the positions it shares.
    EXPECT_THAT(out, HasSubstr("  KNX Set Access row 1 (1/2/3, Boiler setpoint) at positions 10-11\n"
                               "    -> SDO in Read row 1 (0x2000:01, Setpoint read-back) at position 10\n"
                               "    -> Transmit PDO row 1 (0x181, Setpoint) at positions 10-11\n"));
    // The disabled row and the row after the table end use position 10 in the document.
    EXPECT_THAT(out, Not(HasSubstr("row 6")));
    EXPECT_THAT(out, Not(HasSubstr("row 8")));
}

TEST(MapCli, ExitStatusSaysWhetherTheDocumentsCouldBeRead) {
    cx::test::TempDir dir;
    const fs::path empty = dir.path() / "empty", broken = dir.path() / "broken";
    fs::create_directories(empty);
    write(broken / "PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>");

    // An empty folder is no error: status 0, and a JSON form whose three lists are all empty.
    auto r = run_cli({"map", empty.string(), "--json"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "{\"findings\":[],\"paths\":[],\"left_out\":[]}\n");

    // A document cut off inside its elements cannot be read: status 1, nothing on standard output,
    // and the message names the file.
    r = run_cli({"map", broken.string()});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, HasSubstr("PDO_CANopen.xml"));

    // Misuse gives status 2: no folder, two folders, an unknown option, and a folder that does not
    // exist; args.back() labels which call failed.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"map"}, {"map", empty.string(), empty.string()},
          {"map", "--yaml", empty.string()}, {"map", (dir.path() / "missing").string()}}) {
        r = run_cli(args);
        EXPECT_EQ(r.exit_code, 2) << args.back();
        EXPECT_EQ(r.out, "") << args.back();
        EXPECT_NE(r.err, "") << args.back();
    }
}

TEST(CheckCli, ListsConflictsAsWarningsAfterTheErrorsWithoutChangingTheStatus) {
    auto r = run_cli({"check", (Fixtures / "small").string()});
    // Conflicts alone leave the status at 0, and each one is a warning line led by the document it
    // is found in.
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out,
              "KNX_SetAccess.xml: warning: conflict at position 30: KNX Set Access row 4, "
              "KNX Set Access row 5\n"
              "PDO_CANopen.xml: warning: conflict at position 51: Receive PDO row 1, Receive PDO row 2\n");

    // A failing row, and a conflict between two documents over a range of positions.
    cx::test::TempDir dir;
    const fs::path conf = dir.path() / "conf";
    write(conf / "SDO_Server_CANopen.xml",
          "<SDO_Server_CANopen><SDO_Read/><SDO_Write>"
          "<row Index=\"0x2000\" SubIndex=\"0\" NByte=\"2\" Address_B1=\"7\" Address_B2=\"8\" "
          "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>"
          "</SDO_Write></SDO_Server_CANopen>");
    write(conf / "PDO_CANopen.xml",
          "<PDO_CANopen><Receive_PDO>"
          "<row COB-ID=\"0x900\" Dimension=\"2\" Address_B1=\"7\" Address_B2=\"8\" Address_B3=\"\" "
          "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
          "TimeOut=\"0\" Mnemonic=\"\"/>"
          "</Receive_PDO><Transmit_PDO/></PDO_CANopen>");
    // The COB-ID 0x900 lies outside 0x000-0x7FF, so that row is an error and the status becomes 1.
    // The SDO write row and the Receive PDO row still both put bytes 7 and 8, so a warning under
    // SDO_Server_CANopen.xml names the other row's document in parentheses.
    r = run_cli({"check", conf.string()});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out,
              "PDO_CANopen.xml: Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF\n"
              "SDO_Server_CANopen.xml: warning: conflict at positions 7-8: SDO in Write row 1, "
              "Receive PDO row 1 (PDO_CANopen.xml)\n");
}

}  // namespace
