#include "core/editors/PDOAccess.h"

#include "core/editors/UComon.h"
#include "core/shell/ShellState.h"

namespace cx {

namespace {

TableSchema make_table(const char* section, int number_header, bool transmit) {
    TableSchema t;
    t.section = section;
    t.rows = PDO_Rows;
    t.number_header_text = number_header;
    t.key_column = col(PDOReceiveColumn::COB_ID);
    t.exchange_size = PDO_NByte;
    std::vector<const char*> attributes = {"COB-ID",     "Dimension",  "Address_B1", "Address_B2",
                                           "Address_B3", "Address_B4", "Address_B5", "Address_B6",
                                           "Address_B7", "Address_B8"};
    if (transmit) {
        attributes.push_back("Send_Time");
        attributes.push_back("On_Change");
    } else {
        attributes.push_back("TimeOut");
    }
    attributes.push_back("Mnemonic");
    int header = number_header;
    for (const char* a : attributes) {
        CellKind kind = std::string_view(a) == "On_Change" ? CellKind::Check : CellKind::Text;
        t.columns.push_back(make_column(a, ++header, kind));
    }
    return t;
}

DocumentSchema make_schema() {
    DocumentSchema d;
    d.file_name = PDO_File_Name;
    d.root = "PDO_CANopen";
    d.sections = {make_table("Receive_PDO", 574, false), make_table("Transmit_PDO", 587, true)};
    d.sections[0].page_text = 572;
    d.sections[1].page_text = 573;
    d.texts = EditorTexts{566, 567, 568, 569, 570, 571, 0, 0, 601, 624, 798, 337};
    d.check = &check_pdo_access;
    return d;
}

// Texts of the Receive PDO table; the Transmit PDO table's are 11 further on.
constexpr int Text_COB_ID = 602, Text_Dimension = 603, Text_Address_B1 = 604, Text_Time = 612;

void check_table(const AccessTable& t, int table, std::vector<Finding>& out) {
    const bool transmit = table == 1;
    const int offset = transmit ? 11 : 0;
    const int time_column = t.schema().column_of(transmit ? "Send_Time" : "TimeOut");
    const int last_position = t.schema().exchange_size - 1;
    const int end = t.table_end();
    for (int r = 1; r <= end; ++r) {
        auto fail = [&](int column, int text, std::optional<int> bound = std::nullopt) {
            out.push_back(Finding{table, r, text + offset, bound, column});
        };
        if (!integer_in_range(t.text(r, col(PDOReceiveColumn::COB_ID)), 0, 0x7FF)) {
            fail(col(PDOReceiveColumn::COB_ID), Text_COB_ID);
            continue;
        }
        if (!integer_in_range(t.text(r, col(PDOReceiveColumn::Dimension)), 1, 8)) {
            fail(col(PDOReceiveColumn::Dimension), Text_Dimension);
            continue;
        }
        const int dimension = Str_To_Int(t.text(r, col(PDOReceiveColumn::Dimension)));
        bool failed = false;
        for (int k = 0; k < dimension && !failed; ++k) {
            if (!integer_in_range(t.text(r, col(PDOReceiveColumn::Address_B1) + k), 0,
                                  last_position)) {
                fail(col(PDOReceiveColumn::Address_B1) + k, Text_Address_B1 + k, last_position);
                failed = true;
            }
        }
        if (failed) continue;
        if (!integer_in_range(t.text(r, time_column), 0, transmit ? 100000000 : 65535))
            fail(time_column, Text_Time);
    }
}

}  // namespace

const DocumentSchema& pdo_schema() {
    static const DocumentSchema schema = make_schema();
    return schema;
}

std::vector<Finding> check_pdo_access(const AccessDocument& doc) {
    std::vector<Finding> out;
    check_table(doc.table(0), 0, out);
    check_table(doc.table(1), 1, out);
    return out;
}

}  // namespace cx
