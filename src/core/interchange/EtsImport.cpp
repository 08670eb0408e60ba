/*
 * Turns the group addresses of an export into a plan of KNX-table rows, then writes that plan into
 * the table. plan_ets_import gives each export address one entry and sizes it from its datapoint
 * type. It matches each address by its 16-bit value against the table's rows. It then marks in an
 * ExchangePlacer the bytes of every row it leaves alone, settles updated rows that can keep their
 * position, and places new and moved rows in file order. apply_ets_import only copies the planned
 * cells, so the plan must still match the table when it is applied.
 */
#include "core/interchange/EtsImport.h"

#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/IntegerRule.h"
#include "core/editors/KnxAddress.h"
#include "core/shell/TextHelpers.h"
#include "core/interchange/DptSize.h"
#include "core/interchange/EtsTexts.h"
#include "core/interchange/ExchangePlacer.h"
#include "core/language/LangTable.h"
#include "core/language/TextFill.h"

#include <algorithm>
#include <map>
#include <set>

namespace cx {

namespace {

// A datapoint type of 7 or 8 bits therefore gets a one-byte row, not a bit-mode row.
constexpr int Max_Bit_Object = 6;   // larger values travel as whole bytes
constexpr const char* Group_Separator = " - ";

// The 16-bit value of a group address text; nothing for any text the editor's check refuses.
std::optional<std::uint16_t> group_address(std::string_view text) {
    // Going through the editor's own parser makes table rows and export addresses match by value,
    // not by text.
    const std::optional<KnxGroupAddress> address = KnxGroupAddress::parse(text);
    if (!address) return std::nullopt;
    return address->raw();
}

// Bytes of the exchange memory a KNX row occupies, as the editor's check counts them; 1 when
// its cells give no size.
int occupied_bytes(const AccessTable& knx, int row) {
    const std::string& bit_mode = knx.text(row, col(KNXColumn::Bit_Mode));
    const std::optional<std::int32_t> length = read_integer(knx.text(row, col(KNXColumn::Length)));
    if (!length || *length < 1) return 1;
    std::int64_t bytes = *length;
    // Any Bit_Mode text other than NO, in any letter case, counts from its start bit: bit 5 with
    // length 4 gives (5+4+7)/8 = 2 bytes. A start bit outside 0..7 counts as 0.
    if (upper_case(bit_mode) != "NO") {
        const std::optional<std::int32_t> bit = read_integer(bit_mode);
        bytes = (std::int64_t{bit && *bit >= 0 && *bit <= 7 ? *bit : 0} + *length + 7) / 8;
    }
    // The clamp keeps a bad cell from reserving less than one byte or more than the whole memory.
    return static_cast<int>(std::clamp<std::int64_t>(bytes, 1, KNX_Max_Num_Byte));
}

// Example: 16 bits is not bit mode, takes 2 bytes and writes Length "2"; 1 bit is bit mode and
// writes Length "1".
struct Size {
    int bits = 0;
    bool bit_mode() const { return bits <= Max_Bit_Object; }
    int bytes() const { return (bits + 7) / 8; }
    std::string length() const { return std::to_string(bit_mode() ? bits : bytes()); }
};

// An address that gets a row, or whose rows get updated.
struct Pending {
    // Index into plan.entries, so the later passes can set the outcome of the entry this address
    // came from.
    size_t entry = 0;
    Size size;
    // Stays 0 when the size came from bits_without_dpt, which then selects the general format.
    int dpt_main = 0;
    std::string mnemonic;
    std::vector<int> rows;   // rows to update; empty for a new row
};

// A row sized without a type has dpt_main 0 and takes the general format.
std::string format_for(const EtsImportChoices& c, int dpt_main) {
    if (dpt_main == 9) return c.format_dpt9;
    if (dpt_main == 14) return c.format_dpt14;
    return c.format;
}

std::vector<std::string> new_row(const EtsImportChoices& c, const std::string& address,
                                 const Pending& p, const ExchangePlacer::Place& place) {
    // Cells are stored for grid columns 1 through Mnemonic at index column-1, hence the minus one
    // in set. A place with bit -1 is a byte place and gets the first Bit_Mode item.
    std::vector<std::string> cells(static_cast<size_t>(col(KNXColumn::Mnemonic)));
    auto set = [&](KNXColumn k, std::string v) { cells[static_cast<size_t>(col(k) - 1)] = std::move(v); };
    set(KNXColumn::Enable, c.enable);
    set(KNXColumn::Source_Address, c.source_address);
    set(KNXColumn::Destination_Address, address);
    set(KNXColumn::APCI, c.apci);
    set(KNXColumn::Priority, c.priority);
    set(KNXColumn::Format, format_for(c, p.dpt_main));
    set(KNXColumn::Extended, c.extended);
    set(KNXColumn::ReTest, c.retest);
    set(KNXColumn::On_Command, c.on_command);
    set(KNXColumn::On_Change, c.on_change);
    set(KNXColumn::On_Timer, c.on_timer);
    set(KNXColumn::Poll_Time, c.poll_time);
    set(KNXColumn::Position, std::to_string(place.position));
    set(KNXColumn::Bit_Mode, place.bit < 0 ? std::string(Bit_Mode_Items[0]) : std::to_string(place.bit));
    set(KNXColumn::Length, p.size.length());
    set(KNXColumn::Mnemonic, p.mnemonic);
    return cells;
}

// Bit-mode sizes are packed into bytes shared with other bit objects; other sizes need a run of
// bytes() consecutive free bytes from `from` on.
std::optional<ExchangePlacer::Place> place(ExchangePlacer& memory, const Size& size, int from) {
    return size.bit_mode() ? memory.place_bits(size.bits, from) : memory.place_bytes(size.bytes(), from);
}

// Holds columns 1 up to column_count()-1 at index column-1, the layout new_row uses, so rows can
// be compared and written back cell by cell.
std::vector<std::string> row_cells(const AccessTable& t, int row) {
    std::vector<std::string> cells;
    for (int c = 1; c < t.column_count(); ++c) cells.push_back(t.text(row, c));
    return cells;
}

}  // namespace

int EtsImportPlan::count(EtsImportEntry::Outcome outcome) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const EtsImportEntry& e) { return e.outcome == outcome; }));
}

