/*
 * Tests the ParGen settings document: read_pargen turns a parsed <Par_Gen> tree into a ParGen
 * value, serialize_pargen and save_pargen write it back, load_pargen reads a file, and
 * check_pargen and Controllo_Dati validate the fields against language texts. Reading tests pass
 * element bodies through the parse helper, and file tests work in a temporary directory. The
 * validation suite edits a few fields of a default ParGen and compares the failure text numbers in
 * order.
 */
#include "core/editors/ParGenDocument.h"
#include "support/EnglishTexts.h"

#include "core/shell/XmlDocument.h"
#include "core/language/LangTable.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

cx::ParGen parse(const std::string& body) {
    return cx::read_pargen(cx::parse_xml_document("<Par_Gen>" + body + "</Par_Gen>", "ParGen.xml"),
                           "ParGen.xml");
}

using cx::test::english;

TEST(ParGenDocument, MissingFileGivesTheEditorDefaults) {
    cx::test::TempDir dir;
    cx::ParGen p = cx::load_pargen(dir.path() / "ParGen.xml");
    // A missing file is no error: load_pargen returns a default ParGen, and the checks below pin
    // those defaults so any change to them shows up here.
    EXPECT_EQ(p, cx::ParGen{});
    EXPECT_EQ(p.KNX_TYPE, 0);
    EXPECT_EQ(p.KNX_ID_DEV, "1.1.200");
    EXPECT_EQ(p.Modbus_TCP_Slave_IP4, "5");
    EXPECT_EQ(p.Modbus_TCP_Slave_SM4, "0");
    EXPECT_EQ(p.Modbus_TCP_Slave_GAT4, "1");
    EXPECT_FALSE(p.Modbus_TCP_Slave_EN_GAT);
    EXPECT_EQ(p.CANopen_BAUDRATE, 5);
    EXPECT_EQ(p.CANopen_SDO_TimeOut, "10000");
    // The defaults must pass validation, so Controllo_Dati reports no failure for them.
    EXPECT_FALSE(cx::Controllo_Dati(p, english()));
}

TEST(ParGenDocument, EachElementIsReadOnItsOwn) {
    // Out of order, CANopen_Delay missing, an unknown element and the first of two duplicates.
    cx::ParGen p = parse(
        "<CANopen_SDO_TimeOut>500</CANopen_SDO_TimeOut><Other>x</Other>"
        "<KNX_ID_DEV> 007.1.2 </KNX_ID_DEV><KNX_ID_DEV>9.9.9</KNX_ID_DEV>"
        "<Modbus_TCP_Slave_IP1>300</Modbus_TCP_Slave_IP1><CANopen_IDDev/>");
    // Only the elements present change the defaults. The first KNX_ID_DEV wins, and its blanks and
    // leading zeros stay. An empty element gives an empty string, <Other> is ignored, and IP1 is
    // stored as 300 because reading does not check ranges.
    cx::ParGen expected;
    expected.CANopen_SDO_TimeOut = "500";
    expected.KNX_ID_DEV = " 007.1.2 ";
    expected.Modbus_TCP_Slave_IP1 = "300";
    expected.CANopen_IDDev = "";
    EXPECT_EQ(p, expected);
}

TEST(ParGenDocument, FlagsAreSetOnlyByExactlyOne) {
    // Only the exact text 1 sets a flag, so blanks around it, a leading zero, true and an empty
    // element all read as false.
    for (const char* text : {"true", "01", " 1", "1 ", "", "Y"})
        EXPECT_FALSE(parse(std::string("<Modbus_TCP_Slave_EN_GAT>") + text +
                           "</Modbus_TCP_Slave_EN_GAT>")
                         .Modbus_TCP_Slave_EN_GAT)
            << text;
    cx::ParGen p = parse(
        "<Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT>"
        "<CANopen_Set_Operational>1</CANopen_Set_Operational>"
        "<CANopen_Network_Start>1</CANopen_Network_Start>");
    EXPECT_TRUE(p.Modbus_TCP_Slave_EN_GAT);
    EXPECT_TRUE(p.CANopen_Set_Operational);
    EXPECT_TRUE(p.CANopen_Network_Start);
}

TEST(ParGenDocument, ListIndexes) {
    struct Case {
        const char* text;
        int knx_type, baud;
    } cases[] = {{"abc", 0, 5}, {"", 0, 5}, {"12", -1, -1}, {"-1", -1, -1},
                 {"1", 1, 1},   {"8", -1, 8}, {"0x2", -1, 2}};
    // Each text goes into both fields. Text that is no number keeps the default (KNX_TYPE 0,
    // CANopen_BAUDRATE 5), and a number the field does not accept becomes -1. So 8 is -1 for
    // KNX_TYPE but kept as the baud rate, 12 is -1 for both, and 0x2 reads as hex 2.
    for (const Case& c : cases) {
        cx::ParGen p = parse(std::string("<KNX_TYPE>") + c.text + "</KNX_TYPE><CANopen_BAUDRATE>" +
                             c.text + "</CANopen_BAUDRATE>");
        EXPECT_EQ(p.KNX_TYPE, c.knx_type) << c.text;
        EXPECT_EQ(p.CANopen_BAUDRATE, c.baud) << c.text;
    }
}

