#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace cx {

// Choices of the options dialog's language pages.
inline constexpr int Languages_Per_Page = 6;
inline constexpr const char* Default_Flag_File = "DefaultFlag.bmp";

// File names (with ".lng") of the language files in folder, sorted ignoring case (ASCII
// letters; ties in byte order). Only plain files are kept: folders and read-only files (no
// owner-write permission) are left out; hidden files stay. A missing or unreadable folder gives
// an empty list.
std::vector<std::string> list_language_files(const std::filesystem::path& folder);
// The same over several folders (the user's own first, then the shipped one): one entry per file
// name, the first folder that offers it wins; sorted as above.
std::vector<std::string> list_language_files(const std::vector<std::filesystem::path>& folders);

// Number of pages for count files: (count + 5) / 6.
int language_page_count(int count);

// Index into the file list of slot (1..6) of page (from 1).
int language_index(int page, int slot);

// Language name of a file name: the name without its last four characters (".lng").
std::string language_of_file(const std::string& file_name);

// Flag picture of a language: folder/name.bmp, else folder/DefaultFlag.bmp, else an empty path
// (the slot then shows its name alone).
std::filesystem::path flag_picture(const std::filesystem::path& folder, const std::string& language);
// The same over several folders: name.bmp in any of them (in order), else DefaultFlag.bmp in any.
std::filesystem::path flag_picture(const std::vector<std::filesystem::path>& folders,
                                   const std::string& language);

struct LanguageSlot {
    std::string language;
    std::filesystem::path flag;  // empty: no picture
};

// What one page of the language tab shows.
struct LanguagePage {
    int page = 0;        // page on display; 0 only when there is no language file at all
    int page_count = 0;
    bool prev_visible = false;
    bool next_visible = false;
    std::vector<LanguageSlot> entries;  // the visible slots, slot 1 first (at most six)
};

// Page `page` of files (clamped to 1..page_count). With no file there is no page: page and
// page_count are 0 and neither Previous nor Next is offered.
LanguagePage language_page(const std::vector<std::string>& files,
                           const std::filesystem::path& folder, int page);
// The same with flag pictures looked up in several folders.
LanguagePage language_page(const std::vector<std::string>& files,
                           const std::vector<std::filesystem::path>& folders, int page);

// The page after a Previous (forward false) or Next (forward true) click; stays put at the ends.
int step_language_page(int page, int page_count, bool forward);

}  // namespace cx
