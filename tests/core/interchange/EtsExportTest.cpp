/*
 * Tests read_ets_export on fixture files and inline texts. A parameterized suite reads the same
 * five-address project from each CSV layout and from the XML export. For each, it checks the
 * detected format, encoding, separator and header, plus every address's fields and source line.
 * Further tests cover address forms, nested XML ranges and exports without addresses. Broken
 * inputs must be refused, with their failure kind, line and the message from describe checked.
 */
#include "core/interchange/EtsExport.h"
#include "core/language/LangTable.h"
#include "core/shell/FileSave.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cx;

namespace {

// Reads a fixture from the ets folder under CX_FIXTURES_DIR; the layout tests and broken cases
// share these files.
std::string fixture(const std::string& name) {
    return read_file(std::filesystem::path(CX_FIXTURES_DIR) / "ets" / name);
}

// What every layout of the fixture project must give.
struct Expected {
    std::string address, name;
    std::vector<std::string> groups;
    std::string dpt, description;
};

// Entries are in file order. groups lists range names from the outermost in. The last address has
// no type, which the import tests rely on for a skip. The escaped bytes are non-ASCII text that
// every encoding must carry through unchanged.
const std::vector<Expected> Project = {
    {"3/1/7", "Kitchen setpoint", {"Heating", "Ground floor"}, "DPST-9-1", "comfort, \xC2\xB0" "C"},
    {"3/1/8", "Kitchen valve", {"Heating", "Ground floor"}, "DPT-5", ""},
    {"1/0/1", "K\xC3\xBC" "che Decke", {"Lights", "K\xC3\xBC" "che"}, "DPST-1-1", ""},
    {"1/0/2", "Dimmer; \"Bar\"", {"Lights", "K\xC3\xBC" "che"}, "DPST-3-7", "line one\nline two"},
    {"1/0/3", "Spare", {"Lights", "K\xC3\xBC" "che"}, "", ""},
};

struct LayoutCase {
    const char* file;
    EtsFormat format;
    TextEncoding encoding;
    std::optional<CsvSeparator> separator;
    bool header;
    // The no-header file's lines are each one lower, {3, 4, 7, 8, 10} against {4, 5, 8, 9, 11},
    // because it lacks the header line.
    std::vector<int> lines;   // line of each address
};

class EtsLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(EtsLayouts, GiveTheSameAddressesNamesGroupsAndTypes) {
    const LayoutCase& c = GetParam();
    const EtsReadResult r = read_ets_export(fixture(c.file));
    // When reading fails, the kind of failure is printed as a number, or -1 if neither result nor
    // failure is set.
    ASSERT_TRUE(r.result) << (r.failure ? static_cast<int>(r.failure->kind) : -1);
    const EtsExport& e = *r.result;
    EXPECT_EQ(e.format, c.format);
    EXPECT_EQ(e.encoding, c.encoding);
    EXPECT_EQ(e.separator, c.separator);
    EXPECT_EQ(e.header, c.header);
    // Asserting the count first stops the loop from indexing past the end of addresses.
    ASSERT_EQ(e.addresses.size(), Project.size());
    for (size_t i = 0; i < Project.size(); ++i) {
        const EtsGroupAddress& a = e.addresses[i];
        EXPECT_EQ(a.address, Project[i].address);
        EXPECT_EQ(a.name, Project[i].name);
        EXPECT_EQ(a.groups, Project[i].groups) << a.address;
        EXPECT_EQ(a.dpt, Project[i].dpt) << a.address;
        EXPECT_EQ(a.line, c.lines[i]) << a.address;
        // A line break inside a description comes through as written (CR LF where the file has it).
        std::string description = a.description;
        // Only the first CR LF is collapsed to LF, which is enough because the one multi-line
        // description in Project has a single line break.
        if (auto at = description.find("\r\n"); at != std::string::npos) description.erase(at, 1);
        EXPECT_EQ(description, Project[i].description) << a.address;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ets, EtsLayouts,
    ::testing::Values(
        LayoutCase{"1-1-semicolon-utf8-bom-crlf.csv", EtsFormat::Csv_1_1, TextEncoding::Utf8,
                   CsvSeparator::Semicolon, true, {4, 5, 8, 9, 11}},
        LayoutCase{"1-1-tab-no-header.csv", EtsFormat::Csv_1_1, TextEncoding::Utf8,
                   CsvSeparator::Tab, false, {3, 4, 7, 8, 10}},
        LayoutCase{"1-1-comma-windows1252.csv", EtsFormat::Csv_1_1, TextEncoding::Windows1252,
                   CsvSeparator::Comma, true, {4, 5, 8, 9, 11}},
        LayoutCase{"3-1-semicolon-utf8.csv", EtsFormat::Csv_3_1, TextEncoding::Utf8,
                   CsvSeparator::Semicolon, true, {4, 5, 8, 9, 11}},
        LayoutCase{"3-3-comma-utf16le.csv", EtsFormat::Csv_3_3, TextEncoding::Utf16Le,
                   CsvSeparator::Comma, true, {4, 5, 8, 9, 11}},
        LayoutCase{"export.xml", EtsFormat::Xml, TextEncoding::Utf8, std::nullopt, false,
                   {7, 8, 13, 14, 15}}),
    [](const auto& info) {
        // Turns a file name into a valid test-parameter name, so "export.xml" becomes
        // "export_xml". The cast keeps isalnum from receiving a negative char.
        std::string n = info.param.file;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Range rows ending in "/-" only name groups and are not addresses. "2/263" takes Main from "2/-".
// The free "6407" takes no group. "04/1/-" still matches "4/1/9" despite its leading zero. "7/0/1"
// has no range row and so no group. Rows that are not addresses stay as text.
TEST(EtsExport, AddressFormsAndGroupsOfTwoLevelAndFreeProjects) {
    // Two-level main groups, a free address, a range row with a leading zero, an address whose
    // main group has no range row, and 0/0/0 (kept: the mapping refuses it).
    const std::string csv =
        "Group name,Address,Central,Unfiltered,Description,DatapointType,Security\n"
        "Main,2/-,,,,,\n"
        "Two level,2/263,,,,DPST-1-1,\n"
        "Free,6407,,,,9.001,\n"
        "Zero,0/0/0,,,,DPST-1-1,\n"
        "Middle,04/1/-,,,,,\n"
        "Deep,4/1/9,,,,DPST-1-1,\n"
        "Orphan,7/0/1,,,,DPST-1-1,\n"
        "Junk,not an address,,,,DPST-1-1,\n";
    const EtsReadResult r = read_ets_export(csv);
    ASSERT_TRUE(r.result);
    const auto& a = r.result->addresses;
    // Six of the eight data rows come through: the two range rows drop out, while "not an address"
    // is kept.
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].address, "2/263");
    EXPECT_EQ(a[0].groups, std::vector<std::string>{"Main"});
    EXPECT_EQ(a[1].address, "6407");
    EXPECT_TRUE(a[1].groups.empty());
    EXPECT_EQ(a[2].address, "0/0/0");
    EXPECT_EQ(a[3].groups, std::vector<std::string>{"Middle"});
    EXPECT_TRUE(a[4].groups.empty());
    EXPECT_EQ(a[5].address, "not an address");
}

// Ranges nest to any depth, and each address takes the names of all the ranges around it. The Deep
// address sits on the fourth line of the text. Once the ranges close, "After" has no group, and
// its DatapointType attribute is read like DPTs.
TEST(EtsExport, XmlAddressesAtAnyDepthAndInFreeStyle) {
    const std::string xml =
        "<GroupAddress-Export xmlns=\"http://knx.org/xml/ga-export/01\">\n"
        "<GroupAddress Name=\"Top\" Address=\"100\" DPTs=\"DPST-5-1\"/>\n"
        "<GroupRange Name=\"A\"><GroupRange Name=\"B\"><GroupRange Name=\"C\">\n"
        "<GroupAddress Name=\"Deep\" Address=\"1/2/3\" DPTs=\"DPST-1-1\"/>\n"
        "</GroupRange></GroupRange><GroupRange Name=\"Empty\"/></GroupRange>\n"
        "<GroupAddress Name=\"After\" Address=\"1/2/4\" DatapointType=\"DPST-1-1\"/>\n"
        "</GroupAddress-Export>";
    const EtsReadResult r = read_ets_export(xml);
    ASSERT_TRUE(r.result);
    const auto& a = r.result->addresses;
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].address, "100");
    EXPECT_TRUE(a[0].groups.empty());
    EXPECT_EQ(a[1].groups, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(a[1].line, 4);
    EXPECT_TRUE(a[2].groups.empty());
    EXPECT_EQ(a[2].dpt, "DPST-1-1");
}

// A CSV with only a range row and an XML with only an empty range both read as a success with no
// addresses, not as a failure.
TEST(EtsExport, ExportWithoutAddressesIsReadEmpty) {
    for (const char* text :
         {"\"Group name\";\"Address\";\"Central\";\"Unfiltered\";\"Description\";\"DatapointType\";\"Security\"\r\n"
          "\"Heating\";\"3/-/-\";\"\";\"\";\"\";\"\";\"Auto\"\r\n",
          "<GroupAddress-Export xmlns=\"http://knx.org/xml/ga-export/01\"><GroupRange Name=\"x\"/>"
          "</GroupAddress-Export>"}) {
        const EtsReadResult r = read_ets_export(text);
        ASSERT_TRUE(r.result) << text;
        EXPECT_TRUE(r.result->addresses.empty());
    }
}

struct BrokenCase {
    const char* name;
    std::string bytes;
    EtsReadFailure::Kind kind;
    int line;
};

class EtsBrokenFiles : public ::testing::TestWithParam<BrokenCase> {};

// Every refusal has a failure and no result. The message from describe, built with the default
// language table, must have no '%' left unfilled. When a line is given, the message must hold "ine
// N", which matches both "Line" and "line".
TEST_P(EtsBrokenFiles, AreRefusedSayingWhereAndWhy) {
    const BrokenCase& c = GetParam();
    const EtsReadResult r = read_ets_export(c.bytes);
    ASSERT_FALSE(r.result);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->kind, c.kind);
    EXPECT_EQ(r.failure->line, c.line);
    LangTable lang;
    lang.Load_Default_Table();
    const std::string message = describe(*r.failure, lang);
    EXPECT_THAT(message, ::testing::Not(::testing::HasSubstr("%")));
    if (c.line > 0) {
        EXPECT_THAT(message, ::testing::HasSubstr("ine " + std::to_string(c.line)));
    }
}

