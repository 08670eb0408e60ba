// The four access-table documents: load, check every row, compose the messages, and a save of
// what was loaded loads back to the same document. The first byte picks the document kind.
#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "core/language/LangTable.h"
#include "core/shell/Error.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const cx::LangTable& lang = cx::fuzz::english();
    if (size == 0) return 0;
    // Built once: a KNX document alone holds 8192 cells.
    static cx::AccessDocument docs[] = {cx::AccessDocument(cx::knx_access_schema()),
                                        cx::AccessDocument(cx::sdo_server_schema()),
                                        cx::AccessDocument(cx::sdo_client_schema()),
                                        cx::AccessDocument(cx::pdo_schema())};
    static cx::AccessDocument again_docs[] = {cx::AccessDocument(cx::knx_access_schema()),
                                              cx::AccessDocument(cx::sdo_server_schema()),
                                              cx::AccessDocument(cx::sdo_client_schema()),
                                              cx::AccessDocument(cx::pdo_schema())};
    cx::AccessDocument& doc = docs[data[0] % 4];
    cx::AccessDocument& again = again_docs[data[0] % 4];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    try {
        doc.load_text(bytes, "document.xml");
    } catch (const cx::Error&) {
        return 0;
    }
    for (const cx::Finding& f : doc.check()) (void)doc.message(f, lang);
    (void)doc.Controllo_dati(lang);

    const std::string saved = doc.serialize();
    again.load_text(saved, "saved");
    if (again.serialize() != saved) cx::fuzz::property_failed("document changed on a save and load");
    return 0;
}
