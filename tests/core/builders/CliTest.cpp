/*
 * Runs the command-line tool through run_cli on configuration folders in a temporary directory,
 * then checks its exit codes, its output streams and the files it leaves behind. The compile, eds,
 * dump and check commands are each driven on valid and failing input. Compiled images are compared
 * with an in-process Compile_Image call or with recorded golden files, and dump output with
 * expected text. The Cli fixture gives each test a conf folder under a fresh directory and a
 * writer for an SDO server document whose row the check refuses.
 */
#include "core/builders/Eds.h"
#include "core/builders/ImageCompiler.h"
#include "core/shell/FileSave.h"
#include "core/builders/ConfigWriter.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace cx;
using cx::test::CliRun;
using cx::test::row;
using cx::test::run_cli;
using cx::test::table_document;
using cx::test::write_text;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Every entry under dir, directories included, as sorted relative paths, so two listings compare
// regardless of iteration order.
std::vector<std::string> files_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        names.push_back(std::filesystem::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

class Cli : public ::testing::Test {
protected:
    cx::test::TempDir dir;
    std::filesystem::path conf() const { return dir.path() / "conf"; }
    std::string conf_arg() const { return conf().string(); }
    // SubIndex x is no number, so row 1 of section SDO_Read fails the check.
    void bad_sdo_server() {
        write_text(conf() / "SDO_Server_CANopen.xml",
                   table_document("SDO_Server_CANopen", "SDO_Read",
                                  row("Index=\"0x2000\" SubIndex=\"x\" NByte=\"1\" Address_B1=\"1\""),
                                  "SDO_Write", ""));
    }
};

}  // namespace

