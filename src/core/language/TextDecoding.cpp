/*
 * Turns the bytes of a text file into UTF-8. The encoding comes from a byte-order mark or, without
 * one, from whether the bytes are already valid UTF-8, with Windows-1252 as the fallback.
 * read_sequence is the single validity check behind both decode_utf8 and utf8_error_offset. Every
 * decoder emits its characters through append_utf8 and puts the replacement character wherever
 * input cannot be decoded. decode_text_file also records the encoding, whether a mark was present
 * and the offset of the first invalid UTF-8 sequence.
 */
#include "core/language/TextDecoding.h"

#include <array>

namespace cx {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// 0x80..0x9F of Windows-1252; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char32_t, 32> Cp1252_High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The UTF-8 sequence that starts with the non-ASCII byte p[i] (i < n): valid with its length, or
// invalid with the number of bytes it covers (at least 1), so that reading resumes at the byte
// that broke it and never swallows a valid character behind it.
struct Sequence {
    bool valid;
    size_t length;
};

Sequence read_sequence(const unsigned char* p, size_t i, size_t n) {
    const unsigned char b = p[i];
    // Length of the sequence and the range its second byte must fall in; these ranges keep out
    // overlong forms, surrogates and values above U+10FFFF.
    size_t len = 0;
    // Example: E0 80 80 fails at its second byte, which is below 0xA0, so it covers one byte. Each
    // 80 behind it is then read as a stray byte of its own, giving three replacement characters.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) len = 2;
    else if (b == 0xE0) { len = 3; lo = 0xA0; }
    else if (b == 0xED) { len = 3; hi = 0x9F; }
    else if (b >= 0xE1 && b <= 0xEF) len = 3;
    else if (b == 0xF0) { len = 4; lo = 0x90; }
    else if (b == 0xF4) { len = 4; hi = 0x8F; }
    else if (b >= 0xF1 && b <= 0xF3) len = 4;
    if (len == 0) return {false, 1};  // stray continuation byte, C0, C1, F5..FF
    size_t got = 1;
    // Stops at the end of the input too, so a sequence cut off at the end is invalid and covers
    // only the bytes present.
    while (got < len && i + got < n) {
        const unsigned char t = p[i + got];
        if (got == 1 ? (t < lo || t > hi) : !is_continuation(t)) break;
        ++got;
    }
    // Example: E2 82 41 covers two bytes, so the 41 is read again as ASCII.
    return {got == len, got};
}

}  // namespace

const char* encoding_name(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8: return "UTF-8";
        case TextEncoding::Utf16Le: return "UTF-16 LE";
        case TextEncoding::Utf16Be: return "UTF-16 BE";
        case TextEncoding::Windows1252: return "Windows-1252";
    }
    return "?";
}

// Example: 0xE9 is below 0x800, giving 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string decode_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        // ASCII bytes are copied in runs rather than one at a time.
        if (p[i] < 0x80) {
            size_t run = i + 1;
            while (run < n && p[run] < 0x80) ++run;
            out.append(bytes.substr(i, run - i));
            i = run;
            continue;
        }
        const Sequence s = read_sequence(p, i, n);
        // Valid sequences are copied byte for byte, and each invalid one becomes one replacement
        // character, however many bytes it covers.
        if (s.valid) out.append(bytes.substr(i, s.length));
        else append_utf8(out, Replacement);
        i += s.length;
    }
    return out;
}

std::size_t utf8_error_offset(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const Sequence s = read_sequence(p, i, n);
        // The offset of the first byte of the first invalid sequence; npos when every byte is
        // valid.
        if (!s.valid) return i;
        i += s.length;
    }
    return std::string_view::npos;
}

std::string decode_utf16(std::string_view bytes, bool big_endian) {
    std::string out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t k) -> char32_t {
        const unsigned char a = p[2 * k], b = p[2 * k + 1];
        // Assembles a 16-bit unit from its two bytes in the order the caller names.
        return big_endian ? (char32_t(a) << 8 | b) : (char32_t(b) << 8 | a);
    };
    for (size_t k = 0; k < units; ++k) {
        const char32_t u = unit(k);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (k + 1 < units) {
                const char32_t v = unit(k + 1);
                if (v >= 0xDC00 && v <= 0xDFFF) {
                    // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                    ++k;
                    continue;
                }
            }
            append_utf8(out, Replacement);  // the unit after it is read on its own
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            append_utf8(out, Replacement);
        } else {
            append_utf8(out, u);
        }
    }
    if (bytes.size() % 2 != 0) append_utf8(out, Replacement);  // half a unit at the end
    return out;
}

std::string decode_windows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else if (b <= 0x9F) {
            // A zero entry is one of the undefined bytes and becomes the replacement character.
            const char32_t c = Cp1252_High[b - 0x80];
            append_utf8(out, c ? c : Replacement);
        } else {
            append_utf8(out, b);  // the rest matches Latin-1
        }
    }
    return out;
}

DecodedText decode_text_file(std::string_view bytes) {
    DecodedText d;
    // The three marks are tested before any content check, and the mark's bytes are stripped
    // before decoding.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        d = {TextEncoding::Utf8, true, std::string_view::npos, decode_utf8(bytes.substr(3))};
    } else if (bytes.starts_with("\xFF\xFE")) {
        d = {TextEncoding::Utf16Le, true, std::string_view::npos, decode_utf16(bytes.substr(2), false)};
    } else if (bytes.starts_with("\xFE\xFF")) {
        d = {TextEncoding::Utf16Be, true, std::string_view::npos, decode_utf16(bytes.substr(2), true)};
    } else if (const size_t bad = utf8_error_offset(bytes); bad == std::string_view::npos) {
        // Already valid: taken over as it is.
        d = {TextEncoding::Utf8, false, bad, std::string(bytes)};
    } else {
        // bad is an offset into the raw bytes, which have no mark here, so parse_language_file can
        // count lines in those same bytes.
        d = {TextEncoding::Windows1252, false, bad, decode_windows1252(bytes)};
    }
    return d;
}

}  // namespace cx
