#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cx {

struct ShellState;
struct LanguageFileContent;

inline constexpr int Lang_Count = 1200;
// The program's own texts, beyond the 1200 of the product family: 2000..2999. Numbers
// 1200..1999 hold nothing and cannot be set.
inline constexpr int Own_Text_First = 2000;
inline constexpr int Text_Number_End = 3000;

// True for 0..1199 and 2000..2999.
constexpr bool is_text_number(int n) {
    return (n >= 0 && n < Lang_Count) || (n >= Own_Text_First && n < Text_Number_End);
}

// The numbered texts of the user interface (UTF-8). Empty until Load_Default_Table.
class LangTable {
public:
    // Text of entry n; an empty text for a number outside the table (see is_text_number).
    const std::string& text(int n) const;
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

    // Replaces entry n; does nothing for a number outside the table (see is_text_number).
    void set(int n, std::string text);

private:
    std::vector<std::string> entries_;
};

// The built-in English text of entry n; empty for a number without one or outside the table.
std::string_view default_text(int n);

// The numbers that have an English text of their own, ascending (the single-blank placeholders
// and the empty numbers are not among them): what a complete translation sets.
const std::vector<int>& default_text_numbers();

// Rebuilds the table: the English defaults, then the file <Language_Name>.lng from the user's
// Language_Folder or, failing that, from the shipped language folder. When neither can be read,
// Language_Name becomes "English" and English.lng is applied (same order) if it can be read;
// without it the built-in texts stay.
void Load_Language(LangTable& table, ShellState& state);

// The language file of a language name: the user's own when it exists, else the shipped one when
// that exists, else the (missing) file in Language_Folder.
std::filesystem::path language_file(const ShellState& state, const std::string& language_name);

}  // namespace cx
