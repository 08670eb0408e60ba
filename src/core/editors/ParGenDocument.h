#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace cx {

class LangTable;

// The communication parameters of ParGen.xml as the editor holds them. Field texts are kept
// exactly as typed; list indexes are -1 when the list has no selection; flags are ticked boxes.
// Member names are the document's element names. Initialised to the editor's defaults.
struct ParGen {
    int KNX_TYPE = 0;                              // index into KNX_Type_Items
    std::string KNX_ID_DEV = "1.1.200";
    std::string Modbus_TCP_Slave_IP1 = "192";
    std::string Modbus_TCP_Slave_IP2 = "168";
    std::string Modbus_TCP_Slave_IP3 = "0";
    std::string Modbus_TCP_Slave_IP4 = "5";
    std::string Modbus_TCP_Slave_SM1 = "255";
    std::string Modbus_TCP_Slave_SM2 = "255";
    std::string Modbus_TCP_Slave_SM3 = "255";
    std::string Modbus_TCP_Slave_SM4 = "0";
    std::string Modbus_TCP_Slave_GAT1 = "192";
    std::string Modbus_TCP_Slave_GAT2 = "168";
    std::string Modbus_TCP_Slave_GAT3 = "0";
    std::string Modbus_TCP_Slave_GAT4 = "1";
    bool Modbus_TCP_Slave_EN_GAT = false;
    std::string CANopen_IDDev = "1";
    int CANopen_BAUDRATE = 5;                      // index into Baud_Items; 5 is 250K
    bool CANopen_Set_Operational = false;
    bool CANopen_Network_Start = false;
    std::string CANopen_Delay = "0";
    std::string CANopen_SDO_TimeOut = "10000";

    bool operator==(const ParGen&) const = default;
};

inline constexpr std::array<const char*, 2> KNX_Type_Items = {"KNX TP", "KNXnet/IP"};
inline constexpr std::array<const char*, 9> Baud_Items = {"10K",  "20K",  "50K",
                                                          "100K", "125K", "250K",
                                                          "500K", "800K", "1000K"};
inline constexpr const char* ParGen_Root = "Par_Gen";

// The elements of ParGen.xml in document order; each enumerator is the element's name.
enum class ParGenElement {
    KNX_TYPE, KNX_ID_DEV,
    Modbus_TCP_Slave_IP1, Modbus_TCP_Slave_IP2, Modbus_TCP_Slave_IP3, Modbus_TCP_Slave_IP4,
    Modbus_TCP_Slave_SM1, Modbus_TCP_Slave_SM2, Modbus_TCP_Slave_SM3, Modbus_TCP_Slave_SM4,
    Modbus_TCP_Slave_GAT1, Modbus_TCP_Slave_GAT2, Modbus_TCP_Slave_GAT3, Modbus_TCP_Slave_GAT4,
    Modbus_TCP_Slave_EN_GAT, CANopen_IDDev, CANopen_BAUDRATE, CANopen_Set_Operational,
    CANopen_Network_Start, CANopen_Delay, CANopen_SDO_TimeOut,
};
// The element's name in the document.
const char* element_name(ParGenElement element);

// Texts of the validation's messages, in checking order.
inline constexpr int Text_ParGen_KNX_Address = 123;
inline constexpr std::array<int, 4> Text_ParGen_IP = {147, 148, 149, 150};
inline constexpr std::array<int, 4> Text_ParGen_Subnet_Mask = {155, 156, 157, 158};
inline constexpr std::array<int, 4> Text_ParGen_Gateway = {163, 164, 165, 166};
inline constexpr int Text_ParGen_CANopen_ID = 371;
inline constexpr int Text_ParGen_Delay = 372;
inline constexpr int Text_ParGen_SDO_TimeOut = 373;

// Reads the settings from a document: each element on its own, a missing one keeps its default.
// A list index that is no number gives the default index, one outside the list -1; a flag is set
// only by exactly "1"; a field text is taken unchanged. Throws cx::Error naming `name` when the
// document has no root element or its root is not Par_Gen.
ParGen read_pargen(const pugi::xml_document& doc, const std::string& name);

// Loads ParGen.xml; a missing file gives the defaults. Throws cx::Error naming the file when it
// cannot be read, is not well-formed XML or its root is not Par_Gen.
ParGen load_pargen(const std::filesystem::path& file);

// The document as stored: root Par_Gen with the 21 elements in order, then the comment.
std::string serialize_pargen(const ParGen& p);

// serialize_pargen written atomically over `file`; throws cx::Error when it cannot be written.
void save_pargen(const ParGen& p, const std::filesystem::path& file);

// A failed step of the validation.
struct ParGenFailure {
    int text = 0;           // language text of the message
    std::string message;    // the text as shown

    bool operator==(const ParGenFailure&) const = default;
};

// Every failing step of the validation, in checking order (one per field).
std::vector<ParGenFailure> check_pargen(const ParGen& p, const LangTable& lang);

// The editor's validation: the first failure, nothing when the entries are accepted.
std::optional<ParGenFailure> Controllo_Dati(const ParGen& p, const LangTable& lang);

}  // namespace cx
