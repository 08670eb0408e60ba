/*
 * Tests the row checks of the SDO server, SDO client and PDO documents. Each parameterised case
 * writes a row that passes every check of its table, then overwrites some cells. It expects either
 * no finding or exactly one Finding made of table, row 1, text number and optional bound. The last
 * test runs check over several failing rows in both tables to show the order of findings. It also
 * turns findings into language texts.
 */
#include "core/editors/PDOAccess.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "core/language/LangTable.h"

#include <gtest/gtest.h>

#include <map>

using cx::AccessDocument;

namespace {

using Cells = std::vector<std::pair<const char*, const char*>>;

enum class Doc { Server, Client, Pdo };

const cx::DocumentSchema& schema_of(Doc d) {
    switch (d) {
    case Doc::Server: return cx::sdo_server_schema();
    case Doc::Client: return cx::sdo_client_schema();
    case Doc::Pdo: return cx::pdo_schema();
    }
    // Reached only for a value outside the three enumerators.
    return cx::pdo_schema();
}

// Cells of a row that passes every check of its table.
Cells valid_row(Doc d, int table) {
    switch (d) {
    case Doc::Server:
        return {{"Index", "0x2000"}, {"SubIndex", "0"}, {"NByte", "1"}, {"Address_B1", "0"}};
    case Doc::Client:
        return {{"Device_ID", "1"}, {"Index", "0x1000"}, {"SubIndex", "0"}, {"NByte", "1"},
                {"Poll_Time", "1"}, {"Address_B1", "0"}};
    // The receive table (0) carries TimeOut and the transmit table Send_Time, so the time
    // attribute depends on the table.
    case Doc::Pdo:
        return {{"COB-ID", "0x181"}, {"Dimension", "1"}, {"Address_B1", "0"},
                {table == 0 ? "TimeOut" : "Send_Time", "0"}};
    }
    return {};
}

void put(cx::AccessTable& t, int row, const Cells& cells) {
    for (auto& [attr, text] : cells) {
        // column_of returns 0 for an attribute the schema lacks, which stops the test here instead
        // of writing into the row-number column.
        int c = t.schema().column_of(attr);
        ASSERT_NE(c, 0) << attr;
        t.set_cell(row, c, text);
    }
}

struct RowCase {
    const char* name;
    Doc doc;
    int table;
    Cells cells;
    int text;   // 0: the row passes
    // Set in these cases only for the address checks, as 1438 or 5999.
    std::optional<int> bound;
};

class CanopenRowCheck : public ::testing::TestWithParam<RowCase> {};

TEST_P(CanopenRowCheck, FirstFailingCheckOfTheRow) {
    const RowCase& c = GetParam();
    AccessDocument doc(schema_of(c.doc));
    // A failing row in the other table must not hide or shift this one's finding.
    cx::AccessTable& t = doc.table(c.table);
    // The valid row goes in first and the case's cells overwrite it, so only the changed cells can
    // fail.
    put(t, 1, valid_row(c.doc, c.table));
    put(t, 1, c.cells);
    std::vector<cx::Finding> f = doc.check();
    if (c.text == 0) {
        EXPECT_TRUE(f.empty()) << "text " << f.front().text;
    } else {
        ASSERT_EQ(f.size(), 1u);
        f[0].column = 0;   // FindingColumn tests the failing cell
        EXPECT_EQ(f[0], (cx::Finding{c.table, 1, c.text, c.bound}));
    }
}

// Table indexes: 0 is the read or receive table, 1 the write or transmit table.
constexpr int R = 0, W = 1;
// Index accepts decimal (8192 equals 0x2000) and hex written with 0x or $. 0x1FFF and 0x6000 fall
// either side of the accepted 0x2000..0x5FFF, and a trailing blank fails. The same failure gives
// another text in the write table, e.g. 500 against 507. NByte 1 leaves the later address columns
// unchecked, while NByte 2 and 4 bring in B2 and B4.
INSTANTIATE_TEST_SUITE_P(
    SdoServer, CanopenRowCheck,
    ::testing::Values(
        RowCase{"Valid", Doc::Server, R, {}, 0, {}},
        RowCase{"IndexDollar", Doc::Server, R, {{"Index", "$2000"}}, 0, {}},
        RowCase{"IndexDecimal", Doc::Server, W, {{"Index", "8192"}}, 0, {}},
        RowCase{"IndexMax", Doc::Server, R, {{"Index", "0x5FFF"}}, 0, {}},
        RowCase{"IndexLow", Doc::Server, R, {{"Index", "0x1FFF"}}, 500, {}},
        RowCase{"IndexHigh", Doc::Server, W, {{"Index", "0x6000"}}, 507, {}},
        RowCase{"IndexTrailingBlank", Doc::Server, R, {{"Index", "0x2000 "}}, 500, {}},
        RowCase{"SubIndexHex", Doc::Server, R, {{"SubIndex", "0xFF"}}, 0, {}},
        RowCase{"SubIndex256", Doc::Server, W, {{"SubIndex", "256"}}, 508, {}},
        RowCase{"NByte3", Doc::Server, R, {{"NByte", "3"}}, 502, {}},
        RowCase{"NByte1IgnoresOthers", Doc::Server, R,
                {{"Address_B2", "x"}, {"Address_B3", "y"}, {"Address_B4", ""}}, 0, {}},
        RowCase{"AddB1", Doc::Server, R, {{"Address_B1", "1439"}}, 503, 1438},
        RowCase{"NByte2ChecksB2", Doc::Server, W, {{"NByte", "2"}, {"Address_B2", ""}}, 511, 1438},
        RowCase{"NByte2SkipsB3", Doc::Server, R,
                {{"NByte", "2"}, {"Address_B2", "1438"}, {"Address_B3", "x"}}, 0, {}},
        RowCase{"NByte4ChecksB4", Doc::Server, R,
                {{"NByte", "4"}, {"Address_B2", "1"}, {"Address_B3", "2"}, {"Address_B4", "-1"}},
                506, 1438}),
    [](const auto& info) { return std::string(info.param.name); });

// Device_ID passes at 0x7F and fails at 0 and 128; Index runs from 0x1000 to 0xFFFF. Poll_Time 0
// fails only in the read table, and 100000001 fails in the write table. On_Change "junk" passes,
// so that column is not checked. With NByte 2, Address_B3 "x" is not looked at.
INSTANTIATE_TEST_SUITE_P(
    SdoClient, CanopenRowCheck,
    ::testing::Values(
        RowCase{"ValidRead", Doc::Client, R, {}, 0, {}},
        RowCase{"ValidWrite", Doc::Client, W, {{"On_Change", "junk"}}, 0, {}},
        RowCase{"Device0", Doc::Client, R, {{"Device_ID", "0"}}, 547, {}},
        RowCase{"Device128", Doc::Client, W, {{"Device_ID", "128"}}, 556, {}},
        RowCase{"Device7F", Doc::Client, R, {{"Device_ID", "0x7F"}}, 0, {}},
        RowCase{"Index0FFF", Doc::Client, R, {{"Index", "0x0FFF"}}, 548, {}},
        RowCase{"IndexFFFF", Doc::Client, W, {{"Index", "0xFFFF"}}, 0, {}},
        RowCase{"Index10000", Doc::Client, W, {{"Index", "0x10000"}}, 557, {}},
        RowCase{"SubIndex", Doc::Client, R, {{"SubIndex", ""}}, 549, {}},
        RowCase{"NByte", Doc::Client, W, {{"NByte", "0"}}, 559, {}},
        RowCase{"PollZeroRead", Doc::Client, R, {{"Poll_Time", "0"}}, 551, {}},
        RowCase{"PollZeroWrite", Doc::Client, W, {{"Poll_Time", "0"}}, 0, {}},
        RowCase{"PollOverWrite", Doc::Client, W, {{"Poll_Time", "100000001"}}, 560, {}},
        RowCase{"AddB1", Doc::Client, W, {{"Address_B1", ""}}, 561, 1438},
        RowCase{"NByte2", Doc::Client, R,
                {{"NByte", "2"}, {"Address_B2", "1439"}, {"Address_B3", "x"}}, 553, 1438},
        RowCase{"NByte4", Doc::Client, W,
                {{"NByte", "4"}, {"Address_B2", "1"}, {"Address_B3", "x"}}, 563, 1438}),
    [](const auto& info) { return std::string(info.param.name); });

// COB-ID accepts 0..0x7FF, and Dimension 1..8 sets how many Address_B columns are checked. For
// example, 3 checks B1 to B3 against 0..5999 and skips B4. TimeOut allows up to 65535, and
// Send_Time up to 100000000. With both Address_B1 and TimeOut blank the address finding comes
// back, so the address is checked before the time.
INSTANTIATE_TEST_SUITE_P(
    Pdo, CanopenRowCheck,
    ::testing::Values(
        RowCase{"ValidReceive", Doc::Pdo, R, {}, 0, {}},
        RowCase{"ValidTransmit", Doc::Pdo, W, {{"On_Change", "?"}}, 0, {}},
        RowCase{"CobZero", Doc::Pdo, R, {{"COB-ID", "0"}}, 0, {}},
        RowCase{"Cob7FF", Doc::Pdo, W, {{"COB-ID", "0x7FF"}}, 0, {}},
        RowCase{"Cob800", Doc::Pdo, R, {{"COB-ID", "0x800"}}, 602, {}},
        RowCase{"Cob2048", Doc::Pdo, W, {{"COB-ID", "2048"}}, 613, {}},
        RowCase{"Dimension0", Doc::Pdo, R, {{"Dimension", "0"}}, 603, {}},
        RowCase{"Dimension9", Doc::Pdo, W, {{"Dimension", "9"}}, 614, {}},
        RowCase{"Dimension3ChecksB3", Doc::Pdo, R,
                {{"Dimension", "3"}, {"Address_B2", "5999"}, {"Address_B3", "6000"}}, 606, 5999},
        RowCase{"Dimension3SkipsB4", Doc::Pdo, R,
                {{"Dimension", "3"}, {"Address_B2", "1"}, {"Address_B3", "2"}, {"Address_B4", "x"}},
                0, {}},
        RowCase{"Dimension8ChecksB8", Doc::Pdo, W,
                {{"Dimension", "8"}, {"Address_B2", "1"}, {"Address_B3", "2"}, {"Address_B4", "3"},
                 {"Address_B5", "4"}, {"Address_B6", "5"}, {"Address_B7", "6"}, {"Address_B8", ""}},
                622, 5999},
        RowCase{"AddB1AboveKnxRange", Doc::Pdo, R, {{"Address_B1", "5999"}}, 0, {}},
        RowCase{"AddB1", Doc::Pdo, W, {{"Address_B1", "6000"}}, 615, 5999},
        RowCase{"TimeOut65535", Doc::Pdo, R, {{"TimeOut", "65535"}}, 0, {}},
        RowCase{"TimeOut65536", Doc::Pdo, R, {{"TimeOut", "65536"}}, 612, {}},
        RowCase{"SendTimeMax", Doc::Pdo, W, {{"Send_Time", "100000000"}}, 0, {}},
        RowCase{"SendTimeOver", Doc::Pdo, W, {{"Send_Time", "100000001"}}, 623, {}},
        RowCase{"AddressBeforeTime", Doc::Pdo, R, {{"Address_B1", ""}, {"TimeOut", ""}}, 604,
                5999}),
    [](const auto& info) { return std::string(info.param.name); });

// Findings list the read table before the write table and give every failing row of each. Each
// table is checked only up to its end: row 5 lies after the blank row 4 and gives no finding. The
// fifth Finding field is the failing column, e.g. 3 for NByte and 4 for Address_B1.
TEST(CanopenCheck, ReadTableFirstEveryFailingRowEachTableToItsEnd) {
    AccessDocument doc(cx::sdo_server_schema());
    cx::AccessTable& rd = doc.table(0);
    cx::AccessTable& wr = doc.table(1);
    for (int r = 1; r <= 3; ++r) put(rd, r, valid_row(Doc::Server, 0));
    put(rd, 2, {{"NByte", "3"}});
    put(rd, 3, {{"SubIndex", "x"}});
    put(rd, 5, {{"Index", "bad"}});   // beyond the end (row 4 is blank)
    put(wr, 1, valid_row(Doc::Server, 1));
    put(wr, 1, {{"Address_B1", "2000"}});
    std::vector<cx::Finding> f = doc.check();
    EXPECT_EQ(f, (std::vector<cx::Finding>{{0, 2, 502, {}, 3}, {0, 3, 501, {}, 2}, {1, 1, 510, 1438, 4}}));

    cx::LangTable lang;
    lang.Load_Default_Table();
    // Controllo_dati gives the message of the first finding. message() formats any finding with
    // its row, table caption and bound.
    EXPECT_EQ(*doc.Controllo_dati(lang), "Error row 2!! [SDO in Read] N Byte must be 1 or 2 or 4");
    EXPECT_EQ(doc.message(f[2], lang),
              "Error row 1!! [SDO in Write] Address Byte1 must be between 0 and 1438");
}

}  // namespace
