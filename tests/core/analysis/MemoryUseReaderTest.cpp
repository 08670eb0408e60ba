/*
 * Checks read_memory_use, which reads the access documents of a folder into a MemoryUse. It covers
 * which rows it takes from the analysis fixture, which bytes a row covers when lengths, addresses
 * and bit modes are odd, and which values it reports in left_out. It also checks that an editor's
 * unsaved document stands in for its file and that a document that cannot be parsed throws an
 * Error naming it.
 */
#include "core/analysis/MemoryUseReader.h"
#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/shell/Error.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace cx;
using T = MemoryTable;

namespace {

const fs::path Fixtures = fs::path(CX_FIXTURES_DIR) / "analysis";

std::vector<RowRef> refs(const MemoryUse& use) {
    std::vector<RowRef> out;
    for (const RowUsage& r : use.rows) out.push_back(r.row);
    return out;
}

// Throws when the row is missing, which gtest reports as a failure of the calling test.
const RowUsage& row_of(const MemoryUse& use, RowRef ref) {
    for (const RowUsage& r : use.rows)
        if (r.row == ref) return r;
    throw std::runtime_error("no such row");
}

TEST(MemoryUseReader, TakesEnabledKnxRowsAndEveryTableUpToItsEnd) {
    const MemoryUse use = read_memory_use(Fixtures / "small");
    // Only KNX rows 1-5 come through, and the list runs by table: KNX, SDO server read and write,
    // then receive and transmit PDO.
    EXPECT_EQ(refs(use), (std::vector<RowRef>{{T::KNX, 1}, {T::KNX, 2}, {T::KNX, 3}, {T::KNX, 4},
                                              {T::KNX, 5}, {T::SDO_Server_Read, 1},
                                              {T::SDO_Server_Write, 1}, {T::Receive_PDO, 1},
                                              {T::Receive_PDO, 2}, {T::Receive_PDO, 3},
                                              {T::Transmit_PDO, 1}}));
    EXPECT_TRUE(use.left_out.empty());
    const RowUsage& knx = row_of(use, {T::KNX, 4});
    EXPECT_EQ(knx.object, "1/2/6");
    EXPECT_EQ(knx.mnemonic, "Blinds");
    EXPECT_EQ(knx.parts, (std::vector<BytePart>{{30, 0x1C, 1}}));
    EXPECT_EQ(row_of(use, {T::SDO_Server_Read, 1}).object, "0x2000:01");
    EXPECT_EQ(row_of(use, {T::Transmit_PDO, 1}).parts,
              (std::vector<BytePart>{{10, 0xFF, 1}, {11, 0xFF, 2}, {12, 0xFF, 3}}));
}

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Pads the addresses with empty values up to the eight Address_B columns, so a call names only the
// addresses it needs.
std::string pdo_row(const std::string& dimension, std::vector<std::string> addresses) {
    addresses.resize(8);
    std::string r = "<row COB-ID=\"0x181\" Dimension=\"" + dimension + "\"";
    for (int k = 0; k < 8; ++k)
        r += " Address_B" + std::to_string(k + 1) + "=\"" + addresses[static_cast<std::size_t>(k)] + "\"";
    return r + " TimeOut=\"0\" Mnemonic=\"\"/>";
}

std::string sdo_row(const std::string& nbyte, const std::string& b1, const std::string& b2,
                    const std::string& b3, const std::string& b4) {
    return "<row Device_ID=\"5\" Index=\"0x1017\" SubIndex=\"0\" NByte=\"" + nbyte +
           "\" Poll_Time=\"10\" Address_B1=\"" + b1 + "\" Address_B2=\"" + b2 + "\" Address_B3=\"" + b3 +
           "\" Address_B4=\"" + b4 + "\" Mnemonic=\"\"/>";
}

std::string knx_row(const std::string& position, const std::string& bit_mode, const std::string& length) {
    return "<row Enable=\"Y\" Source_Address=\"1.1.1\" Destination_Address=\"1/1/1\" APCI=\"Write\" "
           "Priority=\"Low\" Format=\"None\" Extended=\"Y\" ReTest=\"N\" On_Command=\"N\" On_Change=\"N\" "
           "On_Timer=\"N\" Poll_Time=\"\" Position=\"" + position + "\" Bit_Mode=\"" + bit_mode +
           "\" Length=\"" + length + "\" Mnemonic=\"\"/>";
}

// Only the bytes that the length covers count; what gives no place is named, not guessed.
TEST(MemoryUseReader, ReadsTheBytesTheLengthCoversAndNamesWhatHasNoPlace) {
    cx::test::TempDir dir;
    // Receive PDO rows: dimension 3 leaves the fourth address "junk" unread, so it is not
    // reported. "abc" as the second of two addresses and 7000 as the only one are reported and
    // give no byte. An unreadable dimension is reported on its own.
    write(dir.path() / "PDO_CANopen.xml",
          "<PDO_CANopen><Receive_PDO>" + pdo_row("3", {"1", "2", "3", "junk"}) +
              pdo_row("2", {"4", "abc"}) + pdo_row("1", {"7000"}) + pdo_row("x", {"9"}) +
              "</Receive_PDO><Transmit_PDO/></PDO_CANopen>");
    write(dir.path() / "SDO_Client_CANopen.xml",
          "<SDO_Client_CANopen><SDO_Read>" + sdo_row("3", "20", "21", "22", "23") +
              sdo_row("4", "30", "31", "32", "33") + sdo_row("1", "40", "x", "x", "x") +
              "</SDO_Read><SDO_Write/></SDO_Client_CANopen>");
    // KNX rows: "No" as the bit mode counts whole bytes, while bit mode 9 and length "x" are
    // reported. Row 4 starts at bit 6 of 5998 and needs 20 bits, which run past 5999, so it keeps
    // the two bytes that fit and is reported under Position.
    write(dir.path() / "KNX_SetAccess.xml",
          "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write>" + knx_row("1438", "No", "2") +
              knx_row("100", "9", "1") + knx_row("100", "no", "x") + knx_row("5998", "6", "20") +
              "</KNX_in_Write></BACnet_to_KNX>");
    const MemoryUse use = read_memory_use(dir.path());

    auto positions = [&](RowRef ref) {
        std::vector<int> out;
        for (const BytePart& p : row_of(use, ref).parts) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(positions({T::Receive_PDO, 1}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(positions({T::Receive_PDO, 2}), (std::vector<int>{4}));
    EXPECT_EQ(positions({T::Receive_PDO, 3}), (std::vector<int>{}));
    EXPECT_EQ(positions({T::SDO_Client_Read, 1}), (std::vector<int>{20, 21}));  // a length of 3 carries two
    EXPECT_EQ(positions({T::SDO_Client_Read, 2}), (std::vector<int>{30, 31, 32, 33}));
    EXPECT_EQ(positions({T::SDO_Client_Read, 3}), (std::vector<int>{40}));
    // Device_ID gives the node, and Index 0x1017 with SubIndex 0 gives the object text 0x1017:00.
    EXPECT_EQ(row_of(use, {T::SDO_Client_Read, 1}).node, 5);
    EXPECT_EQ(row_of(use, {T::SDO_Client_Read, 1}).object, "0x1017:00");
    EXPECT_EQ(positions({T::KNX, 1}), (std::vector<int>{1438, 1439}));
    EXPECT_EQ(positions({T::KNX, 4}), (std::vector<int>{5998, 5999}));

    // left_out comes in table order, KNX before Receive PDO, with each attribute name and its text
    // as written.
    EXPECT_EQ(use.left_out, (std::vector<LeftOut>{{{T::KNX, 2}, "Bit_Mode", "9"},
                                                  {{T::KNX, 3}, "Length", "x"},
                                                  {{T::KNX, 4}, "Position", "5998"},
                                                  {{T::Receive_PDO, 2}, "Address_B2", "abc"},
                                                  {{T::Receive_PDO, 3}, "Address_B1", "7000"},
                                                  {{T::Receive_PDO, 4}, "Dimension", "x"}}));
}

// An editor's unsaved tables stand for its document.
TEST(MemoryUseReader, AnEditedDocumentReplacesItsFile) {
    AccessDocument edited(pdo_schema());
    edited.load(Fixtures / "small" / "PDO_CANopen.xml");
    // The Transmit PDO row's first address moves from 10 to 20 in the loaded document only; the
    // file on disk is unchanged.
    AccessTable& transmit = edited.table(1);
    transmit.set_cell(1, transmit.schema().column_of("Address_B1"), "20");
    const MemoryUse use = read_memory_use(Fixtures / "small", &edited);
    EXPECT_EQ(row_of(use, {T::Transmit_PDO, 1}).parts.front().position, 20);
    // The KNX document has no edited copy, so it is still read from its file.
    EXPECT_EQ(row_of(use, {T::KNX, 1}).parts.front().position, 10);
}

TEST(MemoryUseReader, AnUnreadableDocumentThrowsNamingIt) {
    cx::test::TempDir dir;
    write(dir.path() / "KNX_SetAccess.xml", "<BACnet_to_KNX><KNX_in_Write>");
    try {
        read_memory_use(dir.path());
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("KNX_SetAccess.xml"), std::string::npos) << e.what();
    }
}

}  // namespace
