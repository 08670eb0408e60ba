#include "core/language/TextFill.h"

namespace cx {

std::string fill_text(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const size_t k = static_cast<size_t>(text[i + 1] - '1');
            if (k < args.size()) {
                out.append(*(args.begin() + k));
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace cx
