/*
 * Checks the KNX access document's row checks. In the parameterized cases, each case starts from a
 * row that passes, changes some cells, and expects either no finding or exactly one Finding with a
 * text number and an optional bound. Further tests cover which rows are checked (the Enable cell
 * and the table end), the message text and its bound, knx_row_enabled, and checking after
 * load_text. In the parameterized cases the finding's column is set to 0 before comparing, so only
 * its table, row, text and bound are compared here.
 */
#include "core/editors/KNXAccess.h"
#include "support/EnglishTexts.h"

#include "core/language/LangTable.h"

#include <gtest/gtest.h>

#include <map>

using cx::AccessDocument;
using K = cx::KNXColumn;

namespace {

using cx::test::english;

// A row that passes every check; cases change some of its cells.
void put_valid_row(cx::AccessTable& t, int r) {
    // Cells not listed here stay empty, among them Poll_Time, Extended and Mnemonic.
    const std::map<K, const char*> cells = {
        {K::Enable, "Y"},       {K::Source_Address, "1.1.1"}, {K::Destination_Address, "1/2/3"},
        {K::APCI, "Write"},     {K::Priority, "Low"},         {K::Format, "None"},
        {K::On_Command, "N"},   {K::On_Timer, "N"},           {K::Position, "0"},
        {K::Bit_Mode, "No"},    {K::Length, "1"}};
    for (auto& [c, text] : cells) t.set_cell(r, cx::col(c), text);
}

struct RowCase {
    const char* name;
    std::vector<std::pair<K, const char*>> cells;
    // text is the expected Finding text number, and bound is the value the message quotes, when it
    // has one.
    int text;                   // 0: the row passes
    std::optional<int> bound;
};

class KnxRowCheck : public ::testing::TestWithParam<RowCase> {};

TEST_P(KnxRowCheck, FirstFailingCheckOfTheRow) {
    AccessDocument doc(cx::knx_access_schema());
    put_valid_row(doc.table(0), 1);
    for (auto& [c, text] : GetParam().cells) doc.table(0).set_cell(1, cx::col(c), text);
    std::vector<cx::Finding> f = doc.check();
    if (GetParam().text == 0) {
        EXPECT_TRUE(f.empty()) << "text " << f.front().text;
        // A passing row also makes Controllo_dati return no message.
        EXPECT_FALSE(doc.Controllo_dati(english()));
    } else {
        ASSERT_EQ(f.size(), 1u);
        f[0].column = 0;   // FindingColumn tests the failing cell
        // The expected Finding is table 0, row 1, with the case's text number and bound.
        EXPECT_EQ(f[0], (cx::Finding{0, 1, GetParam().text, GetParam().bound}));
    }
}

using C = std::vector<std::pair<K, const char*>>;
// Traced bounds: Position must be 0 to 1438. Length must be at most 14 bytes, 255 when Extended is
// set, 112 bits in a bit mode, and 2040 bits when extended. Position plus Length must not exceed
// 1439: 1430 + 9 passes and 1430 + 10 fails. Bit 7 at position 1438 passes with Length 1 and fails
// with Length 2. A plain number such as "100" is read as a group address.
INSTANTIATE_TEST_SUITE_P(
    Cases, KnxRowCheck,
    ::testing::Values(
        RowCase{"Valid", {}, 0, {}},
        RowCase{"SourceAllZero", C{{K::Source_Address, "0.0.0"}}, 0, {}},
        RowCase{"SourceBlanksAround", C{{K::Source_Address, " 15.15.255 "}}, 0, {}},
        RowCase{"SourceGroup", C{{K::Source_Address, "1/2/3"}}, 218, {}},
        RowCase{"SourceArea16", C{{K::Source_Address, "16.0.0"}}, 218, {}},
        RowCase{"DestIndividualZero", C{{K::Destination_Address, "0.0.0"}}, 0, {}},
        RowCase{"DestNumberIsGroup", C{{K::Destination_Address, "100"}}, 0, {}},
        RowCase{"DestGroupZero", C{{K::Destination_Address, "0/0"}}, 229, {}},
        RowCase{"DestEmpty", C{{K::Destination_Address, ""}}, 229, {}},
        RowCase{"DestIndividualBad", C{{K::Destination_Address, "1.16.1"}}, 219, {}},
        RowCase{"ApciLower", C{{K::APCI, "write"}}, 0, {}},
        RowCase{"ApciNumber", C{{K::APCI, "128"}}, 0, {}},
        RowCase{"ApciHexMax", C{{K::APCI, "0x3FF"}}, 0, {}},
        RowCase{"Apci1024", C{{K::APCI, "1024"}}, 220, {}},
        RowCase{"ApciTrailingBlank", C{{K::APCI, "Write "}}, 220, {}},
        RowCase{"PriorityLower", C{{K::Priority, "normal"}}, 221, {}},
        RowCase{"PriorityBlank", C{{K::Priority, " Low"}}, 221, {}},
        RowCase{"FormatAnyText", C{{K::Format, "whatever"}}, 0, {}},
        RowCase{"FormatBlank", C{{K::Format, " \t"}}, 350, {}},
        RowCase{"PollIgnoredWithoutTimer", C{{K::Poll_Time, "junk"}}, 0, {}},
        RowCase{"PollRequiredWithTimer", C{{K::On_Timer, "y"}, {K::Poll_Time, ""}}, 222, {}},
        RowCase{"PollZero", C{{K::On_Timer, "Y"}, {K::Poll_Time, "0"}}, 222, {}},
        RowCase{"PollMax", C{{K::On_Timer, "Y"}, {K::Poll_Time, "100000000"}}, 0, {}},
        RowCase{"PollOver", C{{K::On_Timer, "Y"}, {K::Poll_Time, "100000001"}}, 222, {}},
        RowCase{"PositionEmpty", C{{K::Position, ""}}, 223, 1438},
        RowCase{"Position1439", C{{K::Position, "1439"}}, 223, 1438},
        RowCase{"BitModeEmpty", C{{K::Bit_Mode, ""}}, 224, {}},
        RowCase{"BitModeLower", C{{K::Bit_Mode, "no"}}, 0, {}},
        RowCase{"BitMode8", C{{K::Bit_Mode, "8"}}, 224, {}},
        RowCase{"LengthEmpty", C{{K::Length, ""}}, 225, 14},
        RowCase{"ByteLength14", C{{K::Length, "14"}}, 0, {}},
        RowCase{"ByteLength15", C{{K::Length, "15"}}, 225, 14},
        RowCase{"ByteExtended255", C{{K::Extended, "y"}, {K::Length, "255"}}, 0, {}},
        RowCase{"ByteExtended256", C{{K::Extended, "Y"}, {K::Length, "256"}}, 225, 255},
        RowCase{"BitLength113", C{{K::Bit_Mode, "0"}, {K::Length, "113"}}, 225, 112},
        RowCase{"BitExtended2040", C{{K::Bit_Mode, "0"}, {K::Extended, "Y"}, {K::Length, "2040"}},
                0, {}},
        RowCase{"BitExtended2041", C{{K::Bit_Mode, "0"}, {K::Extended, "Y"}, {K::Length, "2041"}},
                225, 2040},
        RowCase{"BytesPastTheEnd", C{{K::Position, "1430"}, {K::Length, "10"}}, 226, 1439},
        RowCase{"BytesToTheEnd", C{{K::Position, "1430"}, {K::Length, "9"}}, 0, {}},
        RowCase{"BitSevenLastByte", C{{K::Position, "1438"}, {K::Bit_Mode, "7"}, {K::Length, "1"}},
                0, {}},
        RowCase{"BitSevenTwoBits", C{{K::Position, "1438"}, {K::Bit_Mode, "7"}, {K::Length, "2"}},
                226, 1439},
        // Order: the first failing check counts.
        RowCase{"SourceBeforeAll", C{{K::Source_Address, "x"}, {K::APCI, ""}, {K::Length, ""}},
                218, {}},
        RowCase{"PollBeforePosition", C{{K::On_Timer, "Y"}, {K::Position, ""}}, 222, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KnxCheck, OnlyEnabledRowsUpToTheTableEnd) {
    AccessDocument doc(cx::knx_access_schema());
    cx::AccessTable& t = doc.table(0);
    // Rows 1..6 all fail the APCI check; Enable decides which are checked. Row 7 ends the
    // table; row 8 would fail but lies beyond the end.
    const char* enable[] = {"Y", "N", "", " y ", "y", "x"};
    // Only rows whose Enable is Y in either case, allowing blanks around it, are checked: of "Y",
    // "N", "", " y ", "y" and "x", that is rows 1, 4 and 5.
    for (int r = 1; r <= 6; ++r) {
        put_valid_row(t, r);
        t.set_cell(r, cx::col(K::Enable), enable[r - 1]);
        t.set_cell(r, cx::col(K::APCI), "bad");
    }
    // Row 7 is never filled, so row 8's bad APCI is not reported.
    put_valid_row(t, 8);
    t.set_cell(8, cx::col(K::APCI), "bad");
    std::vector<cx::Finding> f = doc.check();
    std::vector<int> rows;
    for (const cx::Finding& x : f) rows.push_back(x.row);
    // Findings come back in row order.
    EXPECT_EQ(rows, (std::vector<int>{1, 4, 5}));

    EXPECT_EQ(doc.message(f[1], english()),
              "Error row 4!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read "
              "or Write");
    // Controllo_dati returns the message of the first finding.
    EXPECT_EQ(*doc.Controllo_dati(english()), doc.message(f[0], english()));
}

TEST(KnxCheck, MessagesCarryTheirBound) {
    AccessDocument doc(cx::knx_access_schema());
    put_valid_row(doc.table(0), 1);
    put_valid_row(doc.table(0), 2);
    // Row 1 fails the Position bound of 1438. Row 2 passes Position, but 1430 + 10 = 1440 is more
    // than 1439.
    doc.table(0).set_cell(1, cx::col(K::Position), "1439");
    doc.table(0).set_cell(2, cx::col(K::Position), "1430");
    doc.table(0).set_cell(2, cx::col(K::Length), "10");
    std::vector<cx::Finding> f = doc.check();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(doc.message(f[0], english()),
              "Error row 1!! [KNX in Write] Position must be between 0 and 1438");
    EXPECT_EQ(doc.message(f[1], english()),
              "Error row 2!! [KNX in Write] Position plus Length must be minor or equal to 1439");
}

TEST(KnxEnabled, OneRuleForDocumentRowsAndCells) {
    // A row with no Enable attribute (nullopt) counts as enabled.
    EXPECT_TRUE(cx::knx_row_enabled(std::nullopt));
    for (const char* text : {"Y", "y", " y ", "\tY\n"}) EXPECT_TRUE(cx::knx_row_enabled(text)) << text;
    // After trimming, the text must be exactly one Y in either case, so "YES", "1" and "Y Y" are
    // all rejected.
    for (const char* text : {"", "N", "YES", "1", "Y Y"})
        EXPECT_FALSE(cx::knx_row_enabled(text)) << text;
}

TEST(KnxCheck, HandEditedLowerCaseEnableIsCheckedAfterLoading) {
    AccessDocument doc(cx::knx_access_schema());
    doc.load_text(
        "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write>"
        "<row Enable='y' Source_Address='1.1.1' Destination_Address='1/1/1' APCI='Writ'"
        " Priority='Low' Format='None' Position='0' Bit_Mode='No' Length='1'/>"
        "</KNX_in_Write></BACnet_to_KNX>",
        "KNX_SetAccess.xml");
    // The lower-case Enable 'y' still makes the row checked, and the misspelt APCI 'Writ' gives
    // text 220 on the APCI column. The fields are given in the order table, row, text, bound,
    // column.
    EXPECT_EQ(doc.check(), (std::vector<cx::Finding>{{0, 1, 220, std::nullopt, cx::col(K::APCI)}}));
}

}  // namespace
