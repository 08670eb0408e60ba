/*
 * Tests plan_ets_import and apply_ets_import, which turn the addresses of an EtsExport into rows
 * of the KNX access table. A plan is worked out from the export, the current table and
 * EtsImportChoices without changing the table. It holds the new rows, an entry per address with
 * outcome and skip reason, the first new row and any row the new rows would land on.
 * apply_ets_import then writes the plan into the table. The tests check the cells of new rows,
 * their packing into exchange memory, updates, repeat imports, skip reasons and the messages of
 * check_ets_choices.
 */
#include "core/interchange/EtsImport.h"
#include "support/EnglishTexts.h"

#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/language/LangTable.h"
#include "core/shell/FileSave.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cx;
using ::testing::ElementsAre;

namespace {

using cx::test::english;

// Records a test failure when the fixture cannot be read, but returns an empty export so that the
// caller can go on.
EtsExport read_fixture(const std::string& name) {
    const EtsReadResult r = read_ets_export(read_file(std::filesystem::path(CX_FIXTURES_DIR) / "ets" / name));
    EXPECT_TRUE(r.result);
    return r.result.value_or(EtsExport{});
}

EtsExport addresses(std::initializer_list<std::pair<const char*, const char*>> list) {
    EtsExport e;
    int line = 1;
    for (const auto& [address, dpt] : list) e.addresses.push_back({++line, address, "GA " + std::string(address), {}, "", dpt});
    return e;
}

// Position, Bit Mode and Length of a row.
std::vector<std::string> place_of(const std::vector<std::string>& cells) {
    // col gives 1-based column numbers, so one is subtracted to index a cell vector; the table
    // overload passes them as they are.
    return {cells[col(KNXColumn::Position) - 1], cells[col(KNXColumn::Bit_Mode) - 1],
            cells[col(KNXColumn::Length) - 1]};
}
std::vector<std::string> place_of(const AccessTable& t, int row) {
    return {t.text(row, col(KNXColumn::Position)), t.text(row, col(KNXColumn::Bit_Mode)),
            t.text(row, col(KNXColumn::Length))};
}

// Fills all sixteen columns of a row in table order, with the address third, Position, Bit Mode
// and Length in cells 13 to 15, and the mnemonic last.
void set_row(AccessTable& t, int row, const std::string& address, const std::string& position,
             const std::string& bit_mode, const std::string& length, const std::string& mnemonic = "old") {
    const std::vector<std::string> cells = {"Y", "1.1.1", address, "Write", "Low", "None", "N", "N", "N",
                                            "Y", "N", "", position, bit_mode, length, mnemonic};
    for (size_t c = 0; c < cells.size(); ++c) t.set_cell(row, static_cast<int>(c) + 1, cells[c]);
}

// The source address and DPT 9 format come from choices, and group_names joins groups and name
// with " - " into the mnemonic. Packing from byte 0: DPT 9 takes bytes 0 to 1 and DPT 5 takes byte
// 2. DPT 1 takes bit 0 of byte 3, and DPT 3's four bits share that byte from bit 1. "No" marks
// whole bytes.
TEST(EtsImport, RowsTakeSizeBitModeChoicesAndPackedPlaces) {
    AccessDocument doc(knx_access_schema());
    EtsImportChoices choices;
    choices.source_address = "1.1.250";
    choices.format_dpt9 = "Float16 to Float32";
    choices.group_names = true;
    const EtsImportPlan plan = plan_ets_import(read_fixture("export.xml"), doc.table(0), choices);

    ASSERT_EQ(plan.new_rows.size(), 4u);
    EXPECT_EQ(plan.new_rows[0],
              (std::vector<std::string>{"Y", "1.1.250", "3/1/7", "Write", "Low", "Float16 to Float32", "N", "N",
                                        "N", "Y", "N", "", "0", "No", "2", "Heating - Ground floor - Kitchen setpoint"}));
    EXPECT_EQ(place_of(plan.new_rows[1]), (std::vector<std::string>{"2", "No", "1"}));   // DPT 5
    EXPECT_EQ(place_of(plan.new_rows[2]), (std::vector<std::string>{"3", "0", "1"}));    // DPT 1: 1 bit
    EXPECT_EQ(place_of(plan.new_rows[3]), (std::vector<std::string>{"3", "1", "4"}));    // DPT 3: 4 bits
    EXPECT_EQ(plan.new_rows[1][col(KNXColumn::Format) - 1], "None");
    EXPECT_EQ(plan.entries.back().reason, EtsSkip::NoDpt);   // "Spare" has no type
    EXPECT_EQ(plan.count(EtsImportEntry::Added), 4);
    EXPECT_EQ(plan.count(EtsImportEntry::Skipped), 1);

    apply_ets_import(plan, doc.table(0));
    EXPECT_TRUE(doc.check().empty());
    // Four new rows make the table end at row 4.
    EXPECT_EQ(doc.table(0).table_end(), 4);

    // A size for addresses without a type takes them in too.
    choices.bits_without_dpt = 16;
    AccessDocument again(knx_access_schema());
    const EtsImportPlan with = plan_ets_import(read_fixture("export.xml"), again.table(0), choices);
    ASSERT_EQ(with.new_rows.size(), 5u);
    // With 16 bits for untyped addresses, Spare takes the two whole bytes at 4 and 5.
    EXPECT_EQ(place_of(with.new_rows[4]), (std::vector<std::string>{"4", "No", "2"}));
}

// Bytes 0 to 11 and 13 are in use. DPT 1 takes bit 0 of the first free byte, 12. DPT 7 and DPT 9
// need two whole bytes each, and byte 12 now counts as used, so they go to 14 and 16. DPT 2's two
// bits join byte 12 from bit 1. New rows follow the three existing ones.
TEST(EtsImport, PlacesNeverOverlapExistingRowsAndStartWhereAsked) {
    AccessDocument doc(knx_access_schema());
    AccessTable& t = doc.table(0);
    set_row(t, 1, "1.1.5", "0", "No", "10");   // bytes 0..9, an individual address
    set_row(t, 2, "5/0/1", "10", "6", "4");    // bits 6..9: bytes 10 and 11
    set_row(t, 3, "5/0/2", "13", "No", "1");   // byte 13
    t.set_cell(3, col(KNXColumn::Enable), "N");   // disabled rows keep their bytes too
    const EtsExport e = addresses({{"1/1/1", "DPST-1-1"}, {"1/1/2", "DPST-7-1"}, {"1/1/3", "DPST-9-1"},
                                   {"1/1/4", "DPST-2-1"}});
    EtsImportPlan plan = plan_ets_import(e, t, {});
    ASSERT_EQ(plan.new_rows.size(), 4u);
    EXPECT_EQ(place_of(plan.new_rows[0]), (std::vector<std::string>{"12", "0", "1"}));
    EXPECT_EQ(place_of(plan.new_rows[1]), (std::vector<std::string>{"14", "No", "2"}));
    EXPECT_EQ(place_of(plan.new_rows[2]), (std::vector<std::string>{"16", "No", "2"}));
    EXPECT_EQ(place_of(plan.new_rows[3]), (std::vector<std::string>{"12", "1", "2"}));
    EXPECT_EQ(plan.first_new_row, 4);

    EtsImportChoices from_100;
    from_100.start_position = 100;
    plan = plan_ets_import(e, t, from_100);
    EXPECT_EQ(place_of(plan.new_rows[0]), (std::vector<std::string>{"100", "0", "1"}));
    EXPECT_EQ(place_of(plan.new_rows[1]), (std::vector<std::string>{"101", "No", "2"}));
}

// Rows after the table's end are not part of the table, but they are the user's data: a plan
// whose new rows would land on one of them names it.
TEST(EtsImport, NewRowsLandingOnDataAfterTheEndNameTheRow) {
    const EtsExport e = addresses({{"1/1/1", "DPST-1-1"}, {"1/1/2", "DPST-5-1"}});
    struct Case {
        const char* name;
        int data_row;        // a row after the end that holds data; 0: none
        bool key_missing;    // row 3 holds data but no source address, so it ends the table
        int overwritten;
    };
    // The table ends after row 2, so new rows go to rows 3 and 4, and overwritten_row names the
    // first of these that holds data (0 for none). A row 3 with data but no source address is
    // outside the table yet is overwritten. Data in row 5 lies beyond both new rows.
    for (const Case& c : {Case{"nothing after the end", 0, false, 0},
                          Case{"the end row holds data without its key", 0, true, 3},
                          Case{"data in the second new row", 4, false, 4},
                          Case{"data beyond the new rows", 5, false, 0}}) {
        AccessDocument doc(knx_access_schema());
        AccessTable& t = doc.table(0);
        set_row(t, 1, "5/0/1", "0", "No", "1");
        set_row(t, 2, "5/0/2", "1", "No", "1");
        if (c.key_missing) {
            set_row(t, 3, "5/0/3", "2", "No", "1");
            t.set_cell(3, col(KNXColumn::Source_Address), "");
        }
        if (c.data_row) t.set_cell(c.data_row, col(KNXColumn::Mnemonic), "kept");
        const EtsImportPlan plan = plan_ets_import(e, t, {});
        EXPECT_EQ(plan.first_new_row, 3) << c.name;
        EXPECT_EQ(plan.new_rows.size(), 2u) << c.name;
        EXPECT_EQ(plan.overwritten_row, c.overwritten) << c.name;
    }
}

// Whether or not update is on, a second import of the same export must add and update nothing:
// each entry is already present or, for Spare, untyped, and the serialized document stays
// identical.
TEST(EtsImport, SecondImportOfTheSameExportAddsNothing) {
    AccessDocument doc(knx_access_schema());
    const EtsExport e = read_fixture("3-1-semicolon-utf8.csv");
    apply_ets_import(plan_ets_import(e, doc.table(0), {}), doc.table(0));
    const std::string once = doc.serialize();
    for (bool update : {false, true}) {
        EtsImportChoices choices;
        choices.update = update;
        const EtsImportPlan again = plan_ets_import(e, doc.table(0), choices);
        EXPECT_EQ(again.count(EtsImportEntry::Added), 0);
        EXPECT_EQ(again.count(EtsImportEntry::Updated), 0);
        for (const EtsImportEntry& entry : again.entries)
            EXPECT_THAT(entry.reason, ::testing::AnyOf(EtsSkip::AlreadyPresent, EtsSkip::NoDpt));
        apply_ets_import(again, doc.table(0));
        EXPECT_EQ(doc.serialize(), once);
    }
}

// Row 1 grows to two bytes and keeps 100 because 101 is free. Row 2 shrinks in place. Row 3's four
// bits from bit 7 would cross into the next byte, so they move to bit 0 of 300. Row 4 needs bytes
// 0 to 3 but row 5 holds byte 1, so it moves to 2, and row 6 follows it. The freed byte 0 then
// takes 4/4/4. Updated counts addresses, so 1/0/2 counts once though two rows change.
TEST(EtsImport, UpdateKeepsThePlaceWhenTheNewSizeFitsThereAndMovesOtherwise) {
    AccessDocument doc(knx_access_schema());
    AccessTable& t = doc.table(0);
    set_row(t, 1, "3/1/7", "100", "No", "1");   // now DPT 9: 2 bytes, 101 is free
    set_row(t, 2, "3/1/8", "200", "No", "4");   // now DPT 5: 1 byte
    set_row(t, 3, "1/0/1", "300", "7", "1");    // now DPT 3, 4 bits: from bit 7 it would cross
    set_row(t, 4, "1/0/2", "0", "No", "1");     // now 4 bytes, but byte 1 is taken
    set_row(t, 5, "9/7/9", "1", "No", "1");
    set_row(t, 6, "1/0/2", "0", "No", "1");     // a second row of the same address shares its place
    const EtsExport e = addresses({{"3/1/7", "DPST-9-1"}, {"3/1/8", "DPT-5"}, {"1/0/1", "DPST-3-7"},
                                   {"1/0/2", "DPST-12-1"}, {"4/4/4", "DPST-1-1"}});
    EtsImportChoices choices;
    choices.update = true;
    const EtsImportPlan plan = plan_ets_import(e, t, choices);
    EXPECT_EQ(plan.count(EtsImportEntry::Updated), 4);
    EXPECT_EQ(plan.count(EtsImportEntry::Added), 1);
    apply_ets_import(plan, t);
    EXPECT_EQ(place_of(t, 1), (std::vector<std::string>{"100", "No", "2"}));
    EXPECT_EQ(place_of(t, 2), (std::vector<std::string>{"200", "No", "1"}));
    EXPECT_EQ(place_of(t, 3), (std::vector<std::string>{"300", "0", "4"}));
    EXPECT_EQ(place_of(t, 4), (std::vector<std::string>{"2", "No", "4"}));
    EXPECT_EQ(place_of(t, 6), place_of(t, 4));
    EXPECT_EQ(t.text(1, col(KNXColumn::Mnemonic)), "GA 3/1/7");
    EXPECT_EQ(place_of(t, 7), (std::vector<std::string>{"0", "0", "1"}));   // row 4's old byte
    EXPECT_TRUE(doc.check().empty());
}

// 510 rows leave room for two more in a table of 512. From 1430, 1/1/3's single bit fits, but
// DPST-16-0's 14 bytes would run past byte 1439. 1/1/5's bit still fits, and 1/1/6 then finds the
// table full. Main type 28 has no known size, the second 1/1/3 is a duplicate, and "1001" is
// already in a row.
TEST(EtsImport, EveryReasonToSkipIsReported) {
    AccessDocument doc(knx_access_schema());
    AccessTable& t = doc.table(0);
    for (int r = 1; r <= 510; ++r) set_row(t, r, std::to_string(1000 + r), "0", "No", "1");
    const EtsExport e = addresses({{"1/1/1", ""}, {"1/1/2", "DPST-28-1"}, {"1/1/3", "DPST-1-1"},
                                   {"1/1/3", "DPST-1-1"}, {"1001", "DPST-1-1"}, {"0/0/0", "DPST-1-1"},
                                   {"1.1.1", "DPST-1-1"}, {"1/1/4", "DPST-16-0"}, {"1/1/5", "DPST-1-1"},
                                   {"1/1/6", "DPST-1-1"}});
    EtsImportChoices choices;
    choices.start_position = 1430;   // room for one 1-bit object, not for 14 bytes
    const EtsImportPlan plan = plan_ets_import(e, t, choices);
    std::vector<std::string> got;
    for (const EtsImportEntry& entry : plan.entries)
        got.push_back(entry.outcome == EtsImportEntry::Added ? "added" : describe(entry.reason, english()));
    EXPECT_THAT(got, ElementsAre("no datapoint type", "datapoint type of unknown size", "added",
                                 "named twice in the file; the first one counts", "already in the table",
                                 "not a group address", "not a group address",
                                 "no room left in the exchange memory (1439 bytes)", "added",
                                 "the table is full (512 rows)"));
}

// Default choices pass. Each change below makes rows that the table checks would refuse, and the
// message is that check's own text. 15 × 8 bits is 15 bytes, one over the 14 allowed, and a timer
// with no poll time fails the poll-time range.
TEST(EtsImport, ChoicesThatMakeInvalidRowsAreNamed) {
    EtsImportChoices choices;
    EXPECT_EQ(check_ets_choices(choices, english()), std::nullopt);
    choices.source_address = "1.1.300";
    EXPECT_EQ(check_ets_choices(choices, english()),
              "!! [KNX in Write] Source Address must be a valid KNX Individual Address (Ex. 15.15.255)");
    choices = {};
    choices.bits_without_dpt = 15 * 8;
    EXPECT_EQ(check_ets_choices(choices, english()), "!! [KNX in Write] Length must be between 1 and 14");
    choices = {};
    choices.on_timer = "Y";
    EXPECT_EQ(check_ets_choices(choices, english()),
              "!! [KNX in Write] Poll Time must be between 1 and 100000000");
}

}  // namespace
