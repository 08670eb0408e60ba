/*
 * Checks the EDS text that build_eds and Write_EDS produce from a folder of configuration
 * documents. The Eds fixture writes PDO or SDO server documents into a temporary folder and builds
 * the text with a fixed time. Tests then inspect the result line by line: lines() splits on CR LF,
 * section() picks the lines under one [name] header, and count() counts exact lines. Whole outputs
 * are compared with fixture files under CX_FIXTURES_DIR after their LF ends are turned into CR LF.
 * Failure cases expect a cx::Error naming the document and no output file.
 */
#include "core/builders/Eds.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/builders/ConfigWriter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace cx;
using cx::test::row;
using cx::test::table_document;
using cx::test::write_text;
using ::testing::HasSubstr;

namespace {

// The fixture texts were made with this time, so a whole-file comparison only holds with it; 13:05
// is written as 01:05PM.
const EdsTime Fixed_Time{2016, 3, 7, 13, 5};

// A fixture text with CR LF line ends, as the writer produces them.
std::string fixture(const char* name) {
    // A CR is inserted before every LF, so fixture files can be kept with plain LF ends.
    std::string text = read_file(std::filesystem::path(CX_FIXTURES_DIR) / "builders" / name);
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    // Each pass takes the text up to the next CR LF and resumes two bytes after it; text after the
    // last CR LF is not returned.
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        out.push_back(text.substr(from, at - from));
    // When the last line has no CR LF, from stops short of the end and the test fails, but the
    // lines found so far are still returned.
    EXPECT_EQ(from, text.size()) << "the last line has no CR LF";
    return out;
}

// The lines of one section, from its name up to the next empty line.
std::vector<std::string> section(const std::string& text, const std::string& name) {
    const std::vector<std::string> all = lines(text);
    // A header matches only as a whole line, so "[1600]" does not match "[1600sub0]".
    auto at = std::find(all.begin(), all.end(), "[" + name + "]");
    if (at == all.end()) return {};
    // Returns the lines after the header up to, but not including, the next empty line. A section
    // at the end of the text runs to its last line. An absent header gives an empty vector, which
    // tests use to assert that a section is absent.
    return {at + 1, std::find(at, all.end(), std::string())};
}

std::size_t count(const std::string& text, const std::string& line) {
    const std::vector<std::string> all = lines(text);
    // Counts whole-line matches only; a value inside a longer line is not counted.
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), line));
}

class Eds : public ::testing::Test {
protected:
    cx::test::TempDir dir;
    // Every document is looked up in the temporary folder. Documents that were not written are
    // absent, and with none written the EDS is the fixed text.
    DocumentPaths docs() const { return DocumentPaths::in_folder(dir.path()); }
    std::string build() { return build_eds(docs(), Fixed_Time); }

    // Writes receive and transmit rows into the two sections of PDO_CANopen.xml, replacing any
    // earlier file.
    void pdos(const std::string& receive, const std::string& transmit) {
        write_text(dir.path() / "PDO_CANopen.xml",
                   table_document("PDO_CANopen", "Receive_PDO", receive, "Transmit_PDO", transmit));
    }
    void sdos(const std::string& read, const std::string& write) {
        write_text(dir.path() / "SDO_Server_CANopen.xml",
                   table_document("SDO_Server_CANopen", "SDO_Read", read, "SDO_Write", write));
    }
    std::string build_error() {
        try {
            build();
        } catch (const cx::Error& e) {
            return e.what();
        }
        ADD_FAILURE() << "the EDS was built";
        return {};
    }
};

// A PDO row with only COB-ID and Dimension; the EDS builds from such rows.
std::string pdo(const std::string& cob, const std::string& dim) {
    return row("COB-ID=\"" + cob + "\" Dimension=\"" + dim + "\"");
}
// Index, sub-index and length vary per test; the address and Mnemonic attributes stay fixed.
std::string sdo(const std::string& index, const std::string& sub, const std::string& nbyte) {
    return row("Index=\"" + index + "\" SubIndex=\"" + sub + "\" NByte=\"" + nbyte +
               "\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"");
}

}  // namespace

