/*
 * Writes hostile bytes to a KNX access document and to a ParGen document and loads them: a table
 * with too many rows, a megabyte attribute, deep nesting, entity definitions, UTF-16 and
 * byte-order-mark encodings, unclosed markup and a NUL inside markup. Each DocumentCase either
 * gives an expect callback for the loaded table and report, or gives none, meaning the load must
 * throw a cx::Error that names the path and an offset and leaves the table empty. After a
 * successful load, the test runs check, saves, reloads and requires both serializations to match.
 * A separate test bounds the peak memory growth when a million rows are loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/ParGenDocument.h"
#include "core/language/LangTable.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "support/PeakMemory.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// This row passes as written; cases change one of its cells by replacing text in the string.
const std::string knx_row =
    "<row Enable=\"Y\" Source_Address=\"1.1.1\" Destination_Address=\"1/2/3\" APCI=\"Write\" "
    "Priority=\"Low\" Format=\"None\" Extended=\"N\" ReTest=\"N\" On_Command=\"N\" On_Change=\"Y\" "
    "On_Timer=\"N\" Poll_Time=\"\" Position=\"0\" Bit_Mode=\"No\" Length=\"2\" Mnemonic=\"m\"/>";

// The prolog comes before the root element so that a DOCTYPE can be placed ahead of it.
// KNX_in_Read is left empty and the rows go into KNX_in_Write, which the tests read as table 0.
std::string knx_document(const std::string& rows, const std::string& prolog = "") {
    return prolog + "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write>" + rows +
           "</KNX_in_Write></BACnet_to_KNX>";
}

std::string repeated(const std::string& s, int n) {
    std::string out;
    // Reserving the whole size at the start avoids repeated reallocation when a million rows are
    // built.
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// This works only for ASCII input: each byte is paired with a zero byte, placed after it for
// little endian and before it for big endian, and the matching byte-order mark comes first.
std::string to_utf16(const std::string& ascii, bool big_endian) {
    std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        if (big_endian) out += '\0';
        out += c;
        if (!big_endian) out += '\0';
    }
    return out;
}

const std::string megabyte(1024 * 1024, '7');
constexpr int Million = 1000000;
// A hand-made row that only names its key: a million of them make a document of 29 MB.
const std::string short_row = "<row Source_Address=\"1.1.1\"/>";

// Ten levels of entities, each ten of the one below: 10^10 characters if expanded.
std::string entity_bomb(const std::string& root) {
    std::string d = "<!DOCTYPE " + root + " [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'j'; ++c) {
        // c - 1 names the letter before, so for example entity c is "&b;" written ten times.
        d += "<!ENTITY " + std::string(1, c) + " \"" + repeated("&" + std::string(1, c - 1) + ";", 10) + "\">";
    }
    return d + "]>";
}

// A null expect marks a case whose load must fail.
struct DocumentCase {
    const char* label;
    std::function<std::string()> bytes;
    // Given the loaded table and the report; not called when the load must fail.
    std::function<void(const cx::AccessTable&, const cx::LoadReport&)> expect;
};

const DocumentCase cases[] = {
    {"MoreRowsThanTheTable", [] { return knx_document(repeated(short_row, 2000)); },
     [](const cx::AccessTable& t, const cx::LoadReport& r) {
         // Loading stops at KNX_Rows: 2000 rows give KNX_Rows loaded and 2000 - KNX_Rows left out,
         // both reported for table 0.
         EXPECT_EQ(t.table_end(), cx::KNX_Rows);
         EXPECT_EQ(r.rows_loaded.at(0), cx::KNX_Rows);
         EXPECT_EQ(r.rows_left_out.at(0), 2000 - cx::KNX_Rows);
     }},
    {"MegabyteAttribute",
     [] {
         std::string row = knx_row;
         // The 7 characters replaced are "1.1.1" with its quotes, so the Source_Address value
         // becomes the megabyte of '7's.
         row.replace(row.find("\"1.1.1\""), 7, "\"" + megabyte + "\"");
         return knx_document(row);
     },
     [](const cx::AccessTable& t, const cx::LoadReport&) {
         EXPECT_EQ(t.text(1, cx::col(cx::KNXColumn::Source_Address)), megabyte);
     }},
    {"DeepNesting",
     [] { return knx_document(repeated("<row>", 100000) + repeated("</row>", 100000) + knx_row); },
     [](const cx::AccessTable& t, const cx::LoadReport&) {
         EXPECT_EQ(t.table_end(), 0);  // the outer row has no cells, the one after it has
         EXPECT_EQ(t.text(2, cx::col(cx::KNXColumn::Source_Address)), "1.1.1");
     }},
    {"EntityDefinitions",
     [] {
         std::string row = knx_row;
         // The 3 characters replaced are "m" with its quotes. The Mnemonic must come back as the
         // literal text "&j;", not expanded.
         row.replace(row.find("\"m\""), 3, "\"&j;\"");
         return knx_document(row, entity_bomb("BACnet_to_KNX"));
     },
     [](const cx::AccessTable& t, const cx::LoadReport&) {
         EXPECT_EQ(t.text(1, cx::col(cx::KNXColumn::Mnemonic)), "&j;");
     }},
    {"Utf16LittleEndian", [] { return to_utf16(knx_document(knx_row), false); },
     [](const cx::AccessTable& t, const cx::LoadReport&) {
         EXPECT_EQ(t.text(1, cx::col(cx::KNXColumn::Destination_Address)), "1/2/3");
     }},
    {"Utf16BigEndian", [] { return to_utf16(knx_document(knx_row), true); },
     [](const cx::AccessTable& t, const cx::LoadReport&) {
         EXPECT_EQ(t.text(1, cx::col(cx::KNXColumn::Destination_Address)), "1/2/3");
     }},
    {"Utf8ByteOrderMark", [] { return "\xEF\xBB\xBF" + knx_document(knx_row); },
     [](const cx::AccessTable& t, const cx::LoadReport&) {
         EXPECT_EQ(t.text(1, cx::col(cx::KNXColumn::Source_Address)), "1.1.1");
     }},
    {"UnclosedDeepNesting", [] { return knx_document(repeated("<row>", 100000)); }, nullptr},
    {"NulInsideMarkup", [] { return knx_document(std::string("<row Enable=\"Y\0\"/>", 18)); }, nullptr},
};

class HostileAccessDocument : public ::testing::TestWithParam<DocumentCase> {};

// Loaded as the rules say, or refused with the file and the place named; the check and a save
// of what was loaded then work as for any document.
TEST_P(HostileAccessDocument, LoadsOrIsRefusedClearly) {
    cx::test::TempDir dir;
    const fs::path file = dir.path() / "KNX_SetAccess.xml";
    // Binary mode writes the bytes unchanged, which matters for the UTF-16 and NUL cases.
    std::ofstream(file, std::ios::binary) << GetParam().bytes();

    cx::AccessDocument doc(cx::knx_access_schema());
    if (!GetParam().expect) {
        try {
            doc.load(file);
            FAIL() << "a malformed document was loaded";
        } catch (const cx::Error& e) {
            EXPECT_NE(std::string(e.what()).find(cx::path_text(file)), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos) << e.what();
        }
        // A failed load must leave the table empty.
        EXPECT_EQ(doc.table(0).table_end(), 0);
        return;
    }
    const cx::LoadReport report = doc.load(file);
    GetParam().expect(doc.table(0), report);
    (void)doc.check();
    doc.save(file);
    cx::AccessDocument again(cx::knx_access_schema());
    again.load(file);
    // Saving and then reloading must give the same serialization as the document held in memory.
    EXPECT_EQ(again.serialize(), doc.serialize());
}

INSTANTIATE_TEST_SUITE_P(Documents, HostileAccessDocument, ::testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.label; });

TEST(HostileParGen, NestingEntitiesAndHugeTextsKeepTheRules) {
    cx::test::TempDir dir;
    const fs::path file = dir.path() / "ParGen.xml";
    // This combines an entity bomb, 100000 nested x elements, an entity reference in KNX_ID_DEV
    // and a megabyte of text in CANopen_IDDev.
    std::ofstream(file, std::ios::binary)
        << entity_bomb("Par_Gen") << "<Par_Gen>" << repeated("<x>", 100000) << repeated("</x>", 100000)
        << "<KNX_ID_DEV>&j;</KNX_ID_DEV><CANopen_IDDev>" << megabyte << "</CANopen_IDDev></Par_Gen>";

    const cx::ParGen p = cx::load_pargen(file);
    EXPECT_EQ(p.KNX_ID_DEV, "&j;");
    EXPECT_EQ(p.CANopen_IDDev, megabyte);
    cx::LangTable lang;
    lang.Load_Default_Table();
    // The values loaded here must make check_pargen report at least one problem.
    EXPECT_FALSE(cx::check_pargen(p, lang).empty());
}

// A million rows bound the memory a load may take; only this test needs that many rows.
TEST(HostileAccessDocumentMemory, MillionRowsAreHeldOnlyAFewTimes) {
    if (!cx::test::Memory_Is_Measurable) GTEST_SKIP() << "peak memory means nothing under sanitizers";
    cx::test::TempDir dir;
    const fs::path file = dir.path() / "KNX_SetAccess.xml";
    const std::string bytes = knx_document(repeated(short_row, Million));
    std::ofstream(file, std::ios::binary) << bytes;

    cx::AccessDocument doc(cx::knx_access_schema());
    // growth is optional, and the assertion stops the test when it holds no value.
    const auto growth = cx::test::peak_memory_growth([&] { doc.load(file); });
    ASSERT_TRUE(growth);
    // Records the measured growth as a property of the test result, so it is kept even when the
    // test passes.
    RecordProperty("peak_growth_bytes", std::to_string(*growth));
    // The parsed tree alone takes three to four times the text of such short rows; holding the
    // text twice beside it would pass five.
    EXPECT_LT(*growth, 5 * static_cast<long>(bytes.size())) << *growth << " bytes";
}

}  // namespace
