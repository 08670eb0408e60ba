#pragma once
#include <span>
#include <string>
#include <vector>

#include "core/analysis/MemoryMap.h"

namespace cx {

class LangTable;

// The table's name as its editor shows it: the page caption, or the editor's caption for the
// single-table KNX editor.
std::string table_title(MemoryTable table, const LangTable& lang);
// "Receive PDO row 3".
std::string row_title(RowRef row, const LangTable& lang);
// row_title with what the row stands for: "Receive PDO row 3 (0x181, Pump)".
std::string row_label(const RowUsage& row, const LangTable& lang);
// What the row does with the memory: "puts data in", "takes data out" or "both ways".
std::string flow_text(Flow flow, const LangTable& lang);
std::string finding_kind_text(FindingKind kind, const LangTable& lang);
// Why a finding matters, one sentence.
std::string finding_explanation(FindingKind kind, const LangTable& lang);
// The kind as the JSON form names it: "conflict", "unconnected", "unreachable".
const char* finding_kind_key(FindingKind kind);

// Sorted positions as ranges: "10-11, 14". Empty for none.
std::string positions_text(std::span<const int> positions);
// "at position 12", "at positions 10-11, 14".
std::string at_positions_text(std::span<const int> positions, const LangTable& lang);
std::string at_positions_text(int first, int last, const LangTable& lang);
// "bytes 1-2", "byte 3", "bits 0-3" (bits counted in the position byte): the part of the row's
// data on consecutive positions first..last where it uses data bytes from `data_byte` on.
std::string data_text(int data_byte, int count, std::uint8_t bits, const LangTable& lang);

// Findings of one kind on consecutive positions with the same rows, as one range.
struct FindingRange {
    FindingKind kind = FindingKind::Conflict;
    int first = 0, last = 0;
    std::vector<int> rows;
};
std::vector<FindingRange> finding_ranges(const MemoryMap& map);

// Consecutive positions whose users are the same rows, each continuing its data byte by byte.
struct UseRange {
    int first = 0, last = 0;
    std::vector<ByteUse> uses;   // the uses of `first`
};
std::vector<UseRange> use_ranges(const MemoryMap& map);

// A LeftOut as a sentence: "Receive PDO row 3: Address_B2 gives no place in the exchange
// memory: "abc"".
std::string left_out_text(const LeftOut& left, const LangTable& lang);

// The map for people: positions in use (ranges with their users), the findings, the data paths
// and the parts left out, under their titles.
std::string map_text(const MemoryMap& map, const LangTable& lang);

// The map for programs: {"findings":[{"kind","position","rows":[{"document","section","row"}]}],
// "paths":[{"knx_row","positions","canopen":[...]}],"left_out":[{"document","section","row",
// "attribute","value"}]}, one finding per position and kind, one item per line.
std::string map_json(const MemoryMap& map);

// Conflict warnings for the check: one per range of positions, under the document of its first
// row, naming the positions and every row (with its document where that differs).
struct MapWarning {
    std::string document;
    std::string text;
};
std::vector<MapWarning> conflict_warnings(const MemoryMap& map, const LangTable& lang);

}  // namespace cx
