/*
 * Defines the KNX access document. make_schema builds its one editable table, KNX_in_Write, with
 * sixteen columns and their kinds, items, ranges and load defaults. knx_access_schema keeps that
 * schema in a function-local static. check_knx_access walks the enabled rows from 1 to the table
 * end and asks check_row for each row's first failure. knx_row_enabled and knx_max_length take
 * their flag reading from that same schema, so every caller ticks a cell by the same rule.
 */
#include "core/editors/KNXAccess.h"

#include "core/editors/IntegerRule.h"
#include "core/editors/KnxAddress.h"
#include "core/shell/ShellState.h"
#include "core/shell/TextHelpers.h"

namespace cx {

namespace {

std::vector<std::string> items_of(const auto& list) { return {list.begin(), list.end()}; }

// Items "0" to "1438", one per exchange byte, matching the Position range 0..KNX_Max_Num_Byte - 1.
std::vector<std::string> position_items() {
    std::vector<std::string> out;
    out.reserve(KNX_Max_Num_Byte);
    for (int i = 0; i < KNX_Max_Num_Byte; ++i) out.push_back(std::to_string(i));
    return out;
}

DocumentSchema make_schema() {
    using A = Attribute;
    using K = CellKind;
    using L = LoadRule;
    using V = ValueKind;
    // Every check column except Enable reads its flag with AnyCaseY; Enable uses TrimmedAnyCaseY
    // instead.
    constexpr FlagReading Y = FlagReading::AnyCaseY;
    TableSchema write{.section = "KNX_in_Write",
                      .rows = KNX_Rows,
                      .number_header_text = 191,
                      .key_column = col(KNXColumn::Source_Address),
                      .exchange_size = KNX_Max_Num_Byte};
    write.columns = {
        {.id = A::Enable, .header_text = 339, .kind = K::Check, .value = V::Flag,
         .flag = FlagReading::TrimmedAnyCaseY, .load_rule = L::DefaultWhenAbsent,
         .load_default = Check_Set, .reset_value = Check_Set},
        {.id = A::Source_Address, .header_text = 192, .value = V::KnxIndividual},
        {.id = A::Destination_Address, .header_text = 193, .value = V::KnxDestination},
        {.id = A::APCI, .header_text = 194, .kind = K::Combo, .value = V::ItemOrInteger,
         .items = items_of(APCI_Items), .lo = 0, .hi = 1023},
        {.id = A::Priority, .header_text = 195, .kind = K::List, .value = V::Item,
         .items = items_of(Priority_Items), .load_rule = L::DefaultUnlessListed,
         .load_default = Priority_Items[2]},
        {.id = A::Format, .header_text = 196, .kind = K::List, .value = V::Item,
         .items = items_of(Format_Items), .load_rule = L::DefaultWhenAbsent,
         .load_default = Format_Items[0]},
        {.id = A::Extended, .header_text = 197, .kind = K::Check, .value = V::Flag, .flag = Y},
        {.id = A::ReTest, .header_text = 199, .kind = K::Check, .value = V::Flag, .flag = Y},
        {.id = A::On_Command, .header_text = 719, .kind = K::Check, .value = V::Flag, .flag = Y,
         .load_rule = L::DefaultWhenAbsent, .load_default = Check_Clear},
        {.id = A::On_Change, .header_text = 200, .kind = K::Check, .value = V::Flag, .flag = Y},
        {.id = A::On_Timer, .header_text = 201, .kind = K::Check, .value = V::Flag, .flag = Y,
         .load_rule = L::DefaultWhenAbsent, .load_default = Check_Clear},
        {.id = A::Poll_Time, .header_text = 202, .value = V::Integer, .lo = 1, .hi = 100000000},
        {.id = A::Position, .header_text = 203, .kind = K::List, .value = V::Integer,
         .items = position_items(), .lo = 0, .hi = KNX_Max_Num_Byte - 1},
        {.id = A::Bit_Mode, .header_text = 204, .kind = K::List, .value = V::ItemOrInteger,
         .items = items_of(Bit_Mode_Items), .lo = 0, .hi = 7},
        {.id = A::Length, .header_text = 205, .value = V::Integer, .lo = 1, .hi = 2040},
        {.id = A::Mnemonic, .header_text = 206, .width = 96},
    };

    DocumentSchema d;
    d.file_name = KNX_SetAccess_File_Name;
    d.root = "BACnet_to_KNX";
    // KNX_in_Read comes first as a section with no columns; the write section is the table the
    // editor edits.
    d.sections = {TableSchema{.section = "KNX_in_Read"}, std::move(write)};
    d.texts = EditorTexts{.caption = 168, .description = 169, .ok = 170, .cancel = 171,
                          .delete_row = 172, .insert_row = 173, .copy_row = 877,
                          .paste_row = 878, .row_prefix = 207, .delete_question = 227,
                          .client_width = 1141, .client_height = 337};
    d.check = &check_knx_access;
    return d;
}

// The first check the row fails: {text, bound}; text 0 when it passes.
Finding check_row(const AccessTable& t, int r) {
    const TableSchema& s = t.schema();
    auto cell = [&](KNXColumn c) -> const std::string& { return t.text(r, col(c)); };
    auto accepts = [&](KNXColumn c) {
        const ColumnSchema& column = s.columns[col(c) - 1];
        return integer_in_range(cell(c), column.lo, column.hi);
    };
    // Each failure carries table 0, the row, the check's text, an optional bound and the grid
    // column to mark.
    auto fail = [&](KNXColumn at, int text, std::optional<int> bound = std::nullopt) {
        return Finding{0, r, text, bound, col(at)};
    };

    // zero_allowed is true here, so a source of 0.0.0 passes.
    if (!KnxIndividualAddress::parse(cell(KNXColumn::Source_Address), true))
        return fail(KNXColumn::Source_Address, Text_KNX_Source_Address);

    const std::string& dest = cell(KNXColumn::Destination_Address);
    // A trimmed destination without a dot is checked as a group address, e.g. "4097" or "1/2/3"; a
    // dotted one is checked as an individual address.
    if (Is_Group_Address(trim(dest))) {
        if (!KnxGroupAddress::parse(dest)) return fail(KNXColumn::Destination_Address, Text_KNX_Destination_Group);
    } else if (!KnxIndividualAddress::parse(dest, true)) {
        return fail(KNXColumn::Destination_Address, Text_KNX_Destination_Individual);
    }

    const std::string& apci = cell(KNXColumn::APCI);
    // APCI passes as Read or Write in any case, or as an integer 0..1023.
    if (!same_ignoring_case(apci, APCI_Items[0]) && !same_ignoring_case(apci, APCI_Items[1]) &&
        !accepts(KNXColumn::APCI))
        return fail(KNXColumn::APCI, Text_KNX_APCI);

    const std::string& prio = cell(KNXColumn::Priority);
    bool listed = false;
    // Priority must equal one of the four items exactly, case included.
    for (const char* item : Priority_Items) listed = listed || prio == item;
    if (!listed) return fail(KNXColumn::Priority, Text_KNX_Priority);

    if (is_blank(cell(KNXColumn::Format))) return fail(KNXColumn::Format, Text_KNX_Format);

    // Poll_Time is checked only when On_Timer is ticked.
    if (s.columns[col(KNXColumn::On_Timer) - 1].ticked(cell(KNXColumn::On_Timer)) &&
        !accepts(KNXColumn::Poll_Time))
        return fail(KNXColumn::Poll_Time, Text_KNX_Poll_Time);

    if (!accepts(KNXColumn::Position))
        return fail(KNXColumn::Position, Text_KNX_Position, s.columns[col(KNXColumn::Position) - 1].hi);

    const std::string& bit_mode = cell(KNXColumn::Bit_Mode);
    // "No" in any case means byte mode; otherwise Bit_Mode must be an integer 0..7.
    const bool byte_mode = same_ignoring_case(bit_mode, Bit_Mode_Items[0]);
    if (!byte_mode && !accepts(KNXColumn::Bit_Mode)) return fail(KNXColumn::Bit_Mode, Text_KNX_Bit_Mode);

    // Example: bit mode 3 with Extended ticked gives 2040; "No" without Extended gives 14.
    const int max_length = knx_max_length(bit_mode, cell(KNXColumn::Extended));
    if (!integer_in_range(cell(KNXColumn::Length), 1, max_length))
        return fail(KNXColumn::Length, Text_KNX_Length, max_length);

    const std::int64_t position = cell_integer(cell(KNXColumn::Position));
    const std::int64_t length = cell_integer(cell(KNXColumn::Length));
    // In bit mode, the bytes are the start bit plus the length, rounded up. For example, bit 5
    // with length 12 gives (5+12+7)/8 = 3 bytes, so position 1437 reaches 1440, which is above
    // 1439, and fails.
    const std::int64_t bytes = byte_mode ? length : (cell_integer(bit_mode) + length + 7) / 8;
    if (position + bytes > s.exchange_size)
        return fail(KNXColumn::Length, Text_KNX_Position_Plus_Length, s.exchange_size);

    // A passing row has text 0 and column 0.
    return Finding{0, r, 0, std::nullopt};
}

}  // namespace

const DocumentSchema& knx_access_schema() {
    static const DocumentSchema schema = make_schema();
    return schema;
}

bool knx_row_enabled(std::optional<std::string_view> enable) {
    // Looked up once. A row without an Enable attribute counts as enabled.
    static const ColumnSchema& column = knx_access_schema().table(0).column(Attribute::Enable);
    return !enable || column.ticked(*enable);
}

int knx_max_length(std::string_view bit_mode, std::string_view extended) {
    static const ColumnSchema& column = knx_access_schema().table(0).column(Attribute::Extended);
    const bool ext = column.ticked(extended);
    // Byte mode allows 14 bytes, or 255 with Extended. Bit mode allows 112 or 2040 bits, the same
    // counts times 8.
    if (same_ignoring_case(bit_mode, Bit_Mode_Items[0])) return ext ? 255 : 14;
    return ext ? 2040 : 112;
}

std::vector<Finding> check_knx_access(const AccessDocument& doc) {
    std::vector<Finding> out;
    const AccessTable& t = doc.table(0);
    const int end = t.table_end();
    for (int r = 1; r <= end; ++r) {
        // A disabled row is skipped, so its cells give no finding however wrong they are.
        if (!knx_row_enabled(std::string_view(t.text(r, col(KNXColumn::Enable))))) continue;
        Finding f = check_row(t, r);
        if (f.text != 0) out.push_back(f);
    }
    return out;
}

}  // namespace cx
