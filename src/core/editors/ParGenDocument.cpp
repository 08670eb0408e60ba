/*
 * Reads, writes and checks the communication parameters of ParGen.xml. The elements table binds
 * each element name to one ParGen member by member pointer, as field text, list index or flag.
 * read_pargen and serialize_pargen both walk that table in order, so a new element needs one entry
 * there plus its enumerator. load_pargen and save_pargen add file access around the two.
 * check_pargen gathers every failure in checking order, and Controllo_Dati keeps only the first.
 */
#include "core/editors/ParGenDocument.h"

#include "core/editors/AccessTable.h"
#include "core/editors/IntegerRule.h"
#include "core/editors/KnxAddress.h"
#include "core/shell/TextHelpers.h"
#include "core/shell/XmlDocument.h"
#include "core/language/LangTable.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/FlagReading.h"

#include <iterator>

namespace cx {

namespace {

// The 21 elements in document order (that of ParGenElement), each bound to its member.
struct Element {
    // Each entry sets one of field, index or flag. Readers test field, then index, and treat
    // anything else as a flag; list_size matters only to index entries.
    const char* name;
    std::string ParGen::*field = nullptr;   // field text
    int ParGen::*index = nullptr;           // list index
    bool ParGen::*flag = nullptr;           // flag
    int list_size = 0;
};

// element_name indexes this array by the enumerator's value, so entries must keep ParGenElement's
// order. The static_assert below catches a wrong count but not two swapped entries.
const Element elements[] = {
    {"KNX_TYPE", nullptr, &ParGen::KNX_TYPE, nullptr, static_cast<int>(KNX_Type_Items.size())},
    {"KNX_ID_DEV", &ParGen::KNX_ID_DEV},
    {"Modbus_TCP_Slave_IP1", &ParGen::Modbus_TCP_Slave_IP1},
    {"Modbus_TCP_Slave_IP2", &ParGen::Modbus_TCP_Slave_IP2},
    {"Modbus_TCP_Slave_IP3", &ParGen::Modbus_TCP_Slave_IP3},
    {"Modbus_TCP_Slave_IP4", &ParGen::Modbus_TCP_Slave_IP4},
    {"Modbus_TCP_Slave_SM1", &ParGen::Modbus_TCP_Slave_SM1},
    {"Modbus_TCP_Slave_SM2", &ParGen::Modbus_TCP_Slave_SM2},
    {"Modbus_TCP_Slave_SM3", &ParGen::Modbus_TCP_Slave_SM3},
    {"Modbus_TCP_Slave_SM4", &ParGen::Modbus_TCP_Slave_SM4},
    {"Modbus_TCP_Slave_GAT1", &ParGen::Modbus_TCP_Slave_GAT1},
    {"Modbus_TCP_Slave_GAT2", &ParGen::Modbus_TCP_Slave_GAT2},
    {"Modbus_TCP_Slave_GAT3", &ParGen::Modbus_TCP_Slave_GAT3},
    {"Modbus_TCP_Slave_GAT4", &ParGen::Modbus_TCP_Slave_GAT4},
    {"Modbus_TCP_Slave_EN_GAT", nullptr, nullptr, &ParGen::Modbus_TCP_Slave_EN_GAT},
    {"CANopen_IDDev", &ParGen::CANopen_IDDev},
    {"CANopen_BAUDRATE", nullptr, &ParGen::CANopen_BAUDRATE, nullptr,
     static_cast<int>(Baud_Items.size())},
    {"CANopen_Set_Operational", nullptr, nullptr, &ParGen::CANopen_Set_Operational},
    {"CANopen_Network_Start", nullptr, nullptr, &ParGen::CANopen_Network_Start},
    {"CANopen_Delay", &ParGen::CANopen_Delay},
    {"CANopen_SDO_TimeOut", &ParGen::CANopen_SDO_TimeOut},
};
static_assert(std::size(elements) == static_cast<std::size_t>(ParGenElement::CANopen_SDO_TimeOut) + 1);

}  // namespace

const char* element_name(ParGenElement element) {
    return elements[static_cast<std::size_t>(element)].name;
}

ParGen read_pargen(const pugi::xml_document& doc, const std::string& name) {
    pugi::xml_node root = document_root(doc);
    if (!root) throw Error("Cannot read document \"" + name + "\": it has no root element");
    if (std::string_view(root.name()) != ParGen_Root)
        throw Error("Cannot read document \"" + name + "\": its root element is <" +
                    root.name() + ">, expected <" + ParGen_Root + ">");
    // A default-built ParGen supplies both the starting values, so a missing element keeps its
    // default, and the fallback index for a list entry that is no number.
    const ParGen defaults;
    ParGen p;
    for (const Element& e : elements) {
        pugi::xml_node n = child_element(root, e.name);
        if (!n) continue;
        std::string_view value = n.text().get();
        if (e.field) {
            p.*e.field = std::string(value);
        } else if (e.index) {
            std::optional<std::int32_t> i = read_integer(value);
            if (!i) p.*e.index = defaults.*e.index;
            else p.*e.index = *i >= 0 && *i < e.list_size ? *i : -1;
        } else {
            p.*e.flag = flag_set(FlagReading::ExactOne, value);
        }
    }
    return p;
}

ParGen load_pargen(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return ParGen{};
    return read_pargen(load_xml_document(file), path_text(file));
}

std::string serialize_pargen(const ParGen& p) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(ParGen_Root);
    // The comment is appended to the document after the root, so it is stored after the Par_Gen
    // element rather than inside it; the elements are then added to the root.
    doc.append_child(pugi::node_comment).set_value(Document_Comment);
    for (const Element& e : elements) {
        std::string value;
        if (e.field) value = p.*e.field;
        else if (e.index) value = std::to_string(p.*e.index);
        else value = std::string(p.*e.flag ? Flag_One : Flag_Zero);
        root.append_child(e.name).text().set(value.c_str());
    }
    return serialize_xml_document(doc);
}

