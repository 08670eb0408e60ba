/*
 * Saves each of five documents under each of three injected faults and passes the fault, the file
 * name and the save action to cx::test::expect_failed_save_keeps_old_file. Each test parameter is
 * a tuple of an index into writers and a Fault. The name generator joins the writer's name and the
 * fault's name, so each of the fifteen cases gets its own readable name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/ParGenDocument.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "core/shell/ShellState.h"
#include "support/FaultInjection.h"

namespace {

using cx::test::Fault;
using Save = std::function<void(const std::filesystem::path&)>;

// Saves an access document holding one filled row, as its editor does on OK.
Save access_save(const cx::DocumentSchema& (*schema)()) {
    // The schema function pointer is captured by value, so the returned Save can be called after
    // access_save has returned.
    return [schema](const std::filesystem::path& file) {
        cx::AccessDocument doc(schema());
        cx::AccessTable& t = doc.table(0);
        // Column 0 is skipped, and every column from 1 up in row 1 of the first table gets the
        // text "1".
        for (int c = 1; c < t.column_count(); ++c) t.set_cell(1, c, "1");
        doc.save(file);
    };
}

struct Writer {
    const char* name;
    const char* file_name;
    Save save;
};

// ParGen is saved from a default-constructed value, while each access document gets its one filled
// row from access_save.
const Writer writers[] = {
    {"ParGen", cx::ParGen_File_Name,
     [](const std::filesystem::path& file) { cx::save_pargen(cx::ParGen{}, file); }},
    {"KNX", cx::KNX_SetAccess_File_Name, access_save(&cx::knx_access_schema)},
    {"SDOServer", cx::SDO_Server_File_Name, access_save(&cx::sdo_server_schema)},
    {"SDOClient", cx::SDO_Client_File_Name, access_save(&cx::sdo_client_schema)},
    {"PDO", cx::PDO_File_Name, access_save(&cx::pdo_schema)},
};

class DocumentFaultInjection : public ::testing::TestWithParam<std::tuple<int, Fault>> {};

TEST_P(DocumentFaultInjection, FailedSaveNamesTheFileAndKeepsTheOldOne) {
    const Writer& w = writers[std::get<0>(GetParam())];
    cx::test::expect_failed_save_keeps_old_file(std::get<1>(GetParam()), w.file_name, w.save);
}

// Range has an exclusive upper end, so the indexes run 0 to 4 and, with three faults, make 15
// cases.
INSTANTIATE_TEST_SUITE_P(
    Faults, DocumentFaultInjection,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(writers))),
                       ::testing::Values(Fault::ReadOnlyFolder, Fault::ReadOnlyFile, Fault::FullDisk)),
    [](const auto& info) {
        return std::string(writers[std::get<0>(info.param)].name) + "_" +
               cx::test::fault_name(std::get<1>(info.param));
    });

}  // namespace