TEST(EdsTimeStamp, TwelveHourClockAndMonthDayYear) {
    struct Case {
        int hour, minute;
        const char* text;
    };
    // Hour 0 becomes 12AM and hour 12 becomes 12PM. Later hours subtract 12, so 13:05 gives
    // 01:05PM, and hour and minute always have two digits.
    const Case cases[] = {{0, 15, "12:15AM"}, {0, 0, "12:00AM"},  {1, 2, "01:02AM"},
                          {11, 59, "11:59AM"}, {12, 0, "12:00PM"}, {12, 30, "12:30PM"},
                          {13, 5, "01:05PM"},  {23, 59, "11:59PM"}};
    for (const Case& c : cases)
        EXPECT_EQ(eds_time(EdsTime{2016, 3, 7, c.hour, c.minute}), c.text) << c.hour << ":" << c.minute;
    // The date is month-day-year, with two-digit month and day.
    EXPECT_EQ(eds_date(EdsTime{2016, 3, 7, 0, 0}), "03-07-2016");
    EXPECT_EQ(eds_date(EdsTime{2025, 12, 31, 0, 0}), "12-31-2025");
}

TEST_F(Eds, WithoutDocumentsTheFileIsTheFixedText) {
    EXPECT_EQ(build(), fixture("empty.eds.txt"));
}

TEST_F(Eds, PdoSectionsFollowTheFixedObjectsDirectly) {
    pdos(pdo("0x201", "2"), pdo("385", "1"));
    const std::string text = build();
    // One receive and one transmit PDO each count once; the second COB-ID is the decimal 385.
    EXPECT_EQ(count(text, "NrOfRXPDO=1"), 1u);
    EXPECT_EQ(count(text, "NrOfTXPDO=1"), 1u);
    // The eight fixed objects come first, then 0x1400 and 0x1600 for the receive PDO, 0x1800 and
    // 0x1A00 for the transmit PDO, then 0x7000 and 0x7050: 8+6 = 14 objects.
    EXPECT_EQ(section(text, "OptionalObjects"),
              (std::vector<std::string>{"SupportedObjects=14", "1=0x1005", "2=0x1006", "3=0x1008",
                                        "4=0x1014", "5=0x1016", "6=0x1017", "7=0x1029", "8=0x1280",
                                        "9=0x1400", "10=0x1600", "11=0x1800", "12=0x1A00",
                                        "13=0x7000", "14=0x7050"}));
    const std::string tail = fixture("pdo_sections.eds.txt");
    ASSERT_GE(text.size(), tail.size());
    // The PDO sections end the file, so the fixture must match its tail exactly.
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The first PDO section follows the last fixed object with no empty line between them.
    EXPECT_THAT(text, HasSubstr("PDOMapping=0\r\n[1400]\r\n"));
}

TEST_F(Eds, OptionalObjectsRunOnOneCounterThroughEveryGroup) {
    pdos(pdo("1", "1") + pdo("2", "1"), pdo("3", "1"));
    // The second receive PDO adds 0x1401, 0x1601 and 0x7001 next to the first PDO's objects.
    // Numbering runs on across groups without restarting: 8 fixed plus 3 per PDO gives 8 + 3*3 =
    // 17.
    EXPECT_EQ(section(build(), "OptionalObjects"),
              (std::vector<std::string>{"SupportedObjects=17", "1=0x1005", "2=0x1006", "3=0x1008",
                                        "4=0x1014", "5=0x1016", "6=0x1017", "7=0x1029", "8=0x1280",
                                        "9=0x1400", "10=0x1401", "11=0x1600", "12=0x1601",
                                        "13=0x1800", "14=0x1A00", "15=0x7000", "16=0x7001",
                                        "17=0x7050"}));
}