TEST_F(Cli, CompileWritesTheImageOfTheFolderAndNothingElse) {
    cx::test::write_full_configuration(conf(), 500, 30, 300);
    const std::vector<std::string> before = files_in(conf());
    const CliRun r = run_cli({"compile", conf_arg()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_THAT(r.err, IsEmpty());
    // The image the CLI writes must be byte for byte what Compile_Image gives for the same folder.
    const image::ImageBytes expected = Compile_Image(DocumentPaths::in_folder(conf()));
    EXPECT_EQ(read_file(image_file(conf())),
              std::string(reinterpret_cast<const char*>(expected.data()), expected.size()));
    std::vector<std::string> after = files_in(conf());
    // Removing bin/bank.bin, the default image path, must leave the listing taken before, so
    // compile adds only that file.
    after.erase(std::find(after.begin(), after.end(), "bin/bank.bin"));
    EXPECT_EQ(after, before);
}

TEST_F(Cli, CompileToAnOutputFile) {
    std::filesystem::create_directories(conf());
    const std::filesystem::path out = dir.path() / "image.bin";
    const CliRun r = run_cli({"compile", conf_arg(), "--output", out.string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Even an empty folder compiles, to an image of this fixed size.
    EXPECT_EQ(read_file(out).size(), 79872u);
    // With --output, the default bin folder is not created.
    EXPECT_FALSE(std::filesystem::exists(conf() / "bin"));
}

TEST_F(Cli, CompileFailuresExitNonZeroWithTheReasonAndLeaveNoImage) {
    // A bad document.
    std::filesystem::create_directories(conf() / "bin");
    // The failing row must be named by file, section and row, and the bin folder must stay empty.
    bad_sdo_server();
    CliRun r = run_cli({"compile", conf_arg()});
    EXPECT_NE(r.exit_code, 0);
    EXPECT_THAT(r.err, HasSubstr("SDO_Server_CANopen.xml"));
    EXPECT_THAT(r.err, HasSubstr("section SDO_Read, row 1"));
    EXPECT_THAT(files_in(conf() / "bin"), IsEmpty());

    // No bin folder.
    std::filesystem::remove(conf() / "SDO_Server_CANopen.xml");
    // With the bad document and the bin folder gone, the empty folder has nowhere to write: the
    // message names the default image path and nothing is created.
    std::filesystem::remove(conf() / "bin");
    r = run_cli({"compile", conf_arg()});
    EXPECT_NE(r.exit_code, 0);
    EXPECT_THAT(r.err, HasSubstr((conf() / "bin" / "bank.bin").string()));
    EXPECT_THAT(files_in(conf()), IsEmpty());

    // No such configuration folder; bad usage.
    r = run_cli({"compile", (dir.path() / "missing").string()});
    EXPECT_NE(r.exit_code, 0);
    EXPECT_THAT(r.err, HasSubstr("missing"));
    // Each usage error exits with 2 and prints usage: no folder, --output without a value, an
    // extra argument, eds without an output path, dump without a file; args.size() is streamed
    // into the failure message.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"compile"}, {"compile", conf_arg(), "--output"},
          {"compile", conf_arg(), "extra"}, {"eds", conf_arg()}, {"dump"}}) {
        r = run_cli(args);
        EXPECT_EQ(r.exit_code, 2) << args.size();
        EXPECT_THAT(r.err, HasSubstr("usage"));
    }
}

TEST_F(Cli, EdsWritesTheFileOrNothing) {
    std::filesystem::create_directories(conf());
    const std::filesystem::path out = dir.path() / "gateway.eds";
    // An empty folder still yields an EDS file.
    CliRun r = run_cli({"eds", conf_arg(), out.string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::string text = read_file(out);
    EXPECT_EQ(text.substr(0, 40), "[FileInfo]\r\nFileName=CANopen_KNX.eds\r\nFi");
    // Creation time and date follow the clock, so only their shape is checked: 12-hour time with
    // AM or PM, then month-day-year.
    EXPECT_THAT(text, ::testing::ContainsRegex("\r\nCreationTime=(0[1-9]|1[0-2]):[0-5][0-9](AM|PM)\r\n"
                                                "CreationDate=[01][0-9]-[0-3][0-9]-[0-9]{4}\r\n"));

    // The earlier file is removed, so its absence after the failing run shows that nothing was
    // written.
    std::filesystem::remove(out);
    // Read and write entries at index 0x2100, sub-index 5, with byte counts 2 and 4; eds must
    // refuse them and name the sub-index.
    write_text(conf() / "SDO_Server_CANopen.xml",
               table_document("SDO_Server_CANopen", "SDO_Read",
                              row("Index=\"0x2100\" SubIndex=\"5\" NByte=\"2\""), "SDO_Write",
                              row("Index=\"0x2100\" SubIndex=\"5\" NByte=\"4\"")));
    r = run_cli({"eds", conf_arg(), out.string()});
    EXPECT_NE(r.exit_code, 0);
    EXPECT_THAT(r.err, HasSubstr("sub-index 5"));
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(Cli, DumpDecodesAnImage) {
    std::filesystem::create_directories(conf() / "bin");
    // One KNX write row in bit mode at byte 10, start bit 3, and one SDO read row with two data
    // bytes.
    write_text(conf() / "KNX_SetAccess.xml",
               table_document("BACnet_to_KNX", "KNX_in_Read", "", "KNX_in_Write",
                              row("Enable=\"Y\" Source_Address=\"1.1.20\" "
                                  "Destination_Address=\"1/2/3\" APCI=\"Write\" Priority=\"Urgent\" "
                                  "Format=\"Swap16\" Extended=\"N\" ReTest=\"Y\" On_Change=\"Y\" "
                                  "Position=\"10\" Bit_Mode=\"3\" Length=\"2\"")));
    write_text(conf() / "SDO_Server_CANopen.xml",
               table_document("SDO_Server_CANopen", "SDO_Read",
                              row("Index=\"0x2000\" SubIndex=\"3\" NByte=\"2\" Address_B1=\"5\" "
                                  "Address_B2=\"6\""),
                              "SDO_Write", ""));
    ASSERT_EQ(run_cli({"compile", conf_arg()}).exit_code, 0);
    const CliRun r = run_cli({"dump", image_file(conf()).string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("checksum"));
    EXPECT_THAT(r.out, HasSubstr("CAN bit rate: 125000 bit/s"));
    EXPECT_THAT(r.out, HasSubstr("IP address: 192.168.2.205"));
    // The two SDO bytes sit in slots 4 and 5, after the four slots an SDO entry leaves at zero.
    EXPECT_THAT(r.out, HasSubstr("[SDO server read table] at 0x55000, 1 of 512 entries used\n"
                                 "  0: cob-id 0x000, index 0x2000 sub 3, node 0, time 0, length 2, "
                                 "direction read, slots 0 0 0 0 5 6 0 0\n"));
    // Position 83 is byte position 10 times eight plus start bit 3.
    EXPECT_THAT(r.out, HasSubstr("[KNX write table] at 0x65800, 1 of 512 entries used\n"
                                 "  0: source 1.1.20, destination 1/2/3 (group), apci 0x0080 "
                                 "(write), priority urgent, length 2 bits, position 83 (byte 10 "
                                 "bit 3), poll time 0, flags 0x1063 (on-change+retest+group+"
                                 "bit-mode; conversion Swap16)\n"));
    EXPECT_THAT(r.out, HasSubstr("[Differences from the standard layout]\nnone\n"));
}

TEST_F(Cli, DumpRefusesWhatIsNoImageSayingWhy) {
    std::filesystem::create_directories(conf() / "bin");
    ASSERT_EQ(run_cli({"compile", conf_arg()}).exit_code, 0);
    // A real image, damaged below in two ways.
    std::string bytes = read_file(image_file(conf()));

    const std::filesystem::path shorter = dir.path() / "short.bin";
    // A truncated image is refused with its size in the message and nothing on stdout.
    write_text(shorter, bytes.substr(0, 1000));
    CliRun r = run_cli({"dump", shorter.string()});
    EXPECT_NE(r.exit_code, 0);
    EXPECT_THAT(r.err, HasSubstr("1000 bytes"));
    EXPECT_THAT(r.out, IsEmpty());

    // A single flipped bit inside the image must fail the checksum.
    bytes[0x13000] ^= 0x01;
    const std::filesystem::path changed = dir.path() / "changed.bin";
    write_text(changed, bytes);
    r = run_cli({"dump", changed.string()});
    EXPECT_NE(r.exit_code, 0);
    EXPECT_THAT(r.err, HasSubstr("checksum"));
    EXPECT_THAT(r.out, IsEmpty());

    r = run_cli({"dump", (dir.path() / "none.bin").string()});
    EXPECT_NE(r.exit_code, 0);
    EXPECT_THAT(r.err, HasSubstr("none.bin"));
}

// The golden full-capacity configuration through the commands: no check output, the golden
// image, the golden dump.
TEST_F(Cli, GoldenConfigurationChecksCompilesAndDumpsAsRecorded) {
    const std::filesystem::path golden = std::filesystem::path(CX_FIXTURES_DIR) / "golden";
    CliRun r = run_cli({"check", (golden / "full").string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The golden rows pass every check; what remains are the memory map's warnings, which
    // never make a row fail.
    for (std::size_t at = 0, end; at < r.out.size(); at = end + 1) {
        end = r.out.find('\n', at);
        if (end == std::string::npos) end = r.out.size();
        EXPECT_NE(r.out.substr(at, end - at).find(": warning: "), std::string::npos)
            << r.out.substr(at, end - at);
    }
    EXPECT_THAT(r.err, IsEmpty());

    const std::filesystem::path image = dir.path() / "bank.bin";
    r = run_cli({"compile", (golden / "full").string(), "--output", image.string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Compared with EXPECT_TRUE, so a mismatch reports none of the large file contents.
    EXPECT_TRUE(read_file(image) == read_file(golden / "full.bin"));

    r = run_cli({"dump", image.string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The dump of the compiled image must equal the recorded text exactly.
    EXPECT_TRUE(r.out == read_file(golden / "full.dump.txt"));
}
