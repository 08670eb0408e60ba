#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cx {

// Sizes of KNX datapoint types by main number, for the types whose size two or more open
// implementations agree on. Types of variable length and types only one source gives are left
// out: an address of such a type is reported, never given a guessed size.
struct DptSize {
    int main = 0;   // main number, e.g. 9 for DPT 9.001
    int bits = 0;   // size of the value in bits
};

// The whole table, ordered by main number.
std::span<const DptSize> dpt_size_table();

// Size in bits of a main number; nothing for a main number the table does not hold.
std::optional<int> dpt_size_bits(int main);

// A datapoint type as an export writes it.
struct DptReading {
    std::string text;              // the first token, as written ("DPST-9-1"); empty: no type
    std::optional<int> main;       // its main number; nothing when the token cannot be read
    bool tokens_disagree = false;  // further tokens name another main number
};

// Reads "DPST-9-1", "DPT-9", "9.001", "9", "DPT9.001", "DPT 9.001", "DPT-9.001" (any case,
// blanks around). A text of several tokens separated by blanks or commas takes the first.
// An empty or blank text gives an empty reading.
DptReading read_dpt(std::string_view text);

}  // namespace cx
