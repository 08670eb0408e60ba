// Property: every configuration the editors' checks accept compiles, and the image decodes back
// to the documents' values. Configurations are drawn at random (fixed seeds) in every notation
// the editors accept; the expected numbers are worked out from the texts through the value types
// (KNX addresses by their strict parse, flags by their column's reading), not through the
// compiler's own conversions.
//
// One known gap is kept out of the draw: the KNX check accepts bit lengths up to 2040 for
// extended frames, which the image's one-byte length cannot hold; the compiler refuses such a
// row with a message (ImageCompilerTest), so lengths here stay within 255.
#include "core/builders/ImageCompiler.h"
#include "core/builders/ImageLayout.h"
#include "core/editors/AccessTable.h"
#include "core/editors/ConfigurationCheck.h"
#include "core/editors/ConfigurationTables.h"
#include "core/editors/IntegerRule.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/KnxAddress.h"
#include "core/editors/ParGenDocument.h"
#include "core/language/LangTable.h"
#include "core/shell/ShellState.h"
#include "core/shell/TextHelpers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <random>

using namespace cx;
using namespace cx::image;

namespace {

// Seeded random source for one configuration: each seed gives the same sequence of draws, so a
// failing seed reproduces the same documents.
class Draw {
public:
    explicit Draw(unsigned seed) : rng_(seed) {}
    // Inclusive at both ends, as std::uniform_int_distribution is: in(0, 4) yields one of five
    // values.
    int in(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // True for the given percent of draws: in(1, 100) <= 20 holds for 20 of the 100 equally likely
    // results.
    bool chance(int percent) { return in(1, 100) <= percent; }
    template <class T>
    const T& pick(const std::vector<T>& items) { return items[static_cast<std::size_t>(in(0, static_cast<int>(items.size()) - 1))]; }

    // The value in one of the integer rule's notations.
    std::string number(int value) {
        char buf[32];
        // Five equally likely notations; case 0 falls to the default, so plain decimal is one in
        // five. For 26 the results are "0x1A", "$1a", "x1A", "  26" and "26".
        switch (in(0, 4)) {
        case 1: std::snprintf(buf, sizeof buf, "0x%X", value); break;
        case 2: std::snprintf(buf, sizeof buf, "$%x", value); break;
        case 3: std::snprintf(buf, sizeof buf, "x%X", value); break;
        case 4: std::snprintf(buf, sizeof buf, "  %d", value); break;
        default: std::snprintf(buf, sizeof buf, "%d", value); break;
        }
        return buf;
    }
    // Blanks around an address part, or none.
    std::string part(int value) {
        // One part in five is written in hex with a 0x prefix through hex_digits, the rest in
        // decimal.
        const std::string n = chance(20) ? "0x" + hex_digits(static_cast<unsigned>(value), 1) : std::to_string(value);
        // Blanks on both sides of a part; the checks must still accept the address.
        return chance(30) ? " " + n + " " : n;
    }
    std::string free_text() {
        // Mnemonics that no check reads: empty, plain, escaped bytes, markup characters and an
        // inner blank, so only the saved text varies.
        return pick<std::string>({"", "Lamp", "K\xC3\xBC" "che", "a<b & \"c\"", "x y"});
    }

private:
    std::mt19937 rng_;
};

// Flag spellings in mixed case, with a leading blank or empty; the expected values read them
// through the column's own ticked(), not through a fixed rule.
std::string flag(Draw& d) { return d.pick<std::string>({"Y", "y", "N", "", " Y", "n"}); }

// Either a bare number 1..65535 or area.line.device with ranges 0..15, 0..15 and 0..255. Without
// zero_allowed, 0.0.0 becomes 0.0.1, which the device's own address in draw_pargen relies on.
std::string individual(Draw& d, bool zero_allowed) {
    if (d.chance(20)) return d.number(d.in(1, 65535));
    int a = d.in(0, 15), l = d.in(0, 15), v = d.in(0, 255);
    if (!zero_allowed && a == 0 && l == 0 && v == 0) v = 1;
    return d.part(a) + "." + d.part(l) + "." + d.part(v);
}

// Three notations drawn equally: a bare number 1..65535, main/sub with 0..31 and 0..2047, or
// main/middle/sub with 0..31, 0..7 and 0..255. The all-zero address becomes 0/7 or 0/2/0, so it is
// never drawn.
std::string group(Draw& d) {
    switch (d.in(0, 2)) {
    case 0: return d.number(d.in(1, 65535));
    case 1: {
        int m = d.in(0, 31), s = d.in(0, 2047);
        if (m == 0 && s == 0) s = 7;
        return d.part(m) + "/" + d.part(s);
    }
    default: {
        int m = d.in(0, 31), mi = d.in(0, 7), s = d.in(0, 255);
        if (m == 0 && mi == 0 && s == 0) mi = 2;
        return d.part(m) + "/" + d.part(mi) + "/" + d.part(s);
    }
    }
}

// Sets the cells of a row by attribute.
struct RowWriter {
    AccessTable& table;
    int row;
    // Looks up the attribute's column in the table's schema on each call, so the draw functions
    // name cells by attribute rather than by column index.
    void operator()(Attribute a, const std::string& text) const {
        table.set_cell(row, table.schema().column_of(a), text);
    }
};

// Fills one KNX row whose cells the KNX check accepts. Enable is sometimes N or empty, so some
// rows stay out of the image; the test's expectation drops them through knx_row_enabled.
void draw_knx_row(Draw& d, const RowWriter& set) {
    using A = Attribute;
    set(A::Enable, d.pick<std::string>({"Y", "y", " y ", "Y", "N", ""}));
    set(A::Source_Address, individual(d, true));
    set(A::Destination_Address, d.chance(30) ? individual(d, true) : group(d));
    set(A::APCI, d.chance(50) ? d.pick<std::string>({"Read", "Write", "read", "WRITE"})
                              : d.number(d.in(0, 1023)));
    set(A::Priority, d.pick<std::string>({"System", "Urgent", "Normal", "Low"}));
    // One of the first ten format names, sometimes upper-cased and sometimes replaced by Custom;
    // expected_knx sets the format bits from whichever Format_Items entry matches ignoring case.
    std::string format = Format_Items[static_cast<std::size_t>(d.in(0, 9))];
    if (d.chance(20)) format = upper_case(format);
    if (d.chance(10)) format = "Custom";
    set(A::Format, format);
    // Kept to choose the length limit below: rows whose extended flag reads Y allow lengths up to
    // 255.
    const std::string extended = flag(d);
    set(A::Extended, extended);
    set(A::ReTest, flag(d));
    set(A::On_Command, flag(d));
    set(A::On_Change, flag(d));
    // Kept so that Poll_Time gets a real number 1..100000000 only when the timer flag equals Y
    // ignoring case; otherwise it gets one of three filler texts.
    const std::string on_timer = flag(d);
    set(A::On_Timer, on_timer);
    set(A::Poll_Time, same_ignoring_case(on_timer, "Y") ? d.number(d.in(1, 100000000))
                                                       : d.pick<std::string>({"", "x", "0"}));
    const bool ext = same_ignoring_case(extended, "Y");
    const bool byte_mode = d.chance(50);
    // bytes is the number of bytes the field spans; Position is drawn from 0 to KNX_Max_Num_Byte -
    // bytes, so the field ends inside the frame.
    int bit = 0, length = 0, bytes = 0;
    // Byte mode: Bit_Mode says No in some case, and Length counts bytes, 1..14, or 1..255 for
    // extended rows.
    if (byte_mode) {
        set(A::Bit_Mode, d.pick<std::string>({"No", "no", "NO"}));
        length = d.in(1, ext ? 255 : 14);
        bytes = length;
    } else {
        // Bit mode: Bit_Mode holds the start bit 0..7, Length counts bits, and the span rounds up,
        // so bit 3 with length 10 spans (3 + 10 + 7) / 8 = 2 bytes.
        bit = d.in(0, 7);
        set(A::Bit_Mode, d.number(bit));
        length = d.in(1, ext ? 255 : 112);
        bytes = (bit + length + 7) / 8;
    }
    set(A::Length, d.number(length));
    set(A::Position, std::to_string(d.in(0, KNX_Max_Num_Byte - bytes)));
    set(A::Mnemonic, d.free_text());
}

// A row of a CANopen table with every checked cell valid; positions beyond the data length and
// the texts nothing reads are anything.
void draw_can_row(Draw& d, const TableSchema& s, const RowWriter& set) {
    // Draws a value inside the column's lo..hi range and writes it in any of the number notations.
    auto valid = [&](Attribute a) {
        const ColumnSchema& c = s.column(a);
        set(a, d.number(d.in(c.lo, c.hi)));
    };
    // A table with a COB_ID column is treated as a PDO table; column_of is read as zero where the
    // table lacks the column.
    const bool pdo = s.column_of(Attribute::COB_ID) != 0;
    int length = 0;
    if (pdo) {
        valid(Attribute::COB_ID);
        // PDO data length is 1..8 bytes; the timing goes to TimeOut where the table has it,
        // otherwise to Send_Time.
        length = d.in(1, 8);
        set(Attribute::Dimension, d.number(length));
        valid(s.column_of(Attribute::TimeOut) ? Attribute::TimeOut : Attribute::Send_Time);
    } else {
        // SDO rows get Device_ID and Poll_Time only where the table has those columns, and a data
        // length of 1, 2 or 4 bytes.
        if (s.column_of(Attribute::Device_ID)) valid(Attribute::Device_ID);
        valid(Attribute::Index);
        valid(Attribute::SubIndex);
        length = d.pick<int>({1, 2, 4});
        set(Attribute::NByte, d.number(length));
        if (s.column_of(Attribute::Poll_Time)) valid(Attribute::Poll_Time);
    }
    if (s.column_of(Attribute::On_Change)) set(Attribute::On_Change, flag(d));
    // PDO rows have eight address cells and SDO rows four. Only the first length of them must be
    // valid; the rest get texts the check has to ignore, such as - or 99999.
    for (int k = 1; k <= (pdo ? 8 : 4); ++k) {
        if (k <= length) valid(address_attribute(k));
        else set(address_attribute(k), d.pick<std::string>({"", "-", "99999"}));
    }
    set(Attribute::Mnemonic, d.free_text());
}

// Draws general parameters the check accepts: a nonzero device address, twelve IP, mask and
// gateway octets 0..255, node 1..127, a rate index 0..8 into Bit_Rates, a delay 0..255 and an SDO
// timeout 0..100000, numbers in any notation.
ParGen draw_pargen(Draw& d) {
    ParGen p;
    p.KNX_TYPE = d.in(0, 1);
    p.KNX_ID_DEV = individual(d, false);
    for (std::string* octet : {&p.Modbus_TCP_Slave_IP1, &p.Modbus_TCP_Slave_IP2, &p.Modbus_TCP_Slave_IP3,
                               &p.Modbus_TCP_Slave_IP4, &p.Modbus_TCP_Slave_SM1, &p.Modbus_TCP_Slave_SM2,
                               &p.Modbus_TCP_Slave_SM3, &p.Modbus_TCP_Slave_SM4, &p.Modbus_TCP_Slave_GAT1,
                               &p.Modbus_TCP_Slave_GAT2, &p.Modbus_TCP_Slave_GAT3, &p.Modbus_TCP_Slave_GAT4})
        *octet = d.number(d.in(0, 255));
    p.Modbus_TCP_Slave_EN_GAT = d.chance(50);
    p.CANopen_IDDev = d.number(d.in(1, 127));
    p.CANopen_BAUDRATE = d.in(0, 8);
    p.CANopen_Set_Operational = d.chance(50);
    p.CANopen_Network_Start = d.chance(50);
    p.CANopen_Delay = d.number(d.in(0, 255));
    p.CANopen_SDO_TimeOut = d.number(d.in(0, 100000));
    return p;
}

// Reads a text by the editors' integer rule, so every notation of a value gives the same number.
std::uint32_t n(const std::string& text) { return static_cast<std::uint32_t>(cell_integer(text)); }

// Reads a flag through its column's ticked(), so spellings such as y or an empty cell count
// exactly as the editor counts them.
bool is_set(const AccessTable& t, int r, Attribute a) {
    return t.schema().column(a).ticked(t.cell(r, a));
}

// Works out the KNX entry the image should hold for row r from the cell texts alone, independent
// of the compiler's conversions.
KnxEntry expected_knx(const AccessTable& t, int r) {
    using A = Attribute;
    auto cell = [&](A a) -> const std::string& { return t.cell(r, a); };
    KnxEntry e;
    const std::string& apci = cell(A::APCI);
    // Read maps to 0 and Write to 0x80, in any case; any other text is read as a number.
    e.apci = static_cast<std::uint16_t>(same_ignoring_case(apci, "Read")    ? 0
                                        : same_ignoring_case(apci, "Write") ? 0x80
                                                                            : n(apci));
    const std::string& prio = cell(A::Priority);
    // Any priority other than System, Urgent or Low, here only Normal, gives 1.
    e.priority = prio == "System" ? 0 : prio == "Urgent" ? 2 : prio == "Low" ? 3 : 1;
    // Strict parse with zero allowed, matching individual(d, true); the result is dereferenced
    // directly, which relies on the draw giving only texts the parse accepts.
    e.source = KnxIndividualAddress::parse(cell(A::Source_Address), true)->raw();
    const std::string& dest = cell(A::Destination_Address);
    // A destination without a dot, a bare number included, is read as a group address, which also
    // sets the group flag below.
    const bool group = dest.find('.') == std::string::npos;
    e.destination = group ? KnxGroupAddress::parse(dest)->raw()
                          : KnxIndividualAddress::parse(dest, true)->raw();
    // The format's index in Format_Items goes in bits 12 and up, so index 1 gives 0x1000; a format
    // name that matches no item adds no bits.
    std::uint16_t flags = 0;
    if (is_set(t, r, A::On_Change)) flags |= knx_flag::On_Change;
    if (is_set(t, r, A::ReTest)) flags |= knx_flag::ReTest;
    if (is_set(t, r, A::On_Command)) flags |= knx_flag::On_Command;
    if (is_set(t, r, A::Extended)) flags |= knx_flag::Extended;
    if (group) flags |= knx_flag::Group_Destination;
    for (std::size_t i = 0; i < Format_Items.size(); ++i)
        if (same_ignoring_case(cell(A::Format), Format_Items[i])) flags |= static_cast<std::uint16_t>(i << 12);
    // Byte mode is only Bit_Mode reading No ignoring case; any other text is a start bit.
    const bool byte_mode = same_ignoring_case(cell(A::Bit_Mode), "No");
    if (!byte_mode) flags |= knx_flag::Bit_Mode;
    e.flags = flags;
    // The poll time counts only for rows whose timer flag is ticked; otherwise the entry holds 0.
    e.poll_time = is_set(t, r, A::On_Timer) ? n(cell(A::Poll_Time)) : 0;
    // In bit mode the position counts bits: Position 10 with start bit 3 gives 10 * 8 + 3 = 83.
    e.position = static_cast<std::uint16_t>(byte_mode ? n(cell(A::Position))
                                                      : n(cell(A::Position)) * 8 + n(cell(A::Bit_Mode)));
    // Fits a byte because every drawn length stays within 255.
    e.length = static_cast<std::uint8_t>(n(cell(A::Length)));
    return e;
}

// Works out the CANopen entry for row r of table id from its texts; fields for columns the table
// lacks stay as a default-constructed CanEntry holds them.
CanEntry expected_can(const AccessTable& t, int r, TableId id) {
    using A = Attribute;
    const TableSchema& s = t.schema();
    const bool pdo = id == TableId::ReceivePdo || id == TableId::TransmitPdo;
    CanEntry e;
    // Zeroes every slot first, so slots beyond the data length compare as 0 whatever their cells
    // hold.
    e.address_slots.fill(0);
    if (pdo) {
        e.cob_id = n(t.cell(r, A::COB_ID));
        e.length = static_cast<std::uint8_t>(n(t.cell(r, A::Dimension)));
        e.time = n(t.cell(r, s.column_of(A::TimeOut) ? A::TimeOut : A::Send_Time));
        // PDO bytes fill slots from 0: a length of 3 reads address cells 1 to 3 into slots 0, 1
        // and 2.
        for (int k = 1; k <= e.length; ++k) e.address_slots[k - 1] = static_cast<std::uint16_t>(n(t.cell(r, address_attribute(k))));
    } else {
        if (s.column_of(A::Device_ID)) e.node_id = static_cast<std::uint8_t>(n(t.cell(r, A::Device_ID)));
        if (s.column_of(A::Poll_Time)) e.time = n(t.cell(r, A::Poll_Time));
        e.index = static_cast<std::uint16_t>(n(t.cell(r, A::Index)));
        e.sub_index = static_cast<std::uint8_t>(n(t.cell(r, A::SubIndex)));
        e.length = static_cast<std::uint8_t>(n(t.cell(r, A::NByte)));
        // SDO bytes start at slot 4: NByte 2 puts address cells 1 and 2 into slots 4 and 5.
        for (int k = 1; k <= e.length; ++k) e.address_slots[3 + k] = static_cast<std::uint16_t>(n(t.cell(r, address_attribute(k))));
    }
    const bool write = id == TableId::SdoServerWrite || id == TableId::SdoClientWrite || id == TableId::TransmitPdo;
    // Read tables give direction 0; write tables give 1, or 3 when the table has an On_Change
    // column and the row ticks it.
    e.direction = !write ? 0 : (s.column_of(A::On_Change) && is_set(t, r, A::On_Change)) ? 3 : 1;
    return e;
}

GeneralRecord expected_general(const ParGen& p) {
    GeneralRecord g;
    g.knx_individual_address = KnxIndividualAddress::parse(p.KNX_ID_DEV, false)->raw();
    g.node_id = n(p.CANopen_IDDev);
    // The baud index 0..8 selects the rate from Bit_Rates.
    g.bit_rate = Bit_Rates[static_cast<std::size_t>(p.CANopen_BAUDRATE)];
    // Bit 0 marks set-operational and bit 1 network start, so both together give 3.
    g.startup_flags = (p.CANopen_Set_Operational ? 1u : 0u) | (p.CANopen_Network_Start ? 2u : 0u);
    // Stored as a thousand times the entered number: a delay of 255 gives 255000.
    g.network_start_delay_ms = n(p.CANopen_Delay) * 1000;
    g.sdo_timeout = n(p.CANopen_SDO_TimeOut);
    auto octets = [](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
        return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(n(a)), static_cast<std::uint8_t>(n(b)),
                                           static_cast<std::uint8_t>(n(c)), static_cast<std::uint8_t>(n(d))};
    };
    g.ip_address = octets(p.Modbus_TCP_Slave_IP1, p.Modbus_TCP_Slave_IP2, p.Modbus_TCP_Slave_IP3, p.Modbus_TCP_Slave_IP4);
    g.subnet_mask = octets(p.Modbus_TCP_Slave_SM1, p.Modbus_TCP_Slave_SM2, p.Modbus_TCP_Slave_SM3, p.Modbus_TCP_Slave_SM4);
    // With the gateway not enabled, the record holds 255 in all four octets, whatever the gateway
    // cells say.
    g.default_gateway = p.Modbus_TCP_Slave_EN_GAT
                            ? octets(p.Modbus_TCP_Slave_GAT1, p.Modbus_TCP_Slave_GAT2, p.Modbus_TCP_Slave_GAT3, p.Modbus_TCP_Slave_GAT4)
                            : std::array<std::uint8_t, 4>{255, 255, 255, 255};
    return g;
}

class CheckCompileDecode : public ::testing::TestWithParam<unsigned> {};

TEST_P(CheckCompileDecode, AcceptedConfigurationCompilesAndDecodesToItsValues) {
    Draw d(GetParam());
    cx::test::TempDir dir;
    // Every tenth configuration fills its tables; the others hold a few rows each.
    const bool full = GetParam() % 10 == 0;

    // The general parameters are drawn before the tables, so moving this call would change every
    // seed's documents.
    const ParGen pargen = draw_pargen(d);
    save_pargen(pargen, dir.path() / ParGen_File_Name);
    std::vector<std::unique_ptr<AccessDocument>> docs;
    // One document per access schema, kept in docs in access_documents() order, which the lookup
    // after compiling relies on.
    for (const DocumentSchema* schema : access_documents()) {
        auto& doc = *docs.emplace_back(std::make_unique<AccessDocument>(*schema));
        for (int t = 0; t < doc.table_count(); ++t) {
            AccessTable& table = doc.table(t);
            // Rows are numbered from 1; a full table takes every row, the others 0 to 12 rows.
            const int rows = full ? table.row_count() : d.in(0, std::min(table.row_count(), 12));
            for (int r = 1; r <= rows; ++r) {
                if (schema == &knx_access_schema()) draw_knx_row(d, RowWriter{table, r});
                else draw_can_row(d, table.schema(), RowWriter{table, r});
            }
        }
        // Each document's own check must pass before the folder-wide one, so a failure here points
        // at the draw, not the compiler.
        ASSERT_TRUE(doc.check().empty()) << "the draw must give rows the checks accept";
        doc.save(dir.path() / schema->file_name);
    }

    LangTable lang;
    lang.Load_Default_Table();
    // The folder-wide check, run with the default language table, must report no error and no
    // failing row for any file.
    for (const DocumentCheck& c : check_configuration(dir.path(), lang)) {
        ASSERT_FALSE(c.error) << *c.error;
        ASSERT_TRUE(c.failures.empty()) << c.file_name << ": " << c.failures.front();
    }

    ImageBytes image;
    // Compile_Image throws when it refuses; the bytes are then decoded through a string_view over
    // the same buffer.
    ASSERT_NO_THROW(image = Compile_Image(DocumentPaths::in_folder(dir.path())));
    const DecodedImage decoded = decode_image(
        std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
    // The decode must report no difference from the standard layout.
    EXPECT_TRUE(decoded.deviations.empty());
    EXPECT_EQ(decoded.records.general, expected_general(pargen));

    // Each table's expectation comes from the document texts just saved; SCOPED_TRACE adds the
    // section name to any failure.
    for (TableId id : All_Tables) {
        const TableRef ref = table_ref(id);
        // The document's position in access_documents() is its position in docs.
        const AccessDocument& doc = *docs[static_cast<std::size_t>(
            std::find(access_documents().begin(), access_documents().end(), ref.document) -
            access_documents().begin())];
        const AccessTable& table = doc.table(ref.index);
        SCOPED_TRACE(table.schema().section);
        if (id == TableId::Knx) {
            std::vector<KnxEntry> expected;
            // Only enabled rows reach the image, in row order, and they land in the KNX write
            // table.
            for (int r = 1; r <= table.table_end(); ++r)
                if (knx_row_enabled(std::string_view(table.cell(r, Attribute::Enable))))
                    expected.push_back(expected_knx(table, r));
            EXPECT_EQ(decoded.records.table(KnxTable::Write), expected);
            continue;
        }
        // Image table for each CANopen TableId, indexed by the id's ordinal.
        static constexpr CanTable image_table[] = {CanTable::SdoServerRead, CanTable::SdoServerRead,
                                                   CanTable::SdoServerWrite, CanTable::SdoClientRead,
                                                   CanTable::SdoClientWrite, CanTable::ReceivePdo,
                                                   CanTable::TransmitPdo};
        std::vector<CanEntry> expected;
        for (int r = 1; r <= table.table_end(); ++r) expected.push_back(expected_can(table, r, id));
        EXPECT_EQ(decoded.records.table(image_table[static_cast<int>(id)]), expected);
    }
}

// Seeds 1 to 30, since Range excludes its end; seeds 10, 20 and 30 fill every table.
INSTANTIATE_TEST_SUITE_P(Seeds, CheckCompileDecode, ::testing::Range(1u, 31u));

}  // namespace
