#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/builders/ImageLayout.h"

namespace cx {

struct ShellState;

// The five documents of a configuration, wherever they are.
struct DocumentPaths {
    std::filesystem::path ParGen;
    std::filesystem::path KNX_SetAccess;
    std::filesystem::path SDO_Server;
    std::filesystem::path SDO_Client;
    std::filesystem::path PDO;

    // The documents inside a configuration folder.
    static DocumentPaths in_folder(const std::filesystem::path& conf_folder);
    // The shell's document paths (File_ParGen ... File_PDO).
    static DocumentPaths of(const ShellState& state);
};

// conf_folder/bin/bank.bin
std::filesystem::path image_file(const std::filesystem::path& conf_folder);

// Reads the documents into the image's records. A missing document is no error (its tables stay
// empty, or the general defaults stand). Throws cx::Error naming the document, the section and
// row and the reason for: a document that cannot be read or parsed, a missing root or section,
// a missing attribute that has no fallback, an SDO/PDO value that is no number, a KNX Length
// outside 0..255, and more rows (enabled KNX rows) than the table has entries.
image::ImageRecords compile_records(const DocumentPaths& docs);

// compile_records + serialize_image: the 79 872 bytes of the image.
image::ImageBytes Compile_Image(const DocumentPaths& docs);
image::ImageBytes Compile_Image(const ShellState& state);

// Saves the image atomically (the old file survives a failure). Throws cx::Error with the path
// and the system's reason when it cannot be written, e.g. when the folder does not exist.
void Write_Image(const image::ImageBytes& image, const std::filesystem::path& file);
// Writes to the active configuration's bin/bank.bin; throws cx::Error without one.
void Write_Image(const image::ImageBytes& image, const ShellState& state);

// The gateway's own KNX address from ParGen.xml's KNX_ID_DEV: the text is trimmed, then either
// one integer (no number gives 4372, i.e. 1.1.20) or area.line.device with defaults 1, 1, 20
// for parts that give no number; the low 16 bits of area*4096 + line*256 + device.
std::uint16_t Conv_Device_Address(std::string_view text);

// A KNX address of the access table as 16 bits: the text is trimmed; a group address is an
// integer or main/sub or main/middle/sub, an individual address an integer or area.line.device;
// parts are masked to their widths and a part that gives no number counts as 0.
std::uint16_t Conv_KNX_Address(std::string_view text, bool group);

}  // namespace cx
