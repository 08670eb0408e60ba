#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/language/TextDecoding.h"

namespace cx {

// Why a line that begins with "STR" sets no entry.
enum class IgnoredReason {
    NoEquals,     // no "=" in the line
    EmptyNumber,  // nothing between "STR" and the character before the "="
    NotANumber,  // the number field is not a decimal integer
    OutOfRange,  // the number is outside 0 .. entry count - 1
    EmptyText,    // nothing after the "="
    OnlyComment,  // nothing before the "/#/"
};

// One line that sets an entry. line counts from 1; text is UTF-8.
struct LanguageSetting {
    int line = 0;
    int entry = 0;
    std::string text;
};

// One "STR" line that sets nothing. field is the trimmed number field (UTF-8) where the reason
// concerns it, else empty.
struct IgnoredLine {
    int line = 0;
    IgnoredReason reason = IgnoredReason::NoEquals;
    std::string field;
};

struct LanguageFileContent {
    TextEncoding encoding = TextEncoding::Windows1252;
    bool byte_order_mark = false;  // the encoding came from a mark at the start
    int not_utf8_line = 0;         // read as Windows-1252: first line that is not valid UTF-8
    int line_count = 0;
    std::vector<LanguageSetting> settings;  // in file order; a later one wins
    std::vector<IgnoredLine> ignored;       // in file order
};

// Reads the bytes of a language file: decodes them (see decode_text_file), splits them into lines
// at CR LF, LF or CR, and reads every line. Lines that do not begin with "STR" after trimming are
// comments and appear in neither list. entry_count bounds the entry numbers (exclusive).
// Never fails: any bytes give some content.
LanguageFileContent parse_language_file(std::string_view bytes, int entry_count);

// The reading of one decoded line (valid UTF-8, no line end). is_str tells whether it begins
// with "STR" after trimming; then either sets is true with entry and text, or reason (and field,
// where the reason concerns it) say why it sets nothing. text and field point into line.
struct LineReading {
    bool is_str = false;
    bool sets = false;
    int entry = 0;
    std::string_view text;
    IgnoredReason reason = IgnoredReason::NoEquals;
    std::string_view field;
};
LineReading read_language_line(std::string_view line, int entry_count);

// A short English explanation of why the line was ignored, naming the field or bound.
std::string describe(const IgnoredLine& ignored, int entry_count);

// A short English explanation of the encoding the file was read in and why, such as
// "UTF-8 (byte-order mark)" or "Windows-1252 (no byte-order mark; line 3 is not valid UTF-8)".
std::string describe_encoding(const LanguageFileContent& content);

}  // namespace cx