TEST(ParGenDocument, StoresAllElementsInOrderWithTheComment) {
    cx::ParGen p;
    p.KNX_ID_DEV = " 1.1.7 ";
    p.CANopen_BAUDRATE = -1;
    p.Modbus_TCP_Slave_EN_GAT = true;
    p.CANopen_Delay = "007";
    // Every element is written in one fixed order, whatever was changed: flags as 1 or 0, integers
    // in decimal including -1, strings exactly as stored. A comment follows the closing root tag.
    EXPECT_EQ(cx::serialize_pargen(p),
              "<Par_Gen><KNX_TYPE>0</KNX_TYPE><KNX_ID_DEV> 1.1.7 </KNX_ID_DEV>"
              "<Modbus_TCP_Slave_IP1>192</Modbus_TCP_Slave_IP1>"
              "<Modbus_TCP_Slave_IP2>168</Modbus_TCP_Slave_IP2>"
              "<Modbus_TCP_Slave_IP3>0</Modbus_TCP_Slave_IP3>"
              "<Modbus_TCP_Slave_IP4>5</Modbus_TCP_Slave_IP4>"
              "<Modbus_TCP_Slave_SM1>255</Modbus_TCP_Slave_SM1>"
              "<Modbus_TCP_Slave_SM2>255</Modbus_TCP_Slave_SM2>"
              "<Modbus_TCP_Slave_SM3>255</Modbus_TCP_Slave_SM3>"
              "<Modbus_TCP_Slave_SM4>0</Modbus_TCP_Slave_SM4>"
              "<Modbus_TCP_Slave_GAT1>192</Modbus_TCP_Slave_GAT1>"
              "<Modbus_TCP_Slave_GAT2>168</Modbus_TCP_Slave_GAT2>"
              "<Modbus_TCP_Slave_GAT3>0</Modbus_TCP_Slave_GAT3>"
              "<Modbus_TCP_Slave_GAT4>1</Modbus_TCP_Slave_GAT4>"
              "<Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT>"
              "<CANopen_IDDev>1</CANopen_IDDev><CANopen_BAUDRATE>-1</CANopen_BAUDRATE>"
              "<CANopen_Set_Operational>0</CANopen_Set_Operational>"
              "<CANopen_Network_Start>0</CANopen_Network_Start>"
              "<CANopen_Delay>007</CANopen_Delay>"
              "<CANopen_SDO_TimeOut>10000</CANopen_SDO_TimeOut></Par_Gen>"
              "<!--SW_VERSION = 1.000-->");
}

TEST(ParGenDocument, SaveLoadRoundTripIsStable) {
    cx::test::TempDir dir;
    fs::path f = dir.path() / "ParGen.xml";
    cx::ParGen p;
    // Markup characters, carriage returns, tabs, blank-only text and a -1 index must all come back
    // equal after a save and load.
    p.KNX_ID_DEV = "<&\"'>";
    p.Modbus_TCP_Slave_GAT1 = "abc";
    p.CANopen_Network_Start = true;
    p.CANopen_Delay = "  ";
    p.Modbus_TCP_Slave_SM1 = "a\r\nb\tc\rd ";
    p.KNX_TYPE = -1;
    cx::save_pargen(p, f);
    std::string first = cx::read_file(f);
    cx::ParGen back = cx::load_pargen(f);
    EXPECT_EQ(back, p);
    cx::save_pargen(back, f);
    // A second save of the loaded value must give the same bytes, so the file does not drift with
    // each open and save.
    EXPECT_EQ(cx::read_file(f), first);
}

TEST(ParGenDocument, UnreadableDocumentsNameTheFileAndTheFault) {
    cx::test::TempDir dir;
    fs::path f = dir.path() / "ParGen.xml";
    struct Case {
        const char* bytes;
        const char* fault;
    } cases[] = {{"<Par_Gen><KNX_TYPE>0</Par_Gen>", "byte offset"},
                 {"<!-- only a comment -->", "No document element found"},
                 {"<PDO_CANopen/>", "<PDO_CANopen>, expected <Par_Gen>"}};
    // The cases are malformed XML, no element at all and the wrong root; each message must name
    // both the file path and the cause.
    for (const Case& c : cases) {
        cx::save_file_atomically(f, c.bytes);
        try {
            cx::load_pargen(f);
            ADD_FAILURE() << "no error for " << c.bytes;
        } catch (const cx::Error& e) {
            std::string m = e.what();
            EXPECT_NE(m.find(f.string()), std::string::npos) << m;
            EXPECT_NE(m.find(c.fault), std::string::npos) << m;
        }
    }
}

// One field changed from the defaults, and the failures it must give, in order.
struct ValidationCase {
    const char* name;
    // This is a plain function pointer, so each case needs a lambda without captures, which the
    // EDIT macro builds.
    void (*edit)(cx::ParGen&);
    std::vector<int> texts;
};

