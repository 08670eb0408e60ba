#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
