/*
 * Tests for cx::parse_language_file with entry numbers bounded by 1200. Each case passes in bytes
 * and compares the settings, ignored lines, encoding, mark flag and first non-UTF-8 line that come
 * back. LanguageLine reduces a one-line file to an Effect through effect_of. LanguageEncoding and
 * LanguageFileChoice check how the bytes choose and decode an encoding, and LanguageFileLines
 * checks how line ends split and number the lines. The local utf16 helper writes char16_t text
 * code unit by code unit, so cases can hold unpaired surrogates.
 */
#include "core/language/LanguageFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace {

using cx::IgnoredReason;

// What one line of a file does: sets an entry, is an ignored STR line, or is no STR line at all.
struct Effect {
    // Set only when the line sets an entry; text then holds that entry's UTF-8 text and reason
    // stays empty.
    std::optional<int> entry;
    std::string text;
    // Set only for an ignored STR line; comment() leaves all three fields empty, which is how a
    // line that is no STR line at all is expected.
    std::optional<IgnoredReason> reason;
};
// Builders for the three shapes of Effect, so a case never sets both entry and reason.
Effect sets(int n, std::string text) { return {n, std::move(text), std::nullopt}; }
Effect ignored(IgnoredReason r) { return {std::nullopt, {}, r}; }
Effect comment() { return {}; }

struct LineCase {
    const char* name;
    std::string bytes;  // one line; the \xB6 pilcrows make it Windows-1252 (not valid UTF-8)
    Effect effect;
};

// Prints only the case name, so gtest messages about a parameter show the name instead of the raw
// bytes of the line.
std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.name; }

// Takes the first setting, else the first ignored record, else a comment; HasItsEffect asserts
// first that there is at most one of them, so nothing is dropped here.
Effect effect_of(const cx::LanguageFileContent& content) {
    if (!content.settings.empty()) return sets(content.settings[0].entry, content.settings[0].text);
    if (!content.ignored.empty()) return ignored(content.ignored[0].reason);
    return comment();
}

class LanguageLine : public testing::TestWithParam<LineCase> {};

TEST_P(LanguageLine, HasItsEffect) {
    const LineCase& c = GetParam();
    // The second argument bounds entry numbers: the cases expect STR1199 to set entry 1199 and
    // STR1200 to be out of range.
    const cx::LanguageFileContent content = cx::parse_language_file(c.bytes, 1200);
    // One line may give a setting or an ignored record but not both; stopping here keeps effect_of
    // from hiding a second result.
    ASSERT_LE(content.settings.size() + content.ignored.size(), 1u);
    const Effect got = effect_of(content);
    EXPECT_EQ(got.entry, c.effect.entry);
    EXPECT_EQ(got.text, c.effect.text);
    EXPECT_EQ(got.reason, c.effect.reason);
}

// Cases that must be read as UTF-8 start with this mark, because an unmarked line holding invalid
// UTF-8 is read as Windows-1252.
const std::string Bom8 = "\xEF\xBB\xBF";

