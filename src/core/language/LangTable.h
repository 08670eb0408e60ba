#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cx {

struct ShellState;
struct LanguageFileContent;

inline constexpr int Lang_Count = 1200;

// The program's own texts, numbered apart from the table of 1200: 2000 to 2999.
inline constexpr int Own_Text_First = 2000;
inline constexpr int Own_Text_End = 3000;

// True for a number that names a text: 0 .. entry_count - 1, or an own text.
constexpr bool is_text_number(long long n, int entry_count = Lang_Count) {
    return (n >= 0 && n < entry_count) || (n >= Own_Text_First && n < Own_Text_End);
}

// The numbered texts of the user interface (UTF-8): the 1200 entries of the table and the
// program's own texts 2000 to 2999. Empty until Load_Default_Table.
class LangTable {
public:
    // Text of entry n; an empty text for a number that names no text.
    const std::string& text(int n) const;
    // The number of entries of the table (the own texts are not counted).
    int size() const { return static_cast<int>(entries_.size()); }

    // Empties the table and fills it with the built-in English texts.
    void Load_Default_Table();

    // Applies a language file to the table. Returns false (table unchanged) when the file
    // cannot be read.
    bool Parse_Language_File(const std::filesystem::path& file);

    // Applies the settings of an already read language file, in order (a later one wins).
    // Settings for numbers outside the table are skipped.
    void apply(const LanguageFileContent& content);
    void apply(LanguageFileContent&& content);  // takes the texts over

    // Replaces entry n (0 <= n < size(), or an own text); does nothing for any other number.
    void set(int n, std::string text);

private:
    std::string* slot(int n);

    std::vector<std::string> entries_;
    std::vector<std::string> own_;
};

// The built-in English text of entry n; empty for a number without one or that names no text.
std::string_view default_text(int n);

// Rebuilds the table: the English defaults, then the file Language_Folder/<Language_Name>.lng.
// When that file is missing or unreadable, Language_Name becomes "English" and English.lng is
// applied if it can be read; without it the built-in texts stay.
void Load_Language(LangTable& table, ShellState& state);

// The language file of a language name.
std::filesystem::path language_file(const ShellState& state, const std::string& language_name);

}  // namespace cx
