/*
 * Describes the two PDO tables of PDO_CANopen.xml and checks their rows. make_table builds one
 * table's column list. make_schema puts the receive table before the transmit table and sets
 * check_pdo_access as the document's check, and pdo_schema keeps the result. check_pdo_access runs
 * the same RowCheck chain over both tables, giving each the time column and texts it needs.
 */
#include "core/editors/PDOAccess.h"

#include "core/editors/RowCheck.h"
#include "core/shell/ShellState.h"

namespace cx {

namespace {

// Both tables key on column 1: col(PDOReceiveColumn::COB_ID) is 1, and so is the transmit table's
// COB_ID.
TableSchema make_table(const char* section, int page_text, int number_header, bool transmit) {
    using A = Attribute;
    using V = ValueKind;
    TableSchema t{.section = section,
                  .rows = PDO_Rows,
                  .page_text = page_text,
                  .number_header_text = number_header,
                  .key_column = col(PDOReceiveColumn::COB_ID),
                  .exchange_size = PDO_NByte};
    t.columns = {{.id = A::COB_ID, .value = V::Integer, .lo = 0, .hi = 0x7FF},
                 {.id = A::Dimension, .value = V::Integer, .lo = 1, .hi = 8}};
    add_address_columns(t, 8);
    // The columns appended after the address columns follow the two grid enums: TimeOut then
    // Mnemonic for receive; Send_Time, On_Change then Mnemonic for transmit.
    if (transmit) {
        t.columns.push_back({.id = A::Send_Time, .value = V::Integer, .lo = 0, .hi = 100000000});
        t.columns.push_back({.id = A::On_Change, .kind = CellKind::Check, .value = V::Flag,
                             .flag = FlagReading::ExactY});
    } else {
        t.columns.push_back({.id = A::TimeOut, .value = V::Integer, .lo = 0, .hi = 65535});
    }
    t.columns.push_back({.id = A::Mnemonic});
    number_headers_in_order(t);
    return t;
}

DocumentSchema make_schema() {
    DocumentSchema d;
    d.file_name = PDO_File_Name;
    d.root = "PDO_CANopen";
    d.sections = {make_table("Receive_PDO", 572, 574, false),
                  make_table("Transmit_PDO", 573, 587, true)};
    d.texts = EditorTexts{.caption = 566, .description = 567, .ok = 568, .cancel = 569,
                          .delete_row = 570, .insert_row = 571, .row_prefix = 601,
                          .delete_question = 624, .client_width = 798, .client_height = 337};
    d.check = &check_pdo_access;
    return d;
}

void check_table(const AccessTable& t, int table, const PDOTexts& texts, Attribute time,
                 std::vector<Finding>& out) {
    check_rows(t, table, out, [&](RowCheck& c) {
        c.in_range(Attribute::COB_ID, texts.cob_id).in_range(Attribute::Dimension, texts.dimension);
        // Dimension's integer sets how many address positions are checked. Dimension 3 in the
        // receive table checks bytes 1..3 with texts 604, 605 and 606. A Dimension that fails its
        // range has already set the finding, so positions checks nothing.
        c.positions(c.integer(Attribute::Dimension), texts.address_b1).in_range(time, texts.time);
    });
}

}  // namespace

const DocumentSchema& pdo_schema() {
    static const DocumentSchema schema = make_schema();
    return schema;
}

std::vector<Finding> check_pdo_access(const AccessDocument& doc) {
    std::vector<Finding> out;
    check_table(doc.table(0), 0, Text_Receive_PDO, Attribute::TimeOut, out);
    check_table(doc.table(1), 1, Text_Transmit_PDO, Attribute::Send_Time, out);
    return out;
}

}  // namespace cx