void save_pargen(const ParGen& p, const std::filesystem::path& file) {
    save_file_atomically(file, serialize_pargen(p));
}

std::vector<ParGenFailure> check_pargen(const ParGen& p, const LangTable& lang) {
    std::vector<ParGenFailure> out;
    auto fail = [&](int text) { out.push_back({text, lang.text(text)}); };
    // Each IP, subnet mask and gateway part is an octet: an integer 0..255 by the integer rule.
    auto octet = [](const std::string& s) { return integer_in_range(s, 0, 255); };

    // The device address is trimmed and must be an individual address with zero refused: "1.1.200"
    // passes, while "0.0.0" and "1/1" fail.
    if (Check_KNX_Address(trim(p.KNX_ID_DEV), false, false) != 0) fail(Text_ParGen_KNX_Address);
    const std::string* ip[] = {&p.Modbus_TCP_Slave_IP1, &p.Modbus_TCP_Slave_IP2,
                               &p.Modbus_TCP_Slave_IP3, &p.Modbus_TCP_Slave_IP4};
    const std::string* sm[] = {&p.Modbus_TCP_Slave_SM1, &p.Modbus_TCP_Slave_SM2,
                               &p.Modbus_TCP_Slave_SM3, &p.Modbus_TCP_Slave_SM4};
    const std::string* gat[] = {&p.Modbus_TCP_Slave_GAT1, &p.Modbus_TCP_Slave_GAT2,
                                &p.Modbus_TCP_Slave_GAT3, &p.Modbus_TCP_Slave_GAT4};
    // Each part fails on its own, so a bad IP1 and a bad mask part give two failures, the address
    // one first.
    for (int i = 0; i < 4; ++i)
        if (!octet(*ip[i])) fail(Text_ParGen_IP[i]);
    for (int i = 0; i < 4; ++i)
        if (!octet(*sm[i])) fail(Text_ParGen_Subnet_Mask[i]);
    // Gateway parts, and further down the delay, are checked only while their enabling box
    // (EN_GAT, Network_Start) is ticked.
    if (p.Modbus_TCP_Slave_EN_GAT)
        for (int i = 0; i < 4; ++i)
            if (!octet(*gat[i])) fail(Text_ParGen_Gateway[i]);
    if (!integer_in_range(p.CANopen_IDDev, 1, 127)) fail(Text_ParGen_CANopen_ID);
    if (p.CANopen_Network_Start && !integer_in_range(p.CANopen_Delay, 0, 255)) fail(Text_ParGen_Delay);
    if (!integer_in_range(p.CANopen_SDO_TimeOut, 0, 100000)) fail(Text_ParGen_SDO_TimeOut);
    return out;
}

std::optional<ParGenFailure> Controllo_Dati(const ParGen& p, const LangTable& lang) {
    std::vector<ParGenFailure> all = check_pargen(p, lang);
    // Front is the earliest check that failed, so the KNX address message comes before any IP one.
    if (all.empty()) return std::nullopt;
    return all.front();
}

}  // namespace cx
