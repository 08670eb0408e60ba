// The command-line tool's export, import and import-ets, run as a user runs them.
#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/interchange/EtsExport.h"
#include "core/interchange/TableTransfer.h"
#include "core/shell/FileSave.h"
#include "core/interchange/FullTables.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cx;
using cx::test::run_cli;
using ::testing::HasSubstr;

namespace {

// Each test gets a fresh temporary folder. conf is passed to the tool as its configuration folder,
// and SetUp creates it with a bin subfolder before each test; the documents read back lie in conf.
class InterchangeCli : public ::testing::Test {
protected:
    std::filesystem::path conf() const { return dir_.path() / "conf"; }
    std::string conf_arg() const { return conf().string(); }
    void SetUp() override { std::filesystem::create_directories(conf() / "bin"); }
    test::CliRun cli(std::vector<std::string> args) { return run_cli(args); }
    std::string file(const std::string& name) const { return (dir_.path() / name).string(); }
    void write(const std::string& name, const std::string& text) { save_file_atomically(dir_.path() / name, text); }
    std::string knx_document() const { return read_file(conf() / "KNX_SetAccess.xml"); }
    std::string fixture(const std::string& name) const {
        return (std::filesystem::path(CX_FIXTURES_DIR) / "ets" / name).string();
    }

    test::TempDir dir_;
};

// A table filled to 512 valid rows is exported to standard output and to a file, and both must
// match. Importing a file with a header only changes the document; importing the export then
// restores it byte for byte.
TEST_F(InterchangeCli, FullTableGoesOutAndComesBackUnchanged) {
    AccessDocument doc(knx_access_schema());
    test::fill_to_capacity(doc.table(0));
    doc.save(conf() / "KNX_SetAccess.xml");
    const std::string stored = knx_document();

    const test::CliRun out = cli({"export", conf_arg(), "knx", "--separator", "semicolon"});
    ASSERT_EQ(out.exit_code, 0) << out.err;
    // Standard output starts with a three-byte mark, then the header row joined by the chosen
    // separator.
    EXPECT_TRUE(out.out.starts_with("\xEF\xBB\xBF" "Enable;Source_Address;"));
    EXPECT_EQ(cli({"export", conf_arg(), "knx", file("knx.csv"), "--separator", "semicolon"}).exit_code, 0);
    EXPECT_EQ(read_file(file("knx.csv")), out.out);

    write("empty.csv", "Source_Address\n");
    ASSERT_EQ(cli({"import", conf_arg(), "knx", file("empty.csv")}).exit_code, 0);
    EXPECT_NE(knx_document(), stored);
    const test::CliRun back = cli({"import", conf_arg(), "knx", file("knx.csv")});
    ASSERT_EQ(back.exit_code, 0) << back.err;
    EXPECT_EQ(back.out, "knx: 512 rows imported into KNX_SetAccess.xml\n");
    EXPECT_EQ(knx_document(), stored);
}

// Every bad line is reported as file, line, column and check message, with exit 1 and no document
// written. --keep-good with --dry-run succeeds yet still writes nothing. --keep-good alone writes
// the two good rows. An unknown header column fails even with --keep-good and leaves the document
// as it was.
TEST_F(InterchangeCli, FileWithErrorsListsThemAllAndChangesNothing) {
    write("pdo.csv",
          "COB-ID;Dimension;Address_B1;TimeOut;Mnemonic\r\n"
          "0x181;1;0;0;good\r\n"
          "0x900;1;0;0;bad id\r\n"
          "0x182;one;0;0;bad dimension\r\n"
          "0x183;1;0;0;also good\r\n");
    const test::CliRun r = cli({"import", conf_arg(), "pdo-receive", file("pdo.csv")});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr(file("pdo.csv") + ":3: COB-ID: !! [Receive PDO] COB-ID must be between 0x000 and 0x7FF\n"));
    EXPECT_THAT(r.err, HasSubstr(file("pdo.csv") + ":4: Dimension: !! [Receive PDO] Dimension must be between 1 and 8\n"));
    EXPECT_FALSE(std::filesystem::exists(conf() / "PDO_CANopen.xml"));

