#include "core/editors/SDOServerAccess.h"

#include "core/editors/IntegerRule.h"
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
    const TableSchema& s = t.schema();
    auto column = [&](SDOServerColumn c) -> const ColumnSchema& { return s.columns[col(c) - 1]; };
    const int end = t.table_end();
    for (int r = 1; r <= end; ++r) {
        auto accepts = [&](SDOServerColumn c) {
            return integer_in_range(t.text(r, col(c)), column(c).lo, column(c).hi);
        };
        auto fail = [&](SDOServerColumn at, int text, std::optional<int> bound = std::nullopt) {
            out.push_back(Finding{table, r, text, bound, col(at)});
        };
        if (!accepts(SDOServerColumn::Index)) {
            fail(SDOServerColumn::Index, texts.index);
            continue;
        }
        if (!accepts(SDOServerColumn::SubIndex)) {
            fail(SDOServerColumn::SubIndex, texts.sub_index);
            continue;
        }
        const int nbyte = cell_integer(t.text(r, col(SDOServerColumn::NByte)));
        if (nbyte != 1 && nbyte != 2 && nbyte != 4) {
            fail(SDOServerColumn::NByte, texts.nbyte);
            continue;
        }
        for (int k = 0; k < nbyte; ++k) {
            const SDOServerColumn address = static_cast<SDOServerColumn>(col(SDOServerColumn::Address_B1) + k);
            if (!accepts(address)) {
                fail(address, texts.address_b1 + k, column(address).hi);
                break;
            }
        }
    }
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
