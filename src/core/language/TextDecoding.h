#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace cx {

// How the bytes of a text file are read: a byte-order mark at the very start selects UTF-8 or
// UTF-16; a file without one is UTF-8 when all its bytes are valid UTF-8, else Windows-1252.
enum class TextEncoding { Utf8, Utf16Le, Utf16Be, Windows1252 };

// Name for messages: "UTF-8", "UTF-16 LE", "UTF-16 BE", "Windows-1252".
const char* encoding_name(TextEncoding encoding);

struct DecodedText {
    TextEncoding encoding = TextEncoding::Windows1252;
    bool byte_order_mark = false;  // the encoding came from a mark at the start
    // Without a mark and read as Windows-1252: offset of the first byte that is not valid
    // UTF-8 (the reason for Windows-1252); std::string_view::npos otherwise.
    std::size_t not_utf8_at = std::string_view::npos;
    std::string text;  // always valid UTF-8
};

// Picks the encoding from the byte-order mark (EF BB BF, FF FE, FE FF, only at offset 0),
// removes that one mark and decodes the rest. Without a mark, bytes that are valid UTF-8 (pure
// ASCII included) are taken as UTF-8, any other bytes as Windows-1252. Every invalid sequence
// becomes one U+FFFD and never swallows a valid character behind it; a later U+FEFF is kept as
// an ordinary character.
DecodedText decode_text_file(std::string_view bytes);

// Offset of the first byte where bytes stop being valid UTF-8 (no overlong form, no surrogate,
// nothing above U+10FFFF, no sequence cut off at the end); std::string_view::npos when all are.
std::size_t utf8_error_offset(std::string_view bytes);

// The decoders by themselves (no mark is looked for or removed); each gives valid UTF-8.
std::string decode_utf8(std::string_view bytes);
std::string decode_utf16(std::string_view bytes, bool big_endian);
std::string decode_windows1252(std::string_view bytes);

// Appends code point c as UTF-8 (c must be a scalar value).
void append_utf8(std::string& out, char32_t c);

}  // namespace cx
