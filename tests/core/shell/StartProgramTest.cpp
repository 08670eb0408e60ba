#include "core/shell/FileSave.h"
#include "core/shell/StartProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Outcome = cx::ProgramRun::Outcome;

namespace {

// The state letter of a process from /proc ('Z' for a zombie); 0 when it no longer exists.
char process_state(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    const auto close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

TEST(StartProgram, WaitsForTheEndAndReportsTheExitCode) {
    int looks = 0;
    const auto run = cx::Start_Program("/bin/sh", {"-c", "sleep 0.2; exit 3"}, {}, [&] { ++looks; }, 60s);
    EXPECT_EQ(run.outcome, Outcome::Ended);
    EXPECT_EQ(run.exit_code, 3);
    // The caller's callback ran during the wait (the GUI repaints there).
    EXPECT_GT(looks, 0);
}

TEST(StartProgram, FailedLaunchIsReported) {
    cx::test::TempDir dir;
    const fs::path not_executable = dir.path() / "tool.sh";
    cx::save_file_atomically(not_executable, "#!/bin/sh\nexit 0\n");
    ::chmod(not_executable.c_str(), 0644);

    for (const fs::path& p : {dir.path() / "missing.exe", not_executable}) {
        const auto run = cx::Start_Program(p, {}, {}, {}, 60s);
        EXPECT_EQ(run.outcome, Outcome::NotLaunched) << p;
        EXPECT_NE(run.reason.find(p.string()), std::string::npos) << run.reason;
    }
}

// The program runs in the folder it is given, also when it was named relative to the current
// folder; a folder that does not exist starts nothing and says which folder.
TEST(StartProgram, RunsInTheWorkingFolder) {
    cx::test::TempDir dir;
    const fs::path work = dir.path() / "work";
    fs::create_directory(work);
    cx::save_file_atomically(dir.path() / "tool.sh", "#!/bin/sh\npwd > where.txt\n");
    ::chmod((dir.path() / "tool.sh").c_str(), 0755);

    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    const auto run = cx::Start_Program("tool.sh", {}, work, {}, 60s);
    const auto missing = cx::Start_Program("tool.sh", {}, dir.path() / "gone", {}, 60s);
    fs::current_path(before);

    EXPECT_EQ(run.outcome, Outcome::Ended) << run.reason;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(cx::read_file(work / "where.txt"), fs::canonical(work).string() + "\n");
    EXPECT_EQ(missing.outcome, Outcome::NotLaunched);
    EXPECT_NE(missing.reason.find((dir.path() / "gone").string()), std::string::npos) << missing.reason;
    EXPECT_FALSE(fs::exists(dir.path() / "where.txt"));
}

TEST(StartProgram, ProgramOutlivingTheLimitKeepsRunningAndIsReapedLater) {
    cx::test::TempDir dir;
    const fs::path pid_file = dir.path() / "pid";
    const auto run =
        cx::Start_Program("/bin/sh", {"-c", "echo $$ > '" + pid_file.string() + "'; exec sleep 30"}, {}, {}, 300ms);
    ASSERT_EQ(run.outcome, Outcome::StillRunning);

    // On a busy machine the shell may not have written its pid yet.
    std::string pid_text;
    for (auto until = std::chrono::steady_clock::now() + 10s;
         pid_text.empty() && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(10ms)) {
        if (fs::exists(pid_file)) pid_text = cx::read_file(pid_file);
    }
    ASSERT_FALSE(pid_text.empty());
    const pid_t pid = std::stoi(pid_text);
    const char s = process_state(pid);
    EXPECT_TRUE(s != 0 && s != 'Z') << "state " << s;

    // Once it ends, nothing of it stays behind as a zombie.
    ::kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (process_state(pid) != 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(process_state(pid), 0) << "the ended program was not reaped";
}

}  // namespace
