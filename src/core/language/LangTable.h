#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cx {

struct ShellState;
struct LanguageFileContent;

inline constexpr int Lang_Count = 1200;

// The numbered texts of the user interface (UTF-8). Empty until Load_Default_Table.
class LangTable {
public:
    // Text of entry n; an empty text for a number outside the table.
    const std::string& text(int n) const;
    int size() const { return static_cast<int>(entries_.size()); }

    // Empties the table and fills it with the 1200 built-in English texts.
    void Load_Default_Table();

    // Applies a language file to the table. Returns false (table unchanged) when the file
    // cannot be read.
    bool Parse_Language_File(const std::filesystem::path& file);

    // Applies the settings of an already read language file, in order (a later one wins).
    // Settings for numbers outside the table are skipped.
    void apply(const LanguageFileContent& content);
    void apply(LanguageFileContent&& content);  // takes the texts over

    // Replaces entry n (0 <= n < size()); does nothing for a number outside the table.
    void set(int n, std::string text);

private:
    std::vector<std::string> entries_;
};

// The built-in English text of entry n; empty for a number without one or outside 0..1199.
std::string_view default_text(int n);

// The numbers that have an English text of their own, ascending (the single-blank placeholders
// and the empty numbers are not among them): what a complete translation sets.
const std::vector<int>& default_text_numbers();

// Rebuilds the table: the English defaults, then the file Language_Folder/<Language_Name>.lng.
// When that file is missing or unreadable, Language_Name becomes "English" and English.lng is
// applied if it can be read; without it the built-in texts stay.
void Load_Language(LangTable& table, ShellState& state);

// The language file of a language name.
std::filesystem::path language_file(const ShellState& state, const std::string& language_name);

}  // namespace cx