    EXPECT_EQ(cli({"import", conf_arg(), "pdo-receive", file("pdo.csv"), "--keep-good", "--dry-run"}).exit_code, 0);
    EXPECT_FALSE(std::filesystem::exists(conf() / "PDO_CANopen.xml"));
    const test::CliRun kept = cli({"import", conf_arg(), "pdo-receive", file("pdo.csv"), "--keep-good"});
    EXPECT_EQ(kept.exit_code, 0);
    EXPECT_EQ(kept.out, "pdo-receive: 2 rows imported into PDO_CANopen.xml (2 lines with errors left out)\n");
    const std::string once = read_file(conf() / "PDO_CANopen.xml");
    EXPECT_THAT(once, HasSubstr("Mnemonic=\"also good\""));

    write("bad-header.csv", "COB-ID,Colour\n1,red\n");
    const test::CliRun header = cli({"import", conf_arg(), "pdo-receive", file("bad-header.csv"), "--keep-good"});
    EXPECT_EQ(header.exit_code, 1);
    EXPECT_THAT(header.err, HasSubstr(file("bad-header.csv") + ":1: Colour: unknown column \"Colour\""));
    EXPECT_EQ(read_file(conf() / "PDO_CANopen.xml"), once);
}

TEST_F(InterchangeCli, AppendsAndRefusesDocumentsWithHiddenRows) {
    write("one.csv", "Index,SubIndex,NByte,Address_B1\n0x2000,0,1,5\n");
    ASSERT_EQ(cli({"import", conf_arg(), "sdo-server-write", file("one.csv")}).exit_code, 0);
    ASSERT_EQ(cli({"import", conf_arg(), "sdo-server-write", file("one.csv"), "--append"}).exit_code, 0);
    const test::CliRun out = cli({"export", conf_arg(), "sdo-server-write", "-"});
    // --append keeps the first row and adds a second copy, and the columns missing from the CSV
    // export empty.
    EXPECT_THAT(out.out, HasSubstr("0x2000,0,1,5,,,,\r\n0x2000,0,1,5,,,,\r\n"));

    // SDO_Read's first row is empty while rows after it hold data, so the table ends at row 1 with
    // rows hidden behind it. The import is refused with exit 2.
    save_file_atomically(conf() / "SDO_Server_CANopen.xml",
                         "<SDO_Server_CANopen><SDO_Read><row Index=\"\"/><row Index=\"0x2001\"/><row Index=\"0x2002\"/>"
                         "</SDO_Read><SDO_Write/></SDO_Server_CANopen>");
    const test::CliRun r = cli({"import", conf_arg(), "sdo-server-write", file("one.csv")});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_THAT(r.err, HasSubstr("Table SDO_Read ends at row 1"));
}

TEST_F(InterchangeCli, UsageErrors) {
    write("x.csv", "COB-ID\n1\n");
    // Each usage error below exits with 2 and a message: a missing table, file or folder, an
    // unknown separator, table or option, a start position of 1439, a format that is not one of
    // the choices, and a size that is not a number of bits.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"export", conf_arg()},
             {"export", conf_arg(), "knx", "--separator", "pipe"},
             {"export", conf_arg(), "tables"},
             {"import", conf_arg(), "knx"},
             {"import", conf_arg(), "knx", file("x.csv"), "--replace"},
             {"import", conf_arg(), "knx", file("missing.csv")},
             {"import", file("no-such-folder"), "knx", file("x.csv")},
             {"import-ets", conf_arg()},
             {"import-ets", conf_arg(), file("x.csv"), "--start-position", "1439"},
             {"import-ets", conf_arg(), file("x.csv"), "--format-dpt9", "Float"},
             {"import-ets", conf_arg(), file("x.csv"), "--size-without-dpt", "7bit"},
         }) {
        const test::CliRun r = cli(args);
        EXPECT_EQ(r.exit_code, 2) << args[0] << " " << args.back() << ": " << r.err;
        EXPECT_FALSE(r.err.empty());
    }
}

