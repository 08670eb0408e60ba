/*
 * Tests listing .lng files, splitting them into pages of six, stepping between pages and choosing
 * flag pictures. list_language_files takes one folder or several, merges the names and sorts them
 * ignoring case. language_page then cuts that list into a page whose entries carry the language
 * name without .lng and a flag from flag_picture. A flag is the language's own bmp, then
 * DefaultFlag.bmp, otherwise an empty path, with earlier folders winning.
 */
#include "core/shell/LanguageList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Creates or overwrites p as a small regular file.
void touch(const fs::path& p) { std::ofstream(p) << "STR0 = x\n"; }

// Yields L1.lng to Ln.lng in numeric order, and language_page must keep that order, so L10 follows
// L9 instead of L1.
std::vector<std::string> numbered_files(int n) {
    std::vector<std::string> files;
    for (int i = 1; i <= n; ++i) files.push_back("L" + std::to_string(i) + ".lng");
    return files;
}

// Collects just the shown language names, which carry no .lng extension.
std::vector<std::string> languages(const cx::LanguagePage& page) {
    std::vector<std::string> out;
    for (const auto& s : page.entries) out.push_back(s.language);
    return out;
}

TEST(LanguageListTest, KeepsWritableLanguageFilesSortedIgnoringCase) {
    cx::test::TempDir dir;
    for (const char* name : {"deutsch.lng", "English.lng", "Italiano.lng", ".hidden.lng",
                             "Readonly.lng", "notes.txt", "English.lng.bak"})
        touch(dir.path() / name);
    // A folder named like a language file must not be listed.
    fs::create_directory(dir.path() / "Folder.lng");
    // Without write permission the file is left out of the list.
    fs::permissions(dir.path() / "Readonly.lng", fs::perms::owner_read | fs::perms::group_read);

    // The hidden .lng file stays and sorts first, while the read-only, non-.lng and .bak names are
    // dropped; deutsch before English shows that case is ignored.
    EXPECT_EQ(cx::list_language_files(dir.path()),
              (std::vector<std::string>{".hidden.lng", "deutsch.lng", "English.lng", "Italiano.lng"}));
}

TEST(LanguageListTest, MissingFolderGivesNoLanguage) {
    cx::test::TempDir dir;
    EXPECT_TRUE(cx::list_language_files(dir.path() / "LANGUAGE").empty());
    // With no files the page count is 0, and even a request for page 1 reports page 0 with both
    // buttons hidden.
    const cx::LanguagePage page = cx::language_page({}, dir.path(), 1);
    EXPECT_EQ(page.page_count, 0);
    EXPECT_EQ(page.page, 0);
    EXPECT_FALSE(page.prev_visible);
    EXPECT_FALSE(page.next_visible);
    EXPECT_TRUE(page.entries.empty());
}

struct PageCase {
    const char* name;
    int files;
    int page;
    int page_count;
    bool prev, next;
    std::vector<std::string> shown;
};

class LanguagePageTest : public testing::TestWithParam<PageCase> {};

TEST_P(LanguagePageTest, ShowsSixSlotsPerPage) {
    const PageCase& c = GetParam();
    cx::test::TempDir dir;
    const cx::LanguagePage page = cx::language_page(numbered_files(c.files), dir.path(), c.page);
    EXPECT_EQ(page.page, c.page);
    EXPECT_EQ(page.page_count, c.page_count);
    EXPECT_EQ(page.prev_visible, c.prev);
    EXPECT_EQ(page.next_visible, c.next);
    EXPECT_EQ(languages(page), c.shown);
}

