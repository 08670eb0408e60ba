/*
 * Tests how the end of an access table is found and what would be lost past it. table_end_loss
 * reports the first row without a key and the rows holding data after it, and rows_without_gaps
 * packs the non-empty rows to the top. table_end_message turns a loss into language text, while
 * rows and set_rows move blocks of rows. Tables come from the KNX and SDO server schemas held in
 * an AccessDocument.
 */
#include "core/editors/TableEnd.h"

#include "core/editors/GridTexts.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "core/language/LangTable.h"

#include <gtest/gtest.h>

using cx::AccessDocument;
using cx::AccessTable;
using cx::TableEndLoss;

namespace {

// These are column numbers for cell access; row vectors from rows() index one lower, as Source - 1
// shows.
constexpr int Source = cx::col(cx::KNXColumn::Source_Address);
constexpr int Mnemonic = cx::col(cx::KNXColumn::Mnemonic);

// KNX rows with a key at each row given in `keyed`, and a mnemonic only at `unkeyed`.
void fill(AccessTable& t, std::initializer_list<int> keyed, std::initializer_list<int> unkeyed = {}) {
    for (int r : keyed) {
        t.set_cell(r, Source, "1.1." + std::to_string(r));
        t.set_cell(r, Mnemonic, "m" + std::to_string(r));
    }
    for (int r : unkeyed) t.set_cell(r, Mnemonic, "m" + std::to_string(r));
}

struct EndCase {
    const char* name;
    std::vector<int> keyed, unkeyed;
    // Holds the kind, the first row without a key and the number of data rows after it; {} means
    // nothing is lost.
    TableEndLoss expected;
};

class TableEnd : public testing::TestWithParam<EndCase> {};

TEST_P(TableEnd, FindsWhatOkWouldLose) {
    AccessDocument doc(cx::knx_access_schema());
    AccessTable& t = doc.table(0);
    for (int r : GetParam().keyed) fill(t, {r});
    for (int r : GetParam().unkeyed) fill(t, {}, {r});
    EXPECT_EQ(cx::table_end_loss(t), GetParam().expected);
}

// In GapInTheMiddle, row 3 is the first without a key and rows 4 and 7 hold data, giving 3 and 2.
// A keyless row with data counts as data after the gap, but when it is the first keyless row and
// nothing follows, the kind is Key_Missing. FullTable shows the KNX table ends at row 512.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableEnd,
    testing::Values(
        EndCase{"EmptyTable", {}, {}, {}},
        EndCase{"NoGap", {1, 2, 3}, {}, {}},
        EndCase{"FullTable", [] { std::vector<int> v; for (int r = 1; r <= 512; ++r) v.push_back(r); return v; }(), {}, {}},
        EndCase{"InsertedRowOnRowOne", [] { std::vector<int> v; for (int r = 2; r <= 512; ++r) v.push_back(r); return v; }(),
                {}, {TableEndLoss::After_Empty, 1, 511}},
        EndCase{"GapInTheMiddle", {1, 2, 4, 7}, {}, {TableEndLoss::After_Empty, 3, 2}},
        EndCase{"RowAfterGapWithoutKeyCounts", {1}, {3}, {TableEndLoss::After_Empty, 2, 1}},
        EndCase{"EndRowHoldsDataButNoKey", {1, 2}, {3}, {TableEndLoss::Key_Missing, 3, 0}},
        EndCase{"LastRowAfterGap", {1}, {512}, {TableEndLoss::After_Empty, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableEnd, TicksAloneAreNoData) {
    // A KNX row after the end with only its check boxes set (Enable "Y" after a reset, a ticked
    // OnChange) holds nothing to lose.
    AccessDocument doc(cx::knx_access_schema());
    AccessTable& t = doc.table(0);
    fill(t, {1});
    t.set_cell(5, cx::col(cx::KNXColumn::On_Change), "Y");
    t.set_cell(6, cx::col(cx::KNXColumn::Enable), "N");
    // Check-box cells do not make a row non-empty, and the loss below ignores row 6's Enable too.
    EXPECT_TRUE(t.row_is_empty(5));
    EXPECT_EQ(cx::table_end_loss(t).kind, TableEndLoss::None);
    t.set_cell(6, cx::col(cx::KNXColumn::Priority), "Low");
    // Priority is text data, so row 6 now counts: row 2 is the first keyless row and one data row
    // follows.
    EXPECT_EQ(cx::table_end_loss(t), (TableEndLoss{TableEndLoss::After_Empty, 2, 1}));
    // Blanks count as nothing.
    t.set_cell(6, cx::col(cx::KNXColumn::Priority), " \t");
    EXPECT_EQ(cx::table_end_loss(t).kind, TableEndLoss::None);
}

TEST(TableEnd, RowsWithoutGapsKeepTheOrderAndEveryRow) {
    AccessDocument doc(cx::sdo_server_schema());
    AccessTable& t = doc.table(1);
    const int index = cx::col(cx::SDOServerColumn::Index);
    for (int r : {2, 5, 6, 500}) t.set_cell(r, index, std::to_string(0x2000 + r));
    t.set_cell(3, cx::col(cx::SDOServerColumn::Mnemonic), "kept");   // data without a key

    // Non-empty rows move up in their order, including row 3 with data but no key, and empty
    // 8-cell rows pad the result to the table's 500.
    const auto rows = cx::rows_without_gaps(t);
    ASSERT_EQ(rows.size(), 500u);
    const int i = index - 1;
    EXPECT_EQ(rows[0][i], std::to_string(0x2000 + 2));
    EXPECT_EQ(rows[1][cx::col(cx::SDOServerColumn::Mnemonic) - 1], "kept");
    EXPECT_EQ(rows[2][i], std::to_string(0x2000 + 5));
    EXPECT_EQ(rows[3][i], std::to_string(0x2000 + 6));
    EXPECT_EQ(rows[4][i], std::to_string(0x2000 + 500));
    for (std::size_t r = 5; r < rows.size(); ++r) EXPECT_EQ(rows[r], AccessTable::Row(8)) << r;

    // Written back, the table ends after the first blank key with nothing left behind, except a
    // row that holds data without its key, which is then named.
    t.set_rows(1, rows);
    // The keyless data row now sits at 2 and is reported as Key_Missing, although keyed rows
    // follow it.
    EXPECT_EQ(cx::table_end_loss(t), (TableEndLoss{TableEndLoss::Key_Missing, 2, 0}));
    EXPECT_EQ(doc.table(0).table_end(), 0);   // the other table is untouched
}

TEST(TableEnd, MessagesNameTheRowsAndTheKey) {
    cx::LangTable lang;
    lang.Load_Default_Table();
    AccessDocument doc(cx::knx_access_schema());
    const AccessTable& t = doc.table(0);
    lang.set(cx::Text_Rows_After_Empty_Row, "R%1 A%2");
    lang.set(cx::Text_Row_After_Empty_Row, "R%1 one");
    lang.set(cx::Text_Row_Without_Key, "R%1 K%2 %2");
    // %1 takes the row and %2 the count, a count of 1 picks the singular text, Key_Missing puts
    // the key column's header in every %2, and no loss gives an empty message.
    EXPECT_EQ(cx::table_end_message({TableEndLoss::After_Empty, 1, 511}, t, lang), "R1 A511");
    EXPECT_EQ(cx::table_end_message({TableEndLoss::After_Empty, 7, 1}, t, lang), "R7 one");
    EXPECT_EQ(cx::table_end_message({TableEndLoss::Key_Missing, 3, 0}, t, lang),
              "R3 KSource Add Source Add");
    EXPECT_EQ(cx::table_end_message({}, t, lang), "");
}

TEST(AccessTableRows, ReadAndWriteBlocksOfRows) {
    AccessDocument doc(cx::knx_access_schema());
    AccessTable& t = doc.table(0);
    fill(t, {511, 512});
    auto rows = t.rows(511, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][Source - 1], "1.1.512");
    EXPECT_TRUE(t.rows(1, 0).empty());
    // Two rows from 512 would pass the last row, so this throws rather than returning a short
    // block.
    EXPECT_THROW(t.rows(512, 2), std::out_of_range);

    t.set_rows(1, rows);
    EXPECT_EQ(t.text(2, Source), "1.1.512");
    EXPECT_THROW(t.set_rows(512, rows), std::out_of_range);
    rows[0].pop_back();
    // A row one cell short fails the whole write before any cell changes.
    EXPECT_THROW(t.set_rows(1, rows), std::out_of_range);
    EXPECT_EQ(t.text(1, Source), "1.1.511");   // a refused write changes nothing
}

}  // namespace