// The single-line rules as the cases expect them. The text starts after "=" and its blanks, and a
// /#/ comment is cut together with the blanks before it. A pilcrow ends the text and keeps the
// blanks before it, and a leading pilcrow keeps the blanks after it. Only upper-case STR counts.
// The character right before "=" is dropped, so "STR15=Open" sets entry 1 and "STR5=Step 5" has an
// empty number. A second "=" stays in the text.
INSTANTIATE_TEST_SUITE_P(
    Documented, LanguageLine,
    testing::Values(
        LineCase{"CommentAfterText", "STR18 = Error! Project not Valid /#/ main window",
                 sets(18, "Error! Project not Valid")},
        LineCase{"PilcrowsKeepBlanks", "STR9 = \xB6None Configuration Opened \xB6",
                 sets(9, "None Configuration Opened ")},
        LineCase{"PilcrowsAroundABlank", "STR23 = \xB6 \xB6", sets(23, " ")},
        LineCase{"TextEndsAtPilcrow", "STR7 = Step 7 \xB6 note", sets(7, "Step 7 ")},
        LineCase{"NoBlankBeforeEquals", "STR5=Step 5", ignored(IgnoredReason::EmptyNumber)},
        LineCase{"LastDigitEatenByEquals", "STR15=Open", sets(1, "Open")},
        LineCase{"NothingAfterEquals", "STR12 =", ignored(IgnoredReason::EmptyText)},
        LineCase{"NumberOutOfRange", "STR1200 = Extra", ignored(IgnoredReason::OutOfRange)},
        LineCase{"LowerCaseStr", "str4 = Step 4", comment()},
        LineCase{"EqualsInsideText", "STR10 = \xB6 Byte = \xB6", sets(10, " Byte = ")},
        LineCase{"OnlyAComment", "STR45 = /#/ main window", ignored(IgnoredReason::OnlyComment)},
        LineCase{"NoEquals", "STR18 Error", ignored(IgnoredReason::NoEquals)},
        LineCase{"BlankLine", "   ", comment()}),
    [](const auto& info) { return std::string(info.param.name); });

// The number may have a sign, leading zeros and blanks around it, but only decimal digits. For
// example, 4294967314 is 2^32 + 18, so a 32-bit wrap would give entry 18, but the case expects it
// to be out of range. Trimming removes codes 0 to 32 only, so DEL, a two-byte control, a second
// mark and a no-break space stay. A leading no-break space or an extra mark therefore hides the
// STR and makes the line a comment. A comment inside pilcrows is still cut, and its blank with it.
INSTANTIATE_TEST_SUITE_P(
    Corners, LanguageLine,
    testing::Values(
        // The number field.
        LineCase{"MinusZero", "STR-0 = Zero", sets(0, "Zero")},
        LineCase{"PlusSign", "STR+18 = Plus", sets(18, "Plus")},
        LineCase{"LeadingZeros", "STR0018 = Zeros", sets(18, "Zeros")},
        LineCase{"BlanksAroundNumber", "STR \t18  = x", sets(18, "x")},
        LineCase{"DollarHex", "STR$12 = x", ignored(IgnoredReason::NotANumber)},
        LineCase{"ZeroXHex", "STR0x12 = x", ignored(IgnoredReason::NotANumber)},
        LineCase{"Exponent", "STR1e2 = x", ignored(IgnoredReason::NotANumber)},
        LineCase{"BlankInsideNumber", "STR1 8 = x", ignored(IgnoredReason::NotANumber)},
        LineCase{"SignAlone", "STR- = x", ignored(IgnoredReason::NotANumber)},
        LineCase{"Negative", "STR-5 = x", ignored(IgnoredReason::OutOfRange)},
        LineCase{"NoWrapAround", "STR4294967314 = x", ignored(IgnoredReason::OutOfRange)},
        LineCase{"LastEntry", "STR1199 = Last", sets(1199, "Last")},
        // Trimming: codes 0 to 32 only.
        LineCase{"ControlsAroundLine", "\x01\t STR18 = x \x1F\x0C", sets(18, "x")},
        LineCase{"NoBreakSpaceIsNoBlank", "\xA0STR18 = x", comment()},
        LineCase{"DelIsKept", "STR18 = x\x7F", sets(18, "x\x7F")},
        LineCase{"C1ControlIsKept", Bom8 + "STR18 = x\xC2\x85", sets(18, "x\xC2\x85")},
        LineCase{"LaterByteOrderMarkIsKept", Bom8 + "STR18 = \xEF\xBB\xBFx",
                 sets(18, "\xEF\xBB\xBFx")},
        LineCase{"ByteOrderMarkBeforeStr", Bom8 + Bom8 + "STR18 = x", comment()},
        LineCase{"CommentTrimmedInsidePilcrows", "STR18 = \xB6 a /#/ b \xB6", sets(18, " a")},
        // Positions are characters: the two-byte character before "=" is the one dropped.
        LineCase{"MultiByteCharacterBeforeEquals", Bom8 + "STR18\xC3\xA9= x", sets(18, "x")},
        // Empty texts that still set the entry.
        LineCase{"OnlyPilcrow", "STR18 = \xB6", sets(18, "")},
        LineCase{"TwoPilcrows", "STR18 = \xB6\xB6", sets(18, "")},
        LineCase{"PilcrowCommentPilcrow", "STR18 = \xB6/#/\xB6", sets(18, "")}),
    [](const auto& info) { return std::string(info.param.name); });

