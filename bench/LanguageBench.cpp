#include "core/language/LangTable.h"
#include "core/language/LanguageFile.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A translation that sets every entry: UTF-8 with mark, CR LF, texts with pilcrows and comments
// of a realistic length.
std::string full_language_file() {
    std::string s = "\xEF\xBB\xBF; Benchmark language\r\n";
    for (int n = 0; n < cx::Lang_Count; ++n) {
        s += "STR" + std::to_string(n) + " = ";
        if (n % 3 == 0) {
            s += "\u00B6 \u00DCbersetzter Text Nummer " + std::to_string(n) + " \u00B6";
        } else {
            s += "\u00DCbersetzter Text Nummer " + std::to_string(n) + " /#/ Kommentar";
        }
        s += "\r\n";
    }
    return s;
}

struct Folder {
    fs::path path;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "cx4410-bench-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Load_Language as start-up and a language change run it: defaults, then the file from disk.
void BM_LoadLanguageFullFile(benchmark::State& state) {
    Folder folder;
    cx::ShellState shell(folder.path);
    fs::create_directories(shell.Language_Folder);
    cx::save_file_atomically(shell.Language_Folder / "Deutsch.lng", full_language_file());
    cx::LangTable table;
    for (auto _ : state) {
        shell.Language_Name = "Deutsch";
        cx::Load_Language(table, shell);
        benchmark::DoNotOptimize(table.text(1199).data());
    }
    if (table.text(1199) != "\u00DCbersetzter Text Nummer 1199")
        state.SkipWithError("the file was not applied");
}
BENCHMARK(BM_LoadLanguageFullFile)->Unit(benchmark::kMicrosecond);

// The reading alone, from bytes in memory.
void BM_ParseFullFile(benchmark::State& state) {
    const std::string bytes = full_language_file();
    for (auto _ : state) {
        cx::LanguageFileContent c = cx::parse_language_file(bytes, cx::Lang_Count);
        benchmark::DoNotOptimize(c.settings.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseFullFile)->Unit(benchmark::kMicrosecond);

}  // namespace
