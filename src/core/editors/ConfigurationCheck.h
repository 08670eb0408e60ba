#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cx {

class LangTable;

// The outcome of the editors' checks on one document of a configuration folder.
struct DocumentCheck {
    std::string file_name;               // e.g. "KNX_SetAccess.xml"
    bool present = false;                // false: no such file, nothing checked
    std::optional<std::string> error;    // the document cannot be read: why (names the file)
    std::vector<std::string> failures;   // every failing row, as the editor words it
    std::vector<std::string> notes;      // rows the editor would not load or would drop on OK
};

// Runs the editors' checks on every document of `folder`, in the order of the editors:
// ParGen.xml, KNX_SetAccess.xml, SDO_Server_CANopen.xml, SDO_Client_CANopen.xml,
// PDO_CANopen.xml. A document that cannot be read gives `error`, never an exception; a missing
// folder throws cx::Error.
std::vector<DocumentCheck> check_configuration(const std::filesystem::path& folder,
                                               const LangTable& lang);

}  // namespace cx
