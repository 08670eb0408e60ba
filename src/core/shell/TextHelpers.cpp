/*
 * ASCII-only text helpers: trimming by byte code, case folding that leaves bytes outside A-Z and
 * a-z alone, case-insensitive equality and ordering built on upper_case, zero-padded hexadecimal,
 * and JSON string quoting.
 */
#include "core/shell/TextHelpers.h"

#include <algorithm>
#include <cstdio>

namespace cx {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

char upper_case(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    return text.substr(b, e - b);
}

bool is_blank(std::string_view text) { return trim(text).empty(); }

std::string upper_case(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper_case(c);
    return out;
}

std::string lower_case(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper_case(x) == upper_case(y); });
}

// Upper-cased bytes are compared as unsigned, so UTF-8 bytes sort after ASCII; e.g. "ab" and "AB"
// fold equal with equal length, so the final a < b puts "AB" first, as 'A' (65) < 'a' (97).
bool less_ignoring_case(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(upper_case(a[i]));
        const auto y = static_cast<unsigned char>(upper_case(b[i]));
        if (x != y) return x < y;
    }
    // A text that is a prefix of the other sorts first: "AB" before "abc".
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

std::string hex_digits(std::uint64_t value, int digits) {
    char buf[24];
    // %0*llX pads with zeros up to `digits`; a wider value keeps all its digits:
    // hex_digits(0x12345, 4) gives "12345".
    std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(value));
    return buf;
}

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += "\"";
    return out;
}

}  // namespace cx
