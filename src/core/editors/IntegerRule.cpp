/*
 * Implements the editors' integer rule. read_integer parses the text by hand into a 64-bit value,
 * and integer_or and integer_in_range build on its result.
 */
#include "core/editors/IntegerRule.h"

#include <limits>

namespace cx {

namespace {

int digit_value(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    // Refuses a hex letter in base 10, e.g. 'a' gives 10, which is not below 10.
    return v < base ? v : -1;
}

}  // namespace

std::optional<std::int32_t> read_integer(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    // A single '$', 'x' or 'X' selects hex. "0x" needs both characters, so "0x" alone takes this
    // prefix and then has no digits.
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A text holding only spaces, a sign or a prefix has no digits and gives no value.
    if (i == text.size()) return std::nullopt;
    // Accumulated as a magnitude one past the positive limit so that INT32_MIN is reachable.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        int d = digit_value(text[i], base);
        if (d < 0) return std::nullopt;
        value = value * base + d;
        // Checking after every digit keeps value far from 64-bit overflow. limit is 2147483648.
        if (value > limit) return std::nullopt;
    }
    if (negative) value = -value;
    // +2147483648 is refused here, while -2147483648 passes as the 32-bit minimum.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t integer_or(std::string_view text, std::int32_t fallback) {
    return read_integer(text).value_or(fallback);
}

bool integer_in_range(std::string_view text, std::int64_t lo, std::int64_t hi) {
    std::optional<std::int32_t> v = read_integer(text);
    return v && *v >= lo && *v <= hi;
}

}  // namespace cx