class ParGenValidation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ParGenValidation, FailuresInOrder) {
    cx::ParGen p;
    GetParam().edit(p);
    std::vector<int> got;
    for (const cx::ParGenFailure& f : cx::check_pargen(p, english())) {
        got.push_back(f.text);
        EXPECT_EQ(f.message, english().text(f.text));
    }
    EXPECT_EQ(got, GetParam().texts);
    // Controllo_Dati must agree with check_pargen: no failure when the list is empty, otherwise
    // the list's first.
    std::optional<cx::ParGenFailure> first = cx::Controllo_Dati(p, english());
    if (got.empty()) EXPECT_FALSE(first);
    else EXPECT_EQ(first->text, got.front());
}

// (void)p gives the Defaults case a body that changes nothing.
#define EDIT(body) [](cx::ParGen& p) { body; }
// The KNX id accepts blanks around it and a plain number but not 0.0.0, while an IP octet with a
// trailing blank fails. Gateway octets and the delay are checked only when their box is ticked.
// AllGroupsInOrder shows the report follows the field groups, not the order of the edits, and an
// empty SDO time-out fails like 100001.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParGenValidation,
    ::testing::Values(
        ValidationCase{"Defaults", EDIT((void)p), {}},
        ValidationCase{"IdBlanksAround", EDIT(p.KNX_ID_DEV = " 1.1.200 "), {}},
        ValidationCase{"IdNumber", EDIT(p.KNX_ID_DEV = "4552"), {}},
        ValidationCase{"IdNumberBlanksAround", EDIT(p.KNX_ID_DEV = " 4552 "), {}},
        ValidationCase{"IdNumberTrailingBlank", EDIT(p.KNX_ID_DEV = "4552 "), {}},
        ValidationCase{"IdMax", EDIT(p.KNX_ID_DEV = "15.15.255"), {}},
        ValidationCase{"IdZeroOne", EDIT(p.KNX_ID_DEV = "0.0.1"), {}},
        ValidationCase{"IdAllZero", EDIT(p.KNX_ID_DEV = "0.0.0"), {123}},
        ValidationCase{"IdArea16", EDIT(p.KNX_ID_DEV = "16.1.1"), {123}},
        ValidationCase{"IdLine16", EDIT(p.KNX_ID_DEV = "1.16.1"), {123}},
        ValidationCase{"IdDevice256", EDIT(p.KNX_ID_DEV = "1.1.256"), {123}},
        ValidationCase{"IdTwoParts", EDIT(p.KNX_ID_DEV = "1.1"), {123}},
        ValidationCase{"IdFourParts", EDIT(p.KNX_ID_DEV = "1.1.1.1"), {123}},
        ValidationCase{"IdSlash", EDIT(p.KNX_ID_DEV = "1/1/1"), {123}},
        ValidationCase{"IdZero", EDIT(p.KNX_ID_DEV = "0"), {123}},
        ValidationCase{"IdEmpty", EDIT(p.KNX_ID_DEV = ""), {123}},
        ValidationCase{"Octets", EDIT(p.Modbus_TCP_Slave_IP2 = "256"; p.Modbus_TCP_Slave_IP4 = "";
                                      p.Modbus_TCP_Slave_SM1 = "-1"; p.Modbus_TCP_Slave_SM3 = "x"),
                       {148, 150, 155, 157}},
        ValidationCase{"IpTrailingBlank", EDIT(p.Modbus_TCP_Slave_IP1 = "192 "), {147}},
        ValidationCase{"GatewayUnticked", EDIT(p.Modbus_TCP_Slave_GAT1 = "abc"), {}},
        ValidationCase{"GatewayTicked",
                       EDIT(p.Modbus_TCP_Slave_EN_GAT = true; p.Modbus_TCP_Slave_GAT1 = "abc";
                            p.Modbus_TCP_Slave_GAT4 = "256"),
                       {163, 166}},
        ValidationCase{"NodeZero", EDIT(p.CANopen_IDDev = "0"), {371}},
        ValidationCase{"Node128", EDIT(p.CANopen_IDDev = "128"), {371}},
        ValidationCase{"Node127Hex", EDIT(p.CANopen_IDDev = "0x7F"), {}},
        ValidationCase{"DelayUnticked", EDIT(p.CANopen_Delay = "999"), {}},
        ValidationCase{"DelayTicked", EDIT(p.CANopen_Network_Start = true; p.CANopen_Delay = "256"),
                       {372}},
        ValidationCase{"TimeOutMax", EDIT(p.CANopen_SDO_TimeOut = "100000"), {}},
        ValidationCase{"TimeOutOver", EDIT(p.CANopen_SDO_TimeOut = "100001"), {373}},
        ValidationCase{"AllGroupsInOrder",
                       EDIT(p.CANopen_SDO_TimeOut = ""; p.KNX_ID_DEV = "x";
                            p.CANopen_IDDev = ""; p.Modbus_TCP_Slave_IP1 = ""),
                       {123, 147, 371, 373}}),
    [](const auto& info) { return std::string(info.param.name); });
#undef EDIT

}  // namespace
