// The language files and flag pictures shipped in data/languages, read as a translator's check
// and the options dialog read them: `cx4410-cli lang-check --json` over every file, the list and
// flags of the language tab, and a switch to each language and back to English.
#include "core/language/LangTable.h"
#include "core/shell/FileSave.h"
#include "core/shell/LanguageList.h"
#include "core/shell/ShellState.h"
#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path Languages = fs::path(CX_DATA_DIR) / "languages";

// The languages the program ships, by file name as the options dialog lists them.
const std::vector<std::string> Shipped = {"Deutsch", "English", "Espa\xC3\xB1ol",
                                          "Fran\xC3\xA7" "ais", "Italiano"};

// Going through std::u8string makes the path take the name's bytes as UTF-8, so non-ASCII names in
// Shipped find their files.
fs::path in_folder(const std::string& utf8_name) {
    return Languages / fs::path(std::u8string(utf8_name.begin(), utf8_name.end()));
}

// --- The JSON of lang-check: an object of entries (number -> text), ignored line numbers, the
// encoding name and whether a byte-order mark chose it.

struct LangCheckReport {
    // Entry number to text, with JSON escapes undone.
    std::map<int, std::string> entries;
    std::vector<int> ignored;
    std::string encoding;
    bool byte_order_mark = false;
};

// Reads exactly the shape lang-check writes; anything else throws with the offset.
class ReportReader {
public:
    // Keeps only a reference, so the string must outlive the reader; lang_check's run.out lives
    // until read() returns.
    explicit ReportReader(const std::string& s) : s_(s) {}

    // Accepts the four known keys in any order and fails on any other key. A repeated entries key
    // merges into the map, and later values overwrite earlier ones. Only spaces and newlines may
    // follow the closing brace.
    LangCheckReport read() {
        LangCheckReport r;
        expect('{');
        bool first = true;
        while (!next_is('}')) {
            if (!first) expect(',');
            first = false;
            const std::string key = string();
            expect(':');
            if (key == "entries") {
                expect('{');
                bool first_entry = true;
                while (!next_is('}')) {
                    if (!first_entry) expect(',');
                    first_entry = false;
                    // Object keys are JSON strings, so entry numbers arrive quoted and stoi
                    // converts them.
                    const int n = std::stoi(string());
                    expect(':');
                    r.entries[n] = string();
                }
            } else if (key == "ignored") {
                expect('[');
                bool first_line = true;
                while (!next_is(']')) {
                    if (!first_line) expect(',');
                    first_line = false;
                    r.ignored.push_back(number());
                }
            } else if (key == "encoding") {
                r.encoding = string();
            } else if (key == "byte_order_mark") {
                // Any word other than true, false included, gives false.
                r.byte_order_mark = word() == "true";
            } else {
                fail("unknown key " + key);
            }
        }
        skip_blanks();
        if (i_ != s_.size()) fail("text after the object");
        return r;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error("lang-check JSON at offset " + std::to_string(i_) + ": " + why);
    }
    void skip_blanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n')) ++i_;
    }
    // Consumes c only when it is the next non-blank character; either way the blanks before it are
    // skipped.
    bool next_is(char c) {
        skip_blanks();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!next_is(c)) fail(std::string("expected '") + c + "'");
    }
    // Digits only: no sign, fraction or exponent.
    int number() {
        skip_blanks();
        const size_t start = i_;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
        if (i_ == start) fail("expected a number");
        return std::stoi(s_.substr(start, i_ - start));
    }
    std::string word() {
        skip_blanks();
        const size_t start = i_;
        while (i_ < s_.size() && s_[i_] >= 'a' && s_[i_] <= 'z') ++i_;
        return s_.substr(start, i_ - start);
    }
    // Returns the string without its quotes; a missing closing quote fails in the final expect.
    std::string string() {
        expect('"');
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) fail("escape at the end");
            c = s_[i_++];
            switch (c) {
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    // lang-check escapes only control characters (below U+0080) this way.
                    if (i_ + 4 > s_.size()) fail("short \\u escape");
                    // Four hex digits, for example 001F, give 31, which is appended as a single
                    // byte.
                    const int v = std::stoi(s_.substr(i_, 4), nullptr, 16);
                    if (v >= 0x80) fail("unexpected \\u escape");
                    out += static_cast<char>(v);
                    i_ += 4;
                    break;
                }
                default: out += c;  // '"', '\\', '/'
            }
        }
        expect('"');
        return out;
    }

    const std::string& s_;
    size_t i_ = 0;
};

// A non-zero exit throws with the tool's error output, which fails the calling test.
LangCheckReport lang_check(const fs::path& file) {
    const cx::test::CliRun run = cx::test::run_cli({"lang-check", "--json", file.string()});
    if (run.exit_code != 0) throw std::runtime_error("lang-check failed: " + run.err);
    return ReportReader(run.out).read();
}