// The summary goes to standard output, and each skip goes to standard error as file and line. The
// written document must pass check.
TEST_F(InterchangeCli, EtsImportWritesACheckedDocumentAndListsWhatItSkipped) {
    const test::CliRun r = cli({"import-ets", conf_arg(), fixture("3-1-semicolon-utf8.csv"), "--group-names"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("CSV 3/1, semicolon, UTF-8\n"));
    EXPECT_THAT(r.out, HasSubstr("  added   row 1: 3/1/7 Kitchen setpoint\n"));
    EXPECT_THAT(r.out, HasSubstr("KNX_SetAccess.xml: 4 added, 0 updated, 1 skipped\n"));
    EXPECT_EQ(r.err, fixture("3-1-semicolon-utf8.csv") + ":11: 1/0/3 Spare: no datapoint type\n");
    EXPECT_THAT(knx_document(), HasSubstr("Mnemonic=\"Heating - Ground floor - Kitchen setpoint\""));
    EXPECT_EQ(cli({"check", conf_arg()}).exit_code, 0);

    // The same addresses again, from the XML export: nothing added, nothing written.
    const std::string once = knx_document();
    const test::CliRun again = cli({"import-ets", conf_arg(), fixture("export.xml"), "--json"});
    ASSERT_EQ(again.exit_code, 0) << again.err;
    EXPECT_THAT(again.out, HasSubstr("\"written\": false, \"added\": [], \"updated\": [], \"skipped\": [{\"line\": 7, "
                                     "\"address\": \"3/1/7\", \"name\": \"Kitchen setpoint\", \"dpt\": \"DPST-9-1\", "
                                     "\"reason\": \"already-present\""));
    EXPECT_EQ(knx_document(), once);
}

TEST_F(InterchangeCli, BrokenExportsAreRefusedWithTheDocumentUntouched) {
    ASSERT_EQ(cli({"import-ets", conf_arg(), fixture("export.xml")}).exit_code, 0);
    const std::string before = knx_document();
    // Each broken export exits 1 with a message starting with its path, and the document is not
    // touched.
    for (const char* broken : {"truncated.xml", "doctype-entities.xml", "no-address-column.csv", "older-format.xml"}) {
        const test::CliRun r = cli({"import-ets", conf_arg(), fixture(broken)});
        EXPECT_EQ(r.exit_code, 1) << broken;
        EXPECT_THAT(r.err, HasSubstr(fixture(broken) + ": ")) << broken;
        EXPECT_EQ(knx_document(), before) << broken;
    }
    // A file larger than any export is refused unread.
    save_file_atomically(file("huge.csv"), "x");
    // resize_file pads the file to one byte over Ets_Export_Max_Bytes, enough to be refused on
    // size alone.
    std::filesystem::resize_file(file("huge.csv"), Ets_Export_Max_Bytes + 1);
    const test::CliRun huge = cli({"import-ets", conf_arg(), file("huge.csv")});
    EXPECT_EQ(huge.exit_code, 1);
    EXPECT_THAT(huge.err, HasSubstr("too large for a group-address export"));
    EXPECT_EQ(knx_document(), before);
    // A device address the checks refuse makes no rows at all.
    save_file_atomically(conf() / "ParGen.xml", "<Par_Gen><KNX_ID_DEV>1.1.300</KNX_ID_DEV></Par_Gen>");
    const test::CliRun r = cli({"import-ets", conf_arg(), fixture("1-1-tab-no-header.csv")});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_THAT(r.err, HasSubstr("Source Address must be a valid KNX Individual Address"));
    EXPECT_EQ(knx_document(), before);
}

}  // namespace