// Example: groups {"Light", "Floor 1"} and name "Hall" give "Light - Floor 1 - Hall". An empty
// name leaves the groups alone, and no names at all give an empty mnemonic.
std::string ets_mnemonic(const EtsGroupAddress& address, bool group_names) {
    if (!group_names) return address.name;
    std::string m;
    for (const std::string& g : address.groups) {
        if (!m.empty()) m += Group_Separator;
        m += g;
    }
    if (!address.name.empty()) {
        if (!m.empty()) m += Group_Separator;
        m += address.name;
    }
    return m;
}

EtsImportPlan plan_ets_import(const EtsExport& source, const AccessTable& knx,
                              const EtsImportChoices& choices) {
    EtsImportPlan plan;
    const int end = knx.table_end();
    plan.first_new_row = end + 1;

    // Rows of the table by group address.
    std::map<std::uint16_t, std::vector<int>> existing;
    // One address may be on several rows, and all of them are updated together. Rows whose
    // Destination_Address does not parse match nothing.
    for (int r = 1; r <= end; ++r)
        if (const auto raw = group_address(knx.text(r, col(KNXColumn::Destination_Address))))
            existing[*raw].push_back(r);

    // What each address of the export becomes.
    std::vector<Pending> pending;
    // Addresses enter here before the datapoint check, so a second occurrence counts as a
    // duplicate even when the first was skipped for another reason.
    std::set<std::uint16_t> seen;
    std::set<int> rows_to_update;
    for (const EtsGroupAddress& a : source.addresses) {
        EtsImportEntry e;
        e.line = a.line;
        e.address = a.address;
        e.name = a.name;
        e.dpt = a.dpt;
        const size_t index = plan.entries.size();
        // The entry is pushed before any check, so each export address gets exactly one entry,
        // left Skipped until a later pass sets Added or Updated. The reference is used only within
        // this iteration.
        plan.entries.push_back(e);
        EtsImportEntry& entry = plan.entries.back();

        const auto raw = group_address(a.address);
        if (!raw) {
            entry.reason = EtsSkip::NotGroupAddress;
            continue;
        }
        if (!seen.insert(*raw).second) {
            entry.reason = EtsSkip::DuplicateInFile;
            continue;
        }
        Pending p;
        p.entry = index;
        const DptReading dpt = read_dpt(a.dpt);
        const std::optional<int> bits = dpt.main ? dpt_size_bits(*dpt.main) : std::nullopt;
        // bits_without_dpt covers a missing type and a type of unknown size alike; a value of 0 or
        // less counts as not set.
        if (bits) {
            p.size.bits = *bits;
            p.dpt_main = *dpt.main;
        } else if (choices.bits_without_dpt && *choices.bits_without_dpt > 0) {
            p.size.bits = *choices.bits_without_dpt;
        } else {
            entry.reason = dpt.text.empty() ? EtsSkip::NoDpt : EtsSkip::UnknownDpt;
            continue;
        }
        p.mnemonic = ets_mnemonic(a, choices.group_names);
        // With update off, an address already in the table is skipped here and never reaches
        // memory placement.
        if (auto it = existing.find(*raw); it != existing.end()) {
            if (!choices.update) {
                entry.reason = EtsSkip::AlreadyPresent;
                continue;
            }
            p.rows = it->second;
            // These rows' bytes are not reserved below, so an update can reuse or give up its own
            // place.
            rows_to_update.insert(p.rows.begin(), p.rows.end());
        }
        pending.push_back(std::move(p));
    }

    // Bytes the rows of the table use, but for the rows about to be updated.
    ExchangePlacer memory(KNX_Max_Num_Byte);
    for (int r = 1; r <= end; ++r) {
        if (rows_to_update.count(r)) continue;
        const std::optional<std::int32_t> pos = read_integer(knx.text(r, col(KNXColumn::Position)));
        // Rows with a missing or out-of-range position reserve nothing.
        if (pos && *pos >= 0 && *pos < KNX_Max_Num_Byte) memory.reserve(*pos, occupied_bytes(knx, r));
    }

    // Updates keep their place when the new size still fits there; those are settled first so
    // that new rows go around them.
    struct Update {
        // Points into pending, which is not changed after this point.
        const Pending* p;
        int row;
        std::vector<std::string> cells;
        // True when the row cannot keep its position; the next pass gives it a new place.
        bool moves;
    };
    std::vector<Update> updates;
    std::map<int, unsigned> kept_bits;   // bytes that updated bit objects keep: bits in use
    for (const Pending& p : pending) {
        if (p.rows.empty()) continue;
        std::map<int, std::string> kept_positions;   // rows of one address may share their place
        for (int r : p.rows) {
            std::vector<std::string> cells = row_cells(knx, r);
            const std::optional<std::int32_t> pos = read_integer(cells[col(KNXColumn::Position) - 1]);
            bool fits = false;
            if (!pos) {
                fits = false;
            } else if (auto same = kept_positions.find(*pos); same != kept_positions.end()) {
                fits = true;
                cells[col(KNXColumn::Bit_Mode) - 1] = same->second;
            } else if (p.size.bit_mode()) {
                // Bit objects that shared a byte before still share it.
                const std::optional<std::int32_t> old = read_integer(cells[col(KNXColumn::Bit_Mode) - 1]);
                // The old start bit is kept when the new size still ends within the byte, else bit
                // 0. Example: old bit 3 and 2 bits give mask 0b00011000.
                const int bit = old && *old >= 0 && *old + p.size.bits <= 8 ? *old : 0;
                const unsigned mask = ((1u << p.size.bits) - 1u) << bit;
                const auto shared = kept_bits.find(*pos);
                // A byte already kept by another updated bit object only needs these bits free.
                // Any other byte must be wholly free, because untouched rows reserve their bytes
                // whole.
                fits = shared != kept_bits.end() ? (shared->second & mask) == 0 : memory.is_free(*pos, 1);
                if (fits) {
                    kept_bits[*pos] |= mask;
                    cells[col(KNXColumn::Bit_Mode) - 1] = std::to_string(bit);
                }
            } else {
                fits = memory.is_free(*pos, p.size.bytes());
                if (fits) cells[col(KNXColumn::Bit_Mode) - 1] = Bit_Mode_Items[0];
            }
            if (fits) {
                // A kept bit object reserves its whole byte, so place_bits never packs new bit
                // objects into it; only kept_bits shares it.
                memory.reserve(*pos, p.size.bit_mode() ? 1 : p.size.bytes());
                kept_positions.emplace(*pos, cells[col(KNXColumn::Bit_Mode) - 1]);
            }
            // Length and mnemonic are set even for rows that move; their position and bit follow
            // in the next pass.
            cells[col(KNXColumn::Length) - 1] = p.size.length();
            cells[col(KNXColumn::Mnemonic) - 1] = p.mnemonic;
            updates.push_back({&p, r, std::move(cells), !fits});
        }
    }

    // New rows and moved rows in file order, each at the first place from the start position.
    const int from = choices.start_position.value_or(0);
    std::map<int, std::pair<int, ExchangePlacer::Place>> moved;   // old position -> (address, place)
    for (const Pending& p : pending) {
        EtsImportEntry& entry = plan.entries[p.entry];
        if (p.rows.empty()) {
            // Rows run up to row_count(): with end 98 and row_count 100, new rows land on 99 and
            // 100, and a third is TableFull.
            if (end + static_cast<int>(plan.new_rows.size()) >= knx.row_count()) {
                entry.reason = EtsSkip::TableFull;
                continue;
            }
            // New rows are placed only after every kept update has reserved its bytes, so they
            // never take those bytes.
            const auto where = place(memory, p.size, from);
            if (!where) {
                entry.reason = EtsSkip::Memory_Full;
                continue;
            }
            entry.outcome = EtsImportEntry::Added;
            entry.row = end + static_cast<int>(plan.new_rows.size()) + 1;
            plan.new_rows.push_back(new_row(choices, std::string(trim(source.addresses[p.entry].address)), p, *where));
            continue;
        }
        bool changed = false, full = false;
        std::map<int, ExchangePlacer::Place> new_places;   // old position -> new place
        std::vector<std::pair<int, std::vector<std::string>>> rows;
        for (Update& u : updates) {
            if (u.p != &p) continue;
            if (u.moves) {
                // Moving rows of one address that shared an old position share the new place too.
                // Rows whose old position cannot be read all get -1 and are grouped the same way.
                const int old = integer_or(u.cells[col(KNXColumn::Position) - 1], -1);
                auto it = new_places.find(old);
                if (it == new_places.end()) {
                    const auto where = place(memory, p.size, from);
                    if (!where) {
                        // One row without room fails the whole address, and none of its rows
                        // reaches changed_rows.
                        full = true;
                        break;
                    }
                    it = new_places.emplace(old, *where).first;
                }
                u.cells[col(KNXColumn::Position) - 1] = std::to_string(it->second.position);
                u.cells[col(KNXColumn::Bit_Mode) - 1] =
                    it->second.bit < 0 ? std::string(Bit_Mode_Items[0]) : std::to_string(it->second.bit);
            }
            // An update that writes nothing new ends as AlreadyPresent rather than Updated.
            changed = changed || u.cells != row_cells(knx, u.row);
            rows.emplace_back(u.row, u.cells);
        }
        if (full) {
            entry.reason = EtsSkip::Memory_Full;
            continue;
        }
        if (!changed) {
            entry.reason = EtsSkip::AlreadyPresent;
            continue;
        }
        entry.outcome = EtsImportEntry::Updated;
        entry.row = rows.front().first;
        for (auto& r : rows) plan.changed_rows.push_back(std::move(r));
    }
    // Only the rows the new rows will occupy are checked, and the loop stops at the first one
    // holding data.
    const int past_new = plan.first_new_row + static_cast<int>(plan.new_rows.size());
    for (int r = plan.first_new_row; r < past_new && plan.overwritten_row == 0; ++r)
        if (!knx.row_is_empty(r)) plan.overwritten_row = r;
    return plan;
}

