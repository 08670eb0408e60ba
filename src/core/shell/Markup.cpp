/*
 * Escapes text for markup output. append_escaped walks the input once: it turns the five special
 * characters into references, keeps tab, line feed and carriage return, replaces other control
 * bytes, and copies each well-formed UTF-8 sequence that utf8_length accepts. markup_escape runs
 * it on a fresh string.
 */
#include "core/shell/Markup.h"

namespace cx {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n = 0;
    unsigned min = 0;
    unsigned code = 0;
    if (c < 0x80) return 1;
    // Lead bytes C0, C1 and those above F4 are never accepted; the min check below rejects
    // overlong forms, e.g. E0 80 80 decodes to 0, which is under 0x800.
    if (c >= 0xC2 && c <= 0xDF) n = 2, min = 0x80, code = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, min = 0x800, code = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, min = 0x10000, code = c & 0x07;
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (b(i + k) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    // U+FFFE and U+FFFF are no characters for XML either.
    if (code == 0xFFFE || code == 0xFFFF) return 0;
    return n;
}

}  // namespace

void append_escaped(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        switch (c) {
            case '&': out += "&amp;"; ++i; continue;
            case '<': out += "&lt;"; ++i; continue;
            case '>': out += "&gt;"; ++i; continue;
            case '"': out += "&quot;"; ++i; continue;
            case '\'': out += "&#39;"; ++i; continue;
            default: break;
        }
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20) {
            if (c == '\t' || c == '\n' || c == '\r') out += c;
            else out += Replacement;
            ++i;
            continue;
        }
        const std::size_t n = utf8_length(text, i);
        // Only the rejected byte is replaced and the scan resumes at the next one, so the bytes
        // after a bad lead byte are checked again on their own.
        if (n == 0) {
            out += Replacement;
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
}

std::string markup_escape(std::string_view text) {
    std::string out;
    // The output is never shorter than the input, so this is a lower bound.
    out.reserve(text.size());
    append_escaped(out, text);
    return out;
}

}  // namespace cx
