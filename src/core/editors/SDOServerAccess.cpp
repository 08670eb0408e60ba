#include "core/editors/SDOServerAccess.h"

#include "core/editors/UComon.h"
#include "core/shell/ShellState.h"

namespace cx {

namespace {

TableSchema make_table(const char* section, int first_header) {
    TableSchema t;
    t.section = section;
    t.rows = SDO_Server_Rows;
    t.number_header_text = first_header;
    t.key_column = col(SDOServerColumn::Index);
    t.exchange_size = SDO_Server_NByte;
    const char* attributes[] = {"Index",      "SubIndex",   "NByte",      "Address_B1",
                                "Address_B2", "Address_B3", "Address_B4", "Mnemonic"};
    int header = first_header;
    for (const char* a : attributes) t.columns.push_back(make_column(a, ++header, CellKind::Text));
    return t;
}

DocumentSchema make_schema() {
    DocumentSchema d;
    d.file_name = SDO_Server_File_Name;
    d.root = "SDO_Server_CANopen";
    d.sections = {make_table("SDO_Read", 481), make_table("SDO_Write", 490)};
    d.sections[0].page_text = 479;
    d.sections[1].page_text = 480;
    d.texts = EditorTexts{473, 474, 475, 476, 477, 478, 0, 0, 499, 514, 749, 337};
    d.check = &check_sdo_server_access;
    return d;
}

// Texts of the SDO in Read table; the SDO in Write table's are 7 further on.
constexpr int Text_Index = 500, Text_SubIndex = 501, Text_NByte = 502, Text_Address_B1 = 503;

void check_table(const AccessTable& t, int table, int text_offset, std::vector<Finding>& out) {
    const int last_position = t.schema().exchange_size - 1;
    const int end = t.table_end();
    for (int r = 1; r <= end; ++r) {
        auto cell = [&](SDOServerColumn c) -> const std::string& { return t.text(r, col(c)); };
        auto fail = [&](int column, int text, std::optional<int> bound = std::nullopt) {
            out.push_back(Finding{table, r, text + text_offset, bound, column});
        };
        if (!integer_in_range(cell(SDOServerColumn::Index), 0x2000, 0x5FFF)) {
            fail(col(SDOServerColumn::Index), Text_Index);
            continue;
        }
        if (!integer_in_range(cell(SDOServerColumn::SubIndex), 0, 255)) {
            fail(col(SDOServerColumn::SubIndex), Text_SubIndex);
            continue;
        }
        int nbyte = Str_To_Int(cell(SDOServerColumn::NByte));
        if (nbyte != 1 && nbyte != 2 && nbyte != 4) {
            fail(col(SDOServerColumn::NByte), Text_NByte);
            continue;
        }
        for (int k = 0; k < nbyte; ++k) {
            if (!integer_in_range(t.text(r, col(SDOServerColumn::Address_B1) + k), 0, last_position)) {
                fail(col(SDOServerColumn::Address_B1) + k, Text_Address_B1 + k, last_position);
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
    check_table(doc.table(0), 0, 0, out);
    check_table(doc.table(1), 1, 7, out);
    return out;
}

}  // namespace cx