// Writes the changed rows first, then the new rows on consecutive rows from first_new_row. It
// checks neither overwritten_row nor the table's size.
void apply_ets_import(const EtsImportPlan& plan, AccessTable& knx) {
    for (const auto& [row, cells] : plan.changed_rows)
        for (size_t c = 0; c < cells.size(); ++c) knx.set_cell(row, static_cast<int>(c) + 1, cells[c]);
    int row = plan.first_new_row;
    for (const std::vector<std::string>& cells : plan.new_rows) {
        for (size_t c = 0; c < cells.size(); ++c) knx.set_cell(row, static_cast<int>(c) + 1, cells[c]);
        ++row;
    }
}

std::optional<std::string> check_ets_choices(const EtsImportChoices& choices, const LangTable& lang) {
    // A scratch document with the KNX schema, so no real table is touched.
    AccessDocument doc(knx_access_schema());
    AccessTable& t = doc.table(0);
    // The samples are a 2-byte DPT 9 row, a 4-byte DPT 14 row and a 1-bit row, so each format
    // choice and both the byte and bit forms are built. The extra sample uses the general format.
    std::vector<Pending> samples(3);
    samples[0].size.bits = 16;
    samples[0].dpt_main = 9;
    samples[1].size.bits = 32;
    samples[1].dpt_main = 14;
    samples[2].size.bits = 1;
    if (choices.bits_without_dpt) {
        samples.emplace_back();
        samples.back().size.bits = *choices.bits_without_dpt;
    }
    int row = 1;
    for (const Pending& p : samples) {
        // Each sample is placed at byte 0, with bit 0 for bit objects and -1 (byte form)
        // otherwise.
        const ExchangePlacer::Place where{0, p.size.bit_mode() ? 0 : -1};
        const std::vector<std::string> cells = new_row(choices, "1/0/1", p, where);
        for (size_t c = 0; c < cells.size(); ++c) t.set_cell(row, static_cast<int>(c) + 1, cells[c]);
        ++row;
    }
    const std::vector<Finding> findings = doc.check();
    if (findings.empty()) return std::nullopt;
    // Only the first finding is reported; its bound, when set, is appended as a number.
    std::string m = lang.text(findings.front().text);
    if (findings.front().bound) m += std::to_string(*findings.front().bound);
    return m;
}

std::string describe(EtsSkip reason, const LangTable& lang) {
    switch (reason) {
        case EtsSkip::NoDpt: return lang.text(Text_Ets_Skip_No_Dpt);
        case EtsSkip::UnknownDpt: return lang.text(Text_Ets_Skip_Unknown_Dpt);
        case EtsSkip::DuplicateInFile: return lang.text(Text_Ets_Skip_Duplicate);
        case EtsSkip::AlreadyPresent: return lang.text(Text_Ets_Skip_Present);
        case EtsSkip::NotGroupAddress: return lang.text(Text_Ets_Skip_Not_Group_Address);
        // The row count and memory size are filled into the texts via fill_in.
        case EtsSkip::TableFull: return fill_in(lang.text(Text_Ets_Skip_Table_Full), {std::to_string(KNX_Rows)});
        case EtsSkip::Memory_Full: return fill_in(lang.text(Text_Ets_Skip_Memory_Full), {std::to_string(KNX_Max_Num_Byte)});
    }
    // Reached only for a value outside the enumerators, and gives an empty text.
    return {};
}

}  // namespace cx
