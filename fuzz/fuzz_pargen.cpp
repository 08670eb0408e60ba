// ParGen.xml: load, validate, and a save of what was loaded loads back to the same values.
#include "core/editors/ParGenDocument.h"
#include "core/shell/XmlDocument.h"
#include "core/language/LangTable.h"
#include "core/shell/Error.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Inputs that do not load as a ParGen end the run here: a cx::Error from parsing or reading is an
// expected outcome, not a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const cx::LangTable& lang = cx::fuzz::english();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    cx::ParGen p;
    try {
        p = cx::read_pargen(cx::parse_xml_document(bytes, "ParGen.xml"), "ParGen.xml");
    } catch (const cx::Error&) {
        return 0;
    }
    (void)cx::check_pargen(p, lang);
    (void)cx::Controllo_Dati(p, lang);
    const std::string saved = cx::serialize_pargen(p);
    // This read of the saved text is outside the try, so a cx::Error here is uncaught and ends the
    // process, which the fuzzer reports as a crash.
    const cx::ParGen again = cx::read_pargen(cx::parse_xml_document(saved, "saved"), "saved");
    // Only operator== is needed, hence the negation instead of !=.
    if (!(again == p)) cx::fuzz::property_failed("ParGen changed on a save and load");
    return 0;
}
