#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct SpecialFile {
    const char* label;
    std::function<void(const fs::path&)> make;
};

class ReadSpecialFile : public ::testing::TestWithParam<SpecialFile> {};

// A document, settings or language file that is a pipe used to block the program for good, and
// one linked to an endless device filled the memory.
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

// The temporary file beside a target whose name is near the system's limit of 255 bytes used to
// have a name over that limit, so the save failed.
TEST(SaveLongName, TargetNamedNearTheLimitIsSaved) {
    cx::test::TempDir dir;
    const fs::path file = dir.path() / (std::string(251, 'n') + ".eds");
    cx::save_file_atomically(file, "new");
    EXPECT_EQ(cx::read_file(file), "new");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);
}

}  // namespace