// --- Texts the program joins with numbers or other texts, and on which side of the text the
// join is. Their blanks and punctuation at that side must stay as in English, or the composed
// line loses a blank ("Page1") or gains one.

enum Side { Start = 1, End = 2, Both = 3 };

struct Joined {
    int first;
    int last;
    Side side;
    const char* where;
};

// Ranges are inclusive: {218, 222, Start, ...} checks texts 218 through 222 at their start only.
constexpr Joined Joined_Texts[] = {
    {42, 42, End, "options dialog: text 42 + language in use"},
    {43, 43, End, "options dialog page line: text 43 + page"},
    {44, 44, Both, "options dialog page line: page + text 44 + page count"},
    {54, 54, End, "language question: text 54 + language in use"},
    {55, 55, Both, "language question: language in use + text 55 + chosen language"},
    {56, 56, Start, "language question: chosen language + text 56"},
    {58, 58, End, "update wizard: text 58 + \" GX4410\""},
    // "Error row " + row number + check text (+ bound).
    {207, 207, End, "KNX check message: text 207 + row"},
    {499, 499, End, "SDO server check message: text 499 + row"},
    {546, 546, End, "SDO client check message: text 546 + row"},
    {601, 601, End, "PDO check message: text 601 + row"},
    // Delete questions + row number.
    {227, 227, End, "KNX delete question + row"},
    {514, 514, End, "SDO server delete question + row"},
    {565, 565, End, "SDO client delete question + row"},
    {624, 624, End, "PDO delete question + row"},
    // Check texts after the row number; those with a bound also before it.
    {218, 222, Start, "KNX check: row + text"},
    {223, 223, Both, "KNX check: row + text + highest position"},
    {224, 224, Start, "KNX check: row + text"},
    {225, 226, Both, "KNX check: row + text + bound"},
    {229, 229, Start, "KNX check: row + text"},
    {350, 350, Start, "KNX check: row + text"},
    {500, 502, Start, "SDO server check: row + text"},
    {503, 506, Both, "SDO server check: row + text + highest position"},
    {507, 509, Start, "SDO server check: row + text"},
    {510, 513, Both, "SDO server check: row + text + highest position"},
    {547, 551, Start, "SDO client check: row + text"},
    {552, 555, Both, "SDO client check: row + text + highest position"},
    {556, 560, Start, "SDO client check: row + text"},
    {561, 564, Both, "SDO client check: row + text + highest position"},
    {602, 603, Start, "PDO check: row + text"},
    {604, 611, Both, "PDO check: row + text + highest position"},
    {612, 614, Start, "PDO check: row + text"},
    {615, 622, Both, "PDO check: row + text + highest position"},
    {623, 623, Start, "PDO check: row + text"},
    {2100, 2100, End, "workspace error: text 2100 + folder and reason"},
    {2101, 2101, End, "About box: text 2101 + workspace folder"},
    {2003, 2003, End, "update wizard status line: text 2003 + the updater's status"},
    {2008, 2008, End, "update wizard message: text 2008 + the updater's status"},
};

// Codes 0 to 32, the same set the line parser trims.
bool is_blank(char c) { return static_cast<unsigned char>(c) <= 32; }
// Bytes from 0x80 up never count, so ispunct sees only ASCII and its answer does not depend on the
// locale.
bool is_edge(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 32 || (u < 0x80 && std::ispunct(u));
}

template <typename Pred>
std::string leading(const std::string& s, Pred p) {
    size_t n = 0;
    while (n < s.size() && p(s[n])) ++n;
    return s.substr(0, n);
}
template <typename Pred>
std::string trailing(const std::string& s, Pred p) {
    size_t n = s.size();
    while (n > 0 && p(s[n - 1])) --n;
    return s.substr(n);
}

// --- The language files.

class ShippedLanguage : public testing::TestWithParam<std::string> {};

TEST_P(ShippedLanguage, IsReadAsUtf8WithAMarkAndIgnoresNoLine) {
    const LangCheckReport r = lang_check(in_folder(GetParam() + ".lng"));
    EXPECT_EQ(r.encoding, "UTF-8");
    // The mark keeps the file readable by readers that take every unmarked file as Windows-1252.
    EXPECT_TRUE(r.byte_order_mark);
    EXPECT_EQ(r.ignored, std::vector<int>{});
}

