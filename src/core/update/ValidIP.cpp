/*
 * Checks a typed IPv4 address and splits it into four octet texts for the wizard's fields.
 */
#include "core/update/ValidIP.h"

#include <algorithm>

#include "core/shell/TextHelpers.h"

namespace cx {

namespace {

// An octet is read as a decimal integer; anything else counts as 1000, out of range.
int octet_value(std::string_view s) {
    if (s.empty()) return 1000;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 1000;
        // Capping at 1000 keeps a long run of digits from overflowing while still failing the
        // range test.
        v = std::min(v * 10 + (c - '0'), 1000);
    }
    return v;
}

}  // namespace

bool Valid_IP(std::string_view text, std::array<std::string, 4>& octets) {
    std::string_view rest = trim(text);
    std::array<std::string_view, 4> parts;
    for (int i = 0; i < 3; ++i) {
        size_t dot = rest.find('.');
        if (dot == std::string_view::npos) return false;
        parts[i] = trim(rest.substr(0, dot));
        rest = trim(rest.substr(dot + 1));
    }
    // Everything after the third dot stays in one part, so a fifth part leaves a dot here, which
    // octet_value rejects.
    parts[3] = rest;
    for (std::string_view p : parts)
        if (octet_value(p) > 255) return false;
    // Octets keep the trimmed text as typed, so "010" is accepted and stored as "010".
    for (int i = 0; i < 4; ++i) octets[i] = std::string(parts[i]);
    return true;
}

}  // namespace cx
