/*
 * Writes hostile language files to a temporary folder, loads each into a LangTable over its
 * default texts, and checks that reading succeeds and gives the expected texts. The cases are a
 * ten-megabyte line, UTF-16 with a trailing odd byte, NUL bytes, and nothing but marks. A separate
 * test bounds peak memory growth while the long line is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/language/LangTable.h"
#include "support/PeakMemory.h"
#include "support/TempDir.h"

namespace {

// Widens each char to a two-byte unit after the mark for the chosen order; this is correct only
// for ASCII input.
std::string utf16(const std::string& ascii, bool big_endian) {
    std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        if (big_endian) out += '\0';
        out += c;
        if (!big_endian) out += '\0';
    }
    return out;
}

const std::string ten_megabytes(10 * 1024 * 1024, 'x');

struct LanguageCase {
    const char* label;
    std::function<std::string()> bytes;
    std::function<void(const cx::LangTable&)> expect;
};

// Bytes are built by a function, so the ten-megabyte file is concatenated only when its case runs.
const LanguageCase cases[] = {
    {"TenMegabyteLine",
     [] { return "STR5 = " + ten_megabytes + "\r\nSTR6 = after"; },
     [](const cx::LangTable& t) {
         EXPECT_EQ(t.text(5).size(), ten_megabytes.size());
         EXPECT_EQ(t.text(6), "after");
     }},
    {"OddLengthUtf16LE",
     [] { return utf16("STR5 = Hi\r\nSTR6 = there\r\n", false) + "S"; },
     [](const cx::LangTable& t) {
         EXPECT_EQ(t.text(5), "Hi");
         EXPECT_EQ(t.text(6), "there");
     }},
    {"OddLengthUtf16BE",
     [] { return utf16("STR5 = Hi\n", true) + "\x00"; },
     [](const cx::LangTable& t) { EXPECT_EQ(t.text(5), "Hi"); }},
    {"NulBytes",
     [] {
         // Subtracting one from sizeof drops the literal's terminator while keeping the embedded
         // NULs, which a plain char pointer constructor would cut at the first one.
         static const char bytes[] = "STR5 = A\0B\r\n\0\0\0\r\nSTR6 = ok\0";
         return std::string(bytes, sizeof bytes - 1);
     },
     [](const cx::LangTable& t) {
         EXPECT_EQ(t.text(5), std::string("A\0B", 3));
         EXPECT_EQ(t.text(6), "ok");
     }},
    {"OnlyMarks",
     [] { return std::string("\xFF\xFE\xFF\xFE\xEF\xBB\xBF"); },
     [](const cx::LangTable& t) { EXPECT_EQ(t.text(5), cx::default_text(5)); }},
};

class HostileLanguageFile : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(HostileLanguageFile, IsReadAsTheRulesSay) {
    cx::test::TempDir dir;
    const std::filesystem::path file = dir.path() / "Hostile.lng";
    std::ofstream(file, std::ios::binary) << GetParam().bytes();

    cx::LangTable table;
    // Defaults are loaded first, so an entry the file leaves alone keeps its default text, as
    // OnlyMarks checks for entry 5.
    table.Load_Default_Table();
    ASSERT_TRUE(table.Parse_Language_File(file));
    GetParam().expect(table);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileLanguageFile, ::testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.label; });

TEST(HostileLanguageFileMemory, TenMegabyteLineIsHeldOnlyAFewTimes) {
    if (!cx::test::Memory_Is_Measurable) GTEST_SKIP() << "peak memory means nothing under sanitizers";
    cx::test::TempDir dir;
    const std::filesystem::path file = dir.path() / "Big.lng";
    std::ofstream(file, std::ios::binary) << "STR5 = " << ten_megabytes << "\r\n";

    cx::LangTable table;
    table.Load_Default_Table();
    // Throwing on a failed read keeps a failed parse from passing as small growth; the result is
    // then checked for a value before use.
    const auto growth = cx::test::peak_memory_growth([&] {
        if (!table.Parse_Language_File(file)) throw std::runtime_error("not read");
    });
    ASSERT_TRUE(growth);
    RecordProperty("peak_growth_bytes", std::to_string(*growth));
    // For example, 5 * 10,485,760 = 52,428,800 bytes, so the line may be held fewer than five
    // times over.
    EXPECT_LT(*growth, 5 * static_cast<long>(ten_megabytes.size())) << *growth << " bytes";
}

}  // namespace
