/*
 * Gives one test a uniquely named folder under the system temporary directory, made by mkdtemp and
 * removed recursively on destruction with errors ignored; copying is deleted so only one object
 * ever removes it.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace cx::test {

// A fresh folder for one test, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "cx4410-test-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        if (!made) throw std::runtime_error("cannot create a temporary folder");
        path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        // Adds owner permissions to the folder itself first, so a test that made it read-only or
        // unlistable does not keep remove_all from emptying it.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace cx::test
