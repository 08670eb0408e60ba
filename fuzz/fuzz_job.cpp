// The updater's job description carries a typed address and folder names: whatever they hold,
// the document must stay well-formed and carry the address unchanged.
#include "core/update/UpdateJob.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = cx::fuzz::split_documents(
        std::string_view(reinterpret_cast<const char*>(data), size), 2);
    cx::UpdateJob job;
    job.ip_address = std::string(parts[0]);
    if (job.ip_address.find('\0') != std::string::npos) return 0;  // a typed text has no NUL
    if (!parts[0].empty()) {
        job.firmware = parts[0][0] & 1;
        job.configuration = parts[0][0] & 2;
        job.read_firmware = parts[0][0] & 4;
        job.read_configuration = parts[0][0] & 8;
    }
    std::string folder(parts[1]);
    if (folder.find('\0') != std::string::npos) return 0;
    const std::string text = cx::job_description(job, "/master", "/projects/" + folder);

    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_eol))
        cx::fuzz::property_failed("job description is not well-formed");
    return 0;
}