// The exact texts a user sees for the older XML format, an unclosed quote, and XML with another
// root element.
TEST(EtsExport, MessagesSayWhatToDo) {
    LangTable lang;
    lang.Load_Default_Table();
    const auto message = [&](const std::string& bytes) {
        // Dereferences failure directly, so each input given here must be refused.
        return describe(*read_ets_export(bytes).failure, lang);
    };
    EXPECT_EQ(message(fixture("older-format.xml")),
              "The XML file carries no datapoint types: it is the older \"XML (ETS4 format)\" "
              "export. Export the group addresses again choosing \"XML\", or as CSV.");
    EXPECT_EQ(message("a,b\n\"x,y\n"),
              "Line 2, column 1: a quoted field is not closed before the end of the file.");
    EXPECT_EQ(message("<?xml version=\"1.0\"?>\n<Other/>"),
              "Line 2: the XML file is not a group-address export. Its root element is "
              "\"Other\", not \"GroupAddress-Export\".");
}

INSTANTIATE_TEST_SUITE_P(
    Ets, EtsBrokenFiles,
    ::testing::Values(
        BrokenCase{"empty", "", EtsReadFailure::Empty, 0},
        BrokenCase{"blank", " \r\n\t\n", EtsReadFailure::Empty, 0},
        BrokenCase{"binary", std::string("PK\3\4\0\0junk\n\0", 12), EtsReadFailure::Not_Text, 1},
        BrokenCase{"utf16_without_mark", std::string("\"\0G\0\"\0", 6), EtsReadFailure::Not_Text, 1},
        BrokenCase{"no_address_column", fixture("no-address-column.csv"),
                   EtsReadFailure::No_Address_Column, 1},
        BrokenCase{"table_export_given_instead",
                   "Enable;Source_Address;Destination_Address\r\nY;1.1.1;1/2/3\r\n",
                   EtsReadFailure::No_Address_Column, 1},
        BrokenCase{"unterminated_quote",
                   "\"Group name\",\"Address\",\"Central\",\"Unfiltered\",\"Description\",\"DatapointType\",\"Security\"\n"
                   "\"A\",\"1/1/1\",\"\",\"\",\"\",\"DPST-1-1\",\"\"\n\"B\",\"1/1/2\",\"\",\"\",\"cut off",
                   EtsReadFailure::Csv_Syntax, 3},
        BrokenCase{"truncated_xml", fixture("truncated.xml"), EtsReadFailure::Xml_Malformed, 5},
        BrokenCase{"doctype_with_entities", fixture("doctype-entities.xml"), EtsReadFailure::Xml_Doctype, 2},
        BrokenCase{"other_xml", "<?xml version=\"1.0\"?>\n<BACnet_to_KNX><KNX_in_Read/></BACnet_to_KNX>",
                   EtsReadFailure::Xml_Not_Export, 2},
        BrokenCase{"older_xml_format", fixture("older-format.xml"), EtsReadFailure::Xml_Without_Dpts, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
