#pragma once
#include <filesystem>
#include <string>

namespace cx {

struct ShellState;

// What the user chose on the update wizard's second page.
struct UpdateJob {
    std::string ip_address;  // the gateway's address, as typed
    bool firmware = true;
    bool read_firmware = true;
    bool configuration = true;
    bool read_configuration = true;
};

inline constexpr const char* Job_File_Name = "Ethernet_Update.xml";
inline constexpr const char* Updater_File_Name = "Ethernet_Update.exe";
inline constexpr const char* Firmware_File_Name = "Sim4410.sim";

// The updater's job description for `job`: element-only XML without declaration or
// indentation, naming the firmware image in master_folder and the configuration image
// bin/bank.bin of conf_folder by full path. Neither file needs to exist.
std::string job_description(const UpdateJob& job, const std::filesystem::path& master_folder,
                            const std::filesystem::path& conf_folder);

// Writes the job description for the active configuration to Program_Folder/Ethernet_Update.xml,
// replacing an older one only when the new one is complete. Returns its path; throws cx::Error
// naming the file when it cannot be written.
std::filesystem::path Compile_XML_Parameter(const UpdateJob& job, const ShellState& state);

// Program_Folder/Ethernet_Update.exe.
std::filesystem::path updater_path(const ShellState& state);

}  // namespace cx
