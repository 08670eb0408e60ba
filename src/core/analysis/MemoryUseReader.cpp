/*
 * Reads the rows of the memory tables, from files or from an open editor document, into a
 * MemoryUse. Each row becomes a RowUsage listing the bytes it covers, and each position or length
 * that gives no place becomes a LeftOut. add_rows walks a table's rows through a RowReading, which
 * finds cells by attribute and appends LeftOut entries to the shared output, and passes each row
 * to the KNX or the CANopen reader. Rows are added table by table in Memory_Tables order and
 * numbered from 1; MemoryMap sorts them later.
 */
#include "core/analysis/MemoryUseReader.h"

#include "core/editors/AccessTable.h"
#include "core/editors/ConfigurationTables.h"
#include "core/editors/IntegerRule.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/KnxAddress.h"
#include "core/shell/TextHelpers.h"

#include <array>
#include <cstdio>
#include <optional>

namespace cx {

namespace {

// The memory tables are the configuration's access tables, in the same order.
TableId table_id(MemoryTable table) { return All_Tables[static_cast<std::size_t>(table)]; }

// Upper-case hex with "0x" and at least `digits` digits, e.g. 8192 with 4 digits gives "0x2000";
// every caller passes a non-negative value.
std::string hex(std::int32_t v, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, static_cast<unsigned>(v));
    return buf;
}

// A value that is no number or is negative is kept as trimmed text.
std::string number_or_text(std::string_view text, int digits) {
    const std::optional<std::int32_t> v = read_integer(text);
    return v && *v >= 0 ? hex(*v, digits) : std::string(trim(text));
}

// One row's cells, in the column order of its table, read through the table's description.
class RowReading {
public:
    // Keeps references to the schema, the cells and the output, so it must not outlive the
    // add_rows call that builds it.
    RowReading(const TableSchema& schema, const std::vector<std::string>& cells, RowRef ref, MemoryUse& out)
        : schema_(schema), cells_(cells), ref_(ref), out_(out) {}

    // Columns are numbered from 1 and cells hold columns from 1 on, so column c is cells[c - 1]; a
    // column of 0 or past the row's cells reads as empty text.
    std::string_view text(Attribute a) const {
        const int column = schema_.column_of(a);
        return column > 0 && static_cast<std::size_t>(column) <= cells_.size()
                   ? std::string_view(cells_[static_cast<std::size_t>(column - 1)])
                   : std::string_view();
    }
    std::optional<std::int32_t> number(Attribute a) const { return read_integer(text(a)); }
    // Records the attribute's name and its text as stored, untrimmed.
    void leave_out(Attribute a) const { out_.left_out.push_back({ref_, attribute_name(a), std::string(text(a))}); }
    // A position attribute as a part of the row, or a LeftOut.
    void place(Attribute a, int data_byte, RowUsage& usage) const {
        const std::optional<std::int32_t> p = number(a);
        // A position that is no number or lies outside the memory becomes a LeftOut; the row's
        // other parts are still placed.
        if (!p || *p < 0 || *p >= Exchange_Memory_Size) return leave_out(a);
        usage.parts.push_back({*p, 0xFF, data_byte});
    }

private:
    const TableSchema& schema_;
    const std::vector<std::string>& cells_;
    RowRef ref_;
    MemoryUse& out_;
};

void read_knx_row(const RowReading& r, RowUsage& usage) {
    const std::string_view destination = r.text(Attribute::Destination_Address);
    // A group address in its usual notation; anything else as typed.
    const std::optional<KnxGroupAddress> group =
        destination.find('.') == std::string_view::npos ? KnxGroupAddress::parse(destination) : std::nullopt;
    usage.object = group ? group->text() : std::string(trim(destination));
    // Without a position the row gets no parts, but add_rows still adds it.
    const std::optional<std::int32_t> position = r.number(Attribute::Position);
    if (!position) return r.leave_out(Attribute::Position);
    int bit_mode = -1;
    // "No" in any letter case selects byte mode; any other value must be a bit number from 0 to 7.
    if (upper_case(r.text(Attribute::Bit_Mode)) != "NO") {
        const std::optional<std::int32_t> b = r.number(Attribute::Bit_Mode);
        if (!b || *b < 0 || *b > 7) return r.leave_out(Attribute::Bit_Mode);
        bit_mode = *b;
    }
    const std::optional<std::int32_t> length = r.number(Attribute::Length);
    if (!length) return r.leave_out(Attribute::Length);
    // When knx_parts drops bytes beyond the memory, the bytes inside are kept and the position is
    // also reported as a LeftOut.
    if (!knx_parts(*position, bit_mode, *length, usage.parts)) r.leave_out(Attribute::Position);
}

void read_canopen_row(const RowReading& r, MemoryTable table, RowUsage& usage) {
    const bool pdo = table == MemoryTable::Receive_PDO || table == MemoryTable::Transmit_PDO;
    const Attribute length_attribute = pdo ? Attribute::Dimension : Attribute::NByte;
    if (pdo) {
        usage.object = number_or_text(r.text(Attribute::COB_ID), 3);
    } else {
        const std::optional<std::int32_t> sub = r.number(Attribute::SubIndex);
        usage.object = number_or_text(r.text(Attribute::Index), 4) + ":" +
                       (sub && *sub >= 0 ? hex(*sub, 2).substr(2) : std::string(trim(r.text(Attribute::SubIndex))));
        if (table == MemoryTable::SDO_Client_Read || table == MemoryTable::SDO_Client_Write)
            usage.node = r.number(Attribute::Device_ID).value_or(0);
    }
    // The length is cut to one byte below, so a stored 260 reads as 4 and -1 as 255, which an SDO
    // row treats as 4 bytes.
    const std::optional<std::int32_t> stored = r.number(length_attribute);
    if (!stored) return r.leave_out(length_attribute);
    // The image keeps the length in one byte.
    const int length = static_cast<std::uint8_t>(*stored);
    // An SDO object carries bytes 1, 1-2 or 1-4: a length of 3 places two bytes.
    const int bytes = pdo ? std::min(length, 8) : length >= 4 ? 4 : std::min(length, 2);
    // The k-th address attribute gives the position of data byte k. An NByte of 3 places addresses
    // 1 and 2; a Dimension of 12 places 8.
    for (int k = 1; k <= bytes; ++k) r.place(address_attribute(k), k, usage);
}

void add_rows(MemoryTable table, const TableSchema& schema, const std::vector<std::vector<std::string>>& rows,
              MemoryUse& out) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowRef ref{table, static_cast<int>(i) + 1};
        const RowReading r(schema, rows[i], ref, out);
        // Disabled KNX rows are skipped before anything is recorded, so they give neither a
        // RowUsage nor a LeftOut.
        if (table == MemoryTable::KNX && !knx_row_enabled(r.text(Attribute::Enable))) continue;
        RowUsage usage;
        usage.row = ref;
        usage.mnemonic = std::string(r.text(Attribute::Mnemonic));
        if (table == MemoryTable::KNX)
            read_knx_row(r, usage);
        else
            read_canopen_row(r, table, usage);
        // Every row read is appended, also one whose reading left no part.
        out.rows.push_back(std::move(usage));
    }
}