TEST_F(Eds, DimensionZeroAndDefaults) {
    // Dimension 0: no mapping entries; COB-ID no number: 0; Dimension no number: 8.
    pdos(pdo("0x201", "0") + pdo("junk", "x"), "");
    const std::string text = build();
    EXPECT_EQ(section(text, "1600"),
              (std::vector<std::string>{"SubNumber=1", "ParameterName=Receive PDO Mapping Parameter",
                                        "ObjectType=0x09"}));
    // Sub-index 0 of the mapping holds 0 here, with Dimension 0.
    EXPECT_EQ(section(text, "1600sub0")[4], "DefaultValue=0x00");
    EXPECT_TRUE(section(text, "1600sub1").empty());
    EXPECT_EQ(section(text, "1401sub1")[4], "DefaultValue=0x00000000");
    EXPECT_EQ(section(text, "1601")[0], "SubNumber=9");
    // Each mapping entry packs index, sub-index and bit length as CANopen does: object 0x7001,
    // sub-index 8, 8 bits gives 0x70010808.
    EXPECT_EQ(section(text, "1601sub8")[4], "DefaultValue=0x70010808");
    EXPECT_EQ(section(text, "7001sub8")[0], "ParameterName=c8");
}

TEST_F(Eds, ThirtiethPdoUsesTheLastPrefixes) {
    std::string rx, tx;
    // Thirty PDOs per direction is the most allowed; a thirty-first fails in EdsFailure.
    for (int i = 0; i < 30; ++i) {
        rx += pdo(std::to_string(0x200 + i), "1");
        tx += pdo(std::to_string(0x180 + i), "1");
    }
    pdos(rx, tx);
    const std::string text = build();
    // The 30th PDO is number 29 counted from zero, so its objects are 0x7000+0x1D and 0x7050+0x1D.
    EXPECT_EQ(section(text, "701Dsub1")[0], "ParameterName=av1");
    EXPECT_EQ(section(text, "706Dsub1")[0], "ParameterName=cv1");
    EXPECT_EQ(section(text, "1A1D")[1], "ParameterName=Transmit PDO Mapping Parameter 30");
    // Each PDO adds three objects: 8 + 60*3 = 188.
    EXPECT_EQ(section(text, "OptionalObjects")[0], "SupportedObjects=188");
}

TEST_F(Eds, ManufacturerObjectsSortedWithLargestSubIndex) {
    // Two rows of 0x2000 (sub-indexes 3 and 1) and one write row of 0x2001 give two objects, each
    // listed once in ascending order.
    sdos(sdo("0x2000", "3", "1") + sdo("0x2000", "1", "2"), sdo("0x2001", "0", "4"));
    const std::string text = build();
    EXPECT_EQ(section(text, "ManufacturerObjects"),
              (std::vector<std::string>{"SupportedObjects=2", "1=0x2000", "2=0x2001"}));
    const std::string tail = fixture("sdo_objects.eds.txt");
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(Eds, SubIndexNamesAreHexadecimal) {
    // "$2100" and the decimal "8448" both name 0x2100. Sub-index 10 gets the section name subA and
    // 0xFF gets subFF.
    sdos(sdo("$2100", "10", "4") + sdo("8448", "0xFF", "2"), "");
    const std::string text = build();
    // Sub-index 0 plus the two given sub-indexes.
    EXPECT_EQ(section(text, "2100")[0], "SubNumber=3");
    // Sub-index 0 holds the largest sub-index present, 0xFF here.
    EXPECT_EQ(section(text, "2100sub0")[4], "DefaultValue=0xFF");
    EXPECT_FALSE(section(text, "2100subA").empty());
    EXPECT_FALSE(section(text, "2100subFF").empty());
}

// One sub-index read and written by the master is one dictionary entry.
struct DuplicateCase {
    const char* name;
    std::string read, write;
    std::vector<std::string> object;  // lines of [2100]
    std::vector<std::pair<std::string, std::string>> subs;  // sub-section, its AccessType line
    friend void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.name; }
};

