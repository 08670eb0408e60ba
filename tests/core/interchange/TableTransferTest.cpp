/*
 * Tests the CSV exchange of document tables. export_table_csv writes a table. read_table_csv
 * parses a file and checks it against a document without changing that document.
 * apply_table_import then writes the accepted rows into a table. The parameterised round trip
 * fills every entry of transfer_tables() to capacity, sends it through all three separators and
 * requires the serialized document to come back unchanged. Other tests pin the exported header and
 * formula guard, the reader's tolerance of spreadsheet-style input and where appended rows land. A
 * table of bad files expects each error with its line and column, and the document must be left as
 * it was.
 */
#include "core/interchange/TableTransfer.h"
#include "support/EnglishTexts.h"

#include "core/editors/AccessTable.h"
#include "core/editors/TableSchema.h"
#include "core/language/LangTable.h"
#include "core/interchange/FullTables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cx;
using ::testing::HasSubstr;
using cx::test::fill_to_capacity;

namespace {

using cx::test::english;

// Each parameter is one TransferTable, so the suite runs once per entry of transfer_tables().
class EveryTable : public ::testing::TestWithParam<TransferTable> {};

TEST_P(EveryTable, RoundTripsAtCapacityByteForByte) {
    const TransferTable& tt = GetParam();
    AccessDocument doc(tt.document());
    // Every table is filled, not only the one under test, so the final byte comparison also covers
    // the tables the import must leave alone.
    for (int t = 0; t < doc.table_count(); ++t) fill_to_capacity(doc.table(t));
    // The filled document must pass its own checks first, or a later failure could come from the
    // fill rather than the transfer; gtest evaluates the streamed message only on failure, so
    // front() is read only when check() is non-empty.
    ASSERT_TRUE(doc.check().empty()) << english().text(doc.check().front().text);
    // stored is both the text each pass reloads and the reference for the final comparison.
    const std::string stored = doc.serialize();

    for (CsvSeparator sep : {CsvSeparator::Comma, CsvSeparator::Semicolon, CsvSeparator::Tab}) {
        const std::string csv = export_table_csv(doc.table(tt.table), sep);
        // Each separator starts from a fresh document loaded from stored, so nothing from an
        // earlier pass carries into the next.
        AccessDocument again(tt.document());
        again.load_text(stored, "stored");
        // No separator is passed in; read_table_csv detects it, and the check on import.separator
        // below confirms it guessed the one used for export.
        const TableImport import = read_table_csv(csv, again, tt.table, ImportMode::Replace, english());
        // As above, errors.front() is only read when the assertion fails, that is when errors is
        // non-empty.
        ASSERT_TRUE(import.ok()) << tt.name << ": line " << import.errors.front().line << ": "
                                 << import.errors.front().column << ": " << import.errors.front().message;
        EXPECT_EQ(import.separator, sep);
        // One data line is expected per row of the exported table.
        EXPECT_EQ(import.lines_read, doc.table(tt.table).row_count());
        apply_table_import(import, again.table(tt.table), ImportMode::Replace);
        // Replacing the table of a document that already holds the same rows must reproduce stored
        // byte for byte, under every separator.
        EXPECT_EQ(again.serialize(), stored) << tt.name << " " << separator_name(sep);
    }
}

// Test names come from each table's name with '-' turned into '_', since gtest names allow only
// letters, digits and underscores; for example "pdo-transmit" becomes "pdo_transmit".
INSTANTIATE_TEST_SUITE_P(Transfer, EveryTable, ::testing::ValuesIn(transfer_tables().begin(), transfer_tables().end()),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// The expected file starts with a UTF-8 byte-order mark, ends lines with CR LF and has the column
// names as its header. Empty cells stay as empty fields, and the cell that begins with '=' is
// written with an apostrophe in front.
TEST(TableExport, HeaderOfAttributesAndGuardedFormulas) {
    AccessDocument doc(find_transfer_table("pdo-transmit")->document());
    AccessTable& t = doc.table(1);
    const std::vector<std::string> row = {"0x181", "2", "0", "1", "", "", "", "", "", "", "-5", "Y", "=cmd|' /C calc'!A0"};
    // Rows and columns are 1-based here: row[c] goes to column c + 1 of row 1.
    for (size_t c = 0; c < row.size(); ++c) t.set_cell(1, static_cast<int>(c) + 1, row[c]);
    EXPECT_EQ(export_table_csv(t, CsvSeparator::Comma),
              "\xEF\xBB\xBF"
              "COB-ID,Dimension,Address_B1,Address_B2,Address_B3,Address_B4,Address_B5,Address_B6,"
              "Address_B7,Address_B8,Send_Time,On_Change,Mnemonic\r\n"
              "0x181,2,0,1,,,,,,,-5,Y,'=cmd|' /C calc'!A0\r\n");
}

TEST(TableImport, TakesSpreadsheetStyleFiles) {
    // Semicolons, BOM, CR LF, columns in another order, quoted numbers, a column left out (On
    // Command: a document row without it reads "N"), an empty line, lower-case list items.
    const std::string csv =
        "\xEF\xBB\xBF" "Mnemonic;Length;\"Position\";Source_Address;Destination_Address;APCI;Priority;"
        "Format;Enable;Extended;ReTest;On_Change;On_Timer;Poll_Time;Bit_Mode\r\n"
        "K\xC3\xBC" "che;\"2\";\"10\";1.1.1;1/2/3;write;low;none;y;;;1;N;;no\r\n"
        "\r\n"
        "\"Bad; \"\"room\"\"\";1;12;1.1.2;1/2/4;Read;Low;None;Y;N;N;N;N;;No\r\n";
    // The file is read into table 0 of the knx document.
    AccessDocument doc(find_transfer_table("knx")->document());
    const TableImport import = read_table_csv(csv, doc, 0, ImportMode::Replace, english());
    ASSERT_TRUE(import.ok()) << import.errors.front().message;
    EXPECT_EQ(import.separator, CsvSeparator::Semicolon);
    EXPECT_EQ(import.encoding, TextEncoding::Utf8);
    // The empty line between the two data lines yields no row.
    ASSERT_EQ(import.rows.size(), 2u);
    // Fields follow the table's column order, not the file's: Mnemonic comes first in the file and
    // last here. Item values are spelled as the table spells them ("low" becomes "Low", "no"
    // becomes "No"), and the check-box "1" under On_Change reads "Y".
    EXPECT_EQ(import.rows[0], (std::vector<std::string>{"Y", "1.1.1", "1/2/3", "write", "Low", "None", "", "",
                                                        "N", "Y", "N", "", "10", "No", "2",
                                                        "K\xC3\xBC" "che"}));
    // The quoted field keeps its semicolon, and its doubled quotes collapse to one.
    EXPECT_EQ(import.rows[1].back(), "Bad; \"room\"");
}

TEST(TableImport, AppendsAfterTheLastRowAndCountsTheRowsInUse) {
    AccessDocument doc(find_transfer_table("sdo-server-write")->document());
    AccessTable& t = doc.table(1);
    // Rows 1 to 498 are filled, so exactly 2 of the table's 500 rows are free.
    for (int r = 1; r <= 498; ++r) {
        t.set_cell(r, 1, "0x2000");
        t.set_cell(r, 2, "0");
        t.set_cell(r, 3, "1");
        t.set_cell(r, 4, "0");
    }
    const std::string csv = "Index,SubIndex,NByte,Address_B1\n0x3000,1,1,5\n0x3001,1,1,6\n0x3002,1,1,7\n0x3003,1,1,8\n";
    const TableImport import = read_table_csv(csv, doc, 1, ImportMode::Append, english());
    // Running out of room gives a single error at the first line that does not fit, not one error
    // per line.
    ASSERT_EQ(import.errors.size(), 1u);
    EXPECT_EQ(import.errors[0].line, 4);
    EXPECT_EQ(import.errors[0].message,
              "the table holds 500 rows and 498 of them are in use: this line and the 1 lines after it do not fit");
    // first_row is the row after the last one in use: 498 + 1.
    EXPECT_EQ(import.first_row, 499);
    ASSERT_EQ(import.rows.size(), 2u);   // what the user may keep
    // Only the two lines that fit are written, into rows 499 and 500.
    apply_table_import(import, t, ImportMode::Append);
    EXPECT_EQ(t.text(499, 1), "0x3000");
    EXPECT_EQ(t.text(500, 1), "0x3001");
    // table_end now equals the table's capacity of 500.
    EXPECT_EQ(t.table_end(), 500);
}

// Describes one bad input: the table it is read into, the file text, the errors expected in order,
// and the expected value of import.refused.
struct BadFile {
    const char* name;
    std::string table;
    std::string csv;
    std::vector<ImportError> errors;   // message: a part of it
    bool refused;
};

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, ListEveryErrorWithLineAndColumn) {
    const BadFile& c = GetParam();
    const TransferTable* tt = find_transfer_table(c.table);
    AccessDocument doc(tt->document());
    // The snapshot shows that reading a bad file, refused or not, leaves the document untouched.
    const std::string before = doc.serialize();
    const TableImport import = read_table_csv(c.csv, doc, tt->table, ImportMode::Replace, english());
    EXPECT_EQ(import.refused, c.refused);
    ASSERT_EQ(import.errors.size(), c.errors.size());
    for (size_t i = 0; i < c.errors.size(); ++i) {
        EXPECT_EQ(import.errors[i].line, c.errors[i].line) << i;
        EXPECT_EQ(import.errors[i].column, c.errors[i].column) << i;
        // Only a substring is compared, so an expected message may be just the start of a longer
        // one, such as a column list.
        EXPECT_THAT(import.errors[i].message, HasSubstr(c.errors[i].message)) << i;
    }
    EXPECT_EQ(doc.serialize(), before);
}

// The five columns of pdo-receive used by several cases.
const std::string Pdo_Header = "COB-ID,Dimension,Address_B1,TimeOut,Mnemonic\n";

std::string over_capacity_file() {
    std::string csv = Pdo_Header;
    // COB-IDs are written as decimal text, starting at 385 (0x181).
    for (int i = 0; i < 33; ++i) csv += std::to_string(0x181 + i) + ",1,0,0,m\n";
    return csv;
}

INSTANTIATE_TEST_SUITE_P(
    Import, BadFiles,
    ::testing::Values(
        BadFile{"unterminated_quote", "pdo-receive", Pdo_Header + "1,1,0,0,ok\n2,1,0,0,\"open\nmore\n",
                {{3, "Mnemonic", "a quoted field is not closed"}}, false},
        BadFile{"wrong_column_count", "pdo-receive", Pdo_Header + "1,1,0,0\n2,1,0,0,x,extra\n",
                {{2, "", "the line has 4 fields, the header 5"}, {3, "", "the line has 6 fields, the header 5"}},
                false},
        BadFile{"unknown_and_repeated_column", "pdo-receive", "COB-ID,Dimension,Colour,Dimension\n1,1,x,1\n",
                {{1, "Colour", "unknown column \"Colour\"; the table's columns are COB-ID, Dimension, Address_B1"},
                 {1, "Dimension", "the column appears twice"}},
                true},
        BadFile{"key_column_missing", "sdo-client-read", "Index,SubIndex\n0x1000,0\n",
                {{1, "", "the key column Device_ID is missing"}}, true},
        BadFile{"value_a_list_does_not_hold", "knx",
                "Source_Address,Priority,Bit_Mode,Enable\n1.1.1,Highest,8,maybe\n",
                {{2, "Priority", "\"Highest\" is not an item"},
                 {2, "Bit_Mode", "\"8\" is not an item"},
                 {2, "Enable", "\"maybe\" is not a check-box value"}},
                false},
        BadFile{"rows_checks_refuse", "pdo-receive", Pdo_Header + "0x800,1,0,0,a\n1,9,0,0,b\n1,1,0,0,ok\n1,1,6000,0,c\n",
                {{2, "COB-ID", "!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
                 {3, "Dimension", "!! [Receive PDO] Dimension must be between 1 and 8"},
                 {5, "Address_B1", "!! [Receive PDO] Address Byte1 must be between 0 and 5999"}},
                false},
        BadFile{"empty_key", "pdo-receive", Pdo_Header + " ,1,0,0,a\n",
                {{2, "COB-ID", "the key column is empty"}}, false},
        BadFile{"over_capacity", "pdo-receive", over_capacity_file(),
                {{32, "", "the table holds 30 rows: this line and the 2 lines after it do not fit"}}, false},
        BadFile{"binary_junk", "knx", std::string("PK\3\4\0\0\xff\xfe junk", 12),
                {{1, "", "not a text file"}}, true},
        BadFile{"control_character", "pdo-receive", Pdo_Header + "1,1,0,0,bell\a\n",
                {{2, "Mnemonic", "control character (code 7)"}}, false},
        BadFile{"ten_megabyte_line", "pdo-receive", Pdo_Header + "1,1,0,0," + std::string(10'000'000, 'x') + "\n",
                {{2, "Mnemonic", "the field is longer than 65536 bytes"}}, false},
        BadFile{"empty_file", "knx", "", {{1, "", "the file is empty"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A table is taken to end at its first row whose key cell is empty. With row 2 empty, row 3 would
// be lost on saving, and rows_a_save_would_drop must name the table and that one row.
TEST(TableImport, DocumentRowsASaveWouldDropAreNamed) {
    AccessDocument doc(find_transfer_table("knx")->document());
    const LoadReport report = doc.load_text(
        "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write>"
        "<row Source_Address=\"1.1.1\"/><row Source_Address=\"\"/><row Source_Address=\"1.1.3\"/>"
        "</KNX_in_Write></BACnet_to_KNX>",
        "doc");
    EXPECT_THAT(rows_a_save_would_drop(doc, report, english()),
                HasSubstr("Table KNX_in_Write ends at row 2, whose key cell is empty; the 1 rows after it"));
    // A table with no empty key before its last row yields an empty message.
    const LoadReport fine = doc.load_text(
        "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write><row Source_Address=\"1.1.1\"/></KNX_in_Write></BACnet_to_KNX>",
        "doc");
    EXPECT_EQ(rows_a_save_would_drop(doc, fine, english()), "");
}

}  // namespace
