// Language files come from translators: any bytes must give some content, never a crash.
#include "core/language/LangTable.h"
#include "core/language/LanguageFile.h"
#include "core/language/TextDecoding.h"
#include "FuzzSupport.h"

#include <cstdint>
#include <cstddef>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    cx::LanguageFileContent content = cx::parse_language_file(bytes, cx::Lang_Count);
    for (const cx::LanguageSetting& s : content.settings)
        if (s.entry < 0 || s.entry >= cx::Lang_Count) cx::fuzz::property_failed("entry out of range");
    for (const cx::IgnoredLine& ignored : content.ignored) (void)cx::describe(ignored, cx::Lang_Count);

    // Every decoder must give valid UTF-8: decoding it again as UTF-8 changes nothing.
    const std::string utf16 = cx::decode_utf16(bytes, size % 2 == 0);
    if (cx::decode_utf8(utf16) != utf16) cx::fuzz::property_failed("UTF-16 decoder gave invalid UTF-8");
    const std::string utf8 = cx::decode_utf8(bytes);
    if (cx::decode_utf8(utf8) != utf8) cx::fuzz::property_failed("UTF-8 decoder gave invalid UTF-8");
    // The check that picks UTF-8 for a file without a mark agrees with the decoder.
    if ((cx::utf8_error_offset(bytes) == std::string_view::npos) != (utf8 == bytes))
        cx::fuzz::property_failed("UTF-8 check and decoder disagree");

    static cx::LangTable table = [] {
        cx::LangTable t;
        t.Load_Default_Table();
        return t;
    }();
    table.apply(std::move(content));
    return 0;
}
