#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(FileSave, WritesNewFileAndReplacesOldOne) {
    cx::test::TempDir dir;
    fs::path f = dir.path() / "a.xml";
    cx::save_file_atomically(f, "first");
    EXPECT_EQ(cx::read_file(f), "first");
    cx::save_file_atomically(f, "second, longer");
    EXPECT_EQ(cx::read_file(f), "second, longer");
    // No temporary file is left beside it.
    int count = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++count;
    EXPECT_EQ(count, 1);
}

TEST(FileSave, FailuresNameThePathAndKeepTheOldFile) {
    if (::geteuid() == 0) {
        // root ignores permission bits on folders; the read-only file case still applies.
    }
    cx::test::TempDir dir;
    fs::path f = dir.path() / "keep.bin";
    cx::save_file_atomically(f, "old");
    ::chmod(f.c_str(), 0444);
    try {
        cx::save_file_atomically(f, "new");
        FAIL() << "a read-only file was replaced";
    } catch (const cx::Error& e) {
        EXPECT_NE(std::string(e.what()).find(f.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    }
    ::chmod(f.c_str(), 0644);
    EXPECT_EQ(cx::read_file(f), "old");

    fs::path missing = dir.path() / "no-such-folder" / "x.bin";
    EXPECT_THROW(cx::save_file_atomically(missing, "x"), cx::Error);
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    fs::create_directory(dir.path() / "sub");
    EXPECT_THROW(cx::save_file_atomically(dir.path() / "sub", "x"), cx::Error);
    EXPECT_TRUE(fs::is_directory(dir.path() / "sub"));
}

// A target whose name is near the system's limit of 255 bytes is saved: the temporary file
// beside it gets a name within the limit.
TEST(FileSave, TargetNamedNearTheNameLimitIsSaved) {
    cx::test::TempDir dir;
    const fs::path file = dir.path() / (std::string(251, 'n') + ".eds");
    cx::save_file_atomically(file, "new");
    EXPECT_EQ(cx::read_file(file), "new");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);
}

namespace {

struct SpecialFile {
    const char* label;
    std::function<void(const fs::path&)> make;
};

class ReadSpecialFile : public ::testing::TestWithParam<SpecialFile> {};

}  // namespace

// A file that is no regular file is refused at once: a pipe would block the program for good and
// a link to an endless device would fill the memory.
TEST_P(ReadSpecialFile, IsRefusedAtOnce) {
    cx::test::TempDir dir;
    const fs::path file = dir.path() / "ParGen.xml";
    GetParam().make(file);

    ::alarm(20);  // a hang ends the test instead of the run
    try {
        cx::read_file(file);
        ADD_FAILURE() << "read";
    } catch (const cx::Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot read file \"" + cx::path_text(file) + "\": it is not a regular file");
    }
    ::alarm(0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadSpecialFile,
    ::testing::Values(
        SpecialFile{"Pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        SpecialFile{"LinkToEndlessDevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }}),
    [](const auto& info) { return info.param.label; });
