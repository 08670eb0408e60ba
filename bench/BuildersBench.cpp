// Image compiler and EDS writer on full tables; the cx4410-cli compile process beside cat.
#include "core/builders/Eds.h"
#include "core/builders/ImageCompiler.h"

#include "../tests/core/builders/ConfigWriter.h"
#include "../tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include "RunProcess.h"

namespace {

// Every table of the image at its capacity.
struct FullConfiguration {
    cx::test::TempDir dir;
    FullConfiguration() { cx::test::write_full_configuration(dir.path()); }
    std::filesystem::path conf() const { return dir.path(); }
};

void BM_CompileAndWriteFullImage(benchmark::State& state) {
    FullConfiguration full;
    const cx::DocumentPaths docs = cx::DocumentPaths::in_folder(full.conf());
    for (auto _ : state) {
        cx::image::ImageBytes image = cx::Compile_Image(docs);
        cx::Write_Image(image, cx::image_file(full.conf()));
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_CompileAndWriteFullImage)->Unit(benchmark::kMillisecond);

void BM_CompileFullImageInMemory(benchmark::State& state) {
    FullConfiguration full;
    const cx::DocumentPaths docs = cx::DocumentPaths::in_folder(full.conf());
    for (auto _ : state) benchmark::DoNotOptimize(cx::Compile_Image(docs));
}
BENCHMARK(BM_CompileFullImageInMemory)->Unit(benchmark::kMillisecond);

// The write alone: the atomic save with its flush to the disk.
void BM_WriteImageOnly(benchmark::State& state) {
    FullConfiguration full;
    const cx::image::ImageBytes image =
        cx::Compile_Image(cx::DocumentPaths::in_folder(full.conf()));
    for (auto _ : state) cx::Write_Image(image, cx::image_file(full.conf()));
}
BENCHMARK(BM_WriteImageOnly)->Unit(benchmark::kMillisecond);

using cx::bench::run_process;

// The whole cx4410-cli compile process on the full configuration ...
void BM_CliCompileProcess(benchmark::State& state) {
    FullConfiguration full;
    for (auto _ : state)
        run_process(state, {CX_CLI_PATH, "compile", full.conf().string()},
                    full.conf() / "cli.out");
}
BENCHMARK(BM_CliCompileProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// ... beside cat reading the same five documents and writing them plus 79 872 bytes.
void BM_CatSameDocumentsProcess(benchmark::State& state) {
    FullConfiguration full;
    const std::filesystem::path pad = full.conf() / "pad.bin";
    cx::test::write_text(pad, std::string(79872, '\0'));
    std::vector<std::string> words{"cat"};
    for (const char* name : {"ParGen.xml", "KNX_SetAccess.xml", "SDO_Server_CANopen.xml",
                             "SDO_Client_CANopen.xml", "PDO_CANopen.xml"})
        words.push_back((full.conf() / name).string());
    words.push_back(pad.string());
    for (auto _ : state) run_process(state, words, full.conf() / "cat.out");
}
BENCHMARK(BM_CatSameDocumentsProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// A full SDO server table (500 + 500 rows) and 30 + 30 PDOs.
void BM_WriteEdsFull(benchmark::State& state) {
    cx::test::TempDir dir;
    cx::test::write_full_configuration(dir.path(), 500, 30, 0);
    const cx::DocumentPaths docs = cx::DocumentPaths::in_folder(dir.path());
    const cx::EdsTime now{2016, 3, 7, 13, 5};
    for (auto _ : state) cx::Write_EDS(dir.path() / "gateway.eds", docs, now);
}
BENCHMARK(BM_WriteEdsFull)->Unit(benchmark::kMillisecond);

// The same text built in memory, without the save.
void BM_BuildEdsFull(benchmark::State& state) {
    cx::test::TempDir dir;
    cx::test::write_full_configuration(dir.path(), 500, 30, 0);
    const cx::DocumentPaths docs = cx::DocumentPaths::in_folder(dir.path());
    const cx::EdsTime now{2016, 3, 7, 13, 5};
    for (auto _ : state) benchmark::DoNotOptimize(cx::build_eds(docs, now));
}
BENCHMARK(BM_BuildEdsFull)->Unit(benchmark::kMillisecond);

}  // namespace
