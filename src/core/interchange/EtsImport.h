#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/interchange/EtsExport.h"

namespace cx {

class AccessTable;
class LangTable;

// What an import makes of the addresses of an export: choices for the whole import, with the
// presets an installer most often wants.
struct EtsImportChoices {
    bool update = false;                    // an address already in the table: update its row
    std::optional<int> start_position;      // first exchange-memory byte to use; none: byte 0
    bool group_names = false;               // main and middle group names before the name
    std::optional<int> bits_without_dpt;    // size of addresses without a known datapoint type;
                                            // none: such addresses are skipped
    // Cells of every new row.
    std::string enable = "Y";
    std::string source_address = "1.1.200";   // the configuration's KNX device address
    std::string apci = "Write";
    std::string priority = "Low";
    std::string format = "None";            // rows of types other than 9 and 14
    std::string format_dpt9 = "None";       // rows of DPT 9 (2-octet float)
    std::string format_dpt14 = "None";      // rows of DPT 14 (4-octet float)
    std::string extended = "N", retest = "N", on_command = "N", on_change = "Y", on_timer = "N";
    std::string poll_time;
};

// Why an address of the export is not in the table after the import.
enum class EtsSkip {
    NoDpt,              // the address has no datapoint type
    UnknownDpt,         // its datapoint type has no known size
    DuplicateInFile,   // the export names the address twice; the first one counts
    AlreadyPresent,     // the table has a row for it (and it is not updated, or unchanged)
    NotGroupAddress,   // the text is no group address (0/0/0 among them)
    TableFull,          // no row left in the table
    Memory_Full,         // no room left in the exchange memory
};

struct EtsImportEntry {
    enum Outcome { Added, Updated, Skipped };
    Outcome outcome = Skipped;
    EtsSkip reason = EtsSkip::NoDpt;       // when skipped
    int line = 0;                           // line of the export
    std::string address, name, dpt;         // as the export writes them
    int row = 0;                            // table row added or updated; 0 when skipped
};

struct EtsImportPlan {
    std::vector<EtsImportEntry> entries;    // one per address of the export, in file order
    int first_new_row = 1;                  // table row of new_rows[0]
    std::vector<std::vector<std::string>> new_rows;   // cells of grid columns 1..last
    std::vector<std::pair<int, std::vector<std::string>>> changed_rows;   // row, its new cells
    // A row after the table's end that holds data and that a new row would land on; 0 when the
    // new rows land on empty rows only. Such a plan is not to be applied: the user completes or
    // deletes the rows after the end first.
    int overwritten_row = 0;

    int count(EtsImportEntry::Outcome outcome) const;
};

// Plans the import of `source` into the KNX table: each address becomes a row with the length and
// bit mode of its datapoint type (up to 6 bits a bit-mode row, else bytes), the cells of
// `choices`, and a place in the exchange memory that no row of the table uses (bit objects
// packed into shared bytes), from the start position to the end of the memory. Addresses already
// in the table are skipped or, when updating, get their length, bit mode and mnemonic updated,
// keeping their position when the new size still fits there. The table is not changed.
EtsImportPlan plan_ets_import(const EtsExport& source, const AccessTable& knx,
                              const EtsImportChoices& choices);

// Writes the plan into the table.
void apply_ets_import(const EtsImportPlan& plan, AccessTable& knx);

// The first message of the editor's checks that a row made from `choices` fails (for a byte and
// a bit object, and for the size of addresses without a type); nothing when the choices make
// valid rows.
std::optional<std::string> check_ets_choices(const EtsImportChoices& choices, const LangTable& lang);

// The reason in words, from the language table.
std::string describe(EtsSkip reason, const LangTable& lang);

// The mnemonic of an address: its name, after its group names when asked.
std::string ets_mnemonic(const EtsGroupAddress& address, bool group_names);

}  // namespace cx
