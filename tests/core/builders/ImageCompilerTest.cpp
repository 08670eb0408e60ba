/*
 * Checks that Compile_Image and compile_records turn the configuration documents into the binary
 * bank image, and that Write_Image stores it. The Compiler fixture writes each document into a
 * temporary folder, then compares either raw image bytes or the decoded ImageRecords. The layout
 * these tests rely on has 32-byte CAN entries, with SDO server read at 0 and write at 0x4000 and
 * receive PDOs at 0xC000. KNX write entries of 20 bytes start at 0x10800, and the general block
 * starts at G = 0x13000, in an image of 79872 bytes. Parameterized cases cover ParGen fields, KNX
 * text conversions and compile failures.
 */
#include "core/builders/ImageCompiler.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"
#include "core/builders/ConfigWriter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace cx;
using namespace cx::image;
using cx::test::row;
using cx::test::table_document;
using cx::test::write_text;
using ::testing::HasSubstr;

namespace {

// The general block follows the KNX write table: 0x10800 + 512*20 = 0x13000.
constexpr std::size_t G = 0x13000;

std::uint32_t u32_at(const ImageBytes& b, std::size_t at) {
    // Reads a little-endian 32-bit value. The top byte is widened to uint32_t before shifting, so
    // a byte of 0x80 or more cannot reach the sign bit of int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

class Compiler : public ::testing::Test {
protected:
    cx::test::TempDir dir;
    std::filesystem::path conf() const { return dir.path(); }
    DocumentPaths docs() const { return DocumentPaths::in_folder(conf()); }
    // Compiles whatever documents are present; documents that were not written are absent.
    ImageBytes compile() { return Compile_Image(docs()); }

    // Wraps the elements in a Par_Gen root, with no version comment.
    void pargen(const std::string& elements) {
        write_text(conf() / "ParGen.xml", "<Par_Gen>" + elements + "</Par_Gen>");
    }
    void sdo_server(const std::string& read, const std::string& write) {
        write_text(conf() / "SDO_Server_CANopen.xml",
                   table_document("SDO_Server_CANopen", "SDO_Read", read, "SDO_Write", write));
    }
    void sdo_client(const std::string& read, const std::string& write) {
        write_text(conf() / "SDO_Client_CANopen.xml",
                   table_document("SDO_Client_CANopen", "SDO_Read", read, "SDO_Write", write));
    }
    void pdo(const std::string& receive, const std::string& transmit) {
        write_text(conf() / "PDO_CANopen.xml",
                   table_document("PDO_CANopen", "Receive_PDO", receive, "Transmit_PDO", transmit));
    }
    // KNX rows go only into the write section; the read section stays empty.
    void knx(const std::string& rows) {
        write_text(conf() / "KNX_SetAccess.xml",
                   table_document("BACnet_to_KNX", "KNX_in_Read", "", "KNX_in_Write", rows));
    }
    // The message of the Error that compiling throws.
    std::string compile_error() {
        try {
            compile();
        } catch (const cx::Error& e) {
            return e.what();
        }
        ADD_FAILURE() << "the compile succeeded";
        return {};
    }
};

// Every attribute of a KNX row but Enable.
const std::string Knx_Base =
    "Source_Address=\"1.1.20\" Destination_Address=\"1/2/3\" APCI=\"Write\" Priority=\"Low\" "
    "Format=\"None\" Extended=\"N\" ReTest=\"N\" On_Command=\"N\" On_Change=\"N\" On_Timer=\"N\" "
    "Poll_Time=\"\" Position=\"10\" Bit_Mode=\"No\" Length=\"2\" Mnemonic=\"\"";

std::string knx_base_with(const std::string& attribute, const std::string& replacement) {
    std::string s = Knx_Base;
    // Replaces the first occurrence, so the attribute must appear verbatim in Knx_Base. Otherwise
    // find returns npos and replace throws std::out_of_range.
    return s.replace(s.find(attribute), attribute.size(), replacement);
}

}  // namespace

TEST_F(Compiler, ConfigurationWithoutDocumentsGivesTheDefaultImage) {
    const ImageBytes img = compile();
    // An empty folder compiles to exactly the image of default-constructed records.
    EXPECT_EQ(img, serialize_image(ImageRecords{}));
    EXPECT_EQ(u32_at(img, 0x137FC), 5216u);
}

TEST_F(Compiler, OnlyParGenLeavesEveryTableEmpty) {
    pargen("<CANopen_IDDev>3</CANopen_IDDev>");
    const ImageRecords r = compile_records(docs());
    for (const auto& t : r.can) EXPECT_TRUE(t.empty());
    for (const auto& t : r.knx) EXPECT_TRUE(t.empty());
    // A ParGen document alone fills only the general block.
    EXPECT_EQ(r.general.node_id, 3u);
}

TEST_F(Compiler, ParGenWithNoElementsTakesTheCompilersOwnDefaults) {
    pargen("");
    const GeneralRecord g = compile_records(docs()).general;
    // 0x9001 = 9<<12 | 1 is the default when KNX_ID_DEV is absent. It differs from 1.1.20, which a
    // present element without a number gives.
    EXPECT_EQ(g.knx_individual_address, 0x9001);
    EXPECT_EQ(g.node_id, 1u);
    EXPECT_EQ(g.bit_rate, 1000000u);
    EXPECT_EQ(g.network_start_delay_ms, 10000u);
    EXPECT_EQ(g.sdo_timeout, 10000u);
    EXPECT_EQ(g.startup_flags, 0u);
    EXPECT_EQ(g.ip_address, (std::array<std::uint8_t, 4>{192, 168, 0, 5}));
    EXPECT_EQ(g.subnet_mask, (std::array<std::uint8_t, 4>{255, 255, 255, 0}));
    // Without the gateway flag, the gateway is all 255s.
    EXPECT_EQ(g.default_gateway, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
}

// One ParGen element set and the bytes expected in the general block. The offsets used are: bit
// rate 0x000, IP 0x028, gateway 0x030, node 0x09C, startup flags 0x0A0, delay 0x0A4, SDO timeout
// 0x0A8, KNX device address 0x1CE.
struct ParGenCase {
    const char* name;
    friend void PrintTo(const ParGenCase& c, std::ostream* os) { *os << c.name; }
    std::string elements;
    std::size_t offset;  // in the general block
    std::vector<std::uint8_t> bytes;
};

class ParGenField : public Compiler, public ::testing::WithParamInterface<ParGenCase> {};

TEST_P(ParGenField, IsStoredAsTheImageExpects) {
    pargen(GetParam().elements);
    const ImageBytes img = compile();
    // Compares each expected byte at G + offset; multi-byte fields are little-endian. For the
    // device address, 4552 and " 1.1.200 " both give 0x11C8. A part without a number takes the
    // matching part of 1.1.20, so "x.2." gives 0x1214.
    for (std::size_t i = 0; i < GetParam().bytes.size(); ++i)
        EXPECT_EQ(img[G + GetParam().offset + i], GetParam().bytes[i]) << "byte " << i;
}

const std::string Gateway = "<Modbus_TCP_Slave_GAT1>192</Modbus_TCP_Slave_GAT1>"
                            "<Modbus_TCP_Slave_GAT2>168</Modbus_TCP_Slave_GAT2>"
                            "<Modbus_TCP_Slave_GAT3>0</Modbus_TCP_Slave_GAT3>"
                            "<Modbus_TCP_Slave_GAT4>1</Modbus_TCP_Slave_GAT4>";

// The gateway is stored only when Modbus_TCP_Slave_EN_GAT is exactly "1"; a leading blank disables
// it. IP octets read hex and keep the low byte: 300 gives 300 & 0xFF = 44. Baud index 5 gives
// 0x03D090 = 250000, 0 gives 10000, and 9 or no number gives 1000000. A delay of 3 seconds becomes
// 3000 = 0x0BB8 ms. Set_Operational counts only for "1", so "true" leaves the flags at 2. The
// timeout 100000 is 0x0186A0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParGenField,
    ::testing::Values(
        ParGenCase{"GatewayUnused", Gateway + "<Modbus_TCP_Slave_EN_GAT>0</Modbus_TCP_Slave_EN_GAT>",
                   0x030, {255, 255, 255, 255}},
        ParGenCase{"GatewayUsed", Gateway + "<Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT>",
                   0x030, {0xC0, 0xA8, 0x00, 0x01}},
        ParGenCase{"GatewayFlagNotExactlyOne",
                   Gateway + "<Modbus_TCP_Slave_EN_GAT> 1</Modbus_TCP_Slave_EN_GAT>", 0x030,
                   {255, 255, 255, 255}},
        ParGenCase{"IpOctetsLowByteAndHex",
                   "<Modbus_TCP_Slave_IP1>0x0A</Modbus_TCP_Slave_IP1>"
                   "<Modbus_TCP_Slave_IP2>300</Modbus_TCP_Slave_IP2>"
                   "<Modbus_TCP_Slave_IP4>junk</Modbus_TCP_Slave_IP4>",
                   0x028, {10, 44, 0, 5}},
        ParGenCase{"BaudIndex5", "<CANopen_BAUDRATE>5</CANopen_BAUDRATE>", 0x000,
                   {0x90, 0xD0, 0x03, 0x00}},
        ParGenCase{"BaudIndex0", "<CANopen_BAUDRATE>0</CANopen_BAUDRATE>", 0x000,
                   {0x10, 0x27, 0x00, 0x00}},
        ParGenCase{"BaudIndex9", "<CANopen_BAUDRATE>9</CANopen_BAUDRATE>", 0x000,
                   {0x40, 0x42, 0x0F, 0x00}},
        ParGenCase{"BaudNoNumber", "<CANopen_BAUDRATE>x</CANopen_BAUDRATE>", 0x000,
                   {0x40, 0x42, 0x0F, 0x00}},
        ParGenCase{"DelaySecondsToMs", "<CANopen_Delay>3</CANopen_Delay>", 0x0A4,
                   {0xB8, 0x0B, 0x00, 0x00}},
        ParGenCase{"StartupBoth",
                   "<CANopen_Set_Operational>1</CANopen_Set_Operational>"
                   "<CANopen_Network_Start>1</CANopen_Network_Start>",
                   0x0A0, {3, 0, 0, 0}},
        ParGenCase{"StartupNetworkOnly",
                   "<CANopen_Set_Operational>true</CANopen_Set_Operational>"
                   "<CANopen_Network_Start>1</CANopen_Network_Start>",
                   0x0A0, {2, 0, 0, 0}},
        ParGenCase{"NodeAndTimeout",
                   "<CANopen_IDDev>0x7F</CANopen_IDDev>"
                   "<CANopen_SDO_TimeOut>100000</CANopen_SDO_TimeOut>",
                   0x09C, {0x7F, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x27, 0, 0, 0xA0, 0x86, 0x01, 0x00}},
        // The editor accepts the address with blanks around it; the gateway must get it.
        ParGenCase{"DeviceIntegerWithBlanks", "<KNX_ID_DEV> 4552 </KNX_ID_DEV>", 0x1CE,
                   {0xC8, 0x11}},
        ParGenCase{"DeviceIntegerTrailingBlank", "<KNX_ID_DEV>4552 </KNX_ID_DEV>", 0x1CE,
                   {0xC8, 0x11}},
        ParGenCase{"DeviceDottedWithBlanks", "<KNX_ID_DEV> 1.1.200 </KNX_ID_DEV>", 0x1CE,
                   {0xC8, 0x11}},
        ParGenCase{"DeviceTwoParts", "<KNX_ID_DEV>5.7</KNX_ID_DEV>", 0x1CE, {0x07, 0x51}},
        ParGenCase{"DeviceNoNumber", "<KNX_ID_DEV>abc</KNX_ID_DEV>", 0x1CE, {0x14, 0x11}},
        // Present but empty is no number (1.1.20), unlike a missing element (9.0.1).
        ParGenCase{"DeviceEmptyElement", "<KNX_ID_DEV/>", 0x1CE, {0x14, 0x11}},
        ParGenCase{"DeviceDefaultsPerPart", "<KNX_ID_DEV>x.2.</KNX_ID_DEV>", 0x1CE, {0x14, 0x12}},
        ParGenCase{"DelayNoNumberIsTenSeconds", "<CANopen_Delay>3 </CANopen_Delay>", 0x0A4,
                   {0x10, 0x27, 0x00, 0x00}},
        ParGenCase{"NodeNoNumberIsOne", "<CANopen_IDDev>node</CANopen_IDDev>", 0x09C,
                   {0x01, 0x00, 0x00, 0x00}},
        ParGenCase{"DeviceHighest", "<KNX_ID_DEV>15.15.255</KNX_ID_DEV>", 0x1CE, {0xFF, 0xFF}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AddressCase {
    const char* text;
    bool group;
    std::uint16_t value;
};

TEST(KnxAddress, ConvertsEveryNotation) {
    // Group addresses pack a/b/c as a<<11 | b<<8 | c and a/b as a<<11 | b; individual ones pack
    // a.b.c as a<<12 | b<<8 | c. Out-of-range parts are masked: 33/1/1 gives 0x0901 and 17.1.1
    // gives 0x1101. A single number is taken as it is, blanks around parts are ignored, and "1.2"
    // gives 1<<12 | 2.
    const AddressCase cases[] = {
        {"1/2/3", true, 0x0A03},       {"1/100", true, 0x0864},     {"31/7/255", true, 0xFFFF},
        {"31/2047", true, 0xFFFF},     {" 1 / 2 / 3 ", true, 0x0A03}, {"100", true, 100},
        {"0x1234", true, 0x1234},      {"33/1/1", true, 0x0901},    {"x/1", true, 0x0001},
        {"1.1.20", false, 0x1114},     {"15.15.255", false, 0xFFFF}, {" 1 . 1 . 20 ", false, 0x1114},
        {"0.0.0", false, 0},           {"1.2", false, 0x1002},      {"4660", false, 4660},
        {"17.1.1", false, 0x1101},
    };
    for (const AddressCase& c : cases)
        EXPECT_EQ(Conv_KNX_Address(c.text, c.group), c.value) << c.text;
}

TEST_F(Compiler, SdoServerRowsFillSlotsFiveToEightByLength) {
    // Three read rows and one write row; addresses beyond NByte ("junk", "x", "y") are never
    // parsed.
    sdo_server(row("Index=\"0x2000\" SubIndex=\"3\" NByte=\"2\" Address_B1=\"5\" "
                   "Address_B2=\"6\" Address_B3=\"junk\" Address_B4=\"\" Mnemonic=\"\"") +
                   row("Index=\"8193\" SubIndex=\"$FF\" NByte=\"4\" Address_B1=\"1\" "
                       "Address_B2=\"2\" Address_B3=\"3\" Address_B4=\"1438\" Mnemonic=\"\"") +
                   row("Index=\"$2002\" SubIndex=\"0\" NByte=\"3\" Address_B1=\"7\" "
                       "Address_B2=\"8\" Address_B3=\"x\" Address_B4=\"y\" Mnemonic=\"\""),
               row("Index=\"0x2000\" SubIndex=\"3\" NByte=\"1\" Address_B1=\"9\" "
                   "Address_B2=\"no\" Address_B3=\"no\" Address_B4=\"no\" Mnemonic=\"\""));
    const ImageBytes img = compile();
    // Entry layout: index at byte 4, sub-index at byte 6, eight 16-bit address slots from byte 12,
    // and length at byte 28. Server rows put B1..B4 in slots 4..7, which are bytes 20..27.
    const std::uint8_t first[32] = {0, 0, 0, 0, 0x00, 0x20, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 5, 0, 6, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    for (int i = 0; i < 32; ++i) EXPECT_EQ(img[i], first[i]) << "byte " << i;
    // "$FF" reads as sub-index 255, and address 1438 is stored as 0x059E.
    const std::uint8_t second[32] = {0, 0, 0, 0, 0x01, 0x20, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 1, 0, 2, 0, 3, 0, 0x9E, 0x05, 4, 0, 0, 0};
    for (int i = 0; i < 32; ++i) EXPECT_EQ(img[32 + i], second[i]) << "byte " << i;
    // Length 3 carries bytes 1 and 2 only.
    const std::uint8_t third[32] = {0, 0, 0, 0, 0x02, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 7, 0, 8, 0, 0, 0, 0, 0, 3, 0, 0, 0};
    for (int i = 0; i < 32; ++i) EXPECT_EQ(img[64 + i], third[i]) << "byte " << i;
    EXPECT_EQ(img[96 + 12], 0xFF);  // entry 3 cleared
    // The write section: direction 1, byte 1 only.
    EXPECT_EQ(img[0x4000 + 20], 9);
    // With NByte 1, Address_B2 "no" is not read, so its slot stays 0.
    EXPECT_EQ(img[0x4000 + 22], 0);
    EXPECT_EQ(img[0x4000 + 29], 1);
    // The entry counts of server read and server write sit at G+0x0AC and G+0x0B0.
    EXPECT_EQ(u32_at(img, G + 0x0AC), 3u);
    EXPECT_EQ(u32_at(img, G + 0x0B0), 1u);
}

TEST_F(Compiler, SdoClientRowsCarryNodePollTimeAndOnChangeDirection) {
    const std::string attrs = "Device_ID=\"0x7F\" Index=\"0x1018\" SubIndex=\"1\" NByte=\"4\" "
                              "Poll_Time=\"100000000\" Address_B1=\"1\" Address_B2=\"2\" "
                              "Address_B3=\"3\" Address_B4=\"4\" Mnemonic=\"\"";
    // On_Change is compared exactly: only "Y" gives direction 3, while "y", "N" and a missing
    // attribute all give 1.
    sdo_client(row(attrs), row(attrs + " On_Change=\"Y\"") + row(attrs + " On_Change=\"y\"") +
                               row(attrs + " On_Change=\"N\"") + row(attrs));
    const ImageRecords r = compile_records(docs());
    const CanEntry& e = r.table(CanTable::SdoClientRead).at(0);
    EXPECT_EQ(e.node_id, 0x7F);
    EXPECT_EQ(e.index, 0x1018);
    // Poll_Time 100000000 fits the 32-bit time field unchanged.
    EXPECT_EQ(e.time, 100000000u);
    // Client rows use slots 4..7, as server rows do.
    EXPECT_EQ(e.address_slots, (std::array<std::uint16_t, 8>{0, 0, 0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(e.direction, 0);
    std::vector<int> directions;
    for (const CanEntry& w : r.table(CanTable::SdoClientWrite)) directions.push_back(w.direction);
    EXPECT_EQ(directions, (std::vector<int>{3, 1, 1, 1}));
}

TEST_F(Compiler, PdoRowsFillSlotsOneToLength) {
    // Builds Dimension dim with addresses 5991 upward for the used bytes and "x" beyond. A read of
    // any unused address would make the compile fail.
    auto addr = [](int dim) {
        std::string s = "Dimension=\"" + std::to_string(dim) + "\"";
        for (int k = 1; k <= 8; ++k)
            s += " Address_B" + std::to_string(k) + "=\"" + (k <= dim ? std::to_string(5990 + k) : "x") + "\"";
        return s;
    };
    pdo(row("COB-ID=\"0x201\" " + addr(2) + " TimeOut=\"65535\" Mnemonic=\"\""),
        row("COB-ID=\"0x7FF\" " + addr(3) + " Send_Time=\"0\" On_Change=\"Y\" Mnemonic=\"\"") +
            row("COB-ID=\"0\" " + addr(8) + " Send_Time=\"7\" On_Change=\"\" Mnemonic=\"\""));
    const ImageBytes img = compile();
    // COB-ID 0x201 sits at bytes 0-1 and TimeOut 65535 at bytes 8-9. Addresses 5991 = 0x1767 and
    // 5992 = 0x1768 fill slots 0 and 1, and length 2 sits at byte 28.
    const std::uint8_t receive[32] = {0x01, 0x02, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0,
                                      0x67, 0x17, 0x68, 0x17, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 0, 2, 0, 0, 0};
    for (int i = 0; i < 32; ++i) EXPECT_EQ(img[0xC000 + i], receive[i]) << "byte " << i;
    const ImageRecords r = compile_records(docs());
    const CanEntry& t0 = r.table(CanTable::TransmitPdo).at(0);
    EXPECT_EQ(t0.cob_id, 0x7FFu);
    EXPECT_EQ(t0.address_slots, (std::array<std::uint16_t, 8>{5991, 5992, 5993, 0, 0, 0, 0, 0}));
    // On_Change "Y" gives direction 3; the empty On_Change of the next row gives 1.
    EXPECT_EQ(t0.direction, 3);
    const CanEntry& t1 = r.table(CanTable::TransmitPdo).at(1);
    // COB-ID "0" is accepted, and Dimension 8 fills every slot; the eighth address is 5990+8.
    EXPECT_EQ(t1.address_slots[7], 5998);
    EXPECT_EQ(t1.length, 8);
    EXPECT_EQ(t1.time, 7u);
    EXPECT_EQ(t1.direction, 1);
}

TEST_F(Compiler, KnxRowsCompileOnlyWhenEnabledPackedInOrder) {
    // Five rows give three compiled entries. The disabled row's unreadable Source_Address causes
    // no error.
    knx(row("Enable=\"Y\" " + Knx_Base) +
        row("Enable=\"N\" Source_Address=\"garbage\"") +  // disabled rows are never read
        row("Enable=\" y \" " + Knx_Base) +
        row(Knx_Base) +                                    // no Enable: enabled
        row("Enable=\"\" " + Knx_Base));
    const ImageBytes img = compile();
    // Three entries are counted in the KNX write count at G+0x1C8, and the count before it stays
    // 0.
    EXPECT_EQ(u32_at(img, G + 0x1C8), 3u);
    EXPECT_EQ(u32_at(img, G + 0x1C4), 0u);
    // 0xE000..0x10800 holds 512 entries of 20 bytes, all zero when there are no read rows.
    for (std::size_t at = 0xE000; at < 0x10800; ++at) ASSERT_EQ(img[at], 0);  // KNX read table
    EXPECT_EQ(img[0x10800 + 3 * 20 + 14], 0);  // entry 3 is empty
}

TEST_F(Compiler, KnxRowFieldsFlagsAndEncodings) {
    knx(row("Enable=\"Y\" Source_Address=\" 1.1.20 \" Destination_Address=\"1/2/3\" APCI=\"write\" "
            "Priority=\"Urgent\" Format=\"Swap16\" Extended=\"y\" ReTest=\"Y\" On_Command=\"Y\" "
            "On_Change=\"Y\" On_Timer=\"Y\" Poll_Time=\"1000\" Position=\"10\" Bit_Mode=\"3\" "
            "Length=\"200\" Mnemonic=\"\"") +
        row("Enable=\"Y\" Source_Address=\"0.0.0\" Destination_Address=\"1.1.20\" APCI=\"17\" "
            "Priority=\"normal\" Format=\"Float16 to Int * 100\" Extended=\"N\" ReTest=\" Y\" "
            "On_Change=\"N\" On_Timer=\"Y\" Poll_Time=\"junk\" Position=\"10\" Bit_Mode=\"no\" "
            "Length=\"14\"") +
        row("Enable=\"Y\" Source_Address=\"1.1.1\" Destination_Address=\"100\" APCI=\"Read\" "
            "Priority=\"System\" Extended=\"N\" ReTest=\"N\" On_Change=\"N\" Poll_Time=\"5\" "
            "Position=\"1438\" Bit_Mode=\"No\" Length=\"1\""));
    const ImageBytes img = compile();
    // Poll time 1000 is at bytes 0-1 and length 200 at byte 9. APCI Write 0x0080 is at bytes
    // 12-13, source 0x1114 at 14-15 and destination 1/2/3 = 0x0A03 at 16-17. Position 10 with bit
    // 3 gives 10*8+3 = 83 at byte 18.
    const std::uint8_t first[20] = {0xE8, 0x03, 0, 0, 0, 0, 0, 0, 2, 200,
                                    0x7B, 0x10, 0x80, 0x00, 0x14, 0x11, 0x03, 0x0A, 83, 0};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(img[0x10800 + i], first[i]) << "byte " << i;

    const ImageRecords r = compile_records(docs());
    const KnxEntry& second = r.table(KnxTable::Write).at(1);
    EXPECT_EQ(second.apci, 17);
    EXPECT_EQ(second.priority, 1);
    EXPECT_EQ(second.flags, 0x9000);  // individual destination, " Y" is not Y, no bit mode
    // A dotted destination is an individual address: 1.1.20 = 0x1114.
    EXPECT_EQ(second.destination, 0x1114);
    EXPECT_EQ(second.source, 0);
    EXPECT_EQ(second.poll_time, 1000u);  // timer on, poll time no number
    EXPECT_EQ(second.position, 10);
    EXPECT_EQ(second.length, 14);
    const KnxEntry& third = r.table(KnxTable::Write).at(2);
    EXPECT_EQ(third.flags, knx_flag::Group_Destination);  // no On_Command, no Format
    EXPECT_EQ(third.destination, 100);
    EXPECT_EQ(third.poll_time, 0u);  // no On_Timer
    EXPECT_EQ(third.apci, 0);
    EXPECT_EQ(third.priority, 0);
    // Without bit mode, Position 1438 is stored unchanged.
    EXPECT_EQ(third.position, 1438);
}

// One attribute of the base row changed; the entry differs from the base entry as given.
struct KnxTextCase {
    const char* name;
    friend void PrintTo(const KnxTextCase& c, std::ostream* os) { *os << c.name; }
    std::string attribute;  // as written in Knx_Base
    std::string replacement;
    void (*change)(KnxEntry&);
};

class KnxText : public Compiler, public ::testing::WithParamInterface<KnxTextCase> {};

// Each case changes one attribute of the base row and edits the expected entry to match.
TEST_P(KnxText, ReachesTheEntryAsConverted) {
    knx(row("Enable=\"Y\" " + knx_base_with(GetParam().attribute, GetParam().replacement)));
    // The base row compiles to priority Low = 3, APCI Write = 0x0080, source 1.1.20 = 0x1114 and
    // destination 1/2/3 = 0x0A03.
    KnxEntry expected;  // Knx_Base compiled
    expected.priority = 3;
    expected.length = 2;
    expected.flags = knx_flag::Group_Destination;
    expected.apci = 0x0080;
    expected.source = 0x1114;
    expected.destination = 0x0A03;
    expected.position = 10;
    GetParam().change(expected);
    EXPECT_EQ(compile_records(docs()).table(KnxTable::Write).at(0), expected);
}

// A missing Poll_Time leaves the time at 0 even with On_Timer on, while a present one that is not
// a number gives 1000. Yes/no flags ignore case but not blanks. Bit_Mode is off only for "No" in
// any case. A bit position is Position*8+bit kept to 16 bits. Values with a trailing blank are not
// numbers and give 0. An empty Length gives 1, and a source in group notation gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, KnxText,
    ::testing::Values(
        KnxTextCase{"TimerOnWithoutPollTime", "On_Timer=\"N\" Poll_Time=\"\"", "On_Timer=\"Y\"",
                    [](KnxEntry&) {}},
        KnxTextCase{"TimerOnAnyCaseHexPollTime", "On_Timer=\"N\" Poll_Time=\"\"",
                    "On_Timer=\"y\" Poll_Time=\"0x10\"", [](KnxEntry& e) { e.poll_time = 16; }},
        KnxTextCase{"OnCommandAnyCase", "On_Command=\"N\"", "On_Command=\"y\"",
                    [](KnxEntry& e) { e.flags |= knx_flag::On_Command; }},
        KnxTextCase{"ExtendedNotTrimmed", "Extended=\"N\"", "Extended=\"Y \"", [](KnxEntry&) {}},
        // Anything but "No" in any case is bit mode, even a blank before it.
        KnxTextCase{"BitModeBlankBeforeNo", "Bit_Mode=\"No\"", "Bit_Mode=\" No\"",
                    [](KnxEntry& e) {
                        // " No" counts as bit mode with bit 0, so position 10 becomes 10*8 = 80.
                        e.flags |= knx_flag::Bit_Mode;
                        e.position = 80;
                    }},
        KnxTextCase{"BitPositionKeptTo16Bits", "Position=\"10\" Bit_Mode=\"No\"",
                    "Position=\"8192\" Bit_Mode=\"7\"",
                    [](KnxEntry& e) {
                        // 8192*8+7 = 65543, and 65543 - 65536 leaves 7.
                        e.flags |= knx_flag::Bit_Mode;
                        e.position = 7;  // 65543
                    }},
        KnxTextCase{"PositionNoNumberIsZero", "Position=\"10\"", "Position=\"10 \"",
                    [](KnxEntry& e) { e.position = 0; }},
        KnxTextCase{"LengthNoNumberIsOne", "Length=\"2\"", "Length=\"\"",
                    [](KnxEntry& e) { e.length = 1; }},
        KnxTextCase{"LengthHighest", "Length=\"2\"", "Length=\"0xFF\"",
                    [](KnxEntry& e) { e.length = 255; }},
        KnxTextCase{"ApciNumber", "APCI=\"Write\"", "APCI=\"0x3FF\"",
                    [](KnxEntry& e) { e.apci = 0x3FF; }},
        KnxTextCase{"ApciNoNumberIsZero", "APCI=\"Write\"", "APCI=\"Write \"",
                    [](KnxEntry& e) { e.apci = 0; }},
        KnxTextCase{"PriorityOutsideListIsNormal", "Priority=\"Low\"", "Priority=\"\"",
                    [](KnxEntry& e) { e.priority = 1; }},
        KnxTextCase{"FormatAnyCase", "Format=\"None\"", "Format=\"swap all\"",
                    [](KnxEntry& e) { e.flags |= 0x3000; }},
        KnxTextCase{"FormatOutsideListIsNone", "Format=\"None\"", "Format=\"Swap 16\"",
                    [](KnxEntry&) {}},
        // The source is always an individual address: group notation gives no number.
        KnxTextCase{"SourceInGroupNotation", "Source_Address=\"1.1.20\"",
                    "Source_Address=\"1/2/3\"", [](KnxEntry& e) { e.source = 0; }},
        KnxTextCase{"DestinationPartsMasked", "Destination_Address=\"1/2/3\"",
                    "Destination_Address=\"17.18.300\"",
                    [](KnxEntry& e) {
                        // A dotted destination is individual, with parts masked to 4, 4 and 8
                        // bits: 17&15 = 1, 18&15 = 2 and 300&255 = 44 give 0x122C.
                        e.flags &= ~knx_flag::Group_Destination;
                        e.destination = 0x122C;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Data lengths count as the byte the entry stores, also when deciding which addresses are read.
TEST_F(Compiler, AddressesFollowTheStoredLengthByte) {
    // NByte 258 is stored as its low byte, 2, so only Address_B1 and B2 are read and the "x"
    // values are never parsed.
    sdo_server(row("Index=\"0x2000\" SubIndex=\"1\" NByte=\"258\" Address_B1=\"5\" "
                   "Address_B2=\"6\" Address_B3=\"x\" Address_B4=\"x\" Mnemonic=\"\""),
               "");
    std::string eight;
    for (int k = 1; k <= 8; ++k) eight += " Address_B" + std::to_string(k) + "=\"" + std::to_string(k) + "\"";
    // Dimension 264 is stored as its low byte, 8, and all eight addresses are read; 256 is stored
    // as 0.
    pdo(row("COB-ID=\"1\" Dimension=\"264\"" + eight + " TimeOut=\"0\"") +
            row("COB-ID=\"2\" Dimension=\"256\" Address_B1=\"9\" Address_B2=\"x\" TimeOut=\"0\""),
        "");
    const ImageRecords r = compile_records(docs());
    const CanEntry& sdo = r.table(CanTable::SdoServerRead).at(0);
    EXPECT_EQ(sdo.length, 2);
    // The SDO server row puts its two addresses in slots 4 and 5.
    EXPECT_EQ(sdo.address_slots, (std::array<std::uint16_t, 8>{0, 0, 0, 0, 5, 6, 0, 0}));
    const CanEntry& full = r.table(CanTable::ReceivePdo).at(0);
    EXPECT_EQ(full.length, 8);
    EXPECT_EQ(full.address_slots, (std::array<std::uint16_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    const CanEntry& none = r.table(CanTable::ReceivePdo).at(1);
    EXPECT_EQ(none.length, 0);  // byte 1 is read all the same
    EXPECT_EQ(none.address_slots, (std::array<std::uint16_t, 8>{9, 0, 0, 0, 0, 0, 0, 0}));
}

struct FailureCase {
    const char* name;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
    const char* file;
    std::string content;
    std::vector<std::string> message_parts;
};

class CompileFailure : public Compiler, public ::testing::WithParamInterface<FailureCase> {};

// Each case writes one broken document. The Error message must name the file and contain every
// listed part.
TEST_P(CompileFailure, StopsWithAMessageNamingFileRowAndReason) {
    write_text(conf() / GetParam().file, GetParam().content);
    const std::string message = compile_error();
    EXPECT_THAT(message, HasSubstr(GetParam().file));
    for (const std::string& part : GetParam().message_parts) EXPECT_THAT(message, HasSubstr(part));
}

std::string many(int n, const std::string& r) {
    std::string s;
    for (int i = 0; i < n; ++i) s += r;
    return s;
}

// A minimal valid SDO server row, repeated to exceed the capacity.
const std::string Sdo_Row = row("Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"1\" "
                                "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"");
const std::string Pdo_Row = row("COB-ID=\"1\" Dimension=\"1\" Address_B1=\"1\" TimeOut=\"1\"");

// The capacities are 512 rows per SDO server section, 256 per SDO client section, 128 per PDO
// section and 512 enabled KNX rows; one row more fails and names the section. Missing attributes,
// empty values and addresses with trailing blanks fail with section and row. A KNX Length of 2040
// exceeds 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompileFailure,
    ::testing::Values(
        FailureCase{"NotWellFormed", "PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>",
                    {"byte offset"}},
        FailureCase{"WrongRoot", "SDO_Client_CANopen.xml", "<Par_Gen/>",
                    {"root element", "SDO_Client_CANopen"}},
        FailureCase{"MissingSection", "SDO_Server_CANopen.xml",
                    "<SDO_Server_CANopen><SDO_Read/></SDO_Server_CANopen>",
                    {"section SDO_Write is missing"}},
        FailureCase{"MissingAttribute", "SDO_Server_CANopen.xml",
                    table_document("SDO_Server_CANopen", "SDO_Read",
                                   Sdo_Row + row("Index=\"0x2000\" SubIndex=\"1\" Address_B1=\"1\""),
                                   "SDO_Write", ""),
                    {"section SDO_Read, row 2", "\"NByte\" is missing"}},
        FailureCase{"EmptyValue", "SDO_Client_CANopen.xml",
                    table_document("SDO_Client_CANopen", "SDO_Read", "", "SDO_Write",
                                   row("Device_ID=\"\" Index=\"1\" SubIndex=\"1\" NByte=\"1\" "
                                       "Poll_Time=\"1\" Address_B1=\"1\"")),
                    {"section SDO_Write, row 1", "\"Device_ID\" is \"\", which is not a number"}},
        FailureCase{"AddressNoNumber", "PDO_CANopen.xml",
                    table_document("PDO_CANopen", "Receive_PDO",
                                   row("COB-ID=\"1\" Dimension=\"2\" Address_B1=\"1\" "
                                       "Address_B2=\"12 \" TimeOut=\"1\""),
                                   "Transmit_PDO", ""),
                    {"section Receive_PDO, row 1", "\"Address_B2\" is \"12 \""}},
        FailureCase{"KnxMissingAttribute", "KNX_SetAccess.xml",
                    table_document("BACnet_to_KNX", "KNX_in_Read", "", "KNX_in_Write",
                                   row("Enable=\"N\"") + row("Enable=\"Y\" Source_Address=\"1.1.1\"")),
                    {"section KNX_in_Write, row 2", "is missing"}},
        FailureCase{"KnxLengthAbove255", "KNX_SetAccess.xml",
                    table_document("BACnet_to_KNX", "KNX_in_Read", "", "KNX_in_Write",
                                   row(knx_base_with("Length=\"2\"", "Length=\"2040\""))),
                    {"section KNX_in_Write, row 1", "Length 2040", "255"}},
        FailureCase{"SdoServerReadOverCapacity", "SDO_Server_CANopen.xml",
                    table_document("SDO_Server_CANopen", "SDO_Read", many(513, Sdo_Row),
                                   "SDO_Write", ""),
                    {"SDO_Read", "more than 512 rows"}},
        FailureCase{"SdoClientWriteOverCapacity", "SDO_Client_CANopen.xml",
                    table_document("SDO_Client_CANopen", "SDO_Read", "", "SDO_Write",
                                   many(257, row("Device_ID=\"1\" Index=\"1\" SubIndex=\"1\" "
                                                 "NByte=\"1\" Poll_Time=\"1\" Address_B1=\"1\""))),
                    {"SDO_Write", "more than 256 rows"}},
        FailureCase{"ReceivePdoOverCapacity", "PDO_CANopen.xml",
                    table_document("PDO_CANopen", "Receive_PDO", many(129, Pdo_Row),
                                   "Transmit_PDO", ""),
                    {"Receive_PDO", "more than 128 rows"}},
        FailureCase{"KnxOverCapacity", "KNX_SetAccess.xml",
                    table_document("BACnet_to_KNX", "KNX_in_Read", "", "KNX_in_Write",
                                   many(513, row(Knx_Base))),
                    {"KNX_in_Write", "more than 512 enabled rows"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Compiler, DisabledKnxRowsDoNotCountAgainstTheCapacity) {
    // 100 disabled rows before 512 enabled ones still compile, because only enabled rows count
    // against the KNX capacity.
    knx(many(100, row("Enable=\"N\"")) + many(512, row(Knx_Base)));
    EXPECT_EQ(compile_records(docs()).table(KnxTable::Write).size(), 512u);
}

TEST_F(Compiler, FullCapacityConfigurationFillsEveryTable) {
    cx::test::write_full_configuration(conf());
    const ImageBytes img = compile();
    // 79872 = 0x13800, which leaves 0x800 bytes from G to the end.
    ASSERT_EQ(img.size(), 79872u);
    const std::uint32_t counts[] = {512, 512, 256, 256, 128, 128};
    // The six CAN table counts are consecutive 32-bit words from G+0x0AC: server read, server
    // write, the two client sections, then receive and transmit PDOs.
    for (int t = 0; t < 6; ++t) EXPECT_EQ(u32_at(img, G + 0x0AC + 4 * t), counts[t]);
    EXPECT_EQ(u32_at(img, G + 0x1C8), 512u);
    // The last entry of each table holds the last row of its section.
    const DecodedImage d = decode_image(
        std::string_view(reinterpret_cast<const char*>(img.data()), img.size()));
    // Row 511 has SubIndex 511 % 100 = 11.
    EXPECT_EQ(d.records.table(CanTable::SdoServerWrite).back().sub_index, 511 % 100);
    // The last client write row (i=255) is odd and so has On_Change "Y", which gives direction 3.
    EXPECT_EQ(d.records.table(CanTable::SdoClientWrite).back().direction, 3);
    // The last PDO (i=127) has addresses 1017..1024.
    EXPECT_EQ(d.records.table(CanTable::TransmitPdo).back().address_slots[7], 127 * 8 + 8);
    // The last source is 1.1.(511 % 256) = 0x1100 + 255.
    EXPECT_EQ(d.records.table(KnxTable::Write).back().source, 0x1100 + 511 % 256);
    EXPECT_EQ(d.records.general.bit_rate, 500000u);
    EXPECT_EQ(d.records.general.startup_flags, 3u);
    // Decoding the compiled image reports no deviations.
    EXPECT_TRUE(d.deviations.empty());
}

TEST_F(Compiler, WriteImageNeedsTheBinFolderAndNamesThePath) {
    const ImageBytes img = compile();
    try {
        // Without the bin folder the write fails with the full bank.bin path in the message, and
        // the folder is not created.
        Write_Image(img, image_file(conf()));
        FAIL();
    } catch (const cx::Error& e) {
        EXPECT_THAT(e.what(), HasSubstr((conf() / "bin" / "bank.bin").string()));
    }
    EXPECT_FALSE(std::filesystem::exists(conf() / "bin"));

    std::filesystem::create_directories(conf() / "bin");
    Write_Image(img, image_file(conf()));
    EXPECT_EQ(read_file(image_file(conf())).size(), 79872u);
}

TEST_F(Compiler, WriteImageOverAReadOnlyFileKeepsTheOldOne) {
    std::filesystem::create_directories(conf() / "bin");
    write_text(image_file(conf()), "old");
    ::chmod(image_file(conf()).c_str(), 0444);
    EXPECT_THROW(Write_Image(compile(), image_file(conf())), cx::Error);
    EXPECT_EQ(read_file(image_file(conf())), "old");
}

TEST_F(Compiler, ShellStatePathsAreUsed) {
    ShellState state(dir.path() / "prog");
    // Without an active configuration folder, writing through the state throws.
    EXPECT_THROW(Write_Image(compile(), state), cx::Error);  // no active configuration
    state.Active_Conf_Folder = conf();
    state.Set_Files();
    pdo(Pdo_Row, "");
    std::filesystem::create_directories(conf() / "bin");
    // Compile_Image and Write_Image take their paths from the state, which leads to
    // conf()/bin/bank.bin.
    Write_Image(Compile_Image(state), state);
    EXPECT_EQ(read_file(image_file(conf()))[0xC000], 1);  // the receive PDO's COB-ID
}
