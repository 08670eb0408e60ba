// Group-address exports of the KNX project tool, CSV and XML: any bytes are read or refused with
// a reason, never a crash, and every address read has its place in the file.
#include "core/interchange/EtsExport.h"
#include "core/language/LangTable.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const cx::LangTable lang = [] {
        cx::LangTable t;
        t.Load_Default_Table();
        return t;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const cx::EtsReadResult r = cx::read_ets_export(bytes);
    if (r.result.has_value() == r.failure.has_value()) cx::fuzz::property_failed("neither read nor refused");
    if (r.failure) {
        (void)cx::describe(*r.failure, lang);
        return 0;
    }
    for (const cx::EtsGroupAddress& a : r.result->addresses) {
        if (a.line < 1) cx::fuzz::property_failed("address without a line");
        for (const std::string* s : {&a.address, &a.name, &a.description, &a.dpt})
            if (cx::decode_utf8(*s) != *s) cx::fuzz::property_failed("text is no UTF-8");
    }
    return 0;
}
