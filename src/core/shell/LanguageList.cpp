/*
 * Builds what the options dialog's language tab shows: the .lng files of one or several folders,
 * cut into pages of Languages_Per_Page slots, each with its language name and flag picture.
 * list_language_files gathers and sorts the names, language_page cuts one page from that list and
 * resolves each flag with flag_picture, and step_language_page moves between pages for Previous
 * and Next.
 */
#include "core/shell/LanguageList.h"

#include <algorithm>
#include <system_error>

#include "core/shell/PathText.h"
#include "core/shell/TextHelpers.h"

namespace cx {

namespace fs = std::filesystem;

namespace {

bool ends_with_lng(const std::string& name) {
    // The size check keeps the compare in range; the match is case-sensitive, so a name ending in
    // ".LNG" is not taken.
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".lng") == 0;
}

bool exists_as_file(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

std::vector<std::string> list_language_files(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return names;
    for (const fs::directory_entry& entry : it) {
        std::string name = path_text(entry.path().filename());
        if (!ends_with_lng(name)) continue;
        std::error_code sec;
        // status follows symbolic links, so a link to a plain file is kept; an entry whose status
        // cannot be read is dropped.
        const fs::file_status st = entry.status(sec);
        if (sec || !fs::is_regular_file(st)) continue;
        if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), less_ignoring_case);
    return names;
}

std::vector<std::string> list_language_files(const std::vector<fs::path>& folders) {
    std::vector<std::string> names;
    // Names compare byte for byte, so the first folder that has a name wins; the result is sorted
    // again because appending several sorted lists breaks the order.
    for (const fs::path& folder : folders)
        for (std::string& name : list_language_files(folder))
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    std::sort(names.begin(), names.end(), less_ignoring_case);
    return names;
}

// Rounds up: 13 files give (13 + 5) / 6 = 3 pages, and no file gives 0.
int language_page_count(int count) { return (count + Languages_Per_Page - 1) / Languages_Per_Page; }

// Page 3, slot 1 gives (3 - 1) * 6 + 0 = 12.
int language_index(int page, int slot) { return (page - 1) * Languages_Per_Page + (slot - 1); }

std::string language_of_file(const std::string& file_name) {
    // The last four characters are dropped without checking them; a name shorter than four
    // characters gives an empty language.
    return file_name.size() >= 4 ? file_name.substr(0, file_name.size() - 4) : std::string();
}

fs::path flag_picture(const fs::path& folder, const std::string& language) {
    return flag_picture(std::vector<fs::path>{folder}, language);
}

fs::path flag_picture(const std::vector<fs::path>& folders, const std::string& language) {
    // Every folder is searched for the language's own picture before any default, so an own
    // picture in a later folder beats a default in an earlier one.
    for (const fs::path& folder : folders) {
        fs::path own = folder / path_from_text(language + ".bmp");
        if (exists_as_file(own)) return own;
    }
    for (const fs::path& folder : folders) {
        fs::path fallback = folder / Default_Flag_File;
        if (exists_as_file(fallback)) return fallback;
    }
    return {};
}

LanguagePage language_page(const std::vector<std::string>& files, const fs::path& folder,
                           int page) {
    return language_page(files, std::vector<fs::path>{folder}, page);
}

LanguagePage language_page(const std::vector<std::string>& files, const std::vector<fs::path>& folders,
                           int page) {
    LanguagePage out;
    const int count = static_cast<int>(files.size());
    out.page_count = language_page_count(count);
    if (out.page_count == 0) return out;
    out.page = std::clamp(page, 1, out.page_count);
    out.prev_visible = out.page != 1;
    out.next_visible = out.page != out.page_count;
    const int first = language_index(out.page, 1);
    // The last page may be short: with 13 files, page 3 starts at index 12 and shows min(1, 6) = 1
    // slot.
    const int shown = std::min(count - first, Languages_Per_Page);
    for (int k = 0; k < shown; ++k) {
        std::string language = language_of_file(files[static_cast<size_t>(first + k)]);
        fs::path flag = flag_picture(folders, language);
        out.entries.push_back({std::move(language), std::move(flag)});
    }
    return out;
}

int step_language_page(int page, int page_count, bool forward) {
    // With no page at all (page and page_count 0), both directions stay at 0.
    if (forward) return page_count >= page + 1 ? page + 1 : page;
    return page - 1 > 0 ? page - 1 : page;
}

}  // namespace cx
