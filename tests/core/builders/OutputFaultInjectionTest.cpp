/*
 * Checks that each output writer, the compiled image and the EDS file, names the file when a save
 * fails and keeps the earlier file in place. Each Writer gives a file name and a save function.
 * That function builds its output from a fresh, empty temporary configuration folder. The function
 * is handed, with a fault, to the shared support helper.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "core/builders/Eds.h"
#include "core/builders/ImageCompiler.h"
#include "support/FaultInjection.h"
#include "support/TempDir.h"

namespace {

using cx::test::Fault;
using Save = std::function<void(const std::filesystem::path&)>;

struct Writer {
    const char* name;
    const char* file_name;
    Save save;
};

// Both outputs are built from an empty configuration folder (all defaults): the faults lie in
// the target, not in the documents.
const Writer writers[] = {
    {"Image", "bank.bin",
     [](const std::filesystem::path& file) {
         cx::test::TempDir conf;
         cx::Write_Image(cx::Compile_Image(cx::DocumentPaths::in_folder(conf.path())), file);
     }},
    {"EDS", "gateway.eds",
     [](const std::filesystem::path& file) {
         cx::test::TempDir conf;
         cx::Write_EDS(file, cx::DocumentPaths::in_folder(conf.path()), cx::EdsTime{});
     }},
};

class OutputFaultInjection : public ::testing::TestWithParam<std::tuple<int, Fault>> {};

TEST_P(OutputFaultInjection, FailedWriteNamesTheFileAndKeepsTheOldOne) {
    const Writer& w = writers[std::get<0>(GetParam())];
    cx::test::expect_failed_save_keeps_old_file(std::get<1>(GetParam()), w.file_name, w.save);
}

// Range(0, size) pairs every writer index with each of the three faults, so adding a writer to the
// array adds three cases.
INSTANTIATE_TEST_SUITE_P(
    Faults, OutputFaultInjection,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(writers))),
                       ::testing::Values(Fault::ReadOnlyFolder, Fault::ReadOnlyFile, Fault::FullDisk)),
    [](const auto& info) {
        return std::string(writers[std::get<0>(info.param)].name) + "_" +
               cx::test::fault_name(std::get<1>(info.param));
    });

}  // namespace
