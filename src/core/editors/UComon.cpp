/*
 * Shared text rules of the editors: trimming, ASCII upper-casing, the integer rule, KNX address
 * checks and the conversion of list texts to numbers. read_integer underlies integer_or,
 * Str_To_Int and integer_in_range. The KNX check splits an address into its parts and reads each
 * part through those rules.
 */
#include "core/editors/UComon.h"

#include <limits>

namespace cx {

std::string_view trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    return text.substr(b, e - b);
}

bool is_blank(std::string_view text) { return trim(text).empty(); }

std::string upper_case(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

namespace {

int digit_value(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    // A digit beyond the base is refused: 'a' is 10, which is not below base 10, so it gives -1.
    return v < base ? v : -1;
}

std::string_view before(std::string_view text, std::size_t pos) { return text.substr(0, pos); }
// after() skips the separator character at pos itself.
std::string_view after(std::string_view text, std::size_t pos) { return text.substr(pos + 1); }

bool part_in_range(std::string_view part, int lo, int hi) {
    // Each part is trimmed first, so "1 . 2 . 3" reads its parts as 1, 2 and 3.
    return integer_in_range(trim(part), lo, hi);
}

}  // namespace

std::optional<std::int32_t> read_integer(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // The sign comes before any hex prefix: "-$10" gives -16.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    // A one-character prefix; "0x" needs two characters, so "0" alone is read as decimal.
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Nothing after the sign or prefix ("", "-", "$") gives no value.
    if (i == text.size()) return std::nullopt;
    // Accumulated as a magnitude one past the positive limit so that INT32_MIN is reachable.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        int d = digit_value(text[i], base);
        if (d < 0) return std::nullopt;
        value = value * base + d;
        // The check after each digit keeps the 64-bit value from overflowing. "2147483648" equals
        // the limit: with "-" it becomes INT32_MIN, and without a sign it fails at the next check.
        if (value > limit) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t integer_or(std::string_view text, std::int32_t fallback) {
    return read_integer(text).value_or(fallback);
}

bool integer_in_range(std::string_view text, std::int64_t lo, std::int64_t hi) {
    std::optional<std::int32_t> v = read_integer(text);
    // lo and hi are 64-bit, so the comparison is made without narrowing.
    return v && *v >= lo && *v <= hi;
}

int Check_KNX_Address(std::string_view text, bool group, bool zero_allowed) {
    constexpr int valid = 0, invalid = 1;
    text = trim(text);
    if (!group) {
        // The individual forms never hold a "/".
        if (text.find('/') != std::string_view::npos) return invalid;
        std::size_t d1 = text.find('.');
        // No dot: one integer 1..65535, so "0" alone is invalid.
        if (d1 == std::string_view::npos) return part_in_range(text, 1, 65535) ? valid : invalid;
        std::string_view area = before(text, d1), rest = after(text, d1);
        std::size_t d2 = rest.find('.');
        // A single dot is invalid.
        if (d2 == std::string_view::npos) return invalid;
        std::string_view line = before(rest, d2), device = after(rest, d2);
        if (device.find('.') != std::string_view::npos) return invalid;
        if (!part_in_range(area, 0, 15) || !part_in_range(line, 0, 15) ||
            !part_in_range(device, 0, 255))
            return invalid;
        // The parts are already known to be numbers here, so Str_To_Int's -1 cannot occur. "0.0.0"
        // is invalid unless zero_allowed is set.
        if (!zero_allowed && Str_To_Int(trim(area)) == 0 && Str_To_Int(trim(line)) == 0 &&
            Str_To_Int(trim(device)) == 0)
            return invalid;
        return valid;
    }
    // The group forms never hold a ".".
    if (text.find('.') != std::string_view::npos) return invalid;
    std::size_t s1 = text.find('/');
    if (s1 == std::string_view::npos) return part_in_range(text, 1, 65535) ? valid : invalid;
    std::string_view main = before(text, s1), rest = after(text, s1);
    std::size_t s2 = rest.find('/');
    if (s2 == std::string_view::npos) {
        // Two-level form: "31/2047" is valid; "0/0" is invalid.
        if (!part_in_range(main, 0, 31) || !part_in_range(rest, 0, 2047)) return invalid;
        return Str_To_Int(trim(main)) == 0 && Str_To_Int(trim(rest)) == 0 ? invalid : valid;
    }
    std::string_view middle = before(rest, s2), sub = after(rest, s2);
    // A third "/" is invalid.
    if (sub.find('/') != std::string_view::npos) return invalid;
    if (!part_in_range(main, 0, 31) || !part_in_range(middle, 0, 7) || !part_in_range(sub, 0, 255))
        return invalid;
    // Three-level form: "1/2/3" is valid; "0/0/0" is invalid.
    if (Str_To_Int(trim(main)) == 0 && Str_To_Int(trim(middle)) == 0 && Str_To_Int(trim(sub)) == 0)
        return invalid;
    return valid;
}

// A bare integer such as "1234" counts as a group address.
bool Is_Group_Address(std::string_view text) { return text.find('.') == std::string_view::npos; }

int Conv_APCI(std::string_view text) {
    std::string u = upper_case(text);
    if (u == "READ") return 0;
    // Write is 0x080, which is 128.
    if (u == "WRITE") return 0x080;
    // Reads the original text by the integer rule: "$80" gives 128, and "abc" gives 0.
    return integer_or(text, 0);
}

int Conv_Priority(std::string_view text) {
    std::string u = upper_case(text);
    if (u == "SYSTEM") return 0;
    if (u == "URGENT") return 2;
    if (u == "NORMAL") return 1;
    if (u == "LOW") return 3;
    // An unknown text gives the same value as Normal.
    return 1;
}

int Conv_Format(std::string_view text) {
    std::string u = upper_case(text);
    for (std::size_t i = 0; i < Format_Items.size(); ++i)
        if (u == upper_case(Format_Items[i])) return static_cast<int>(i) << 12;
    return 0;
}

}  // namespace cx
