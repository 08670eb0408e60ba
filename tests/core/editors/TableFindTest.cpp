/*
 * Tests find_in_table on a KNX table seeded with three lamp matches and one ticked check box. A
 * search walks cells row by row in either direction and compares without case. It skips the start
 * cell unless asked, wraps past either end, and ignores the row-number column and check-box
 * columns.
 */
#include "core/editors/TableFind.h"

#include "core/editors/KNXAccess.h"

#include <gtest/gtest.h>

using cx::CellRef;
using cx::FindDirection;

namespace {

constexpr int Source = cx::col(cx::KNXColumn::Source_Address);
constexpr int Dest = cx::col(cx::KNXColumn::Destination_Address);
constexpr int Mnemonic = cx::col(cx::KNXColumn::Mnemonic);
constexpr int Enable = cx::col(cx::KNXColumn::Enable);
constexpr int Extended = cx::col(cx::KNXColumn::Extended);

class TableFind : public testing::Test {
protected:
    void SetUp() override {
        t.set_cell(3, Mnemonic, "Kitchen Lamp");
        t.set_cell(10, Source, "1.1.10");
        t.set_cell(10, Mnemonic, "Hall lamp");
        t.set_cell(400, Dest, "LAMP/1");
        t.set_cell(5, Extended, "Y");
    }
    std::optional<CellRef> find(std::string_view needle, CellRef from,
                                FindDirection d = FindDirection::Forward, bool include = false) {
        return cx::find_in_table(t, needle, from, d, include);
    }
    // doc must come before t, since members initialize in declaration order and t binds to a table
    // inside doc.
    cx::AccessDocument doc{cx::knx_access_schema()};
    cx::AccessTable& t = doc.table(0);
};

TEST_F(TableFind, GoesRowByRowInAnyCaseAndWraps) {
    EXPECT_EQ(find("lamp", {1, 1}), (CellRef{3, Mnemonic}));
    EXPECT_EQ(find("lamp", {3, Mnemonic}), (CellRef{10, Mnemonic}));
    EXPECT_EQ(find("lamp", {10, Mnemonic}), (CellRef{400, Dest}));
    // From the last match, a forward search wraps to the first.
    EXPECT_EQ(find("lamp", {400, Dest}), (CellRef{3, Mnemonic}));   // wrapped
    EXPECT_EQ(find("LAMP", {3, Mnemonic}, FindDirection::Backward), (CellRef{400, Dest}));
    EXPECT_EQ(find("lamp", {400, Dest}, FindDirection::Backward), (CellRef{10, Mnemonic}));
}

TEST_F(TableFind, TheStartCellComesFirstOnlyWhenAsked) {
    // Without include, the start cell is tried last, after going once round the whole table.
    EXPECT_EQ(find("kitchen", {3, Mnemonic}), (CellRef{3, Mnemonic}));   // the only match, last
    EXPECT_EQ(find("lamp", {3, Mnemonic}, FindDirection::Forward, true), (CellRef{3, Mnemonic}));
    // Matches are substrings, so 1.1.1 is found inside 1.1.10.
    EXPECT_EQ(find("1.1.1", {10, Source}, FindDirection::Forward, true), (CellRef{10, Source}));
}

TEST_F(TableFind, StartsBesideColumnsItDoesNotSearch) {
    // From the row number or a check box the search goes on with the next text cell.
    EXPECT_EQ(find("1.1.10", {10, 0}), (CellRef{10, Source}));
    EXPECT_EQ(find("1.1.10", {10, Enable}, FindDirection::Forward, true), (CellRef{10, Source}));
    EXPECT_EQ(find("hall", {10, 0}, FindDirection::Backward), (CellRef{10, Mnemonic}));
    EXPECT_EQ(find("hall", {11, 0}, FindDirection::Backward), (CellRef{10, Mnemonic}));
    // Row 0 lies before the first row, so forward finds the first match and backward the last.
    EXPECT_EQ(find("lamp", {0, 0}), (CellRef{3, Mnemonic}));
    EXPECT_EQ(find("lamp", {0, 0}, FindDirection::Backward), (CellRef{400, Dest}));
}

TEST_F(TableFind, CheckBoxesAndEmptyNeedlesFindNothing) {
    EXPECT_EQ(find("Y", {1, 1}), std::nullopt);   // Enable "Y" of every reset row is no text
    EXPECT_EQ(find("", {1, 1}), std::nullopt);
    EXPECT_EQ(find("garage", {1, 1}), std::nullopt);
    EXPECT_EQ(find("kitchen lamp and more", {1, 1}), std::nullopt);
}

}  // namespace
