// The image dump reads any file it is given. Raw inputs mostly stop at the size check, so each
// input is also applied as patches (2-byte offset, 1 byte value) to a valid image whose checksum
// is then made right again, which reaches the table decoding.
#include "core/builders/ImageDump.h"
#include "core/builders/ImageLayout.h"
#include "core/shell/Error.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void dump(std::string_view bytes) {
    try {
        (void)cx::dump_image(bytes);
    } catch (const cx::Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cx::image;
    dump(std::string_view(reinterpret_cast<const char*>(data), size));

    static const ImageBytes base = serialize_image(ImageRecords{});
    ImageBytes image = base;
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        std::size_t offset = (static_cast<std::size_t>(data[i]) << 8 | data[i + 1]) * 2;
        // Offsets beyond 0x1FFFE land in the general block, where the counts and settings live.
        if (offset >= Image_Size) offset = General_Offset + (offset % General_Size);
        image[offset] = data[i + 2];
    }
    std::uint8_t* block = image.data() + General_Offset;
    const std::uint32_t sum = general_checksum(block);
    std::memcpy(block + general::Checksum, &sum, 4);
    dump(std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
    return 0;
}
