#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cx {

struct ShellState;
struct LanguageFileContent;

inline constexpr int Lang_Count = 1200;

// The program's own texts beyond the 1200 of the product family: numbers 2000 to 2999, English by
// default and translatable with STR lines like every other entry.
inline constexpr int Own_Text_First = 2000;
inline constexpr int Own_Text_Last = 2999;
constexpr bool is_own_text(long long n) { return n >= Own_Text_First && n <= Own_Text_Last; }

// Whether a language file may set entry n of a table of entry_count family texts.
constexpr bool is_table_entry(long long n, int entry_count) {
    return (n >= 0 && n < entry_count) || is_own_text(n);
}

// The numbered texts of the user interface (UTF-8). Empty until Load_Default_Table.
class LangTable {
public:
    // Text of entry n; an empty text for a number outside the table.
    const std::string& text(int n) const;
    // Number of family texts (0 .. size() - 1); the program's own texts come on top.
    int size() const { return static_cast<int>(entries_.size()); }

    // Empties the table and fills it with the 1200 built-in English texts and the program's own.
    void Load_Default_Table();

    // Applies a language file to the table. Returns false (table unchanged) when the file
    // cannot be read.
    bool Parse_Language_File(const std::filesystem::path& file);

    // Applies the settings of an already read language file, in order (a later one wins).
    // Settings for numbers outside the table are skipped.
    void apply(const LanguageFileContent& content);
    void apply(LanguageFileContent&& content);  // takes the texts over

    // Replaces entry n (0 <= n < size(), or an own text of a loaded table); does nothing for a
    // number outside the table.
    void set(int n, std::string text);

private:
    std::vector<std::string> entries_;
    std::vector<std::string> own_;  // 2000 .. 2999 once loaded
};

// The built-in English text of entry n; empty for a number without one or outside 0..1199 and
// 2000..2999.
std::string_view default_text(int n);

// Rebuilds the table: the English defaults, then the file <Language_Name>.lng from the user's
// Language_Folder or, failing that, from the shipped language folder. When neither can be read,
// Language_Name becomes "English" and English.lng is applied (same order) if it can be read;
// without it the built-in texts stay.
void Load_Language(LangTable& table, ShellState& state);

// The language file of a language name: the user's own when it exists, else the shipped one when
// that exists, else the (missing) file in Language_Folder.
std::filesystem::path language_file(const ShellState& state, const std::string& language_name);

}  // namespace cx
