/*
 * Turns the bytes of a language file into a list of entry settings and a list of ignored "STR"
 * lines. parse_language_file decodes the bytes once, splits the text into lines and hands each
 * line to read_language_line. It records the line number with every setting or ignored line.
 * read_decimal checks each entry number against the table bound and against the empty gap from
 * Lang_Count to Own_Text_First. describe and describe_encoding turn the recorded reasons and
 * encoding into English messages.
 */
#include "core/language/LanguageFile.h"

#include "core/language/LangTable.h"
#include "core/shell/TextHelpers.h"

namespace cx {

namespace {

// The lines are valid UTF-8 here, so a byte up to 32 is exactly a character up to 32, and
// searching for ASCII or for a whole UTF-8 sequence finds characters, never parts of them.
constexpr std::string_view Pilcrow = "\xC2\xB6";


enum class NumberKind { Ok, NotANumber, OutOfRange };

// Optional sign, then ASCII digits only; the exact value decides the range, so no long digit
// run can wrap around into it.
NumberKind read_decimal(std::string_view s, int entry_count, int& value) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return NumberKind::NotANumber;
    for (const char c : s)
        if (c < '0' || c > '9') return NumberKind::NotANumber;
    while (s.size() > 1 && s[0] == '0') s.remove_prefix(1);
    // Leading zeros are gone, so ten or more digits exceed any int bound, and nine digits cannot
    // overflow long long. Example: "+0012" gives 12, "-0" gives 0, and "-3" is out of range.
    if (s.size() > 9) return NumberKind::OutOfRange;
    long long v = 0;
    for (const char c : s) v = v * 10 + (c - '0');
    if (negative) v = -v;
    if (v < 0 || v >= entry_count) return NumberKind::OutOfRange;
    // Being below entry_count is not enough: with 3000 entries, 1500 lies in the empty gap and is
    // refused here.
    if (v >= Lang_Count && !is_text_number(static_cast<int>(v))) return NumberKind::OutOfRange;
    value = static_cast<int>(v);
    return NumberKind::Ok;
}

// Line (from 1) of byte offset `at` of single-byte text, with the line ends of the file format.
int line_of(std::string_view bytes, size_t at) {
    int line = 1;
    for (size_t i = 0; i < at; ++i) {
        // A CR counts only when no LF follows it, matching the split in parse_language_file, so CR
        // LF adds one line and LF CR adds two.
        if (bytes[i] == '\n' || (bytes[i] == '\r' && bytes[i + 1] != '\n')) ++line;
    }
    return line;
}

}  // namespace

LineReading read_language_line(std::string_view raw, int entry_count) {
    LineReading r;
    const std::string_view line = trim(raw);
    if (!line.starts_with("STR")) return r;
    r.is_str = true;
    auto ignore = [&](IgnoredReason why) {
        r.reason = why;
        return r;
    };

    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return ignore(IgnoredReason::NoEquals);
    // The number field stops one character short of the "=" ("STR18 = x" has the blank there);
    // that character may be several bytes long.
    size_t before = eq;
    // Example: in "STR18 = x" the "=" is at 6, before steps back to 5, the blank, and the field is
    // "18". Whatever character stands just before the "=" is always left out of the field.
    if (before > 3) {
        --before;
        while (before > 3 && (static_cast<unsigned char>(line[before]) & 0xC0) == 0x80) --before;
    }
    const std::string_view field =
        before > 3 ? trim(line.substr(3, before - 3)) : std::string_view{};
    // Set before the number is checked, so the NotANumber and OutOfRange readings carry the field.
    r.field = field;
    if (field.empty()) return ignore(IgnoredReason::EmptyNumber);
    int entry = 0;
    switch (read_decimal(field, entry_count, entry)) {
        case NumberKind::Ok: break;
        case NumberKind::NotANumber: return ignore(IgnoredReason::NotANumber);
        case NumberKind::OutOfRange: return ignore(IgnoredReason::OutOfRange);
    }

    std::string_view text = trim(line.substr(eq + 1));
    if (text.empty()) return ignore(IgnoredReason::EmptyText);
    // Everything from the first "/#/" on is a comment, and trimming again drops the blanks that
    // stood before it.
    if (const size_t c = text.find("/#/"); c != std::string_view::npos) {
        text = trim(text.substr(0, c));
        if (text.empty()) return ignore(IgnoredReason::OnlyComment);
    }
    // A Pilcrow at the start and the next Pilcrow after it bound the text, so blanks between them
    // survive the trims above. Example: Pilcrow, two blanks, "hi", Pilcrow keeps both blanks.
    if (text.starts_with(Pilcrow)) text.remove_prefix(Pilcrow.size());
    if (const size_t p = text.find(Pilcrow); p != std::string_view::npos) text = text.substr(0, p);

    r.field = {};
    r.sets = true;
    r.entry = entry;
    r.text = text;
    return r;
}