// The page count is the file count divided by six and rounded up, so 13 files give 3 pages;
// previous shows after page 1 and next shows before the last page.
INSTANTIATE_TEST_SUITE_P(
    Pages, LanguagePageTest,
    testing::Values(
        PageCase{"SevenFilesFirstPage", 7, 1, 2, false, true, {"L1", "L2", "L3", "L4", "L5", "L6"}},
        PageCase{"SevenFilesSecondPage", 7, 2, 2, true, false, {"L7"}},
        PageCase{"SixFilesOnePage", 6, 1, 1, false, false, {"L1", "L2", "L3", "L4", "L5", "L6"}},
        PageCase{"ThirteenFilesMiddlePage", 13, 2, 3, true, true,
                 {"L7", "L8", "L9", "L10", "L11", "L12"}}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST(LanguagePageTest, PreviousAndNextStopAtTheEnds) {
    // Steps are held between 1 and page_count.
    EXPECT_EQ(cx::step_language_page(1, 2, true), 2);
    EXPECT_EQ(cx::step_language_page(2, 2, true), 2);
    EXPECT_EQ(cx::step_language_page(2, 2, false), 1);
    EXPECT_EQ(cx::step_language_page(1, 2, false), 1);
    // With no pages, a forward step stays on page 1.
    EXPECT_EQ(cx::step_language_page(1, 0, true), 1);
}

TEST(FlagPictureTest, OwnPictureThenDefaultThenNone) {
    cx::test::TempDir dir;
    const fs::path folder = dir.path();
    touch(folder / "Deutsch.bmp");
    fs::create_directory(folder / "Francais.bmp");  // a folder is no picture

    EXPECT_EQ(cx::flag_picture(folder, "Deutsch"), folder / "Deutsch.bmp");
    // Without DefaultFlag.bmp, a language lacking its own picture gets an empty path.
    EXPECT_EQ(cx::flag_picture(folder, "Francais"), fs::path());
    EXPECT_EQ(cx::flag_picture(folder, "English"), fs::path());

    touch(folder / "DefaultFlag.bmp");
    EXPECT_EQ(cx::flag_picture(folder, "Deutsch"), folder / "Deutsch.bmp");
    EXPECT_EQ(cx::flag_picture(folder, "English"), folder / "DefaultFlag.bmp");
    EXPECT_EQ(cx::flag_picture(folder, "Francais"), folder / "DefaultFlag.bmp");

    // The page fills each slot's picture the same way.
    const cx::LanguagePage page = cx::language_page({"Deutsch.lng", "English.lng"}, folder, 1);
    ASSERT_EQ(page.entries.size(), 2u);
    EXPECT_EQ(page.entries[0].flag, folder / "Deutsch.bmp");
    EXPECT_EQ(page.entries[1].flag, folder / "DefaultFlag.bmp");
}

}  // namespace

namespace {

TEST(ShippedLanguages, UserAndShippedFilesMergeAndTheUsersOwnFlagWins) {
    cx::test::TempDir dir;
    const fs::path user = dir.path() / "LANGUAGE", shipped = dir.path() / "shipped";
    fs::create_directories(user);
    fs::create_directories(shipped);
    for (const char* name : {"Deutsch.lng", "Klingon.lng"}) touch(user / name);
    for (const char* name : {"English.lng", "Deutsch.lng", "Italiano.lng", "Deutsch.bmp", "Italiano.bmp",
                             "DefaultFlag.bmp"})
        touch(shipped / name);
    touch(user / "Klingon.bmp");
    touch(user / "Deutsch.bmp");
    const std::vector<fs::path> folders{user, shipped};

    // Deutsch appears once although both folders hold it.
    EXPECT_EQ(cx::list_language_files(folders),
              (std::vector<std::string>{"Deutsch.lng", "English.lng", "Italiano.lng", "Klingon.lng"}));
    // The user folder comes first in folders, so its Deutsch.bmp wins over the shipped one, while
    // English falls back to the shipped default flag.
    EXPECT_EQ(cx::flag_picture(folders, "Deutsch"), user / "Deutsch.bmp");
    EXPECT_EQ(cx::flag_picture(folders, "Italiano"), shipped / "Italiano.bmp");
    EXPECT_EQ(cx::flag_picture(folders, "Klingon"), user / "Klingon.bmp");
    EXPECT_EQ(cx::flag_picture(folders, "English"), shipped / "DefaultFlag.bmp");
    // An empty or missing shipped folder changes nothing.
    EXPECT_EQ(cx::list_language_files(std::vector<fs::path>{user, dir.path() / "missing"}),
              (std::vector<std::string>{"Deutsch.lng", "Klingon.lng"}));
}

}  // namespace
