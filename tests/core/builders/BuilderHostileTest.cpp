/*
 * Feeds the image compiler, the EDS builder and the image dump inputs built to break them:
 * overfull tables, numbers a megabyte long, DTD entity definitions, UTF-16 text, cut-off documents
 * and images of the wrong size. Each must either give a result or throw a cx::Error whose message
 * names the document or the size. One test runs the command-line dump through the shell, and one
 * measures peak memory while compiling a million rows.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <string>

#include "core/builders/ConfigWriter.h"
#include "core/builders/Eds.h"
#include "core/builders/ImageDump.h"
#include "core/builders/ImageLayout.h"
#include "core/builders/ImageCompiler.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "support/PeakMemory.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using cx::test::write_text;

// Short, complete rows; cases copy them and replace single attribute values.
const std::string knx_row =
    "<row Enable=\"Y\" Source_Address=\"1.1.1\" Destination_Address=\"1/2/3\" APCI=\"Write\" "
    "Priority=\"Low\" Format=\"None\" Extended=\"N\" ReTest=\"N\" On_Command=\"N\" On_Change=\"Y\" "
    "On_Timer=\"N\" Poll_Time=\"\" Position=\"0\" Bit_Mode=\"No\" Length=\"2\" Mnemonic=\"m\"/>";
const std::string sdo_row =
    "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"0\" Address_B2=\"\" "
    "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"m\"/>";

// Reserves the whole length first, which matters for the documents of a million rows built from
// it.
std::string repeated(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The prolog goes before the root element, which is where a DOCTYPE must stand.
std::string knx_document(const std::string& rows, const std::string& prolog = "") {
    return prolog + "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write>" + rows +
           "</KNX_in_Write></BACnet_to_KNX>";
}

std::string sdo_server_document(const std::string& read_rows) {
    return cx::test::table_document("SDO_Server_CANopen", "SDO_Read", read_rows, "SDO_Write", "");
}

// A full table, then an empty row.
std::string overfull_sdo_rows() { return sdo_server_document(repeated(sdo_row, 512) + "<row/>"); }

const std::string megabyte_number(1024 * 1024, '9');
constexpr int Million = 1000000;
// Disabled rows, then one enabled row more than the image holds.
const std::string disabled_row = "<row Enable=\"N\"/>";
std::string overfull_knx_rows(int disabled) {
    return knx_document(repeated(disabled_row, disabled) + repeated(knx_row, 513));
}

// A configuration folder written by `write`; `expect` is given the image, or is empty when the
// compile must fail with a message naming `failing_file`.
struct CompileCase {
    const char* label;
    std::function<void(const fs::path&)> write;
    const char* failing_file;
    std::function<void(const cx::image::ImageRecords&)> expect;
};

const CompileCase compile_cases[] = {
    {"MoreEnabledKnxRowsThanTheImageHolds",
     [](const fs::path& c) { write_text(c / "KNX_SetAccess.xml", overfull_knx_rows(1000)); },
     "KNX_SetAccess.xml", nullptr},
    {"MoreSdoRowsThanTheImageHolds",
     [](const fs::path& c) { write_text(c / "SDO_Server_CANopen.xml", overfull_sdo_rows()); },
     "SDO_Server_CANopen.xml", nullptr},
    {"MegabyteNumbers",
     [](const fs::path& c) {
         // Huge numbers in the position, destination and device ID must not stop the compile; the
         // check only asks that the single write row still gives one record.
         std::string row = knx_row;
         // 12 is the length of Position="0" and 7 that of "1/2/3" with its quotes, so each replace
         // swaps exactly that attribute value.
         row.replace(row.find("Position=\"0\""), 12, "Position=\"" + megabyte_number + "\"");
         row.replace(row.find("\"1/2/3\""), 7, "\"" + megabyte_number + "/1\"");
         write_text(c / "KNX_SetAccess.xml", knx_document(row));
         write_text(c / "ParGen.xml", "<Par_Gen><KNX_ID_DEV>" + megabyte_number + ".1</KNX_ID_DEV></Par_Gen>");
     },
     nullptr,
     [](const cx::image::ImageRecords& r) { EXPECT_EQ(r.table(cx::image::KnxTable::Write).size(), 1u); }},
    {"EntityDefinitions",
     [](const fs::path& c) {
         std::string row = knx_row;
         // The source address becomes a reference to the entity defined in the DOCTYPE added
         // below.
         row.replace(row.find("\"1.1.1\""), 7, "\"&e;\"");
         write_text(c / "KNX_SetAccess.xml",
                    knx_document(row, "<!DOCTYPE BACnet_to_KNX [<!ENTITY e \"15.15.255\">]>"));
     },
     nullptr,
     [](const cx::image::ImageRecords& r) {
         // Not expanded: the text is no address and gives 0, not 15.15.255.
         EXPECT_EQ(r.table(cx::image::KnxTable::Write).at(0).source, 0);
     }},
    {"Utf16WithMark",
     [](const fs::path& c) {
         std::string doc = knx_document(knx_row), wide = "\xFF\xFE";
         // The mark FF FE, then each character followed by a zero byte, spells the ASCII document
         // in little-endian UTF-16.
         for (char ch : doc) wide += std::string{ch, '\0'};
         write_text(c / "KNX_SetAccess.xml", wide);
     },
     nullptr,
     [](const cx::image::ImageRecords& r) {
         // The destination must be the one written as 1/2/3 in knx_row, which holds only if the
         // wide text is read as the same document.
         EXPECT_EQ(r.table(cx::image::KnxTable::Write).at(0).destination, 0x0A03);
     }},
    {"TruncatedDocument",
     [](const fs::path& c) { write_text(c / "PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO><row COB_ID=\"1"); },
     "PDO_CANopen.xml", nullptr},
};

class HostileCompile : public ::testing::TestWithParam<CompileCase> {};

TEST_P(HostileCompile, CompilesOrNamesTheDocument) {
    cx::test::TempDir conf;
    GetParam().write(conf.path());
    const cx::DocumentPaths docs = cx::DocumentPaths::in_folder(conf.path());
    // A failing case must throw from Compile_Image with the failing document's full path text, as
    // path_text writes it, in the message.
    if (GetParam().failing_file) {
        try {
            cx::Compile_Image(docs);
            FAIL() << "compiled";
        } catch (const cx::Error& e) {
            EXPECT_NE(std::string(e.what()).find(cx::path_text(conf.path() / GetParam().failing_file)),
                      std::string::npos)
                << e.what();
        }
        return;
    }
    // A passing case hands the records from compile_records to its own check.
    GetParam().expect(cx::compile_records(docs));
}

INSTANTIATE_TEST_SUITE_P(Configurations, HostileCompile, ::testing::ValuesIn(compile_cases),
                         [](const auto& info) { return info.param.label; });

TEST(HostileEds, RowWithoutItsObjectGivesAClearErrorOrAFile) {
    cx::test::TempDir conf;
    write_text(conf.path() / "SDO_Server_CANopen.xml", overfull_sdo_rows());
    try {
        // Either outcome passes: a non-empty EDS, or an Error naming the SDO document; any other
        // exception or an empty text fails.
        const std::string eds = cx::build_eds(cx::DocumentPaths::in_folder(conf.path()), cx::EdsTime{});
        EXPECT_FALSE(eds.empty());
    } catch (const cx::Error& e) {
        EXPECT_NE(std::string(e.what()).find("SDO_Server_CANopen.xml"), std::string::npos) << e.what();
    }
}

TEST(HostileDump, ImagesOfAnyOtherSizeAreRefused) {
    // The image serialized from empty records gives the valid size; each size below differs from
    // it, and the refusal must contain that size.
    const cx::image::ImageBytes image = cx::image::serialize_image({});
    const std::string valid(image.begin(), image.end());
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, valid.size() - 1, valid.size() + 1,
                             valid.size() * 128}) {
        std::string bytes = valid;
        // Growing pads the image with 0xFF bytes, and shrinking cuts the valid image short.
        bytes.resize(size, '\xFF');
        try {
            cx::dump_image(bytes);
            ADD_FAILURE() << "an image of " << size << " bytes was dumped";
        } catch (const cx::Error& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(size)), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(cx::dump_image(valid).empty());
}

// The command-line dump names the file it refuses, since the image checks cannot.
TEST(HostileDump, CommandLineNamesTheRefusedFile) {
    cx::test::TempDir dir;
    const fs::path file = dir.path() / "truncated.bin";
    const cx::image::ImageBytes image = cx::image::serialize_image({});
    write_text(file, std::string(image.begin(), image.end() - 1));
    const fs::path err = dir.path() / "err.txt";
    // Standard output is discarded and standard error goes to a file, so the message can be read
    // back and searched.
    const std::string command = "'" + std::string(CX_CLI_PATH) + "' dump '" + file.string() +
                                "' >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // The refused image must give status 2, and the message must name both the file and its size,
    // one byte short.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string message = cx::read_file(err);
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(image.size() - 1)), std::string::npos) << message;
}

// A million rows bound the memory a document may take: the text is not held twice beside its
// tree. Only this test needs that many rows.
TEST(HostileCompileMemory, MillionKnxRowsAreHeldOnlyAFewTimes) {
    if (!cx::test::Memory_Is_Measurable) GTEST_SKIP() << "peak memory means nothing under sanitizers";
    cx::test::TempDir conf;
    // A million disabled rows, then 513 enabled ones. The compile is expected to stop with an
    // Error on the overfull table, which the empty catch swallows, since only the peak memory
    // matters here.
    const std::string bytes = overfull_knx_rows(Million);
    write_text(conf.path() / "KNX_SetAccess.xml", bytes);
    const cx::DocumentPaths docs = cx::DocumentPaths::in_folder(conf.path());
    const auto growth = cx::test::peak_memory_growth([&] {
        try {
            cx::Compile_Image(docs);
        } catch (const cx::Error&) {
        }
    });
    // peak_memory_growth gives no value when it cannot measure; RecordProperty puts the figure
    // into the test report.
    ASSERT_TRUE(growth);
    RecordProperty("peak_growth_bytes", std::to_string(*growth));
    // The parsed tree alone takes six times the text of rows this short (a node and an attribute
    // per 17 bytes); holding the text twice beside it would pass seven and a half.
    EXPECT_LT(*growth, 15 * static_cast<long>(bytes.size()) / 2) << *growth << " bytes";
}

}  // namespace
