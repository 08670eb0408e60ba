/*
 * Replaces each "%1" to "%9" in a language text with the value at that place; a digit beyond the
 * values given, and any other "%", are copied unchanged.
 */
#include "core/language/TextFill.h"

namespace cx {

std::string fill_in(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // "%3" gives k = 2, the third value; "%10" gives the first value followed by "0".
            const size_t k = static_cast<size_t>(text[i + 1] - '1');
            if (k < values.size()) {
                out.append(*(values.begin() + k));
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace cx