class EdsDuplicates : public Eds, public ::testing::WithParamInterface<DuplicateCase> {};

// Writes both SDO sections, then checks the [2100] lines, then checks that each listed sub-section
// appears once with the given AccessType as the seventh line of its section.
TEST_P(EdsDuplicates, MergeIntoOneEntry) {
    sdos(GetParam().read, GetParam().write);
    const std::string text = build();
    EXPECT_EQ(section(text, "2100"), GetParam().object);
    for (const auto& [name, access] : GetParam().subs) {
        EXPECT_EQ(count(text, "[" + name + "]"), 1u) << name;
        EXPECT_EQ(section(text, name).at(6), access) << name;
    }
    // Every section name occurs once: parsers refuse duplicates.
    std::vector<std::string> names;
    for (const std::string& l : lines(text))
        if (!l.empty() && l[0] == '[') names.push_back(l);
    std::sort(names.begin(), names.end());
    // After sorting, equal names sit next to each other, so adjacent_find finds any duplicate.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

// Sub-index 0 plus two merged sub-indexes, or plus one.
const std::vector<std::string> Two_Subs = {"SubNumber=3", "ParameterName=App Vars", "ObjectType=0x9"};
const std::vector<std::string> One_Sub = {"SubNumber=2", "ParameterName=App Vars", "ObjectType=0x9"};

// A sub-index in the write section is rw, whether it is also read or appears only there; one that
// is only read is ro. Rows naming the same object in another notation ("8448", "0x05", "0x2")
// merge as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdsDuplicates,
    ::testing::Values(
        DuplicateCase{"ReadAndWrite", sdo("0x2100", "5", "2"), sdo("0x2100", "5", "2"), One_Sub,
                      {{"2100sub5", "AccessType=rw"}}},
        DuplicateCase{"TwiceInRead", sdo("0x2100", "5", "2") + sdo("8448", "0x05", "0x2"), "",
                      One_Sub, {{"2100sub5", "AccessType=ro"}}},
        DuplicateCase{"TwiceInWrite", "", sdo("0x2100", "5", "1") + sdo("0x2100", "5", "1"),
                      One_Sub, {{"2100sub5", "AccessType=rw"}}},
        DuplicateCase{"MixedWithOthers",
                      sdo("0x2100", "7", "4") + sdo("0x2100", "5", "2"),
                      sdo("0x2100", "5", "2") + sdo("0x2100", "7", "4") + sdo("0x2100", "7", "4"),
                      Two_Subs, {{"2100sub5", "AccessType=rw"}, {"2100sub7", "AccessType=rw"}}},
        DuplicateCase{"SubZeroTwice", sdo("0x2100", "0", "1"), sdo("0x2100", "0", "1"),
                      {"SubNumber=1", "ParameterName=App Vars", "ObjectType=0x9"},
                      {{"2100sub0", "AccessType=rw"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Eds, LargestSubIndexCountsMergedEntries) {
    // Sub-index 5 occurs twice and 2 once. The two distinct sub-indexes give SubNumber 3,
    // sub-index 0 holds the largest (5), and sub-index 2, only read, is ro.
    sdos(sdo("0x2100", "5", "2") + sdo("0x2100", "2", "1"), sdo("0x2100", "5", "2"));
    const std::string text = build();
    EXPECT_EQ(section(text, "2100")[0], "SubNumber=3");
    EXPECT_EQ(section(text, "2100sub0")[4], "DefaultValue=0x05");
    EXPECT_EQ(section(text, "2100sub2")[6], "AccessType=ro");
}

struct EdsFailureCase {
    const char* name;
    const char* file;
    std::string content;
    std::vector<std::string> message_parts;
    friend void PrintTo(const EdsFailureCase& c, std::ostream* os) { *os << c.name; }
};

class EdsFailure : public Eds, public ::testing::WithParamInterface<EdsFailureCase> {};

// Write_EDS must throw before creating its output. The message names the file and each expected
// part, and out.eds must not exist afterwards.
TEST_P(EdsFailure, WritesNothingAndSaysWhy) {
    write_text(dir.path() / GetParam().file, GetParam().content);
    const std::filesystem::path out = dir.path() / "out.eds";
    try {
        Write_EDS(out, docs(), Fixed_Time);
        FAIL() << "the EDS was written";
    } catch (const cx::Error& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().file));
        for (const std::string& part : GetParam().message_parts) EXPECT_THAT(e.what(), HasSubstr(part));
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

std::string many_pdos(int n) {
    std::string s;
    // COB-IDs 1..n, each with Dimension 1, so only the row count can fail.
    for (int i = 0; i < n; ++i) s += pdo(std::to_string(i + 1), "1");
    return s;
}

// A size conflict is the same object and sub-index with different NByte in the two sections. The
// trailing blank in "0x2000 " makes the Index not a number, and the message names its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdsFailure,
    ::testing::Values(
        EdsFailureCase{"SizeConflict", "SDO_Server_CANopen.xml",
                       table_document("SDO_Server_CANopen", "SDO_Read", sdo("0x2100", "5", "2"),
                                      "SDO_Write", sdo("0x2100", "5", "4")),
                       {"0x2100", "sub-index 5", "2 bytes", "4 bytes"}},
        EdsFailureCase{"ThirtyOneReceivePdos", "PDO_CANopen.xml",
                       table_document("PDO_CANopen", "Receive_PDO", many_pdos(31),
                                      "Transmit_PDO", ""),
                       {"Receive_PDO", "more than 30"}},
        EdsFailureCase{"ThirtyOneTransmitPdos", "PDO_CANopen.xml",
                       table_document("PDO_CANopen", "Receive_PDO", "", "Transmit_PDO",
                                      many_pdos(31)),
                       {"Transmit_PDO", "more than 30"}},
        EdsFailureCase{"DimensionAboveEight", "PDO_CANopen.xml",
                       table_document("PDO_CANopen", "Receive_PDO", pdo("1", "9"),
                                      "Transmit_PDO", ""),
                       {"Receive_PDO, row 1", "Dimension 9"}},
        EdsFailureCase{"IndexNoNumber", "SDO_Server_CANopen.xml",
                       table_document("SDO_Server_CANopen", "SDO_Read", "", "SDO_Write",
                                      sdo("0x2000", "1", "1") + sdo("0x2000 ", "1", "1")),
                       {"SDO_Write, row 2", "\"Index\""}},
        EdsFailureCase{"MissingSection", "PDO_CANopen.xml",
                       "<PDO_CANopen><Receive_PDO/></PDO_CANopen>", {"Transmit_PDO"}},
        EdsFailureCase{"MissingDimension", "PDO_CANopen.xml",
                       table_document("PDO_CANopen", "Receive_PDO", row("COB-ID=\"1\""),
                                      "Transmit_PDO", ""),
                       {"\"Dimension\" is missing"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Eds, WriteReplacesTheFileAndKeepsItOnFailure) {
    const std::filesystem::path out = dir.path() / "gateway.eds";
    write_text(out, "old");
    // A successful write replaces the earlier content entirely.
    Write_EDS(out, docs(), Fixed_Time);
    EXPECT_EQ(read_file(out), fixture("empty.eds.txt"));

    sdos(sdo("0x2100", "5", "2"), sdo("0x2100", "5", "1"));
    // Read length 2 and write length 1 conflict, so the build fails and the file from the previous
    // write stays.
    EXPECT_THROW(Write_EDS(out, docs(), Fixed_Time), cx::Error);
    EXPECT_EQ(read_file(out), fixture("empty.eds.txt"));
}
