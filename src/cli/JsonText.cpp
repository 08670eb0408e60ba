/*
 * Builds a JSON string literal byte by byte; bytes of multibyte UTF-8 sequences are copied as they
 * are.
 */
#include "cli/JsonText.h"

#include <cstdio>

std::string json_string(const std::string& s) {
    std::string out = "\"";
    for (const char ch : s) {
        // The unsigned value makes bytes 0x80 and above compare as large, so they skip the control
        // check and are kept.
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
