// Group-address exports of the KNX project tool, CSV and XML: any bytes are read or refused with
// a reason, never a crash, and every address read has its place in the file. What an import
// makes of them passes the editor's checks, and a second import adds nothing.
#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/interchange/EtsExport.h"
#include "core/interchange/EtsImport.h"
#include "core/language/LangTable.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const cx::LangTable& lang = cx::fuzz::english();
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

    static cx::AccessDocument doc(cx::knx_access_schema());
    doc.reset();
    cx::EtsImportChoices choices;
    choices.group_names = size % 2 == 0;
    choices.bits_without_dpt = size % 3 == 0 ? std::optional<int>(8) : std::nullopt;
    const cx::EtsImportPlan plan = cx::plan_ets_import(*r.result, doc.table(0), choices);
    if (plan.entries.size() != r.result->addresses.size()) cx::fuzz::property_failed("address without outcome");
    cx::apply_ets_import(plan, doc.table(0));
    if (doc.table(0).table_end() != plan.count(cx::EtsImportEntry::Added))
        cx::fuzz::property_failed("added rows do not make the table");
    if (!doc.check().empty()) cx::fuzz::property_failed("an imported row fails the checks");
    const cx::EtsImportPlan again = cx::plan_ets_import(*r.result, doc.table(0), choices);
    if (again.count(cx::EtsImportEntry::Added) != 0) cx::fuzz::property_failed("second import added rows");
    return 0;
}
