/*
 * Maps Attribute values to their names in the documents and finds grid columns by attribute or by
 * name. Every column lookup scans linearly and gives a 1-based grid column, or 0 when the table
 * has no such column. It also fills in schema pieces: the exchange-address columns and consecutive
 * header texts. DocumentSchema counts only sections with rows when it numbers or indexes tables.
 */
#include "core/editors/TableSchema.h"

#include <array>
#include <stdexcept>

namespace cx {

namespace {

// In the order of the enumerators.
constexpr std::array<const char*, 32> Attribute_Names = {
    "Enable",     "Source_Address", "Destination_Address", "APCI",       "Priority",
    "Format",     "Extended",       "ReTest",              "On_Command", "On_Change",
    "On_Timer",   "Poll_Time",      "Position",            "Bit_Mode",   "Length",
    "Mnemonic",   "Device_ID",      "Index",               "SubIndex",   "NByte",
    "COB-ID",     "Dimension",      "TimeOut",             "Send_Time",  "Address_B1",
    "Address_B2", "Address_B3",     "Address_B4",          "Address_B5", "Address_B6",
    "Address_B7", "Address_B8"};
// Ties the array's length to the position of Address_B8, so adding or removing a name without a
// matching enumerator fails to compile.
static_assert(static_cast<std::size_t>(Attribute::Address_B8) + 1 == Attribute_Names.size());

}  // namespace

const char* attribute_name(Attribute attribute) {
    // at() throws std::out_of_range for a value past the array.
    return Attribute_Names.at(static_cast<std::size_t>(attribute));
}

Attribute address_attribute(int byte) {
    if (byte < 1 || byte > 8) throw std::out_of_range("data byte " + std::to_string(byte));
    // Relies on Address_B1..Address_B8 being consecutive enumerators: byte 3 gives Address_B3.
    return static_cast<Attribute>(static_cast<int>(Attribute::Address_B1) + byte - 1);
}

int TableSchema::column_of(Attribute attribute) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].id == attribute) return static_cast<int>(i) + 1;
    return 0;
}

int TableSchema::column_of(std::string_view attribute_name) const {
    // Compares with name(), so "COB-ID" finds the column and "COB_ID" does not.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (attribute_name == columns[i].name()) return static_cast<int>(i) + 1;
    return 0;
}

const ColumnSchema& TableSchema::column(Attribute attribute) const {
    const int c = column_of(attribute);
    if (c == 0)
        throw std::out_of_range("section " + section + " has no attribute " +
                                attribute_name(attribute));
    return columns[static_cast<std::size_t>(c) - 1];
}

void add_address_columns(TableSchema& table, int count) {
    for (int byte = 1; byte <= count; ++byte)
        table.columns.push_back({.id = address_attribute(byte), .value = ValueKind::Integer,
                                 .lo = 0, .hi = table.exchange_size - 1});
}

void number_headers_in_order(TableSchema& table) {
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        table.columns[c].header_text = table.number_header_text + 1 + static_cast<int>(c);
}

std::vector<int> DocumentSchema::table_sections() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].rows > 0) out.push_back(static_cast<int>(i));
    return out;
}

const TableSchema& DocumentSchema::table(int index) const {
    for (const TableSchema& s : sections)
        if (s.rows > 0 && index-- == 0) return s;
    // Also reached for a negative index, which never counts down to 0.
    throw std::out_of_range("document " + file_name + " has no such table");
}

}  // namespace cx
