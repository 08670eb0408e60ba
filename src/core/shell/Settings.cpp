/*
 * Loads and stores the remembered shell values in the settings XML file. Read_Setting first resets
 * every value to its default, then overwrites each value whose group and value elements are found.
 * settings_document builds that same element layout from the state, and Save_Setting writes it
 * through the atomic save, so a failed write leaves the previous file in place.
 */
#include "core/shell/Settings.h"

#include <pugixml.hpp>
#include <system_error>

#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/FlagReading.h"
#include "core/shell/XmlDocument.h"

namespace cx {

namespace {

// Resetting first keeps a value that the file lacks from holding whatever the state had before the
// read.
void reset_to_defaults(ShellState& state) {
    state.Active_Conf_Name.clear();
    state.Last_IP_Address = Default_IP_Address;
    state.Language_Name = Default_Language;
    state.Enable_Internet = false;
    state.Enable_Update = false;
}

// The text of group/value below root, or nothing when either element is missing.
bool value_of(const pugi::xml_node& root, const char* group, const char* value, std::string& out) {
    pugi::xml_node g = child_element(root, group);
    if (!g) return false;
    pugi::xml_node v = child_element(g, value);
    if (!v) return false;
    // An element that is present but empty still replaces the default.
    out = v.text().get();
    return true;
}

}  // namespace

void Read_Setting(ShellState& state) {
    reset_to_defaults(state);
    std::error_code ec;
    // The error_code overload makes a path that cannot be checked count as absent instead of
    // throwing.
    if (!std::filesystem::is_regular_file(state.settings_file(), ec)) return;

    pugi::xml_document doc;
    try {
        doc = load_xml_document(state.settings_file());
    } catch (const Error&) {
        return;  // unreadable or no XML: all defaults, the file is rewritten at close
    }

    // The root is the first top-level element, whatever its name.
    const pugi::xml_node root = document_root(doc);
    std::string text;
    if (value_of(root, "lastproj", "projectname", text)) state.Active_Conf_Name = text;
    if (value_of(root, "lastipadd", "ipaddress", text)) state.Last_IP_Address = text;
    if (value_of(root, "lastlang", "language", text)) state.Language_Name = text;
    // Inside lastinternet both flags are rewritten, and each is set only by the exact text "1".
    if (pugi::xml_node internet = child_element(root, "lastinternet")) {
        state.Enable_Internet = flag_set(FlagReading::ExactOne,
                                         child_element(internet, "enable_internet").text().get());
        state.Enable_Update = flag_set(FlagReading::ExactOne,
                                       child_element(internet, "enable_update").text().get());
    }
}

// The element names match those Read_Setting looks up by name, so their order here does not matter
// to reading.
std::string settings_document(const ShellState& state) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Conf_Settings");
    root.append_child("lastproj").append_child("projectname").text().set(state.Active_Conf_Name.c_str());
    root.append_child("lastipadd").append_child("ipaddress").text().set(state.Last_IP_Address.c_str());
    root.append_child("lastlang").append_child("language").text().set(state.Language_Name.c_str());
    pugi::xml_node internet = root.append_child("lastinternet");
    internet.append_child("enable_internet").text().set(state.Enable_Internet ? Flag_One : Flag_Zero);
    internet.append_child("enable_update").text().set(state.Enable_Update ? Flag_One : Flag_Zero);
    return serialize_xml_document(doc);
}

void Save_Setting(const ShellState& state) {
    // The whole document is built before the file is touched.
    save_file_atomically(state.settings_file(), settings_document(state));
}

}  // namespace cx
