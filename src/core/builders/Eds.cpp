/*
 * Builds the text of a CANopen EDS file for the gateway from two configuration documents and saves
 * it. read_pdos takes the receive and transmit PDO rows of the PDO document, and add_objects
 * merges the SDO server's read and write rows into one list of objects with sub-entries. build_eds
 * sorts each object's sub-entries, then appends the header sections, the object lists, the fixed
 * object sections and the generated PDO and manufacturer sections to a Lines buffer. The objects
 * counted in the list sections are the ones written later, so the counts and the write calls have
 * to change together. Write_EDS builds the whole text before anything is saved.
 */
#include "core/builders/Eds.h"

#include "core/builders/ConfigDocument.h"
#include "core/editors/ConfigurationTables.h"
#include "core/editors/IntegerRule.h"
#include "core/shell/TextHelpers.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <unordered_map>
#include <vector>

namespace cx {

namespace {

// The names of the mapped application variables run out after 30 PDOs per direction.
constexpr std::size_t Max_PDOs = 30;
// A PDO maps at most 8 one-byte variables, so its Dimension is both its number of mapping entries
// and its number of variable sub-indices.
constexpr int Max_PDO_Dimension = 8;

// Entry n names the variables of receive PDO n+1: sub-index j of that PDO's variable object is
// named prefix + j, so PDO 1, sub-index 3 is "b3". read_pdos stops at Max_PDOs rows, which keeps
// every index n inside the array.
constexpr std::array<const char*, Max_PDOs> Receive_Prefixes = {
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
    "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
// The transmit counterpart: transmit PDO 2, sub-index 1 is named "m1".
constexpr std::array<const char*, Max_PDOs> Transmit_Prefixes = {
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// One PDO row. cob_id becomes the default of sub-index 1 of its communication object, and
// dimension (0 to 8) sizes its mapping and variable objects.
struct Pdo {
    std::uint32_t cob_id;
    int dimension;
};

// One sub-index of a manufacturer object, merged from SDO server rows that name the same index and
// sub-index.
struct SubEntry {
    std::uint8_t sub;
    // Two rows for one sub-index must agree on this value. Only its low byte chooses the written
    // data type.
    std::int32_t quantity;  // N Byte as given
    // Starts true for rows of the read section and false for rows of the write section. A
    // sub-index found in both ends up false (rw).
    bool readonly;
    std::string origin;     // "section SDO_Read, row 3", for messages
};

// One manufacturer object. build_eds sorts subs by sub-index before write_objects reads the first
// and last entry.
struct ObjectIndex {
    std::uint16_t index;
    std::vector<SubEntry> subs;
};

// The hex2, hex4 and hex8 helpers only fix the digit count passed to hex_digits.
std::string hex(std::uint32_t v, int digits) { return hex_digits(v, digits); }
std::string hex2(std::uint32_t v) { return hex(v, 2); }
std::string hex4(std::uint32_t v) { return hex(v, 4); }
std::string hex8(std::uint32_t v) { return hex(v, 8); }
std::string dec(long long v) { return std::to_string(v); }
// Pads 0 to 9 with a leading zero for dates and times: 7 gives "07", 12 gives "12".
std::string two(int v) { return (v < 10 && v >= 0 ? "0" : "") + std::to_string(v); }

// Returns the rows of the table's section in document order. RowReader::text throws when COB_ID or
// Dimension is missing, and integer_or supplies 0 and 8 as fallbacks.
std::vector<Pdo> read_pdos(const ConfigDocument& doc, TableId id) {
    const TableSchema& table = *table_ref(id).table;
    std::vector<Pdo> list;
    doc.for_each_row(table, [&](const RowReader& row) {
        // Checked before the push, so the 31st row fails and the 30 before it are accepted.
        if (list.size() == Max_PDOs)
            doc.fail("section " + table.section + " has more than " + std::to_string(Max_PDOs) +
                     " PDOs; an EDS file of this gateway describes " + std::to_string(Max_PDOs) +
                     " at most");
        const std::int32_t cob = integer_or(row.text(Attribute::COB_ID), 0);
        // A Dimension of 8 is the fallback, which maps the full 8 bytes.
        const std::int32_t dim = integer_or(row.text(Attribute::Dimension), 8);
        // Both -1 and 9 fail here. This range keeps write_mapping and write_variables within 8
        // sub-indices.
        if (dim < 0 || dim > Max_PDO_Dimension)
            row.fail("Dimension " + std::to_string(dim) + " is outside 0 to 8");
        // A negative COB-ID keeps its bit pattern as an unsigned value.
        list.push_back({static_cast<std::uint32_t>(cob), dim});
    });
    return list;
}

// Objects in order of first appearance, and where each index sits in that list.
struct ObjectList {
    std::vector<ObjectIndex> objects;
    std::unordered_map<std::uint16_t, std::size_t> position;
};

// Merges one SDO server section into list. build_eds calls it with the read section (readonly
// true) and then with the write section (false), so a later call can only clear readonly.
void add_objects(const ConfigDocument& doc, TableId id, bool readonly, ObjectList& list) {
    const TableSchema& table = *table_ref(id).table;
    doc.for_each_row(table, [&](const RowReader& row) {
        // integer() throws on a missing or non-numeric value. The casts keep the low bits, so
        // 0x12345 becomes index 0x2345 and 0x105 becomes sub-index 0x05.
        const auto index = static_cast<std::uint16_t>(row.integer(Attribute::Index));
        const auto sub = static_cast<std::uint8_t>(row.integer(Attribute::SubIndex));
        const std::int32_t quantity = row.integer(Attribute::NByte);
        std::string origin = "section " + table.section + ", row " + std::to_string(row.number());

        // This inserts only for a new index. The stored value is the size before the push below,
        // which is exactly the slot that push fills.
        const auto [at, added] = list.position.try_emplace(index, list.objects.size());
        if (added) list.objects.push_back({index, {}});
        // The pointer is taken after any push_back, so a reallocation cannot leave it dangling.
        ObjectIndex* obj = &list.objects[at->second];
        // A sub-index read and written by the master is one entry of the dictionary.
        auto same = std::find_if(obj->subs.begin(), obj->subs.end(),
                                 [&](const SubEntry& s) { return s.sub == sub; });
        if (same == obj->subs.end()) {
            obj->subs.push_back({sub, quantity, readonly, std::move(origin)});
            return;
        }
        // For example, object 0x2000 sub-index 1 given 2 bytes in a read row and 4 bytes in a
        // write row fails, and the message names both rows.
        if (same->quantity != quantity)
            doc.fail("object 0x" + hex4(index) + " sub-index " + dec(sub) + " is given " +
                     dec(same->quantity) + " bytes (" + same->origin + ") and " + dec(quantity) +
                     " bytes (" + origin + ")");
        // A sub-index readable in one section and writable in the other becomes a single rw entry.
        same->readonly = same->readonly && readonly;
    });
}

// Collects the EDS text and ends every line with CR LF.
class Lines {
public:
    void add(std::string line) { text_ += line; text_ += "\r\n"; }
    void add(std::initializer_list<const char*> lines) {
        for (const char* l : lines) add(std::string(l));
    }
    // Adds an empty line, which separates one section from the next.
    void empty() { text_ += "\r\n"; }
    // Moves the text out, so it is called once, when the file is complete.
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

// A fixed object section: its name, its lines, and whether an empty line follows.
struct FixedSection {
    const char* name;
    std::vector<const char*> lines;
    // Only the last entry, 1280sub3, sets this false, so the first generated communication section
    // follows it directly.
    bool blank_after = true;
};

// A function-local static, built on the first call and shared by later calls.
const std::vector<FixedSection>& fixed_sections() {
    static const std::vector<FixedSection> sections = {
        {"1000", {"ParameterName=Device Type", "ObjectType=0x07", "DataType=0x0007",
                  "AccessType=const", "DefaultValue=0x000101A4", "PDOMapping=0"}},
        {"1001", {"ParameterName=Error Register", "ObjectType=0x07", "DataType=0x0005",
                  "AccessType=ro", "DefaultValue=0x00", "PDOMapping=0"}},
        {"1005", {"ParameterName=COB-ID SYNC", "ObjectType=0x07", "DataType=0x0007",
                  "AccessType=rw", "DefaultValue=0x80000080", "PDOMapping=0"}},
        {"1006", {"ParameterName=Communication Cycle Period", "ObjectType=0x07",
                  "DataType=0x0007", "AccessType=rw", "DefaultValue=0x00000000", "PDOMapping=0"}},
        {"1008", {"ParameterName=Manufacturer Device Name", "ObjectType=0x07", "DataType=0x0009",
                  "AccessType=const", "DefaultValue=s1", "PDOMapping=0"}},
        {"1014", {"ParameterName=COB-ID EMCY", "ObjectType=0x07", "DataType=0x0007",
                  "AccessType=ro", "DefaultValue=$NODEID+0x80", "PDOMapping=0"}},
        {"1016", {"SubNumber=3", "ParameterName=Heartbeat Consumer Entries", "ObjectType=0x08"}},
        {"1016sub0", {"ParameterName=Number of Entries", "ObjectType=0x07", "DataType=0x0005",
                      "AccessType=ro", "DefaultValue=0x02", "PDOMapping=0"}},
        {"1016sub1", {"ParameterName=Consumer Heartbeat Time 1", "ObjectType=0x07",
                      "DataType=0x0007", "AccessType=rw", "DefaultValue=0x00000000",
                      "PDOMapping=0"}},
        {"1016sub2", {"ParameterName=Consumer Heartbeat Time 2", "ObjectType=0x07",
                      "DataType=0x0007", "AccessType=rw", "DefaultValue=0x00000000",
                      "PDOMapping=0"}},
        {"1017", {"ParameterName=Producer Heartbeat Time", "ObjectType=0x07", "DataType=0x0006",
                  "AccessType=rw", "DefaultValue=0x000003E8", "PDOMapping=0"}},
        {"1018", {"SubNumber=5", "ParameterName=Identity Object", "ObjectType=0x09"}},
        {"1018sub0", {"ParameterName=number of entries", "ObjectType=0x07", "DataType=0x0005",
                      "AccessType=ro", "DefaultValue=0x4", "PDOMapping=0"}},
        {"1018sub1", {"ParameterName=Vendor Id", "ObjectType=0x07", "DataType=0x0007",
                      "AccessType=ro", "PDOMapping=0"}},
        {"1018sub2", {"ParameterName=Product Code", "ObjectType=0x07", "DataType=0x0007",
                      "AccessType=ro", "PDOMapping=0"}},
        {"1018sub3", {"ParameterName=Revision number", "ObjectType=0x07", "DataType=0x0007",
                      "AccessType=ro", "PDOMapping=0"}},
        {"1018sub4", {"ParameterName=Serial number", "ObjectType=0x07", "DataType=0x0007",
                      "AccessType=ro", "PDOMapping=0"}},
        {"1029", {"SubNumber=2", "ParameterName=Error Behaviour", "ObjectType=0x08"}},
        {"1029sub0", {"ParameterName=Number of Entries", "ObjectType=0x07", "DataType=0x0005",
                      "AccessType=ro", "DefaultValue=1", "PDOMapping=0"}},
        {"1029sub1", {"ParameterName=Communication Error", "ObjectType=0x07", "DataType=0x0005",
                      "AccessType=rw", "DefaultValue=0x0", "PDOMapping=0"}},
        {"1280", {"SubNumber=4", "ParameterName=Client SDO Parameter 1", "ObjectType=0x09"}},
        {"1280sub0", {"ParameterName=Number of Entries", "ObjectType=0x07", "DataType=0x0005",
                      "AccessType=ro", "DefaultValue=0x03", "PDOMapping=0"}},
        {"1280sub1", {"ParameterName=COB-ID Client -> Server", "ObjectType=0x07",
                      "DataType=0x0007", "AccessType=rw", "PDOMapping=0"}},
        {"1280sub2", {"ParameterName=COB-ID Server -> Client", "ObjectType=0x07",
                      "DataType=0x0007", "AccessType=rw", "PDOMapping=0"}},
        {"1280sub3", {"ParameterName=Node ID of the SDO Server", "ObjectType=0x07",
                      "DataType=0x0005", "AccessType=rw", "PDOMapping=0"}, false},
    };
    return sections;
}

// Builds the header of a sub-index section, with the sub-index in hex: section "1400" and sub 3
// give "[1400sub3]".
std::string sub_name(const std::string& section, std::uint32_t sub) {
    return "[" + section + "sub" + hex(sub, 1) + "]";
}

// Writes one communication object per PDO at base + n, with 4 sub-indices. Only sub-index 1
// varies, holding the PDO's COB-ID. title ends in a space, so the first receive PDO is titled
// "Receive PDO Communication Parameter 1".
void write_communication(Lines& out, const std::vector<Pdo>& pdos, std::uint32_t base,
                         const char* title) {
    for (std::size_t n = 0; n < pdos.size(); ++n) {
        const std::string s = hex4(base + static_cast<std::uint32_t>(n));
        out.add("[" + s + "]");
        out.add("SubNumber=4");
        out.add(std::string("ParameterName=") + title + dec(static_cast<long long>(n) + 1));
        out.add("ObjectType=0x09");
        out.empty();
        out.add(sub_name(s, 0));
        out.add({"ParameterName=Number of Entries", "ObjectType=0x07", "DataType=0x0005",
                 "AccessType=ro", "DefaultValue=0x03", "PDOMapping=0"});
        out.empty();
        out.add(sub_name(s, 1));
        out.add({"ParameterName=COB-ID", "ObjectType=0x07", "DataType=0x0007", "AccessType=rw"});
        out.add("DefaultValue=0x" + hex8(pdos[n].cob_id));
        out.add("PDOMapping=0");
        out.empty();
        out.add(sub_name(s, 2));
        out.add({"ParameterName=Transmission Type", "ObjectType=0x07", "DataType=0x0005",
                 "AccessType=rw", "DefaultValue=0xFE", "PDOMapping=0"});
        out.empty();
        out.add(sub_name(s, 3));
        out.add({"ParameterName=Inhibit Time", "ObjectType=0x07", "DataType=0x0006",
                 "AccessType=rw", "DefaultValue=0x0", "PDOMapping=0"});
        out.empty();
    }
}

// Writes one mapping object per PDO at base + n. Sub-index j maps sub-index j of variable object
// variables + n with a length of 8 bits, in the CANopen mapping layout of index, sub-index and bit
// length. Receive PDO 1, entry 3 gives 0x70000308.
void write_mapping(Lines& out, const std::vector<Pdo>& pdos, std::uint32_t base,
                   std::uint32_t variables, bool numbered, const char* title) {
    for (std::size_t n = 0; n < pdos.size(); ++n) {
        const std::string s = hex4(base + static_cast<std::uint32_t>(n));
        const int dim = pdos[n].dimension;
        out.add("[" + s + "]");
        out.add("SubNumber=" + dec(dim + 1));
        // numbered adds " n" to the title. Only the transmit mappings pass true, so every receive
        // mapping shares one title.
        out.add(std::string("ParameterName=") + title +
                (numbered ? " " + dec(static_cast<long long>(n) + 1) : ""));
        out.add("ObjectType=0x09");
        out.empty();
        out.add(sub_name(s, 0));
        out.add({"ParameterName=Number of Entries", "ObjectType=0x07", "DataType=0x0005",
                 "AccessType=ro"});
        out.add("DefaultValue=0x" + hex2(static_cast<std::uint32_t>(dim)));
        out.add("PDOMapping=0");
        out.empty();
        for (int j = 1; j <= dim; ++j) {
            out.add(sub_name(s, static_cast<std::uint32_t>(j)));
            out.add("ParameterName=Mapping Entry " + dec(j));
            out.add({"ObjectType=0x07", "DataType=0x0007", "AccessType=ro"});
            out.add("DefaultValue=0x" + hex4(variables + static_cast<std::uint32_t>(n)) +
                    hex2(static_cast<std::uint32_t>(j)) + "08");
            out.add("PDOMapping=0");
            out.empty();
        }
    }
}

// Writes one variable object per PDO at base + n, with dim one-byte entries marked PDOMapping=1 so
// the mapping entries above can point at them. With 0x7000 and 0x7050 as bases and at most 30 PDOs
// each, the two ranges cannot overlap, since the gap is 0x50 = 80.
void write_variables(Lines& out, const std::vector<Pdo>& pdos, std::uint32_t base,
                     const char* title, const std::array<const char*, Max_PDOs>& prefixes,
                     const char* sub0_access, const char* access) {
    for (std::size_t n = 0; n < pdos.size(); ++n) {
        const std::string s = hex4(base + static_cast<std::uint32_t>(n));
        const int dim = pdos[n].dimension;
        out.add("[" + s + "]");
        out.add("SubNumber=" + dec(dim + 1));
        out.add(std::string("ParameterName=") + title + dec(static_cast<long long>(n) + 1));
        out.add("ObjectType=0x08");
        out.empty();
        out.add(sub_name(s, 0));
        out.add({"ParameterName=Number of Entries", "ObjectType=0x07", "DataType=0x0005"});
        out.add(std::string("AccessType=") + sub0_access);
        out.add("DefaultValue=0x" + hex2(static_cast<std::uint32_t>(dim)));
        out.add("PDOMapping=0");
        out.empty();
        for (int j = 1; j <= dim; ++j) {
            out.add(sub_name(s, static_cast<std::uint32_t>(j)));
            out.add(std::string("ParameterName=") + prefixes[n] + dec(j));
            out.add({"ObjectType=0x07", "DataType=0x0005"});
            out.add(std::string("AccessType=") + access);
            out.add({"DefaultValue=0x00", "PDOMapping=1"});
            out.empty();
        }
    }
}

// Writes each manufacturer object with its sub-entries in ascending sub-index order.
void write_objects(Lines& out, const std::vector<ObjectIndex>& objects) {
    for (const ObjectIndex& o : objects) {
        const std::string s = hex4(o.index);
        // Each object is created together with its first sub-entry, so subs is never empty here.
        const std::uint8_t first = o.subs.front().sub;  // sorted: the smallest
        const std::uint8_t largest = o.subs.back().sub;
        const auto count = static_cast<long long>(o.subs.size());
        out.add("[" + s + "]");
        // When no row gives sub-index 0, one is added and counted. Sub-indices {1, 2, 5} give
        // SubNumber=4 and a sub-index 0 default of 0x05. When a row gives sub-index 0, it is
        // written as an application variable instead.
        out.add("SubNumber=" + dec(first != 0 ? count + 1 : count));
        out.add({"ParameterName=App Vars", "ObjectType=0x9"});
        out.empty();
        if (first != 0) {
            out.add(sub_name(s, 0));
            out.add({"ParameterName=Largest Sub-Index supported", "ObjectType=0x7",
                     "DataType=0x0005", "AccessType=ro"});
            out.add("DefaultValue=0x" + hex2(largest));
            out.add("PDOMapping=0");
            out.empty();
        }
        for (const SubEntry& e : o.subs) {
            out.add(sub_name(s, e.sub));
            out.add({"ParameterName=Application Variable", "ObjectType=0x7"});
            const auto quantity = static_cast<std::uint8_t>(e.quantity);  // one byte wide
            // 1 gives UNSIGNED8 and 2 gives UNSIGNED16. Every other value, including 0 and 3,
            // gives the 32-bit type, and 257 counts as 1 because only its low byte is kept.
            if (quantity == 1)
                out.add({"DataType=0x0005", "LowLimit=0x00", "HighLimit=0xFF",
                         "DefaultValue=0x00"});
            else if (quantity == 2)
                out.add({"DataType=0x0006", "LowLimit=0x0000", "HighLimit=0xFFFF",
                         "DefaultValue=0x0000"});
            else
                out.add({"DataType=0x0007", "LowLimit=0x00000000", "HighLimit=0xFFFFFFFF",
                         "DefaultValue=0x00000000"});
            out.add(e.readonly ? "AccessType=ro" : "AccessType=rw");
            out.add("PDOMapping=0");
            out.empty();
        }
    }
}

}  // namespace

// localtime_r is the POSIX thread-safe form. tm_year counts from 1900 and tm_mon from 0, hence the
// corrections.
EdsTime eds_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

std::string eds_date(const EdsTime& t) {
    return two(t.month) + "-" + two(t.day) + "-" + std::to_string(t.year);
}

std::string eds_time(const EdsTime& t) {
    // Hour 0 is shown as 12 (AM), hour 12 as 12 (PM), and hour 13 as 1 (PM).
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    return two(hour12) + ":" + two(t.minute) + (t.hour < 12 ? "AM" : "PM");
}

// A missing document leaves its lists empty, and the fixed sections are still written.
std::string build_eds(const DocumentPaths& docs, const EdsTime& now) {
    std::vector<Pdo> rx, tx;
    // Both PDO tables sit in one document, so it is opened with the receive table's document
    // schema and both sections are read from it.
    if (std::optional<ConfigDocument> doc =
            ConfigDocument::open(docs.PDO, *table_ref(TableId::ReceivePdo).document)) {
        rx = read_pdos(*doc, TableId::ReceivePdo);
        tx = read_pdos(*doc, TableId::TransmitPdo);
    }
    ObjectList found;
    // The read section is merged before the write section, so the first appearance of an index is
    // decided by the read rows.
    if (std::optional<ConfigDocument> doc =
            ConfigDocument::open(docs.SDO_Server, *table_ref(TableId::SdoServerRead).document)) {
        add_objects(*doc, TableId::SdoServerRead, true, found);
        add_objects(*doc, TableId::SdoServerWrite, false, found);
    }
    std::vector<ObjectIndex>& objects = found.objects;
    // Sub-indices are unique within an object after merging, so this only orders them ascending,
    // as write_objects needs.
    for (ObjectIndex& o : objects)
        std::stable_sort(o.subs.begin(), o.subs.end(),
                         [](const SubEntry& a, const SubEntry& b) { return a.sub < b.sub; });

    const std::string time = eds_time(now);
    const std::string date = eds_date(now);
    Lines out;
    out.add({"[FileInfo]", "FileName=CANopen_KNX.eds", "FileVersion=1", "FileRevision=0",
             "EDSVersion=4.0", "Description=Converter CANopen / KNX"});
    out.add("CreationTime=" + time);
    out.add("CreationDate=" + date);
    out.add("CreatedBy=Norvane");
    out.add("ModificationTime=" + time);
    out.add("ModificationDate=" + date);
    out.add("ModifiedBy=Norvane");
    out.empty();

    out.add({"[DeviceInfo]", "VendorName=Norvane", "VendorNumber=0x00",
             "ProductName=Converter CANopen / KNX", "ProductNumber=410", "RevisionNumber=0x0",
             "OrderCode=GX4410", "BaudRate_10=1", "BaudRate_20=1", "BaudRate_50=1",
             "BaudRate_125=1", "BaudRate_250=1", "BaudRate_500=1", "BaudRate_800=0",
             "BaudRate_1000=1", "DynamicChannelsSupported=0", "GroupMessaging=0",
             "LSS_Supported=0", "Granularity=0", "SimpleBootUpSlave=1", "SimpleBootUpMaster=0"});
    out.add("NrOfRXPDO=" + dec(static_cast<long long>(rx.size())));
    out.add("NrOfTXPDO=" + dec(static_cast<long long>(tx.size())));
    out.empty();

    out.add({"[Comments]", "Lines=0"});
    out.empty();
    out.add({"[DummyUsage]", "Dummy0001=0", "Dummy0002=0", "Dummy0003=0", "Dummy0004=0",
             "Dummy0005=0", "Dummy0006=0", "Dummy0007=0"});
    out.empty();
    out.add({"[MandatoryObjects]", "SupportedObjects=3", "1=0x1000", "2=0x1001", "3=0x1018"});
    out.empty();

    out.add("[OptionalObjects]");
    // The 8 fixed entries, plus three objects per PDO. A receive PDO appears at 0x1400, 0x1600 and
    // 0x7000, and a transmit PDO at 0x1800, 0x1A00 and 0x7050. Two receive PDOs and one transmit
    // PDO give 3 * 3 + 8 = 17.
    out.add("SupportedObjects=" + dec(3 * static_cast<long long>(rx.size() + tx.size()) + 8));
    out.add({"1=0x1005", "2=0x1006", "3=0x1008", "4=0x1014", "5=0x1016", "6=0x1017", "7=0x1029",
             "8=0x1280"});
    // Numbering continues after the 8 fixed entries, and each list call appends pdos.size()
    // entries.
    int k = 9;
    auto list = [&](const std::vector<Pdo>& pdos, std::uint32_t base) {
        for (std::size_t n = 0; n < pdos.size(); ++n)
            out.add(dec(k++) + "=0x" + hex4(base + static_cast<std::uint32_t>(n)));
    };
    list(rx, 0x1400);
    list(rx, 0x1600);
    list(tx, 0x1800);
    list(tx, 0x1A00);
    list(rx, 0x7000);
    list(tx, 0x7050);
    out.empty();

    out.add("[ManufacturerObjects]");
    out.add("SupportedObjects=" + dec(static_cast<long long>(objects.size())));
    // Numbered from 1 in order of first appearance.
    for (std::size_t i = 0; i < objects.size(); ++i)
        out.add(dec(static_cast<long long>(i) + 1) + "=0x" + hex4(objects[i].index));
    out.empty();

    for (const FixedSection& f : fixed_sections()) {
        out.add("[" + std::string(f.name) + "]");
        for (const char* l : f.lines) out.add(std::string(l));
        if (f.blank_after) out.empty();
    }

    // Writes the object sections in the same order as the OptionalObjects list above, then the
    // manufacturer objects.
    write_communication(out, rx, 0x1400, "Receive PDO Communication Parameter ");
    write_mapping(out, rx, 0x1600, 0x7000, false, "Receive PDO Mapping Parameter");
    write_communication(out, tx, 0x1800, "Transmit PDO Communication Parameter ");
    write_mapping(out, tx, 0x1A00, 0x7050, true, "Transmit PDO Mapping Parameter");
    write_variables(out, rx, 0x7000, "RPDO", Receive_Prefixes, "ro", "rww");
    write_variables(out, tx, 0x7050, "TPDO", Transmit_Prefixes, "rw", "rwr");
    write_objects(out, objects);
    // The file ends with an empty line after the last section.
    out.empty();
    return out.take();
}

void Write_EDS(const std::filesystem::path& eds_file, const DocumentPaths& docs,
               const EdsTime& now) {
    // build_eds throws before save_file_atomically is reached, so a failing document writes
    // nothing.
    save_file_atomically(eds_file, build_eds(docs, now));
}

void Write_EDS(const std::filesystem::path& eds_file, const ShellState& state,
               const EdsTime& now) {
    Write_EDS(eds_file, DocumentPaths::of(state), now);
}

}  // namespace cx
