/*
 * Tests three things: the tab-separated text used to copy and paste cell blocks, the reading of
 * check-box cells, and plan_block_paste. plan_block_paste checks a whole block against a table
 * before any cell is written. A plan either refuses, with the kind, row, column and text of the
 * first bad cell, or lists the writes to make. The last test copies a block, passes it through the
 * text form and applies the planned writes elsewhere in the table.
 */
#include "core/editors/CellBlock.h"

#include "core/editors/GridTexts.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/language/LangTable.h"

#include <gtest/gtest.h>

using cx::AccessDocument;
using cx::CellBlock;
using cx::PasteRefusal;
using Rows = std::vector<std::vector<std::string>>;

namespace {

struct ReadCase {
    const char* name;
    std::string text;
    Rows rows;
};

class TabSeparated : public testing::TestWithParam<ReadCase> {};

TEST_P(TabSeparated, ReadsTheCellsSpreadsheetsWrite) {
    EXPECT_EQ(cx::read_tab_separated(GetParam().text).rows, GetParam().rows);
}

// A final line end adds no empty row, but a lone CRLF is one row with one empty cell. A quote
// wraps a cell only when it opens the cell and closes right before a tab or line end, with doubled
// quotes inside. Any other quote, including an unclosed one, stays as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabSeparated,
    testing::Values(
        ReadCase{"Empty", "", {}},
        ReadCase{"OneCell", "1.1.1", {{"1.1.1"}}},
        ReadCase{"OneEmptyCellWithLineEnd", "\r\n", {{""}}},
        ReadCase{"WindowsLineEnds", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        ReadCase{"UnixLineEndsWithoutFinal", "a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},
        ReadCase{"OldMacLineEnds", "a\rb\r", {{"a"}, {"b"}}},
        ReadCase{"EmptyCellsKept", "\t\tx\n\t\t\n", {{"", "", "x"}, {"", "", ""}}},
        ReadCase{"BlanksKept", " a \t b\n", {{" a ", " b"}}},
        ReadCase{"RaggedRows", "a\nb\tc\td\n", {{"a"}, {"b", "c", "d"}}},
        ReadCase{"QuotedTabNewlineAndQuote", "\"x\ty\"\t\"two\nlines\"\t\"say \"\"hi\"\"\"\n",
                 {{"x\ty", "two\nlines", "say \"hi\""}}},
        ReadCase{"QuoteInsideCellIsText", "5\" pipe\tb\n", {{"5\" pipe", "b"}}},
        ReadCase{"QuoteFollowedByTextIsText", "\"a\"b\tc", {{"\"a\"b", "c"}}},
        ReadCase{"UnclosedQuoteIsText", "\"abc\tdef", {{"\"abc", "def"}}},
        ReadCase{"Utf8Untouched", "Température\tÜ\n", {{"Température", "Ü"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TabSeparated, WrittenBlocksReadBackUnchanged) {
    const CellBlock block{{{"1.1.1", "", "Y", "say \"hi\""},
                           {"tab\there", "line\nend", "\"quoted\"", " blank "},
                           {"", "", "", ""}}};
    // The 16-character prefix shows plain cells, and a quote inside a cell, written bare. Cells
    // with tabs, line ends or a leading quote must still read back unchanged, and each row ends
    // with a line end.
    const std::string text = cx::write_tab_separated(block);
    EXPECT_EQ(text.substr(0, 16), "1.1.1\t\tY\tsay \"hi");
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(cx::read_tab_separated(text).rows, block.rows);
    // One cell goes without a line end, so it pastes into a single text field as it is.
    EXPECT_EQ(cx::write_tab_separated(CellBlock{{{"Lamp 1"}}}), "Lamp 1");
}

TEST(CheckCellText, TakesTheUsualSpellingsOfYesAndNo) {
    // Blanks around the text are trimmed, so " Y" and "\tN" count. Only the single characters
    // listed are accepted; words such as "yes" give nullopt.
    for (const char* yes : {"Y", "y", "1", "x", "X", " Y "})
        EXPECT_EQ(cx::check_cell_text(yes), std::optional<std::string>("Y")) << yes;
    for (const char* no : {"N", "n", "0", "\tN"})
        EXPECT_EQ(cx::check_cell_text(no), std::optional<std::string>("N")) << no;
    EXPECT_EQ(cx::check_cell_text(""), std::optional<std::string>(""));
    EXPECT_EQ(cx::check_cell_text("  "), std::optional<std::string>(""));
    for (const char* other : {"yes", "no", "2", "YY", "true", "ja"})
        EXPECT_EQ(cx::check_cell_text(other), std::nullopt) << other;
}

// KNX column numbers, named so that the expected writes below read as row, column, text.
constexpr int Enable = cx::col(cx::KNXColumn::Enable);
constexpr int Source = cx::col(cx::KNXColumn::Source_Address);
constexpr int Dest = cx::col(cx::KNXColumn::Destination_Address);
constexpr int Apci = cx::col(cx::KNXColumn::APCI);
constexpr int Priority = cx::col(cx::KNXColumn::Priority);
constexpr int Position = cx::col(cx::KNXColumn::Position);
constexpr int Length = cx::col(cx::KNXColumn::Length);
constexpr int Mnemonic = cx::col(cx::KNXColumn::Mnemonic);

struct PasteCase {
    const char* name;
    int row, column;
    Rows block;
    std::optional<PasteRefusal> refusal;
    std::vector<cx::CellWrite> writes;   // when accepted
};

class BlockPaste : public testing::TestWithParam<PasteCase> {};

TEST_P(BlockPaste, AcceptsOrRefusesTheWholeBlock) {
    AccessDocument doc(cx::knx_access_schema());
    const PasteCase& c = GetParam();
    // Writes are listed only when the whole block is accepted; a refusal comes with no writes.
    const cx::BlockPaste plan = cx::plan_block_paste(doc.table(0), c.row, c.column, CellBlock{c.block});
    EXPECT_EQ(plan.refusal, c.refusal);
    EXPECT_EQ(plan.writes, c.writes);
}

// List cells take their item whatever the case ("urgent" becomes Urgent), and a blank list cell
// empties it, while Source_Address keeps its lead blank. A refusal names the first bad cell in
// block order: row 4, Priority, "Medium". Position accepts 1438 but not 1439 or hex. A block
// running past column 16 or row 512 is refused at its top-left cell, and a ragged block writes
// only the cells it has.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockPaste,
    testing::Values(
        PasteCase{"KindsOfCells", 1, Enable,
                  {{"x", " 1.1.1", "1/2/3", "write", "urgent"}, {"0", "1.1.2", "", "17", "Low"}},
                  std::nullopt,
                  {{1, Enable, "Y"}, {1, Source, " 1.1.1"}, {1, Dest, "1/2/3"}, {1, Apci, "write"},
                   {1, Priority, "Urgent"}, {2, Enable, "N"}, {2, Source, "1.1.2"}, {2, Dest, ""},
                   {2, Apci, "17"}, {2, Priority, "Low"}}},
        PasteCase{"BlankListCellEmptiesIt", 7, Priority, {{" "}}, std::nullopt, {{7, Priority, ""}}},
        PasteCase{"ListRefusesOtherTexts", 3, Source, {{"1.1.1", "1/1", "Read", "Normal"}, {"1.1.2", "1/2", "Read", "Medium"}},
                  PasteRefusal{PasteRefusal::Not_An_Item, 4, Priority, "Medium"}, {}},
        PasteCase{"PositionListHoldsOnlyItsNumbers", 1, Position, {{"1438"}, {"1439"}},
                  PasteRefusal{PasteRefusal::Not_An_Item, 2, Position, "1439"}, {}},
        PasteCase{"PositionListTakesNoHex", 1, Position, {{"0x10"}},
                  PasteRefusal{PasteRefusal::Not_An_Item, 1, Position, "0x10"}, {}},
        PasteCase{"CheckRefusesYes", 10, Enable, {{"Y"}, {"yes"}},
                  PasteRefusal{PasteRefusal::Not_A_Check_Value, 11, Enable, "yes"}, {}},
        PasteCase{"TooWide", 5, Mnemonic, {{"a", "b"}}, PasteRefusal{PasteRefusal::Does_Not_Fit, 5, Mnemonic, ""}, {}},
        PasteCase{"TooTall", 512, Mnemonic, {{"a"}, {"b"}}, PasteRefusal{PasteRefusal::Does_Not_Fit, 512, Mnemonic, ""}, {}},
        PasteCase{"RaggedBlockWritesItsCells", 511, Length, {{"1"}, {"2", "two"}}, std::nullopt,
                  {{511, Length, "1"}, {512, Length, "2"}, {512, Mnemonic, "two"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockPaste, RefusalsNameRowAndColumn) {
    cx::LangTable lang;
    lang.Load_Default_Table();
    AccessDocument doc(cx::pdo_schema());
    const auto& t = doc.table(1);
    // The three texts are replaced with markers to show the argument order. Not_An_Item and
    // Not_A_Check get row, column caption and text. Does_Not_Fit gets the block's height by width,
    // 2x3 from its widest row, then row and caption.
    lang.set(cx::Text_Paste_Not_An_Item, "I %1 %2 %3");
    lang.set(cx::Text_Paste_Not_A_Check, "C %1 %2 %3");
    lang.set(cx::Text_Paste_Does_Not_Fit, "F %1x%2 %3 %4");
    const CellBlock block{{{"a", "b", "c"}, {"d"}}};
    const int on_change = cx::col(cx::PDOTransmitColumn::On_Change);
    EXPECT_EQ(cx::paste_refusal_message({PasteRefusal::Not_A_Check_Value, 30, on_change, "maybe"},
                                        block, t, lang),
              "C 30 On Change maybe");
    EXPECT_EQ(cx::paste_refusal_message({PasteRefusal::Does_Not_Fit, 29, 1, ""}, block, t, lang),
              "F 2x3 29 COB-ID");
    EXPECT_EQ(cx::paste_refusal_message({PasteRefusal::Not_An_Item, 2, 2, "z"}, block, t, lang),
              "I 2 Dimension z");
}

TEST(BlockPaste, CopiedBlocksPasteBackUnchanged) {
    AccessDocument doc(cx::knx_access_schema());
    auto& t = doc.table(0);
    t.set_cell(1, Source, "1.1.1");
    t.set_cell(1, Priority, "Low");
    t.set_cell(1, cx::col(cx::KNXColumn::Extended), "Y");
    t.set_cell(2, Enable, "");
    t.set_cell(2, Mnemonic, "tab\tand \"quote\"");
    // Rows 1 and 2 over all 16 text columns. Row 2 has Enable emptied and a Mnemonic with a tab
    // and quotes, so the text form must keep empty cells and quoted content.
    const CellBlock copied = cx::copy_block(t, 1, 1, 2, 16);
    ASSERT_EQ(copied.height(), 2);
    ASSERT_EQ(copied.width(), 16);
    const CellBlock read = cx::read_tab_separated(cx::write_tab_separated(copied));
    const cx::BlockPaste plan = cx::plan_block_paste(t, 100, 1, read);
    ASSERT_FALSE(plan.refusal);
    // The plan does not write by itself; applying its writes is what fills rows 100 and 101.
    for (const cx::CellWrite& w : plan.writes) t.set_cell(w.row, w.column, w.text);
    // Compares the two-row blocks whole, so every pasted cell must equal the copied one.
    EXPECT_EQ(t.rows(100, 2), t.rows(1, 2));
}

}  // namespace
