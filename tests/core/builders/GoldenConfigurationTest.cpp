// The golden full-capacity configuration (tests/fixtures/golden/full): every table filled to the
// editors' capacity in every notation they accept. Its image, EDS file and dump were made once
// by the program; any change of output shows here byte for byte.
#include "core/builders/Eds.h"
#include "core/builders/ImageDump.h"
#include "core/builders/ImageCompiler.h"
#include "core/editors/AccessTable.h"
#include "core/editors/ConfigurationCheck.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/ParGenDocument.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "core/language/LangTable.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"

#include <gtest/gtest.h>

using namespace cx;

namespace {

const std::filesystem::path Golden = std::filesystem::path(CX_FIXTURES_DIR) / "golden";
const std::filesystem::path Folder = Golden / "full";

// The moment the golden EDS file names as its creation time.
constexpr EdsTime Golden_Time{2016, 3, 7, 13, 5};

std::string bytes_of(const image::ImageBytes& image) {
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// Where two texts first differ, for a readable failure instead of two huge strings.
::testing::AssertionResult same_bytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    const std::size_t from = at < 40 ? 0 : at - 40;
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << ", first difference at byte "
           << at << "\n  actual:   ..." << actual.substr(from, 80) << "\n  expected: ..."
           << expected.substr(from, 80);
}

}  // namespace

TEST(GoldenConfiguration, CompilesToTheGoldenImage) {
    EXPECT_TRUE(same_bytes(bytes_of(Compile_Image(DocumentPaths::in_folder(Folder))),
                           read_file(Golden / "full.bin")));
}

TEST(GoldenConfiguration, WritesTheGoldenEds) {
    EXPECT_TRUE(same_bytes(build_eds(DocumentPaths::in_folder(Folder), Golden_Time),
                           read_file(Golden / "full.eds")));
}

TEST(GoldenConfiguration, DumpsToTheGoldenText) {
    EXPECT_TRUE(same_bytes(dump_image(read_file(Golden / "full.bin")),
                           read_file(Golden / "full.dump.txt")));
}

TEST(GoldenConfiguration, PassesEveryCheckWithoutNotes) {
    LangTable lang;
    lang.Load_Default_Table();
    for (const DocumentCheck& d : check_configuration(Folder, lang)) {
        SCOPED_TRACE(d.file_name);
        EXPECT_TRUE(d.present);
        EXPECT_FALSE(d.error) << *d.error;
        EXPECT_TRUE(d.failures.empty()) << d.failures.front();
        EXPECT_TRUE(d.notes.empty()) << d.notes.front();
    }
}

// The documents are stored the way the editors store them: loaded and saved again by an editor,
// each comes back byte for byte, every table at its capacity.
TEST(GoldenConfiguration, EditorsStoreTheDocumentsUnchanged) {
    for (const DocumentSchema* schema :
         {&knx_access_schema(), &sdo_server_schema(), &sdo_client_schema(), &pdo_schema()}) {
        SCOPED_TRACE(schema->file_name);
        AccessDocument doc(*schema);
        const LoadReport report = doc.load(Folder / schema->file_name);
        for (int t = 0; t < doc.table_count(); ++t) {
            EXPECT_EQ(report.rows_loaded[t], doc.table(t).row_count());
            EXPECT_EQ(doc.table(t).table_end(), doc.table(t).row_count());
        }
        EXPECT_TRUE(same_bytes(doc.serialize(), read_file(Folder / schema->file_name)));
    }
    EXPECT_TRUE(same_bytes(serialize_pargen(load_pargen(Folder / ParGen_File_Name)),
                           read_file(Folder / ParGen_File_Name)));
}
