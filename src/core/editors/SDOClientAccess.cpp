#include "core/editors/SDOClientAccess.h"

#include "core/editors/UComon.h"
#include "core/shell/ShellState.h"

namespace cx {

namespace {

TableSchema make_table(const char* section, int number_header, bool write) {
    TableSchema t;
    t.section = section;
    t.rows = SDO_Client_Rows;
    t.number_header_text = number_header;
    t.key_column = col(SDOClientReadColumn::Device_ID);
    t.exchange_size = SDO_Client_NByte;
    std::vector<const char*> attributes = {"Device_ID",  "Index",      "SubIndex",
                                           "NByte",      "Poll_Time",  "Address_B1",
                                           "Address_B2", "Address_B3", "Address_B4",
                                           "Mnemonic"};
    if (write) attributes.insert(attributes.begin() + 5, "On_Change");
    int header = number_header;
    for (const char* a : attributes) {
        CellKind kind = std::string_view(a) == "On_Change" ? CellKind::Check : CellKind::Text;
        t.columns.push_back(make_column(a, ++header, kind));
    }
    return t;
}

DocumentSchema make_schema() {
    DocumentSchema d;
    d.file_name = SDO_Client_File_Name;
    d.root = "SDO_Client_CANopen";
    d.sections = {make_table("SDO_Read", 523, false), make_table("SDO_Write", 534, true)};
    d.sections[0].page_text = 521;
    d.sections[1].page_text = 522;
    d.texts = EditorTexts{515, 516, 517, 518, 519, 520, 0, 0, 546, 565, 798, 337};
    d.check = &check_sdo_client_access;
    return d;
}

// Texts of the SDO Read table; the SDO Write table's are 9 further on.
constexpr int Text_Device_ID = 547, Text_Index = 548, Text_SubIndex = 549, Text_NByte = 550,
              Text_Poll_Time = 551, Text_Address_B1 = 552;

void check_table(const AccessTable& t, int table, std::vector<Finding>& out) {
    const bool write = table == 1;
    const int offset = write ? 9 : 0;
    const int first_address = t.schema().column_of("Address_B1");
    const int poll_time = t.schema().column_of("Poll_Time");
    const int last_position = t.schema().exchange_size - 1;
    const int end = t.table_end();
    for (int r = 1; r <= end; ++r) {
        auto fail = [&](int column, int text, std::optional<int> bound = std::nullopt) {
            out.push_back(Finding{table, r, text + offset, bound, column});
        };
        if (!integer_in_range(t.text(r, col(SDOClientReadColumn::Device_ID)), 1, 127)) {
            fail(col(SDOClientReadColumn::Device_ID), Text_Device_ID);
            continue;
        }
        if (!integer_in_range(t.text(r, col(SDOClientReadColumn::Index)), 0x1000, 0xFFFF)) {
            fail(col(SDOClientReadColumn::Index), Text_Index);
            continue;
        }
        if (!integer_in_range(t.text(r, col(SDOClientReadColumn::SubIndex)), 0, 255)) {
            fail(col(SDOClientReadColumn::SubIndex), Text_SubIndex);
            continue;
        }
        int nbyte = Str_To_Int(t.text(r, col(SDOClientReadColumn::NByte)));
        if (nbyte != 1 && nbyte != 2 && nbyte != 4) {
            fail(col(SDOClientReadColumn::NByte), Text_NByte);
            continue;
        }
        if (!integer_in_range(t.text(r, poll_time), write ? 0 : 1, 100000000)) {
            fail(poll_time, Text_Poll_Time);
            continue;
        }
        for (int k = 0; k < nbyte; ++k) {
            if (!integer_in_range(t.text(r, first_address + k), 0, last_position)) {
                fail(first_address + k, Text_Address_B1 + k, last_position);
                break;
            }
        }
    }
}

}  // namespace

const DocumentSchema& sdo_client_schema() {
    static const DocumentSchema schema = make_schema();
    return schema;
}

std::vector<Finding> check_sdo_client_access(const AccessDocument& doc) {
    std::vector<Finding> out;
    check_table(doc.table(0), 0, out);
    check_table(doc.table(1), 1, out);
    return out;
}

}  // namespace cx
