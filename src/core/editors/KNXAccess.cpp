#include "core/editors/KNXAccess.h"

#include "core/editors/UComon.h"
#include "core/shell/ShellState.h"

namespace cx {

namespace {

std::vector<std::string> items_of(const auto& list) { return {list.begin(), list.end()}; }

std::vector<std::string> position_items() {
    std::vector<std::string> out;
    out.reserve(KNX_Max_Num_Byte);
    for (int i = 0; i < KNX_Max_Num_Byte; ++i) out.push_back(std::to_string(i));
    return out;
}

DocumentSchema make_schema() {
    using K = CellKind;
    using L = LoadRule;
    TableSchema write;
    write.section = "KNX_in_Write";
    write.rows = KNX_Rows;
    write.number_header_text = 191;
    write.key_column = col(KNXColumn::Source_Address);
    write.exchange_size = KNX_Max_Num_Byte;
    write.columns = {
        make_column("Enable", 339, K::Check, {}, L::DefaultWhenAbsent, "Y", "Y"),
        make_column("Source_Address", 192, K::Text),
        make_column("Destination_Address", 193, K::Text),
        make_column("APCI", 194, K::Combo, items_of(APCI_Items)),
        make_column("Priority", 195, K::List, items_of(Priority_Items), L::DefaultUnlessListed, "Normal"),
        make_column("Format", 196, K::List, items_of(Format_Items), L::DefaultWhenAbsent, "None"),
        make_column("Extended", 197, K::Check),
        make_column("ReTest", 199, K::Check),
        make_column("On_Command", 719, K::Check, {}, L::DefaultWhenAbsent, "N"),
        make_column("On_Change", 200, K::Check),
        make_column("On_Timer", 201, K::Check, {}, L::DefaultWhenAbsent, "N"),
        make_column("Poll_Time", 202, K::Text),
        make_column("Position", 203, K::List, position_items()),
        make_column("Bit_Mode", 204, K::List, items_of(Bit_Mode_Items)),
        make_column("Length", 205, K::Text),
        make_column("Mnemonic", 206, K::Text, {}, L::Keep, "", "", 96),
    };
    TableSchema read;
    read.section = "KNX_in_Read";

    DocumentSchema d;
    d.file_name = KNX_SetAccess_File_Name;
    d.root = "BACnet_to_KNX";
    d.sections = {std::move(read), std::move(write)};
    d.texts = EditorTexts{168, 169, 170, 171, 172, 173, 877, 878, 207, 227, 1141, 337};
    d.check = &check_knx_access;
    return d;
}

bool ticked_any_case(std::string_view cell) { return upper_case(cell) == "Y"; }

// The first check the row fails: {text, bound}; text 0 when it passes.
Finding check_row(const AccessTable& t, int r) {
    auto cell = [&](KNXColumn c) -> const std::string& { return t.text(r, col(c)); };
    auto fail = [&](KNXColumn at, int text, std::optional<int> bound = std::nullopt) {
        return Finding{0, r, text, bound, col(at)};
    };

    if (Check_KNX_Address(trim(cell(KNXColumn::Source_Address)), false, true) != 0) return fail(KNXColumn::Source_Address, 218);

    std::string_view dest = trim(cell(KNXColumn::Destination_Address));
    bool group = Is_Group_Address(dest);
    if (Check_KNX_Address(dest, group, true) != 0) return fail(KNXColumn::Destination_Address, group ? 229 : 219);

    std::string apci = upper_case(cell(KNXColumn::APCI));
    if (apci != "READ" && apci != "WRITE" && !integer_in_range(cell(KNXColumn::APCI), 0, 1023))
        return fail(KNXColumn::APCI, 220);

    const std::string& prio = cell(KNXColumn::Priority);
    bool listed = false;
    for (const char* item : Priority_Items) listed = listed || prio == item;
    if (!listed) return fail(KNXColumn::Priority, 221);

    if (is_blank(cell(KNXColumn::Format))) return fail(KNXColumn::Format, 350);

    if (ticked_any_case(cell(KNXColumn::On_Timer)) &&
        !integer_in_range(cell(KNXColumn::Poll_Time), 1, 100000000))
        return fail(KNXColumn::Poll_Time, 222);

    if (!integer_in_range(cell(KNXColumn::Position), 0, KNX_Max_Num_Byte - 1))
        return fail(KNXColumn::Position, 223, KNX_Max_Num_Byte - 1);

    const std::string& bit_mode = cell(KNXColumn::Bit_Mode);
    bool byte_mode = upper_case(bit_mode) == "NO";
    if (!byte_mode && !integer_in_range(bit_mode, 0, 7)) return fail(KNXColumn::Bit_Mode, 224);

    int max_length = knx_max_length(bit_mode, cell(KNXColumn::Extended));
    if (!integer_in_range(cell(KNXColumn::Length), 1, max_length)) return fail(KNXColumn::Length, 225, max_length);

    std::int64_t position = Str_To_Int(cell(KNXColumn::Position));
    std::int64_t length = Str_To_Int(cell(KNXColumn::Length));
    std::int64_t bytes = byte_mode ? length : (Str_To_Int(bit_mode) + length + 7) / 8;
    if (position + bytes > KNX_Max_Num_Byte) return fail(KNXColumn::Length, 226, KNX_Max_Num_Byte);

    return Finding{0, r, 0, std::nullopt};
}

}  // namespace

const DocumentSchema& knx_access_schema() {
    static const DocumentSchema schema = make_schema();
    return schema;
}

bool knx_row_enabled(std::optional<std::string_view> enable) {
    return !enable || upper_case(trim(*enable)) == "Y";
}

bool knx_row_enabled(const pugi::xml_node& row) {
    pugi::xml_attribute a = row.attribute("Enable");
    return a ? knx_row_enabled(std::string_view(a.value())) : knx_row_enabled(std::nullopt);
}

int knx_max_length(std::string_view bit_mode, std::string_view extended) {
    bool ext = ticked_any_case(extended);
    if (upper_case(bit_mode) == "NO") return ext ? 255 : 14;
    return ext ? 2040 : 112;
}

std::vector<Finding> check_knx_access(const AccessDocument& doc) {
    std::vector<Finding> out;
    const AccessTable& t = doc.table(0);
    const int end = t.table_end();
    for (int r = 1; r <= end; ++r) {
        if (!knx_row_enabled(std::string_view(t.text(r, col(KNXColumn::Enable))))) continue;
        Finding f = check_row(t, r);
        if (f.text != 0) out.push_back(f);
    }
    return out;
}

}  // namespace cx