TEST_P(ShippedLanguage, TranslatesEveryTextAndKeepsWhatTheProgramJoins) {
    const LangCheckReport r = lang_check(in_folder(GetParam() + ".lng"));
    if (GetParam() == "English") {
        // The English texts are built in: the file is there only to be chosen.
        EXPECT_TRUE(r.entries.empty());
        return;
    }
    // binary_search below needs this list sorted ascending.
    const std::vector<int>& numbers = cx::default_text_numbers();
    ASSERT_FALSE(numbers.empty());
    for (const int n : numbers) {
        const std::string english(cx::default_text(n));
        const auto it = r.entries.find(n);
        if (it == r.entries.end()) {
            ADD_FAILURE() << GetParam() << " does not translate text " << n << " \"" << english << "\"";
            continue;
        }
        const std::string& text = it->second;
        // A text of nothing but spaces counts as untranslated and fails.
        EXPECT_NE(text.find_first_not_of(" "), std::string::npos) << "text " << n << " is blank";
        EXPECT_EQ(leading(text, is_blank), leading(english, is_blank))
            << "blanks before text " << n << ": \"" << text << "\"";
        EXPECT_EQ(trailing(text, is_blank), trailing(english, is_blank))
            << "blanks after text " << n << ": \"" << text << "\"";
    }
    // The reverse check: each translated number must have an English text.
    for (const auto& [n, text] : r.entries)
        EXPECT_TRUE(std::binary_search(numbers.begin(), numbers.end(), n))
            << "text " << n << " has no English text: a wrong number? \"" << text << "\"";

    for (const Joined& j : Joined_Texts) {
        for (int n = j.first; n <= j.last; ++n) {
            const std::string english(cx::default_text(n));
            // Stopping matters here: a vanished English text means Joined_Texts no longer matches
            // the program, and the edge checks would compare against nothing.
            ASSERT_FALSE(english.empty()) << "text " << n << " (" << j.where << ") is gone";
            const auto it = r.entries.find(n);
            if (it == r.entries.end()) continue;  // reported above
            // Side is a bit set: Both is Start | End, so it runs both checks.
            if (j.side & Start) {
                EXPECT_EQ(leading(it->second, is_edge), leading(english, is_edge))
                    << j.where << ", text " << n << ": \"" << it->second << "\"";
            }
            if (j.side & End) {
                EXPECT_EQ(trailing(it->second, is_edge), trailing(english, is_edge))
                    << j.where << ", text " << n << ": \"" << it->second << "\"";
            }
        }
    }
}

TEST_P(ShippedLanguage, HasAFlagPictureTheOptionsDialogShows) {
    const fs::path flag = cx::flag_picture(Languages, GetParam());
    EXPECT_EQ(flag, in_folder(GetParam() + ".bmp"));
    // A 48 x 48 Windows bitmap, 24 bits, uncompressed: the slot's size, so it is shown unscaled.
    const std::string bmp = cx::read_file(flag);
    ASSERT_GE(bmp.size(), 54u);
    // Reads a little-endian 32-bit value at a byte offset, the byte order of BMP headers.
    auto u32 = [&](size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 3])) << 24;
    };
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Offset 2 holds the whole file's size.
    EXPECT_EQ(u32(2), bmp.size());
    EXPECT_EQ(u32(18), 48u);            // width
    EXPECT_EQ(u32(22), 48u);            // height, rows stored bottom-up
    EXPECT_EQ(u32(28) & 0xFFFF, 24u);   // bits per pixel
    EXPECT_EQ(u32(30), 0u);             // no compression
    // Offset 10 is where pixels start. Rows take 48 * 3 = 144 bytes, already a multiple of 4, so
    // they need no padding and 6912 pixel bytes must end the file.
    EXPECT_EQ(u32(10) + 48u * 48u * 3u, bmp.size());
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedLanguage, testing::ValuesIn(Shipped),
                         [](const auto& info) {
                             std::string name;  // test names are ASCII
                             for (const char c : info.param)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

TEST(ShippedLanguages, TheOptionsDialogListsExactlyTheShippedFiles) {
    std::vector<std::string> expected;
    for (const std::string& l : Shipped) expected.push_back(l + ".lng");
    // Compared as a vector, so the files must come back in exactly Shipped's order.
    EXPECT_EQ(cx::list_language_files(Languages), expected);
    // A language of the user's own without a picture gets the default one.
    EXPECT_EQ(cx::flag_picture(Languages, "Suomi"), Languages / cx::Default_Flag_File);
}

TEST(ShippedLanguages, EachOneIsChosenAndEnglishBringsBackEveryText) {
    cx::ShellState state(fs::temp_directory_path());
    state.Language_Folder = Languages;
    cx::LangTable table;
    for (const std::string& language : Shipped) {
        if (language == "English") continue;
        state.Language_Name = language;
        cx::Load_Language(table, state);
        EXPECT_EQ(state.Language_Name, language) << "the file was not found";
        // Text 15 differing from English shows that the file's texts were applied.
        EXPECT_NE(table.text(15), cx::default_text(15)) << language;

        // Switching back to English must restore every entry, and this runs after each language so
        // that no translation is left behind.
        state.Language_Name = "English";
        cx::Load_Language(table, state);
        EXPECT_EQ(state.Language_Name, "English");
        for (int n = 0; n < table.size(); ++n)
            ASSERT_EQ(table.text(n), cx::default_text(n)) << "after " << language << ", text " << n;
    }
}

}  // namespace
