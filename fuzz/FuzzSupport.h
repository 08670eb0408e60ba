#pragma once
// Shared pieces of the harnesses: a private scratch folder and the multi-document input format.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/LangTable.h"

namespace cx::fuzz {

// The program's built-in English texts, made once for the whole run.
inline const LangTable& english() {
    static const LangTable lang = [] {
        LangTable t;
        t.Load_Default_Table();
        return t;
    }();
    return lang;
}

// Documents of a configuration folder are given as one input, separated by this line. A part
// that is empty means the document is missing.
inline constexpr std::string_view Document_Separator = "\n@@@@\n";

inline std::vector<std::string_view> split_documents(std::string_view input, std::size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        std::size_t at = input.find(Document_Separator);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + Document_Separator.size());
    }
    parts.push_back(input);
    parts.resize(count);
    return parts;
}

// A folder of this process's own, in memory where the system offers it; removed at exit.
inline const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path folder = [] {
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string tmpl = base + "/cx4410-fuzz-XXXXXX";
        if (!::mkdtemp(tmpl.data())) std::abort();
        std::filesystem::path p = tmpl;
        static struct Cleanup {
            std::filesystem::path p;
            ~Cleanup() {
                std::error_code ec;
                std::filesystem::remove_all(p, ec);
            }
        } cleanup{p};
        return p;
    }();
    return folder;
}

// Writes bytes to file, or removes the file when bytes is empty.
inline void put_file(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (bytes.empty()) return;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

// Stops the run with a message: a property that must hold did not.
[[noreturn]] inline void property_failed(const char* what) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

}  // namespace cx::fuzz
