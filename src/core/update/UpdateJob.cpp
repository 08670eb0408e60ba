/*
 * Builds the updater's XML job description from an UpdateJob and writes it beside the program.
 * job_description fills an Ethernet_Update root with fixed settings, then adds one Operation per
 * chosen image, firmware before configuration, through add_operation and add.
 * Compile_XML_Parameter saves that text in Program_Folder, and updater_path names the updater next
 * to it.
 */
#include "core/update/UpdateJob.h"

#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"

#include <pugixml.hpp>
#include <sstream>

namespace cx {

namespace {

// An empty text leaves the element without content, which is how the fixed blank fields such as
// Ope_IP_Address and Ope_Protection_Enabled are written.
void add(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node n = parent.append_child(name);
    if (!text.empty()) n.text().set(text.c_str());
}

// The settings that differ between the firmware and the configuration operation; the C strings
// point at literals that are written into the XML verbatim.
struct Operation {
    std::string file_name;
    const char* start_address;
    const char* bank_type;
    bool read_back;
    const char* write_css;
    const char* address_css;
    bool go_to_app_after;
};

// Every operation gets the same child elements in the same order; only the fields taken from op
// differ between them.
void add_operation(pugi::xml_node operations, const Operation& op) {
    pugi::xml_node o = operations.append_child("Operation");
    add(o, "Ope_Protection_Enabled", "");
    add(o, "Ope_GoToBoot_Before", "0");
    add(o, "Ope_GoToApp_Before", "0");
    add(o, "Ope_IP_Address", "");
    add(o, "Ope_Port", "2008");
    add(o, "Ope_Port_Sec", "2007");
    add(o, "Ope_Erase_Memory", "0");
    add(o, "Ope_FileName", op.file_name);
    add(o, "Ope_Start_Address", op.start_address);
    add(o, "Ope_Memory_Type", "0");
    add(o, "Ope_Bank_Type", op.bank_type);
    add(o, "Ope_Read_Back", op.read_back ? "1" : "0");
    add(o, "Ope_Write_CSS", op.write_css);
    add(o, "Ope_Address_CSS", op.address_css);
    add(o, "Ope_Command_CSS", "0x0B");
    add(o, "Ope_GoToApp_After", op.go_to_app_after ? "1" : "0");
}

}  // namespace

std::string job_description(const UpdateJob& job, const std::filesystem::path& master_folder,
                            const std::filesystem::path& conf_folder) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Ethernet_Update");
    add(root, "Version", "1000");
    add(root, "Title", "Norvane - CX4410 Ethernet Update");
    add(root, "IP_Address_Dev", job.ip_address);
    add(root, "Application_Port", "10000");
    add(root, "Boot_Port", "2008");
    add(root, "Boot_Port_Sec", "2007");
    add(root, "Address_Protection", "0x78000");
    add(root.append_child("Protections"), "Protection", "0x174");
    pugi::xml_node operations = root.append_child("Operations");
    // The gateway returns to its application after the last operation only.
    if (job.firmware)
        add_operation(operations, {path_text(master_folder / Firmware_File_Name), "0x8000", "1",
                                   job.read_firmware, "1", "0x78100", !job.configuration});
    // Firmware only gives one Operation with Ope_GoToApp_After 1. Both give firmware 0 and
    // configuration 1. Neither leaves Operations empty.
    if (job.configuration)
        add_operation(operations, {path_text(conf_folder / "bin" / "bank.bin"), "0x55000", "2",
                                   job.read_configuration, "0", "0x50100", true});

    std::ostringstream out;
    // Raw format without a declaration yields a single line of UTF-8 with no indentation.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

std::filesystem::path Compile_XML_Parameter(const UpdateJob& job, const ShellState& state) {
    std::filesystem::path file = state.Program_Folder / Job_File_Name;
    // The active configuration folder is passed, so bank.bin is named from the configuration
    // chosen at the moment of writing.
    save_file_atomically(file, job_description(job, state.Master_Folder, state.Active_Conf_Folder));
    return file;
}

std::filesystem::path updater_path(const ShellState& state) {
    return state.Program_Folder / Updater_File_Name;
}

}  // namespace cx
