/*
 * Describes the SDO_Read and SDO_Write tables of SDO_Server_CANopen.xml and checks their rows.
 * Both tables have the same columns, keyed on the object index, which must lie in 0x2000..0x5FFF.
 * They differ only in page and header texts and in the check texts. sdo_server_schema builds the
 * schema once, and check_sdo_server_access checks the read table, then the write table.
 */
#include "core/editors/SDOServerAccess.h"

#include "core/editors/RowCheck.h"
#include "core/shell/ShellState.h"

namespace cx {

namespace {

TableSchema make_table(const char* section, int page_text, int number_header) {
    using A = Attribute;
    using V = ValueKind;
    TableSchema t{.section = section,
                  .rows = SDO_Server_Rows,
                  .page_text = page_text,
                  .number_header_text = number_header,
                  .key_column = col(SDOServerColumn::Index),
                  .exchange_size = SDO_Server_NByte};
    t.columns = {{.id = A::Index, .value = V::Integer, .lo = 0x2000, .hi = 0x5FFF},
                 {.id = A::SubIndex, .value = V::Integer, .lo = 0, .hi = 255},
                 {.id = A::NByte, .value = V::Integer, .lo = 1, .hi = 4}};
    add_address_columns(t, 4);
    t.columns.push_back({.id = A::Mnemonic});
    number_headers_in_order(t);
    return t;
}

DocumentSchema make_schema() {
    DocumentSchema d;
    d.file_name = SDO_Server_File_Name;
    d.root = "SDO_Server_CANopen";
    d.sections = {make_table("SDO_Read", 479, 481), make_table("SDO_Write", 480, 490)};
    d.texts = EditorTexts{.caption = 473, .description = 474, .ok = 475, .cancel = 476,
                          .delete_row = 477, .insert_row = 478, .row_prefix = 499,
                          .delete_question = 514, .client_width = 749, .client_height = 337};
    d.check = &check_sdo_server_access;
    return d;
}

void check_table(const AccessTable& t, int table, const SDOServerTexts& texts,
                 std::vector<Finding>& out) {
    check_rows(t, table, out, [&](RowCheck& c) {
        c.in_range(Attribute::Index, texts.index).in_range(Attribute::SubIndex, texts.sub_index);
        // The byte count is read once, checked with sdo_length_valid, then used as the number of
        // address positions. NByte 3 checks bytes 1..3 with texts address_b1, address_b1 + 1 and
        // address_b1 + 2. When NByte fails, the finding is already set and positions checks
        // nothing.
        const int nbyte = c.integer(Attribute::NByte);
        c.that(sdo_length_valid(nbyte), Attribute::NByte, texts.nbyte).positions(nbyte, texts.address_b1);
    });
}

}  // namespace

const DocumentSchema& sdo_server_schema() {
    static const DocumentSchema schema = make_schema();
    return schema;
}

std::vector<Finding> check_sdo_server_access(const AccessDocument& doc) {
    std::vector<Finding> out;
    check_table(doc.table(0), 0, Text_SDO_In_Read, out);
    check_table(doc.table(1), 1, Text_SDO_In_Write, out);
    return out;
}

}  // namespace cx
