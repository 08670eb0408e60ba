#include "core/language/LanguageFile.h"

namespace cx {

namespace {

constexpr char32_t Pilcrow = 0x00B6;

bool is_blank(char32_t c) { return c <= 32; }

std::u32string_view trim(std::u32string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && is_blank(s[b])) ++b;
    while (e > b && is_blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

enum class NumberKind { Ok, Not_A_Number, Out_Of_Range };

// Optional sign, then ASCII digits only; the exact value decides the range, so no long digit
// run can wrap around into it.
NumberKind read_decimal(std::u32string_view s, int entry_count, int& value) {
    bool negative = false;
    if (!s.empty() && (s[0] == U'+' || s[0] == U'-')) {
        negative = s[0] == U'-';
        s.remove_prefix(1);
    }
    if (s.empty()) return NumberKind::Not_A_Number;
    for (const char32_t c : s)
        if (c < U'0' || c > U'9') return NumberKind::Not_A_Number;
    while (s.size() > 1 && s[0] == U'0') s.remove_prefix(1);
    if (s.size() > 9) return NumberKind::Out_Of_Range;
    long long v = 0;
    for (const char32_t c : s) v = v * 10 + (c - U'0');
    if (negative) v = -v;
    if (v < 0 || v >= entry_count) return NumberKind::Out_Of_Range;
    value = static_cast<int>(v);
    return NumberKind::Ok;
}

}  // namespace

LineReading read_language_line(std::u32string_view raw, int entry_count) {
    LineReading r;
    const std::u32string_view line = trim(raw);
    if (!line.starts_with(U"STR")) return r;
    r.is_str = true;
    auto ignore = [&](IgnoredReason why) {
        r.reason = why;
        return r;
    };

    const size_t eq = line.find(U'=');
    if (eq == std::u32string_view::npos) return ignore(IgnoredReason::No_Equals);
    // The number field stops one character short of the "=": "STR18 = x" has the blank there.
    const std::u32string_view field = eq >= 4 ? trim(line.substr(3, eq - 4)) : std::u32string_view{};
    r.field = field;
    if (field.empty()) return ignore(IgnoredReason::Empty_Number);
    int entry = 0;
    switch (read_decimal(field, entry_count, entry)) {
        case NumberKind::Ok: break;
        case NumberKind::Not_A_Number: return ignore(IgnoredReason::Not_A_Number);
        case NumberKind::Out_Of_Range: return ignore(IgnoredReason::Out_Of_Range);
    }

    std::u32string_view text = trim(line.substr(eq + 1));
    if (text.empty()) return ignore(IgnoredReason::Empty_Text);
    if (const size_t c = text.find(U"/#/"); c != std::u32string_view::npos) {
        text = trim(text.substr(0, c));
        if (text.empty()) return ignore(IgnoredReason::Only_Comment);
    }
    if (!text.empty() && text[0] == Pilcrow) text.remove_prefix(1);
    if (const size_t p = text.find(Pilcrow); p != std::u32string_view::npos)
        text = text.substr(0, p);

    r.field.clear();
    r.sets = true;
    r.entry = entry;
    r.text = text;
    return r;
}

LanguageFileContent parse_language_file(std::string_view bytes, int entry_count) {
    LanguageFileContent content;
    DecodedText decoded = decode_text_file(bytes);
    content.encoding = decoded.encoding;
    const std::u32string_view all = decoded.text;

    int number = 0;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = start;
        while (end < all.size() && all[end] != U'\r' && all[end] != U'\n') ++end;
        ++number;
        const LineReading r = read_language_line(all.substr(start, end - start), entry_count);
        if (r.sets) {
            content.settings.push_back({number, r.entry, to_utf8(r.text)});
        } else if (r.is_str) {
            content.ignored.push_back({number, r.reason, to_utf8(r.field)});
        }
        if (end < all.size()) {
            // CR LF is one line end; LF CR is two.
            end += (all[end] == U'\r' && end + 1 < all.size() && all[end + 1] == U'\n') ? 2 : 1;
        }
        start = end;
    }
    content.line_count = number;
    return content;
}

std::string describe(const IgnoredLine& ignored, int entry_count) {
    switch (ignored.reason) {
        case IgnoredReason::No_Equals: return "no \"=\" in the line";
        case IgnoredReason::Empty_Number:
            return "no entry number between \"STR\" and the character before the \"=\"";
        case IgnoredReason::Not_A_Number:
            return "the entry number \"" + ignored.field + "\" is not a decimal integer";
        case IgnoredReason::Out_Of_Range:
            return "the entry number " + ignored.field + " is outside 0 to " +
                   std::to_string(entry_count - 1);
        case IgnoredReason::Empty_Text: return "no text after the \"=\"";
        case IgnoredReason::Only_Comment: return "no text before the comment \"/#/\"";
    }
    return "ignored";
}

}  // namespace cx
