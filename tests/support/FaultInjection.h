#pragma once
// Folders in which a save must fail: a read-only folder, a read-only target file, a full disk.
// Read-only folders and full disks need a file system of their own (a small tmpfs), which only
// root may mount; where that is impossible the fault reports why and the test skips.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "support/TempDir.h"

namespace cx::test {

enum class Fault { ReadOnlyFolder, ReadOnlyFile, FullDisk };

inline const char* fault_name(Fault f) {
    switch (f) {
    case Fault::ReadOnlyFolder: return "ReadOnlyFolder";
    case Fault::ReadOnlyFile: return "ReadOnlyFile";
    case Fault::FullDisk: return "FullDisk";
    }
    return "?";
}

inline std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::set<std::string> folder_entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// A folder holding `old_bytes` in `file_name`, with `fault` in force while the object lives.
class FaultyFolder {
public:
    FaultyFolder(Fault fault, const std::string& file_name, const std::string& old_bytes)
        : folder_(temp_.path() / "target"), file_(folder_ / file_name) {
        std::filesystem::create_directory(folder_);
        if (fault != Fault::ReadOnlyFile) {
            if (::geteuid() != 0 && fault == Fault::ReadOnlyFolder) {
                write_old(old_bytes);
                std::filesystem::permissions(folder_, std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
                entries_before_ = folder_entries(folder_);
                return;
            }
            if (::geteuid() != 0) {
                unavailable_ = "a full disk needs a small tmpfs of the test's own; only root may mount one";
                return;
            }
            if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
                unavailable_ = std::string("cannot mount a tmpfs for the test: ") + std::strerror(errno);
                return;
            }
            mounted_ = true;
        }
        write_old(old_bytes);
        switch (fault) {
        case Fault::ReadOnlyFile:
            std::filesystem::permissions(file_, std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::group_read |
                                                    std::filesystem::perms::others_read);
            break;
        case Fault::ReadOnlyFolder:
            // Permission bits do not stop root: make the whole file system read-only instead.
            if (::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") != 0)
                unavailable_ = std::string("cannot remount the tmpfs read-only: ") + std::strerror(errno);
            break;
        case Fault::FullDisk:
            fill_disk();
            break;
        }
        entries_before_ = folder_entries(folder_);
    }
    ~FaultyFolder() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    FaultyFolder(const FaultyFolder&) = delete;
    FaultyFolder& operator=(const FaultyFolder&) = delete;

    // Why the fault cannot be set up here; nothing when it is in force.
    const std::optional<std::string>& unavailable() const { return unavailable_; }
    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& file() const { return file_; }
    // Entries of the folder once the fault was set up (the old file, a filler).
    const std::set<std::string>& entries_before() const { return entries_before_; }

private:
    void write_old(const std::string& bytes) {
        std::ofstream out(file_, std::ios::binary);
        out << bytes;
        out.close();
        if (!out) throw std::runtime_error("cannot write the old file " + file_.string());
    }
    void fill_disk() {
        int fd = ::open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) throw std::runtime_error("cannot create the filler file");
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {}
        while (::write(fd, block.data(), 1) > 0) {}
        ::close(fd);
    }

    TempDir temp_;
    std::filesystem::path folder_;
    std::filesystem::path file_;
    bool mounted_ = false;
    std::optional<std::string> unavailable_;
    std::set<std::string> entries_before_;
};

// A save that cannot succeed must throw cx::Error naming the file, leave the old file byte for
// byte and leave no temporary file behind.
inline void expect_failed_save_keeps_old_file(Fault fault, const std::string& file_name,
                                              const std::function<void(const std::filesystem::path&)>& save) {
    const std::string old_bytes = "old contents of " + file_name + "\r\n\x01\xff";
    FaultyFolder folder(fault, file_name, old_bytes);
    if (folder.unavailable()) GTEST_SKIP() << fault_name(fault) << " skipped: " << *folder.unavailable();

    try {
        save(folder.file());
        ADD_FAILURE() << "the save into a " << fault_name(fault) << " succeeded";
    } catch (const cx::Error& e) {
        EXPECT_NE(std::string(e.what()).find(cx::path_text(folder.file())), std::string::npos)
            << "message does not name the file: " << e.what();
    }
    EXPECT_EQ(file_bytes(folder.file()), old_bytes);
    EXPECT_EQ(folder_entries(folder.folder()), folder.entries_before());
}

}  // namespace cx::test
