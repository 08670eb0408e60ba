#include "core/analysis/MemoryUseReader.h"

#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "core/editors/UComon.h"

#include <array>
#include <cstdio>
#include <optional>

namespace cx {

namespace {

const DocumentSchema* const Access_Schemas[] = {&knx_access_schema(), &sdo_server_schema(),
                                                &sdo_client_schema(), &pdo_schema()};

MemoryTable table_of(const DocumentSchema& schema, int page) {
    if (&schema == &knx_access_schema()) return MemoryTable::KNX;
    if (&schema == &sdo_server_schema())
        return page == 0 ? MemoryTable::SDO_Server_Read : MemoryTable::SDO_Server_Write;
    if (&schema == &sdo_client_schema())
        return page == 0 ? MemoryTable::SDO_Client_Read : MemoryTable::SDO_Client_Write;
    return page == 0 ? MemoryTable::Receive_PDO : MemoryTable::Transmit_PDO;
}

std::string hex(std::int32_t v, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, static_cast<unsigned>(v));
    return buf;
}

std::string number_or_text(std::string_view text, int digits) {
    const std::optional<std::int32_t> v = read_integer(text);
    return v && *v >= 0 ? hex(*v, digits) : std::string(trim(text));
}

class RowReading {
public:
    RowReading(const AccessTable& table, int row, RowRef ref, MemoryUse& out)
        : table_(table), row_(row), ref_(ref), out_(out) {}

    std::string_view text(const char* attribute) const { return table_.cell(row_, attribute); }
    std::optional<std::int32_t> number(const char* attribute) const {
        return read_integer(text(attribute));
    }
    void leave_out(const char* attribute) const {
        out_.left_out.push_back({ref_, attribute, std::string(text(attribute))});
    }
    // A position attribute as a part of the row, or a LeftOut.
    void place(const char* attribute, int data_byte, RowUsage& usage) const {
        const std::optional<std::int32_t> p = number(attribute);
        if (!p || *p < 0 || *p >= Exchange_Memory_Size) {
            leave_out(attribute);
            return;
        }
        usage.parts.push_back({*p, 0xFF, data_byte});
    }

private:
    const AccessTable& table_;
    int row_;
    RowRef ref_;
    MemoryUse& out_;
};

constexpr const char* Address_Attributes[8] = {"Address_B1", "Address_B2", "Address_B3",
                                               "Address_B4", "Address_B5", "Address_B6",
                                               "Address_B7", "Address_B8"};

void read_knx_row(const RowReading& r, RowUsage& usage) {
    usage.object = std::string(trim(r.text("Destination_Address")));
    const std::optional<std::int32_t> position = r.number("Position");
    if (!position) return r.leave_out("Position");
    int bit_mode = -1;
    if (upper_case(r.text("Bit_Mode")) != "NO") {
        const std::optional<std::int32_t> b = r.number("Bit_Mode");
        if (!b || *b < 0 || *b > 7) return r.leave_out("Bit_Mode");
        bit_mode = *b;
    }
    const std::optional<std::int32_t> length = r.number("Length");
    if (!length) return r.leave_out("Length");
    if (!knx_parts(*position, bit_mode, *length, usage.parts)) r.leave_out("Position");
}

void read_canopen_row(const RowReading& r, MemoryTable table, RowUsage& usage) {
    const bool pdo = table == MemoryTable::Receive_PDO || table == MemoryTable::Transmit_PDO;
    const char* length_attribute = pdo ? "Dimension" : "NByte";
    if (pdo) {
        usage.object = number_or_text(r.text("COB-ID"), 3);
    } else {
        usage.object = number_or_text(r.text("Index"), 4) + ":" +
                       [&] {
                           const std::optional<std::int32_t> s = r.number("SubIndex");
                           return s && *s >= 0 ? hex(*s, 2).substr(2) : std::string(trim(r.text("SubIndex")));
                       }();
        if (table == MemoryTable::SDO_Client_Read || table == MemoryTable::SDO_Client_Write)
            usage.node = r.number("Device_ID").value_or(0);
    }
    const std::optional<std::int32_t> stored = r.number(length_attribute);
    if (!stored) return r.leave_out(length_attribute);
    // The image keeps the length in one byte.
    const int length = static_cast<std::uint8_t>(*stored);
    if (pdo) {
        for (int k = 1; k <= std::min(length, 8); ++k) r.place(Address_Attributes[k - 1], k, usage);
    } else {
        // An SDO object carries bytes 1, 1-2 or 1-4: a length of 3 places two bytes.
        const int bytes = length >= 4 ? 4 : std::min(length, 2);
        for (int k = 1; k <= bytes; ++k) r.place(Address_Attributes[k - 1], k, usage);
    }
}

}  // namespace

const DocumentSchema& document_of(MemoryTable table) {
    switch (table) {
        case MemoryTable::KNX: return knx_access_schema();
        case MemoryTable::SDO_Server_Read:
        case MemoryTable::SDO_Server_Write: return sdo_server_schema();
        case MemoryTable::SDO_Client_Read:
        case MemoryTable::SDO_Client_Write: return sdo_client_schema();
        case MemoryTable::Receive_PDO:
        case MemoryTable::Transmit_PDO: return pdo_schema();
    }
    return knx_access_schema();
}

namespace {

// Names and title texts of the tables, looked up once in the document descriptions.
struct TableNames {
    const std::string* document;
    const std::string* section;
    int title_text;
};

const TableNames& names_of(MemoryTable table) {
    static const auto names = [] {
        std::array<TableNames, Memory_Table_Count> out{};
        for (MemoryTable t : Memory_Tables) {
            const DocumentSchema& d = document_of(t);
            const TableSchema& section =
                d.sections[static_cast<std::size_t>(d.table_sections()[static_cast<std::size_t>(page_of(t))])];
            out[static_cast<std::size_t>(t)] = {&d.file_name, &section.section,
                                                section.page_text != 0 ? section.page_text : d.texts.caption};
        }
        return out;
    }();
    return names[static_cast<std::size_t>(table)];
}

}  // namespace

const std::string& document_name(MemoryTable table) { return *names_of(table).document; }

const std::string& section_name(MemoryTable table) { return *names_of(table).section; }

int table_title_text(MemoryTable table) { return names_of(table).title_text; }

void add_memory_use(const AccessDocument& doc, MemoryUse& out) {
    for (int page = 0; page < doc.table_count(); ++page) {
        const MemoryTable table = table_of(doc.schema(), page);
        const AccessTable& t = doc.table(page);
        const int end = t.table_end();
        for (int row = 1; row <= end; ++row) {
            const RowRef ref{table, row};
            if (table == MemoryTable::KNX && !knx_row_enabled(std::string_view(t.cell(row, "Enable"))))
                continue;
            const RowReading r(t, row, ref, out);
            RowUsage usage;
            usage.row = ref;
            usage.mnemonic = t.cell(row, "Mnemonic");
            if (table == MemoryTable::KNX)
                read_knx_row(r, usage);
            else
                read_canopen_row(r, table, usage);
            out.rows.push_back(std::move(usage));
        }
    }
}

MemoryUse read_memory_use(const std::filesystem::path& folder, const AccessDocument* edited) {
    MemoryUse out;
    for (const DocumentSchema* schema : Access_Schemas) {
        if (edited && &edited->schema() == schema) {
            add_memory_use(*edited, out);
            continue;
        }
        AccessDocument doc(*schema);
        if (!doc.load(folder / schema->file_name).file_found) continue;
        add_memory_use(doc, out);
    }
    return out;
}

}  // namespace cx
