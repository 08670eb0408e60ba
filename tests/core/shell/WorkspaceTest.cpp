/*
 * Tests where the program keeps its data. choose_workspace decides purely from a WorkspaceFacts
 * value, workspace_facts gathers those facts from the file system and the environment, and
 * create_workspace_folder makes the chosen folder. The parameterized cases cover the decision
 * table. The fact tests build a fake install tree in a temporary folder and use EnvValue to set
 * XDG_DATA_HOME and HOME for a single test.
 */
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/Workspace.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Inputs are writable, installed, xdg and home; expected results are kind, folder and shipped,
// where an empty shipped means there is no shipped languages folder.
struct ChoiceCase {
    const char* label;
    bool writable;
    bool installed;
    const char* xdg;
    const char* home;
    cx::WorkspaceKind kind;
    const char* folder;
    const char* shipped;
};

class WorkspaceChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(WorkspaceChoice, FollowsWritabilityInstallationAndXdg) {
    const ChoiceCase& c = GetParam();
    cx::WorkspaceFacts facts;
    // A fixed program folder; for an installed program the shipped languages are expected at
    // ../share/cx4410/languages from it, here /opt/gw/share/cx4410/languages.
    facts.program_folder = "/opt/gw/bin";
    facts.program_folder_writable = c.writable;
    facts.installed = c.installed;
    facts.xdg_data_home = c.xdg;
    facts.home = c.home;
    const cx::Workspace w = cx::choose_workspace(facts);
    EXPECT_EQ(w.kind, c.kind);
    EXPECT_EQ(w.folder, fs::path(c.folder));
    EXPECT_EQ(w.shipped_languages, fs::path(c.shipped));
}

// By these rows: a writable, not installed program folder is used directly (Portable). Otherwise
// PerUser data goes to an absolute XDG_DATA_HOME/cx4410, or else to HOME/.local/share/cx4410, and
// with neither of those the choice falls back to Portable.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkspaceChoice,
    ::testing::Values(
        ChoiceCase{"WritableProgramFolder", true, false, "/x/data", "/home/u", cx::WorkspaceKind::Portable,
                   "/opt/gw/bin", ""},
        ChoiceCase{"ReadOnlyProgramFolder", false, false, "", "/home/u", cx::WorkspaceKind::PerUser,
                   "/home/u/.local/share/cx4410", ""},
        ChoiceCase{"ReadOnlyWithXdg", false, false, "/x/data", "/home/u", cx::WorkspaceKind::PerUser,
                   "/x/data/cx4410", ""},
        // An installed program keeps out of its bin folder even where it could write (root).
        ChoiceCase{"InstalledAndWritable", true, true, "", "/root", cx::WorkspaceKind::PerUser,
                   "/root/.local/share/cx4410", "/opt/gw/share/cx4410/languages"},
        ChoiceCase{"InstalledWithXdg", false, true, "/x/data", "/home/u", cx::WorkspaceKind::PerUser,
                   "/x/data/cx4410", "/opt/gw/share/cx4410/languages"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        ChoiceCase{"RelativeXdgIgnored", false, false, "data", "/home/u", cx::WorkspaceKind::PerUser,
                   "/home/u/.local/share/cx4410", ""},
        // No home and no XDG folder: there is no per-user place; the program folder it is.
        ChoiceCase{"NoHome", false, false, "", "", cx::WorkspaceKind::Portable, "/opt/gw/bin", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// Sets an environment variable for one test and puts the old value back.
class EnvValue {
public:
    // Reads the old value before changing it; a null value unsets the variable instead of setting
    // it.
    EnvValue(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    }
    ~EnvValue() {
        if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was unset before, so the destructor unsets it again rather than
    // leaving it set to an empty string.
    std::optional<std::string> old_;
};

TEST(WorkspaceFacts, ReadTheInstalledTreeAndTheEnvironment) {
    cx::test::TempDir dir;
    const fs::path bin = dir.path() / "usr" / "bin";
    fs::create_directories(bin);
    // Both variables point into the temporary folder, so the facts do not depend on the machine
    // running the test.
    const EnvValue xdg("XDG_DATA_HOME", (dir.path() / "xdg").c_str());
    const EnvValue home("HOME", (dir.path() / "home").c_str());

    cx::WorkspaceFacts f = cx::workspace_facts(bin);
    EXPECT_TRUE(f.program_folder_writable);
    EXPECT_FALSE(f.installed);
    EXPECT_EQ(f.xdg_data_home, (dir.path() / "xdg").string());
    EXPECT_EQ(f.home, dir.path() / "home");
    // Writable and not installed, so the program folder itself is chosen.
    EXPECT_EQ(cx::choose_workspace(f).folder, bin);

    // The shipped language folder beside bin marks an installed program.
    fs::create_directories(dir.path() / "usr" / "share" / "cx4410" / "languages");
    // The facts are read again; the earlier value does not see the folder created just above.
    f = cx::workspace_facts(bin);
    EXPECT_TRUE(f.installed);
    const cx::Workspace w = cx::choose_workspace(f);
    EXPECT_EQ(w.kind, cx::WorkspaceKind::PerUser);
    EXPECT_EQ(w.folder, dir.path() / "xdg" / "cx4410");
    EXPECT_EQ(w.shipped_languages, dir.path() / "usr" / "share" / "cx4410" / "languages");
}

TEST(WorkspaceFacts, ReadOnlyProgramFolderIsNotWritable) {
    // Permission bits do not stop root, so this check would fail for the wrong reason.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    cx::test::TempDir dir;
    // Leaves the owner only read and search rights, so nothing can be created inside the folder.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(cx::workspace_facts(dir.path()).program_folder_writable);
}

TEST(WorkspaceFacts, HomeFromThePasswordDatabaseWhenUnset) {
    const EnvValue home("HOME", nullptr);
    // HOME is unset, yet home is still found; the program folder here does not need to exist.
    EXPECT_FALSE(cx::workspace_facts("/nonexistent/bin").home.empty());
}

TEST(WorkspaceFolder, CreatedWithItsParentsOrReportedWithItsPath) {
    cx::test::TempDir dir;
    cx::Workspace w(dir.path() / "a" / "b" / "cx4410");
    cx::create_workspace_folder(w);
    EXPECT_TRUE(fs::is_directory(w.folder));
    // A second call on an existing folder must not throw.
    cx::create_workspace_folder(w);  // already there

    // A regular file where a parent folder should be makes creation impossible, and the error must
    // name the full intended path.
    cx::save_file_atomically(dir.path() / "file", "x");
    const cx::Workspace blocked(dir.path() / "file" / "cx4410");
    try {
        cx::create_workspace_folder(blocked);
        FAIL() << "no error";
    } catch (const cx::Error& e) {
        EXPECT_NE(std::string(e.what()).find((dir.path() / "file" / "cx4410").string()), std::string::npos) << e.what();
    }
}

TEST(WorkspaceFolder, ProgramFileFolderIsTheTestsOwn) {
    // With a null argument the folder of the running executable is expected; canonical resolves
    // the /proc/self/exe link to the real test binary.
    EXPECT_EQ(cx::program_file_folder(nullptr), fs::canonical("/proc/self/exe").parent_path());
}

}  // namespace
