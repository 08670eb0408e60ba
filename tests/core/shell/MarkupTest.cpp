/*
 * Checks markup_escape: markup characters become entities, and tab, newline and return pass
 * through. Other control characters and bytes that do not form valid UTF-8 are replaced, and valid
 * multibyte text is kept.
 */
#include "core/shell/Markup.h"

#include <gtest/gtest.h>

namespace {

TEST(Markup, EscapesWhatMarkupReadsAndReplacesWhatItCannotHold) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", ""},
        {"Pump 3", "Pump 3"},
        {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
        {"A & B \"quoted\"", "A &amp; B &quot;quoted&quot;"},
        {"&amp;", "&amp;amp;"},
        {"tab\tline\nret\r", "tab\tline\nret\r"},
        {std::string("nul\0bell\x07", 9), "nul\xEF\xBF\xBD" "bell\xEF\xBF\xBD"},
        {"Ger\xC3\xA4t \xE2\x82\xAC \xF0\x9F\x94\x8C", "Ger\xC3\xA4t \xE2\x82\xAC \xF0\x9F\x94\x8C"},
        {"Ger\xE4t", "Ger\xEF\xBF\xBDt"},                       // Windows-1252, not UTF-8
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},               // overlong "/"
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // U+FFFF
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    // Ampersands are escaped even when they already start an entity, so escaping twice changes the
    // text again.
    for (const Case& c : cases) EXPECT_EQ(cx::markup_escape(c.in), c.out) << c.in;
}

}  // namespace
