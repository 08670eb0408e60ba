/*
 * Tests AccessTable and AccessDocument: the fixed-size grid each schema builds, where a table
 * ends, and inserting, deleting, taking, copying and pasting rows. It also covers loading and
 * saving the XML text. Cells are addressed from row 1, and column 0 holds the row number, so the
 * helpers below only look at columns 1 onward. Tests fill rows with tagged texts so that shifted
 * rows can be told apart. Loading is checked for defaults, extra rows, missing sections and broken
 * files. A save, load and second save must give the same bytes.
 */
#include "core/editors/AccessTable.h"

#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "core/shell/TextHelpers.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using cx::AccessDocument;
using cx::AccessTable;

namespace {

// Fills a row of a PDO receive table with texts that tell the row apart.
void fill_pdo_row(AccessTable& t, int row, const std::string& tag) {
    // Each cell gets tag plus its column, e.g. tag "r3" gives "r3.1" in column 1, so a moved row
    // is recognised by its texts.
    for (int c = 1; c < t.column_count(); ++c) t.set_cell(row, c, tag + "." + std::to_string(c));
}

// Collects columns 1 onward, so two rows compare equal on content even though their row numbers
// differ.
std::vector<std::string> row_of(const AccessTable& t, int row) {
    std::vector<std::string> out;
    for (int c = 1; c < t.column_count(); ++c) out.push_back(t.text(row, c));
    return out;
}

// A row counts as empty when every text column is empty; the row-number column is not looked at.
bool row_empty(const AccessTable& t, int row) {
    for (int c = 1; c < t.column_count(); ++c)
        if (!t.text(row, c).empty()) return false;
    return true;
}

// A fresh KNX table has 512 rows and 17 columns. Column 0 reads back the row number through
// cell(), Enable is "Y" and columns 2 to 16 are empty, so table_end is still 0. Indexes past the
// last row or column throw out_of_range.
TEST(AccessTable, ResetGivesRowNumbersAndKnxEnableTicked) {
    AccessDocument knx(cx::knx_access_schema());
    const AccessTable& t = knx.table(0);
    ASSERT_EQ(t.row_count(), 512);
    ASSERT_EQ(t.column_count(), 17);
    for (int r : {1, 512}) {
        EXPECT_EQ(t.cell(r, 0), std::to_string(r));
        EXPECT_EQ(t.text(r, cx::col(cx::KNXColumn::Enable)), "Y");
        for (int c = 2; c < 17; ++c) EXPECT_EQ(t.text(r, c), "") << c;
    }
    EXPECT_EQ(t.table_end(), 0);
    AccessDocument pdo(cx::pdo_schema());
    // The PDO schema has no ticked default, so its second table starts with row 1 fully blank.
    EXPECT_TRUE(row_empty(pdo.table(1), 1));
    EXPECT_THROW(t.cell(513, 1), std::out_of_range);
    EXPECT_THROW(t.cell(1, 17), std::out_of_range);
}

// Each case lists per-table row and column counts, and the table count must equal the number of
// entries. For example, the SDO client has two 256-row tables of 11 and 12 columns.
TEST(AccessTable, SchemasMatchTheGrids) {
    struct Case {
        const cx::DocumentSchema& schema;
        std::vector<int> rows, columns;
    } cases[] = {{cx::knx_access_schema(), {512}, {17}},
                 {cx::sdo_server_schema(), {500, 500}, {9, 9}},
                 {cx::sdo_client_schema(), {256, 256}, {11, 12}},
                 {cx::pdo_schema(), {30, 30}, {13, 14}}};
    for (const Case& c : cases) {
        AccessDocument d(c.schema);
        ASSERT_EQ(d.table_count(), static_cast<int>(c.rows.size())) << c.schema.root;
        for (int i = 0; i < d.table_count(); ++i) {
            EXPECT_EQ(d.table(i).row_count(), c.rows[i]) << c.schema.root;
            EXPECT_EQ(d.table(i).column_count(), c.columns[i]) << c.schema.root;
        }
    }
}

TEST(AccessTable, TableEndsAtTheFirstBlankKey) {
    AccessDocument doc(cx::pdo_schema());
    AccessTable& t = doc.table(0);
    for (int r : {1, 2, 3, 4, 6, 7}) fill_pdo_row(t, r, "r" + std::to_string(r));
    fill_pdo_row(t, 5, "r5");
    // A COB_ID holding only blanks and a tab counts as blank, so row 5 ends the table at 4
    // although rows 6 and 7 are filled.
    t.set_cell(5, cx::col(cx::PDOReceiveColumn::COB_ID), " \t ");
    EXPECT_EQ(t.table_end(), 4);

    // After a serialize and reload the end is still 4, and rows past the end do not survive the
    // round trip: rows 5 to 7 come back empty.
    doc.load_text(doc.serialize(), "PDO_CANopen.xml");
    EXPECT_EQ(doc.table(0).table_end(), 4);
    EXPECT_EQ(doc.table(0).text(4, 1), "r4.1");
    for (int r = 5; r <= 7; ++r) EXPECT_TRUE(row_empty(doc.table(0), r)) << r;
}

TEST(AccessTable, InsertRowShiftsDownAndDropsTheLastRow) {
    AccessDocument doc(cx::pdo_schema());
    AccessTable& t = doc.table(0);
    for (int r = 1; r <= 30; ++r) fill_pdo_row(t, r, std::to_string(r));
    std::vector<std::string> row2 = row_of(t, 2), row29 = row_of(t, 29);
    // Inserting at 2 pushes rows 2 to 29 down one. The table keeps its 30 rows, so the old row 30
    // is lost.
    t.insert_row(2);
    EXPECT_TRUE(row_empty(t, 2));
    EXPECT_EQ(row_of(t, 3), row2);
    EXPECT_EQ(row_of(t, 30), row29);
    EXPECT_EQ(t.text(1, 1), "1.1");

    // At the last row nothing moves: row 30, holding old row 29, is blanked, and row 29 still
    // holds old row 28.
    t.insert_row(30);
    EXPECT_TRUE(row_empty(t, 30));
    EXPECT_EQ(t.text(29, 1), "28.1");

    // In the KNX table the inserted row has Enable empty (unticked), not the reset "Y".
    AccessDocument knx(cx::knx_access_schema());
    knx.table(0).insert_row(1);
    EXPECT_EQ(knx.table(0).text(1, cx::col(cx::KNXColumn::Enable)), "");
}

TEST(AccessTable, DeleteRowShiftsUpAndEmptiesTheLastRow) {
    AccessDocument doc(cx::pdo_schema());
    AccessTable& t = doc.table(1);
    for (int r = 1; r <= 30; ++r) fill_pdo_row(t, r, std::to_string(r));
    std::vector<std::string> row4 = row_of(t, 4), row30 = row_of(t, 30);
    // Deleting row 3 pulls rows 4 to 30 up one and leaves row 30 empty.
    t.delete_row(3);
    EXPECT_EQ(row_of(t, 3), row4);
    EXPECT_EQ(row_of(t, 29), row30);
    EXPECT_TRUE(row_empty(t, 30));
    // Deleting the last row only empties it; row 29 keeps old row 30.
    t.delete_row(30);
    EXPECT_TRUE(row_empty(t, 30));
    EXPECT_EQ(row_of(t, 29), row30);
    EXPECT_TRUE(row_empty(doc.table(0), 1));   // the other table is untouched
}

TEST(AccessTable, TakeRowMovesTheCellsOutAndLeavesTheRowEmpty) {
    AccessDocument doc(cx::pdo_schema());
    AccessTable& t = doc.table(0);
    for (int r = 1; r <= 3; ++r) fill_pdo_row(t, r, std::to_string(r));
    const std::vector<std::string> row2 = row_of(t, 2), row3 = row_of(t, 3);
    // take_row returns the texts of columns 1 onward, the same shape as row_of. Unlike delete_row,
    // it blanks the row without pulling later rows up. Rows 0 and 31 lie outside 1..30 and throw.
    EXPECT_EQ(t.take_row(2), row2);
    EXPECT_TRUE(row_empty(t, 2));
    EXPECT_EQ(row_of(t, 3), row3);
    EXPECT_EQ(t.text(1, 1), "1.1");
    EXPECT_THROW(t.take_row(0), std::out_of_range);
    EXPECT_THROW(t.take_row(31), std::out_of_range);
}

TEST(AccessTable, CopyAndPasteThroughTheClipboard) {
    using Step = cx::PasteStep;
    AccessDocument knx(cx::knx_access_schema());
    AccessTable& t = knx.table(0);
    t.set_cell(1, cx::col(cx::KNXColumn::Source_Address), "1.1.1");
    t.set_cell(1, cx::col(cx::KNXColumn::Extended), "Y");
    t.set_cell(1, cx::col(cx::KNXColumn::Enable), "N");
    std::vector<std::string> clipboard = {"left", "from", "before"};

    // Nothing copied in this showing: refused even with a clipboard from earlier.
    EXPECT_EQ(t.paste_step(2, clipboard, false).kind, Step::Refused);
    EXPECT_EQ(t.paste_step(2, clipboard, false).text, 348);
    EXPECT_EQ(t.paste_step(2, clipboard, true).text, 347);

    // copy_row replaces the clipboard with row 1's 16 text columns, Enable first.
    t.copy_row(1, clipboard);
    ASSERT_EQ(clipboard.size(), 16u);
    EXPECT_EQ(clipboard[0], "N");
    // A reset row (Enable "Y") and a row holding only check boxes take the paste at once.
    EXPECT_EQ(t.paste_step(2, clipboard, true).kind, Step::Paste);
    t.set_cell(3, cx::col(cx::KNXColumn::On_Timer), "Y");
    t.set_cell(3, cx::col(cx::KNXColumn::Mnemonic), "  ");
    // A ticked check box and a Mnemonic of only blanks still count as nothing that needs asking
    // about.
    EXPECT_EQ(t.paste_step(3, clipboard, true).kind, Step::Paste);
    t.set_cell(3, cx::col(cx::KNXColumn::Mnemonic), "lamp");
    // Once Mnemonic holds real text, the step turns to Ask with text 346.
    EXPECT_EQ(t.paste_step(3, clipboard, true).kind, Step::Ask);
    EXPECT_EQ(t.paste_step(3, clipboard, true).text, 346);

    // paste_row writes without asking and returns true when the clipboard fits the grid.
    ASSERT_TRUE(t.paste_row(3, clipboard));
    EXPECT_EQ(row_of(t, 3), row_of(t, 1));   // check boxes included

    // A row copied from another grid does not fit.
    AccessDocument pdo(cx::pdo_schema());
    // A PDO receive row gives 12 texts against the KNX table's 16, so the paste is refused and
    // paste_row returns false.
    pdo.table(0).copy_row(1, clipboard);
    EXPECT_EQ(t.paste_step(2, clipboard, true).text, 347);
    EXPECT_FALSE(t.paste_row(2, clipboard));
}

TEST(AccessDocument, KnxLoadDefaults) {
    AccessDocument doc(cx::knx_access_schema());
    // Row 1 has only Source_Address, so missing attributes take defaults: Enable Y, Priority
    // Normal, Format None, On_Command and On_Timer N, the rest empty. Row 2 gives them, and its
    // empty values are kept. "Urgent" matches exactly and is kept. "normal" and " Low" do not
    // match and become Normal.
    doc.load_text(
        "<BACnet_to_KNX><KNX_in_Write>"
        "<row Source_Address='1.1.1'/>"
        "<row Source_Address='1.1.2' Enable='' Priority='normal' Format='' On_Command='Y'"
        " On_Timer='' Extended='y'/>"
        "<row Source_Address='1.1.3' Priority='Urgent'/>"
        "<row Source_Address='1.1.4' Priority=' Low'/>"
        "</KNX_in_Write></BACnet_to_KNX>",
        "KNX_SetAccess.xml");
    const AccessTable& t = doc.table(0);
    auto cell = [&](int r, cx::KNXColumn c) { return t.text(r, cx::col(c)); };
    using K = cx::KNXColumn;
    EXPECT_EQ(cell(1, K::Enable), "Y");
    EXPECT_EQ(cell(1, K::Priority), "Normal");
    EXPECT_EQ(cell(1, K::Format), "None");
    EXPECT_EQ(cell(1, K::On_Command), "N");
    EXPECT_EQ(cell(1, K::On_Timer), "N");
    for (K c : {K::Destination_Address, K::APCI, K::Extended, K::ReTest, K::On_Change,
                K::Poll_Time, K::Position, K::Bit_Mode, K::Length, K::Mnemonic})
        EXPECT_EQ(cell(1, c), "") << cx::col(c);
    // Present attributes are kept, except a Priority that is not exactly one of the four.
    EXPECT_EQ(cell(2, K::Enable), "");
    EXPECT_EQ(cell(2, K::Priority), "Normal");
    EXPECT_EQ(cell(2, K::Format), "");
    EXPECT_EQ(cell(2, K::On_Command), "Y");
    EXPECT_EQ(cell(2, K::On_Timer), "");
    EXPECT_EQ(cell(2, K::Extended), "y");
    EXPECT_EQ(cell(3, K::Priority), "Urgent");
    EXPECT_EQ(cell(4, K::Priority), "Normal");
    EXPECT_EQ(cell(5, K::Enable), "Y");   // not filled: stays reset
}

// A missing file is reported through file_found, not thrown. The text typed into row 1 beforehand
// is cleared, so the table is left as reset.
TEST(AccessDocument, MissingFileLeavesTablesReset) {
    cx::test::TempDir dir;
    AccessDocument doc(cx::sdo_server_schema());
    doc.table(0).set_cell(1, 1, "0x2000");
    cx::LoadReport r = doc.load(dir.path() / "SDO_Server_CANopen.xml");
    EXPECT_FALSE(r.file_found);
    EXPECT_FALSE(r.rows_were_left_out());
    EXPECT_EQ(doc.table(0).text(1, 1), "");
}

// Even empty, every section of the schema is written, KNX_in_Read included, followed by the
// version comment after the root element.
TEST(AccessDocument, EmptyTablesWriteRootCommentAndAllSections) {
    struct Case {
        const cx::DocumentSchema& schema;
        const char* text;
    } cases[] = {
        {cx::knx_access_schema(),
         "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write/></BACnet_to_KNX><!--SW_VERSION = 1.000-->"},
        {cx::sdo_server_schema(),
         "<SDO_Server_CANopen><SDO_Read/><SDO_Write/></SDO_Server_CANopen>"
         "<!--SW_VERSION = 1.000-->"},
        {cx::sdo_client_schema(),
         "<SDO_Client_CANopen><SDO_Read/><SDO_Write/></SDO_Client_CANopen>"
         "<!--SW_VERSION = 1.000-->"},
        {cx::pdo_schema(),
         "<PDO_CANopen><Receive_PDO/><Transmit_PDO/></PDO_CANopen><!--SW_VERSION = 1.000-->"}};
    for (const Case& c : cases) EXPECT_EQ(AccessDocument(c.schema).serialize(), c.text);
}

TEST(AccessDocument, RowsCarryEveryAttributeInOrderAndUnchanged) {
    AccessDocument doc(cx::pdo_schema());
    AccessTable& tx = doc.table(1);
    // Column c gets text c, so the output shows the attributes in column order. The padded COB-ID
    // keeps its blanks, and the emptied On_Change is still written as an empty attribute.
    for (int c = 1; c < tx.column_count(); ++c) tx.set_cell(1, c, std::to_string(c));
    tx.set_cell(1, cx::col(cx::PDOTransmitColumn::COB_ID), " 0x181 ");
    tx.set_cell(1, cx::col(cx::PDOTransmitColumn::On_Change), "");
    EXPECT_EQ(doc.serialize(),
              "<PDO_CANopen><Receive_PDO/><Transmit_PDO><row COB-ID=\" 0x181 \" Dimension=\"2\""
              " Address_B1=\"3\" Address_B2=\"4\" Address_B3=\"5\" Address_B4=\"6\""
              " Address_B5=\"7\" Address_B6=\"8\" Address_B7=\"9\" Address_B8=\"10\""
              " Send_Time=\"11\" On_Change=\"\" Mnemonic=\"13\"/></Transmit_PDO></PDO_CANopen>"
              "<!--SW_VERSION = 1.000-->");
}

// A full round trip through a real file: every cell gets one of ten awkward texts, with blanks,
// markup characters, line breaks, tabs, non-ASCII bytes and an empty string.
TEST(AccessDocument, WhatIsWrittenLoadsBackUnchanged) {
    cx::test::TempDir dir;
    fs::path f = dir.path() / "KNX_SetAccess.xml";
    const std::string odd[] = {"  lead and trail  ", "<&>\"'", "line\nbreak", "cr\r\nlf\r",
                               "tab\there",
                               "caf\xc3\xa9 \xe2\x82\xac", "0x1F", "", "]]>", "&amp;"};
    AccessDocument doc(cx::knx_access_schema());
    AccessTable& t = doc.table(0);
    for (int r = 1; r <= 512; ++r)
        for (int c = 1; c < t.column_count(); ++c)
            t.set_cell(r, c, odd[(r + c) % std::size(odd)]);
    // Source_Address and Priority are then given acceptable values, because a Priority that is not
    // one of the four items would load back as Normal.
    for (int r = 1; r <= 512; ++r) {
        t.set_cell(r, cx::col(cx::KNXColumn::Source_Address), "1.1." + std::to_string(r % 256));
        t.set_cell(r, cx::col(cx::KNXColumn::Priority), cx::Priority_Items[r % 4]);
    }
    doc.save(f);
    const std::string first = cx::read_file(f);

    AccessDocument back(cx::knx_access_schema());
    cx::LoadReport report = back.load(f);
    EXPECT_TRUE(report.file_found);
    EXPECT_FALSE(report.rows_were_left_out());
    for (int r = 1; r <= 512; ++r)
        for (int c = 1; c < t.column_count(); ++c)
            ASSERT_EQ(back.table(0).text(r, c), t.text(r, c)) << "row " << r << " col " << c;
    back.save(f);
    // The second save must give the same bytes as the first, so loading neither trims nor
    // re-escapes any text.
    EXPECT_EQ(cx::read_file(f), first);
}

TEST(AccessDocument, ExtraRowsAreLeftOutAndReported) {
    std::string rows;
    // 33 rows for a 30-row receive table.
    for (int i = 1; i <= 33; ++i) rows += "<row COB-ID='" + std::to_string(i) + "'/>";
    AccessDocument doc(cx::pdo_schema());
    cx::LoadReport r = doc.load_text("<PDO_CANopen><Receive_PDO>" + rows +
                                         "</Receive_PDO><Transmit_PDO><row COB-ID='1'/>"
                                         "</Transmit_PDO></PDO_CANopen>",
                                     "PDO_CANopen.xml");
    // Per table, 3 receive rows are left out and no transmit rows.
    EXPECT_EQ(r.rows_left_out, (std::vector<int>{3, 0}));
    EXPECT_TRUE(r.rows_were_left_out());
    // Row 30 keeps its COB-ID, and the later rows are the ones dropped.
    EXPECT_EQ(doc.table(0).text(30, 1), "30");
    EXPECT_EQ(doc.table(0).text(30, 2), "");   // no attribute, no default: empty
    EXPECT_EQ(doc.table(1).table_end(), 1);
}

TEST(AccessDocument, UnreadableDocumentsNameTheFileAndTheFault) {
    cx::test::TempDir dir;
    fs::path f = dir.path() / "SDO_Client_CANopen.xml";
    struct Case {
        const char* bytes;
        const char* fault;
    } cases[] = {
        {"<SDO_Client_CANopen><SDO_Read><row Index='1'></SDO_Read>", "byte offset"},
        {"", "No document element found"},
        {"<Par_Gen/>", "root element is <Par_Gen>, expected <SDO_Client_CANopen>"},
        {"<SDO_Client_CANopen><SDO_Read><row Device_ID='1'/></SDO_Read></SDO_Client_CANopen>",
         "section <SDO_Write> is missing"},
    };
    for (const Case& c : cases) {
        // Each case writes broken bytes and loads them into a document that already holds typed
        // text. The error must name the file and the fault. The typed text must also be gone, so a
        // failed load leaves no mix of old and new rows.
        cx::save_file_atomically(f, c.bytes);
        AccessDocument doc(cx::sdo_client_schema());
        doc.table(0).set_cell(1, 1, "typed");
        try {
            doc.load(f);
            ADD_FAILURE() << "no error for " << c.bytes;
        } catch (const cx::Error& e) {
            std::string m = e.what();
            EXPECT_NE(m.find(f.string()), std::string::npos) << m;
            EXPECT_NE(m.find(c.fault), std::string::npos) << m;
        }
        EXPECT_TRUE(row_empty(doc.table(0), 1)) << "half-loaded after " << c.bytes;
    }
}

TEST(AccessDocument, KnxReadSectionIsNeitherNeededNorRead) {
    AccessDocument doc(cx::knx_access_schema());
    doc.load_text("<BACnet_to_KNX><KNX_in_Write><row Source_Address='1.1.1'/></KNX_in_Write>"
                  "</BACnet_to_KNX>",
                  "KNX_SetAccess.xml");
    // Without a KNX_in_Read section the document still loads.
    EXPECT_EQ(doc.table(0).table_end(), 1);
    // The KNX_in_Read row is dropped: table 0 is the write table, it ends at 0, and serializing no
    // longer shows 9.9.9.
    doc.load_text("<BACnet_to_KNX><KNX_in_Read><row Source_Address='9.9.9'/></KNX_in_Read>"
                  "<KNX_in_Write/></BACnet_to_KNX>",
                  "KNX_SetAccess.xml");
    EXPECT_EQ(doc.table(0).table_end(), 0);
    EXPECT_EQ(doc.serialize().find("9.9.9"), std::string::npos);
}

}  // namespace
