#include "core/shell/FileSave.h"

#include "core/shell/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace cx {

namespace {

std::string reason(int err) { return std::strerror(err); }

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& why) {
    throw Error("Cannot write file \"" + path_text(path) + "\": " + why);
}

// Removes the temporary file on every path out unless it was committed by the rename.
struct TempGuard {
    std::filesystem::path tmp;
    int fd = -1;
    bool done = false;
    ~TempGuard() {
        if (fd >= 0) ::close(fd);
        if (!done) ::unlink(tmp.c_str());
    }
};

}  // namespace

void save_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
    struct stat st{};
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) fail(path, "it is a folder");
    // A read-only target stays as it is, as it would on a system that refuses to replace it.
    if (exists && !(st.st_mode & S_IWUSR)) fail(path, "the file is read-only");

    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::random_device rd;
    TempGuard guard;
    for (int attempt = 0; attempt < 16 && guard.fd < 0; ++attempt) {
        // Shortened so that a target whose name is near the system's limit still gets one.
        guard.tmp = folder / (".~" + path.filename().string().substr(0, 200) + "." +
                              std::to_string(rd()) + ".tmp");
        guard.fd = ::open(guard.tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (guard.fd < 0 && errno != EEXIST) {
            guard.done = true;  // nothing was created
            fail(path, reason(errno));
        }
    }
    if (guard.fd < 0) {
        guard.done = true;
        fail(path, "no temporary file could be created beside it");
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(guard.fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(path, reason(errno));
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(guard.fd) != 0) fail(path, reason(errno));
    if (exists) ::fchmod(guard.fd, st.st_mode & 07777);
    int fd = guard.fd;
    guard.fd = -1;
    if (::close(fd) != 0) fail(path, reason(errno));
    if (::rename(guard.tmp.c_str(), path.c_str()) != 0) fail(path, reason(errno));
    guard.done = true;
}

std::string read_file(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status))
        throw Error("Cannot read file \"" + path_text(path) + "\": it is a folder");
    // A pipe would block the program and a device could be endless: only plain files are read.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw Error("Cannot read file \"" + path_text(path) + "\": it is not a regular file");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Error("Cannot read file \"" + path_text(path) + "\": " + reason(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Read in large blocks straight into the text, not a character at a time through a stream.
    std::string data;
    struct stat st{};
    const size_t block = 1 << 16;
    size_t used = 0;
    data.resize(::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : block);
    for (;;) {
        if (used == data.size()) data.resize(data.size() * 2);
        const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Error("Cannot read file \"" + path_text(path) + "\": " + reason(errno));
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    data.resize(used);
    return data;
}

}  // namespace cx
