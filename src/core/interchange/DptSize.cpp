#include "core/interchange/DptSize.h"
#include "core/shell/TextHelpers.h"

#include <algorithm>
#include <iterator>
#include <cctype>

namespace cx {

namespace {

// Bits per main number. Each size is the one given alike by at least two of: the type classes of
// a Python KNX library, of a Java KNX library, of a TypeScript KNX library, and a table copied
// from the KNX master data. Left out on purpose: 23, 25, 26, 27, 30, 206, 217, 219, 230, 234
// (one source only) and 28 (variable length; the sources disagree).
constexpr DptSize Table[] = {
    {1, 1},    {2, 2},    {3, 4},    {4, 8},    {5, 8},    {6, 8},    {7, 16},   {8, 16},
    {9, 16},   {10, 24},  {11, 24},  {12, 32},  {13, 32},  {14, 32},  {15, 32},  {16, 112},
    {17, 8},   {18, 8},   {19, 64},  {20, 8},   {21, 8},   {22, 16},  {29, 64},  {222, 48},
    {229, 48}, {232, 24}, {235, 48}, {237, 16}, {238, 8},  {242, 48}, {243, 64}, {249, 48},
    {250, 24}, {251, 48}, {252, 40}, {253, 32}, {254, 24},
};

constexpr bool ordered() {
    for (size_t i = 1; i < std::size(Table); ++i)
        if (Table[i - 1].main >= Table[i].main) return false;
    return true;
}
static_assert(ordered());

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && same_ignoring_case(s.substr(0, prefix.size()), prefix);
}

// Main number of one token; nothing when the token is no datapoint type.
std::optional<int> main_of(std::string_view t) {
    if (starts_with_nocase(t, "DPST-")) t.remove_prefix(5);
    else if (starts_with_nocase(t, "DPT-")) t.remove_prefix(4);
    else if (starts_with_nocase(t, "DPT")) {
        t.remove_prefix(3);
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    }
    size_t i = 0;
    int value = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && i < 6) {
        value = value * 10 + (t[i] - '0');
        ++i;
    }
    if (i == 0 || i == 6) return std::nullopt;
    if (i == t.size()) return value;
    // What follows the main number: "-sub" or ".sub", the sub number in digits.
    if (t[i] != '-' && t[i] != '.') return std::nullopt;
    std::string_view sub = t.substr(i + 1);
    if (sub.empty() || sub.size() > 6) return std::nullopt;
    if (!std::all_of(sub.begin(), sub.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return value;
}

}  // namespace

std::span<const DptSize> dpt_size_table() { return Table; }

std::optional<int> dpt_size_bits(int main) {
    const auto table = dpt_size_table();
    const auto it = std::lower_bound(table.begin(), table.end(), main,
                                     [](const DptSize& d, int m) { return d.main < m; });
    if (it == table.end() || it->main != main) return std::nullopt;
    return it->bits;
}

DptReading read_dpt(std::string_view text) {
    DptReading r;
    bool first = true;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_blank(text[i])) ++i;
        if (i >= text.size()) break;
        size_t end = i;
        // "DPT 9.001" is one token: a bare "DPT" takes the word after it.
        while (end < text.size() && !is_blank(text[end])) ++end;
        if (end - i == 3 && starts_with_nocase(text.substr(i), "DPT")) {
            while (end < text.size() && text[end] == ' ') ++end;
            while (end < text.size() && !is_blank(text[end])) ++end;
        }
        const std::string_view token = text.substr(i, end - i);
        const std::optional<int> main = main_of(token);
        if (first) {
            r.text = std::string(token);
            r.main = main;
            first = false;
        } else if (main != r.main) {
            r.tokens_disagree = true;
        }
        i = end;
    }
    return r;
}

}  // namespace cx
