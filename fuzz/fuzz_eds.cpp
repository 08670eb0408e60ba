// The EDS writer over the SDO server and PDO documents (split by Document_Separator).
#include "core/builders/Eds.h"
#include "core/shell/Error.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first part becomes the SDO server document and the second the PDO one; an empty part
    // removes the file, so missing documents are tried too.
    const auto parts = cx::fuzz::split_documents(
        std::string_view(reinterpret_cast<const char*>(data), size), 2);
    const cx::DocumentPaths docs = cx::DocumentPaths::in_folder(cx::fuzz::scratch_folder());
    cx::fuzz::put_file(docs.SDO_Server, parts[0]);
    cx::fuzz::put_file(docs.PDO, parts[1]);
    try {
        // cx::Error counts as a refusal; only a build that returns empty text fails the property.
        const std::string eds = cx::build_eds(docs, cx::EdsTime{2024, 2, 29, 13, 5});
        if (eds.empty()) cx::fuzz::property_failed("empty EDS text");
    } catch (const cx::Error&) {
    }
    return 0;
}