// The rows of an editor's table up to its end, as read_table_rows gives them from a file.
std::vector<std::vector<std::string>> rows_of(const AccessTable& table) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= table.table_end(); ++r) {
        std::vector<std::string> cells;
        // Column 0 is not copied, so cells[c - 1] holds column c, the numbering RowReading::text
        // expects.
        for (int c = 1; c < table.column_count(); ++c) cells.push_back(table.text(r, c));
        rows.push_back(std::move(cells));
    }
    return rows;
}

struct TableNames {
    const std::string* document;
    const std::string* section;
    int title_text;
};

// A function-local static, built on the first call, holds pointers to each table's file name and
// section; the title is the table's page text, or the document caption when the page text is 0.
const TableNames& names_of(MemoryTable table) {
    static const auto names = [] {
        std::array<TableNames, Memory_Table_Count> out{};
        for (MemoryTable t : Memory_Tables) {
            const TableRef ref = table_ref(table_id(t));
            out[static_cast<std::size_t>(t)] = {&ref.document->file_name, &ref.table->section,
                                                ref.table->page_text != 0 ? ref.table->page_text
                                                                          : ref.document->texts.caption};
        }
        return out;
    }();
    return names[static_cast<std::size_t>(table)];
}

}  // namespace

const DocumentSchema& document_of(MemoryTable table) { return *table_ref(table_id(table)).document; }

const std::string& document_name(MemoryTable table) { return *names_of(table).document; }

const std::string& section_name(MemoryTable table) { return *names_of(table).section; }

int table_title_text(MemoryTable table) { return names_of(table).title_text; }

// Only tables whose document schema is this document's are read; rows of the other documents are
// not added.
void add_memory_use(const AccessDocument& doc, MemoryUse& out) {
    for (MemoryTable t : Memory_Tables) {
        const TableRef ref = table_ref(table_id(t));
        if (ref.document != &doc.schema()) continue;
        add_rows(t, *ref.table, rows_of(doc.table(ref.index)), out);
    }
}

// A table comes from the edited document when its schema matches, otherwise from its file in
// folder through read_table_rows.
MemoryUse read_memory_use(const std::filesystem::path& folder, const AccessDocument* edited) {
    MemoryUse out;
    for (MemoryTable t : Memory_Tables) {
        const TableRef ref = table_ref(table_id(t));
        if (edited && ref.document == &edited->schema())
            add_rows(t, *ref.table, rows_of(edited->table(ref.index)), out);
        else
            add_rows(t, *ref.table, read_table_rows(folder, table_id(t)), out);
    }
    return out;
}

}  // namespace cx