LanguageFileContent parse_language_file(std::string_view bytes, int entry_count) {
    LanguageFileContent content;
    const DecodedText decoded = decode_text_file(bytes);
    content.encoding = decoded.encoding;
    content.byte_order_mark = decoded.byte_order_mark;
    if (decoded.not_utf8_at != std::string_view::npos)
        content.not_utf8_line = line_of(bytes, decoded.not_utf8_at);
    const std::string_view all = decoded.text;

    int number = 0;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = start;
        while (end < all.size() && all[end] != '\r' && all[end] != '\n') ++end;
        // Every line is numbered, blank and comment lines included, so LanguageSetting and
        // IgnoredLine carry file line numbers.
        ++number;
        const LineReading r = read_language_line(all.substr(start, end - start), entry_count);
        if (r.sets) {
            content.settings.push_back({number, r.entry, std::string(r.text)});
        } else if (r.is_str) {
            content.ignored.push_back({number, r.reason, std::string(r.field)});
        }
        // A line end at the very end opens no further line: "a\n" has one line, "a\r\nb" has two,
        // and "a\n\rb" has three with an empty middle one.
        if (end < all.size()) {
            // CR LF is one line end; LF CR is two.
            end += (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n') ? 2 : 1;
        }
        start = end;
    }
    content.line_count = number;
    return content;
}

std::string describe(const IgnoredLine& ignored, int entry_count) {
    switch (ignored.reason) {
        case IgnoredReason::NoEquals: return "no \"=\" in the line";
        case IgnoredReason::EmptyNumber:
            return "no entry number between \"STR\" and the character before the \"=\"";
        case IgnoredReason::NotANumber:
            return "the entry number \"" + ignored.field + "\" is not a decimal integer";
        case IgnoredReason::OutOfRange:
            // With more entries than Own_Text_First, two ranges are named; with 3000 entries the
            // message reads "outside 0 to 1199 and 2000 to 2999".
            if (entry_count > Own_Text_First)
                return "the entry number " + ignored.field + " is outside 0 to " +
                       std::to_string(Lang_Count - 1) + " and " + std::to_string(Own_Text_First) +
                       " to " + std::to_string(entry_count - 1);
            return "the entry number " + ignored.field + " is outside 0 to " +
                   std::to_string(entry_count - 1);
        case IgnoredReason::EmptyText: return "no text after the \"=\"";
        case IgnoredReason::OnlyComment: return "no text before the comment \"/#/\"";
    }
    return "ignored";
}

std::string describe_encoding(const LanguageFileContent& content) {
    std::string d = encoding_name(content.encoding);
    if (content.byte_order_mark) return d + " (byte-order mark)";
    if (content.encoding == TextEncoding::Utf8)
        return d + " (no byte-order mark; the bytes are valid UTF-8)";
    // Only Windows-1252 gets here, and decode_text_file chooses it only when an invalid UTF-8
    // offset was found, so not_utf8_line has been set.
    return d + " (no byte-order mark; line " + std::to_string(content.not_utf8_line) +
           " is not valid UTF-8)";
}

}  // namespace cx
