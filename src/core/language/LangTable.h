#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace cx {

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

    // Replaces entry n (0 <= n < size()).
    void set(int n, std::string text);

private:
    std::vector<std::string> entries_;
};

}  // namespace cx
