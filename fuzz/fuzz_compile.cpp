// The image compiler over a configuration folder's five documents (ParGen, KNX, SDO server,
// SDO client, PDO, in that order, split by Document_Separator). An image it compiles must read
// back as exactly the records it was made from.
#include "core/builders/ImageDump.h"
#include "core/builders/ImageLayout.h"
#include "core/builders/ImageCompiler.h"
#include "core/shell/Error.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = cx::fuzz::split_documents(
        std::string_view(reinterpret_cast<const char*>(data), size), 5);
    const cx::DocumentPaths docs = cx::DocumentPaths::in_folder(cx::fuzz::scratch_folder());
    const std::filesystem::path* files[] = {&docs.ParGen, &docs.KNX_SetAccess, &docs.SDO_Server,
                                            &docs.SDO_Client, &docs.PDO};
    for (int i = 0; i < 5; ++i) cx::fuzz::put_file(*files[i], parts[i]);

    cx::image::ImageRecords records;
    try {
        records = cx::compile_records(docs);
    } catch (const cx::Error&) {
        return 0;
    }
    cx::image::ImageBytes image;
    try {
        image = cx::image::serialize_image(records);
    } catch (const cx::Error&) {
        return 0;  // more entries than a table holds
    }
    if (image.size() != cx::image::Image_Size) cx::fuzz::property_failed("image size");
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    const cx::image::DecodedImage decoded = cx::image::decode_image(bytes);
    if (!decoded.deviations.empty()) cx::fuzz::property_failed("compiled image has deviations");
    if (!(decoded.records.general == records.general) || decoded.records.can != records.can ||
        decoded.records.knx != records.knx)
        cx::fuzz::property_failed("compiled image reads back differently");
    (void)cx::dump_image(bytes);
    return 0;
}