// A file's bytes against the text that its single line gives entry 18.
struct EncodingCase {
    const char* name;
    std::string bytes;
    cx::TextEncoding encoding;
    std::string text;  // UTF-8
};

std::ostream& operator<<(std::ostream& os, const EncodingCase& c) { return os << c.name; }

// Writes each code unit as two bytes in the chosen order, after the matching mark unless mark is
// false. Units are copied as they are, so a lone surrogate in s stays lone in the bytes.
std::string utf16(std::u16string_view s, bool big_endian, bool mark = true) {
    std::string out;
    if (mark) out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : s) {
        // For example, a unit 0x1234 gives hi 0x12 and lo 0x34, written 12 34 big-endian and 34 12
        // little-endian.
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += big_endian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

class LanguageEncoding : public testing::TestWithParam<EncodingCase> {};

// Each case's single line sets entry 18; what varies is the reported encoding and the text after
// conversion to UTF-8.
TEST_P(LanguageEncoding, DecodesTheText) {
    const EncodingCase& c = GetParam();
    const cx::LanguageFileContent content = cx::parse_language_file(c.bytes, 1200);
    EXPECT_EQ(content.encoding, c.encoding);
    ASSERT_EQ(content.settings.size(), 1u);
    EXPECT_EQ(content.settings[0].entry, 18);
    EXPECT_EQ(content.settings[0].text, c.text);
}

// U+FFFD in UTF-8; the cases expect one of these for each rejected byte or cut-off sequence.
const std::string Fffd = "\xEF\xBF\xBD";

// With a mark, bad UTF-8 is replaced and the file is not switched to Windows-1252. A cut-off
// sequence gives one replacement and the next byte is read again, so in Utf8TruncatedBeforeAscii
// "(" and ")" survive. Overlong forms, encoded surrogates and lead bytes above U+10FFFF give one
// replacement per byte, which is 5 for the five bytes of Utf8Overlong. In UTF-16, each unpaired
// surrogate and a trailing odd byte give one replacement each.
INSTANTIATE_TEST_SUITE_P(
    Encodings, LanguageEncoding,
    testing::Values(
        EncodingCase{"Utf8", Bom8 + "STR18 = \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                     cx::TextEncoding::Utf8, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        EncodingCase{"Utf8WithoutMark", "STR18 = \xC3\xA9", cx::TextEncoding::Utf8, "\xC3\xA9"},
        EncodingCase{"Windows1252", "STR18 = \x80\xE9\x9F\xFF", cx::TextEncoding::Windows1252,
                     "\xE2\x82\xAC\xC3\xA9\xC5\xB8\xC3\xBF"},
        EncodingCase{"Windows1252UndefinedBytes", "STR18 = \x81\x8D\x8F\x90\x9D!",
                     cx::TextEncoding::Windows1252, Fffd + Fffd + Fffd + Fffd + Fffd + "!"},
        EncodingCase{"Utf8TruncatedBeforeAscii", Bom8 + "STR18 = a\xC3(b\xE2\x82)",
                     cx::TextEncoding::Utf8, "a" + Fffd + "(b" + Fffd + ")"},
        EncodingCase{"Utf8TruncatedFourByte", Bom8 + "STR18 = \xF0\x9F\x98" "A",
                     cx::TextEncoding::Utf8, Fffd + "A"},
        EncodingCase{"Utf8Overlong", Bom8 + "STR18 = \xC0\xAF\xE0\x80\xAF",
                     cx::TextEncoding::Utf8, Fffd + Fffd + Fffd + Fffd + Fffd},
        EncodingCase{"Utf8EncodedSurrogate", Bom8 + "STR18 = \xED\xA0\x80x",
                     cx::TextEncoding::Utf8, Fffd + Fffd + Fffd + "x"},
        EncodingCase{"Utf8AboveUnicode", Bom8 + "STR18 = \xF4\x90\x80\x80\xF5x",
                     cx::TextEncoding::Utf8, Fffd + Fffd + Fffd + Fffd + Fffd + "x"},
        EncodingCase{"Utf8StrayContinuation", Bom8 + "STR18 = \x80x\xBF", cx::TextEncoding::Utf8,
                     Fffd + "x" + Fffd},
        EncodingCase{"Utf16Le", utf16(u"STR18 = \u00E9\U0001F600", false),
                     cx::TextEncoding::Utf16Le, "\xC3\xA9\xF0\x9F\x98\x80"},
        EncodingCase{"Utf16Be", utf16(u"STR18 = \u20AC", true), cx::TextEncoding::Utf16Be,
                     "\xE2\x82\xAC"},
        EncodingCase{"Utf16LoneHighSurrogate", utf16(u"STR18 = \xD83Dx", true),
                     cx::TextEncoding::Utf16Be, Fffd + "x"},
        EncodingCase{"Utf16LoneLowSurrogate", utf16(u"STR18 = x\xDE00", false),
                     cx::TextEncoding::Utf16Le, "x" + Fffd},
        EncodingCase{"Utf16HighSurrogatePair", utf16(u"STR18 = \xD83D\xD83D\xDE00", false),
                     cx::TextEncoding::Utf16Le, Fffd + "\xF0\x9F\x98\x80"},
        EncodingCase{"Utf16OddLength", utf16(u"STR18 = ab", false) + "c",
                     cx::TextEncoding::Utf16Le, "ab" + Fffd}),
    [](const auto& info) { return std::string(info.param.name); });

// A mark counts only as the file's first bytes. Here it follows "x", so no mark is reported, the
// line does not begin with STR, and nothing is set.
TEST(LanguageFileEncoding, OnlyAMarkAtTheVeryStartCounts) {
    const auto content = cx::parse_language_file("x\xEF\xBB\xBFSTR18 = a", 1200);
    EXPECT_FALSE(content.byte_order_mark);
    EXPECT_EQ(content.encoding, cx::TextEncoding::Utf8);  // the later mark is a valid character
    EXPECT_TRUE(content.settings.empty());
}

// Files without a byte-order mark: valid UTF-8 is read as UTF-8, anything else as Windows-1252;
// with a mark the mark decides, whatever the bytes behind it.
struct UnmarkedCase {
    const char* name;
    std::string bytes;
    cx::TextEncoding encoding;
    // Whether a byte-order mark at the start is reported.
    bool mark;
    int not_utf8_line;                                // 0: valid UTF-8 or read by its mark
    std::vector<std::pair<int, std::string>> texts;   // entry, UTF-8 text
};

std::ostream& operator<<(std::ostream& os, const UnmarkedCase& c) { return os << c.name; }

class LanguageFileChoice : public testing::TestWithParam<UnmarkedCase> {};

// Checks the encoding, the mark flag, the first line that is not UTF-8 and every setting in file
// order; none of these files has an ignored line.
TEST_P(LanguageFileChoice, ReadsTheFileInTheRightEncoding) {
    const UnmarkedCase& c = GetParam();
    const cx::LanguageFileContent content = cx::parse_language_file(c.bytes, 1200);
    EXPECT_EQ(content.encoding, c.encoding);
    EXPECT_EQ(content.byte_order_mark, c.mark);
    EXPECT_EQ(content.not_utf8_line, c.not_utf8_line);
    std::vector<std::pair<int, std::string>> got;
    for (const auto& s : content.settings) got.emplace_back(s.entry, s.text);
    EXPECT_EQ(got, c.texts);
    EXPECT_TRUE(content.ignored.empty());
}

// "ö" is C3 B6 in UTF-8, and B6 alone is the Windows-1252 pilcrow.
const std::string Oe = "\xC3\xB6", Ue = "\xC3\xBC", Sz = "\xC3\x9F", Pilcrow = "\xC2\xB6";

INSTANTIATE_TEST_SUITE_P(
    Files, LanguageFileChoice,
    testing::Values(
        UnmarkedCase{"Utf8UmlautsAndPilcrows",
                     "; Deutsch\r\nSTR9 = " + Pilcrow + "Keine Konfiguration ge" + Oe + "ffnet " +
                         Pilcrow + "\r\nSTR18 = Fehler! Ung" + Ue + "ltiges Projekt\r\nSTR44 = " +
                         Pilcrow + " / " + Pilcrow + " /#/ Gr" + Oe + Sz + "e\r\n",
                     cx::TextEncoding::Utf8, false, 0,
                     {{9, "Keine Konfiguration ge" + Oe + "ffnet "},
                      {18, "Fehler! Ung" + Ue + "ltiges Projekt"},
                      {44, " / "}}},
        UnmarkedCase{"Windows1252UmlautsAndPilcrows",
                     "STR9 = \xB6Keine Konfiguration ge\xF6" "ffnet \xB6\nSTR18 = Gr\xF6\xDF" "e",
                     cx::TextEncoding::Windows1252, false, 1,
                     {{9, "Keine Konfiguration ge" + Oe + "ffnet "}, {18, "Gr" + Oe + Sz + "e"}}},
        UnmarkedCase{"Windows1252AfterValidLines",
                     "; head\rSTR1 = Stufe\r\nSTR18 = M\xFCller \x80 5\r\n",
                     cx::TextEncoding::Windows1252, false, 3,
                     {{1, "Stufe"}, {18, "M" + Ue + "ller \xE2\x82\xAC 5"}}},
        UnmarkedCase{"OneStrayByteMakesTheWholeFileWindows1252", "STR18 = ge\xC3\xB6\nSTR19 = \xC3",
                     cx::TextEncoding::Windows1252, false, 2,
                     {{18, "ge\xC3\x83"}, {19, "\xC3\x83"}}},
        UnmarkedCase{"OverlongIsNotUtf8", "STR18 = \xC0\xAF", cx::TextEncoding::Windows1252,
                     false, 1, {{18, "\xC3\x80\xC2\xAF"}}},
        UnmarkedCase{"SurrogateIsNotUtf8", "STR18 = \xED\xA0\x80", cx::TextEncoding::Windows1252,
                     false, 1, {{18, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"}}},
        UnmarkedCase{"Windows1252OnlyPilcrows", "STR18 = Error\nSTR43 = \xB6\xB6", cx::TextEncoding::Windows1252,
                     false, 2, {{18, "Error"}, {43, ""}}},
        UnmarkedCase{"PureAsciiIsUtf8", "; only ASCII\nSTR18 = Error", cx::TextEncoding::Utf8,
                     false, 0, {{18, "Error"}}},
        UnmarkedCase{"EmptyFile", "", cx::TextEncoding::Utf8, false, 0, {}},
        UnmarkedCase{"Utf8Mark", "\xEF\xBB\xBFSTR9 = " + Pilcrow + "Gr" + Oe + Sz + "e " + Pilcrow,
                     cx::TextEncoding::Utf8, true, 0, {{9, "Gr" + Oe + Sz + "e "}}},
        UnmarkedCase{"Utf8MarkKeepsInvalidBytesAsReplacement",
                     "\xEF\xBB\xBFSTR18 = Gr\xF6\xDF" "e", cx::TextEncoding::Utf8, true, 0,
                     {{18, "Gr\xEF\xBF\xBD\xEF\xBF\xBD" "e"}}},
        UnmarkedCase{"Utf16Mark", std::string("\xFF\xFES\0T\0R\0" "1\0" "8\0 \0=\0 \0\xF6\0", 20),
                     cx::TextEncoding::Utf16Le, true, 0, {{18, Oe}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Expects the offset of the lead byte of the first bad sequence, or npos when every byte is valid.
// For example, "\xE0\x9F\xBF" fails at 0 and "a\xE2\x82" "b" fails at 1; DEL and the largest valid
// four-byte form pass.
TEST(Utf8ErrorOffset, PointsAtTheFirstByteThatBreaksTheText) {
    const struct {
        std::string bytes;
        std::size_t offset;
    } cases[] = {
        {"", std::string_view::npos},
        {"plain ASCII \x7F", std::string_view::npos},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", std::string_view::npos},
        {"ab\xB6", 2},                 // a lone continuation byte
        {"a\xC3", 1},                  // cut off at the end
        {"a\xE2\x82" "b", 1},          // cut off before ASCII
        {"\xC3\xA9\xC1\x81", 2},       // overlong two-byte form
        {"\xE0\x9F\xBF", 0},            // overlong three-byte form
        {"x\xED\xBF\xBF", 1},           // surrogate
        {"\xF4\x90\x80\x80", 0},        // above U+10FFFF
        {"\xF5\x80\x80\x80", 0},
    };
    // The bytes go into the failure message because the array cases have no names.
    for (const auto& c : cases) EXPECT_EQ(cx::utf8_error_offset(c.bytes), c.offset) << c.bytes;
}

}  // namespace

namespace {

// Line ends and line numbers: each case is a whole file and the (line, entry, text) settings and
// ignored line numbers it gives.
struct Setting {
    // The 1-based line in the file, counted with the line ends tested below.
    int line;
    int entry;
    std::string text;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of settings field by field.
    bool operator==(const Setting&) const = default;
};

struct FileCase {
    const char* name;
    std::string bytes;
    std::vector<Setting> settings;
    std::vector<int> ignored_lines;
};

std::ostream& operator<<(std::ostream& os, const FileCase& c) { return os << c.name; }

class LanguageFileLines : public testing::TestWithParam<FileCase> {};

TEST_P(LanguageFileLines, SplitsAndNumbersLines) {
    const FileCase& c = GetParam();
    const cx::LanguageFileContent content = cx::parse_language_file(c.bytes, 1200);
    std::vector<Setting> got;
    for (const auto& s : content.settings) got.push_back({s.line, s.entry, s.text});
    std::vector<int> ignored;
    for (const auto& i : content.ignored) ignored.push_back(i.line);
    EXPECT_EQ(got, c.settings);
    EXPECT_EQ(ignored, c.ignored_lines);
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, LanguageFileLines,
    testing::Values(
        FileCase{"AllThreeEnds", "STR1 = a\r\nSTR2 = b\rSTR3 = c\nSTR4 = d",
                 {{1, 1, "a"}, {2, 2, "b"}, {3, 3, "c"}, {4, 4, "d"}}, {}},
        FileCase{"LfCrIsTwoEnds", "STR1 = a\n\rSTR2 = b\n\r\n", {{1, 1, "a"}, {3, 2, "b"}}, {}},
        FileCase{"BlankLinesCount", "\n\r\n\rSTR= x\n\nSTR2 = b\n", {{6, 2, "b"}}, {4}},
        FileCase{"OtherBreaksAreCharacters", "STR1 = a\x0B" "b\x0C" "c\n",
                 {{1, 1, "a\x0B" "b\x0C" "c"}}, {}},
        FileCase{"LineSeparatorIsACharacter", "\xEF\xBB\xBFSTR1 = a\xE2\x80\xA8STR2 = b",
                 {{1, 1, "a\xE2\x80\xA8STR2 = b"}}, {}},
        FileCase{"Utf16CrLf", utf16(u"; head\r\nSTR1 = a\r\nSTR2\r\n", true), {{2, 1, "a"}},
                 {3}},
        FileCase{"EmptyFile", "", {}, {}},
        FileCase{"OnlyAMark", "\xFF\xFE", {}, {}},
        // Both lines stay in the list; applying them in order leaves the later text.
        FileCase{"SameEntryTwice", "STR18 = first\nSTR18 = second",
                 {{1, 18, "first"}, {2, 18, "second"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
