/*
 * Describes the SDO_Read and SDO_Write tables of SDO_Client_CANopen.xml and checks their rows.
 * Both tables share device ID, index, subindex, byte count, poll time, four address positions and
 * mnemonic, keyed on the device ID column; the write table adds an On_Change box.
 * sdo_client_schema builds the schema once, and check_sdo_client_access runs one RowCheck chain
 * per row, read table first.
 */
#include "core/editors/SDOClientAccess.h"

#include "core/editors/RowCheck.h"
#include "core/editors/SDOServerAccess.h"
#include "core/shell/ShellState.h"

namespace cx {

namespace {

TableSchema make_table(const char* section, int page_text, int number_header, bool write) {
    using A = Attribute;
    using V = ValueKind;
    TableSchema t{.section = section,
                  .rows = SDO_Client_Rows,
                  .page_text = page_text,
                  .number_header_text = number_header,
                  .key_column = col(SDOClientReadColumn::Device_ID),
                  .exchange_size = SDO_Client_NByte};
    t.columns = {{.id = A::Device_ID, .value = V::Integer, .lo = 1, .hi = 127},
                 {.id = A::Index, .value = V::Integer, .lo = 0x1000, .hi = 0xFFFF},
                 {.id = A::SubIndex, .value = V::Integer, .lo = 0, .hi = 255},
                 {.id = A::NByte, .value = V::Integer, .lo = 1, .hi = 4},
                 {.id = A::Poll_Time, .value = V::Integer, .lo = write ? 0 : 1, .hi = 100000000}};
    // On_Change goes before the address columns, matching its place as column 6 in
    // SDOClientWriteColumn.
    if (write)
        t.columns.push_back({.id = A::On_Change, .kind = CellKind::Check, .value = V::Flag,
                             .flag = FlagReading::ExactY});
    add_address_columns(t, 4);
    t.columns.push_back({.id = A::Mnemonic});
    number_headers_in_order(t);
    return t;
}

DocumentSchema make_schema() {
    DocumentSchema d;
    d.file_name = SDO_Client_File_Name;
    d.root = "SDO_Client_CANopen";
    d.sections = {make_table("SDO_Read", 521, 523, false), make_table("SDO_Write", 522, 534, true)};
    d.texts = EditorTexts{.caption = 515, .description = 516, .ok = 517, .cancel = 518,
                          .delete_row = 519, .insert_row = 520, .row_prefix = 546,
                          .delete_question = 565, .client_width = 798, .client_height = 337};
    d.check = &check_sdo_client_access;
    return d;
}

void check_table(const AccessTable& t, int table, const SDOClientTexts& texts,
                 std::vector<Finding>& out) {
    check_rows(t, table, out, [&](RowCheck& c) {
        c.in_range(Attribute::Device_ID, texts.device_id)
            .in_range(Attribute::Index, texts.index)
            .in_range(Attribute::SubIndex, texts.sub_index);
        // NByte is read once. It is judged by sdo_length_valid rather than its schema range, and
        // it also sets how many address positions follow. With NByte 2 in the read table, bytes 1
        // and 2 are checked with texts 552 and 553.
        const int nbyte = c.integer(Attribute::NByte);
        c.that(sdo_length_valid(nbyte), Attribute::NByte, texts.nbyte)
            .in_range(Attribute::Poll_Time, texts.poll_time)
            .positions(nbyte, texts.address_b1);
    });
}

}  // namespace

const DocumentSchema& sdo_client_schema() {
    static const DocumentSchema schema = make_schema();
    return schema;
}

std::vector<Finding> check_sdo_client_access(const AccessDocument& doc) {
    std::vector<Finding> out;
    check_table(doc.table(0), 0, Text_SDO_Read, out);
    check_table(doc.table(1), 1, Text_SDO_Write, out);
    return out;
}

}  // namespace cx
