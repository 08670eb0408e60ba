/*
 * Checks the updater's job description against fixture files byte for byte, one case per mix of
 * operations, and checks that a typed address is escaped as markup. It also checks that
 * Compile_XML_Parameter writes the job into the workspace folder, beside the updater, replacing an
 * older file, and that a failed write throws an error naming the file.
 */
#include "core/update/UpdateJob.h"

#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// One parametrized case: the test name suffix, the fixture file under the update fixtures, and the
// job to render.
struct JobCase {
    const char* name;
    const char* fixture;
    cx::UpdateJob job;
};

class JobDescription : public testing::TestWithParam<JobCase> {};

TEST_P(JobDescription, MatchesTheUpdaterFormatByteForByte) {
    const JobCase& c = GetParam();
    // The fixture is compared whole, so every blank and line ending in it counts.
    std::string expected = cx::read_file(std::filesystem::path(CX_FIXTURES_DIR) / "update" / c.fixture);
    // Both folders are literals, the second with a blank in it, so the fixtures carry them
    // verbatim.
    EXPECT_EQ(cx::job_description(c.job, "/opt/cx4410/MASTER", "/opt/cx4410/PROJECTS/Plant A"),
              expected);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, JobDescription,
    testing::Values(
        // The configuration's read-back box has no effect without the configuration.
        JobCase{"FirmwareOnly", "job_firmware.xml", {"192.168.2.205", true, true, false, true}},
        JobCase{"ConfigurationOnly", "job_configuration.xml", {"10.0.0.7", false, true, true, false}},
        // Address as typed, blanks kept; the firmware hands over to the configuration.
        JobCase{"Both", "job_both.xml", {" 192 .168.2.205", true, false, true, true}},
        JobCase{"Neither", "job_neither.xml", {"127.0.0.1", false, true, false, true}}),
    [](const testing::TestParamInfo<JobCase>& i) { return std::string(i.param.name); });

TEST(JobDescription, EscapesMarkupInTheTypedAddress) {
    // Only the address is checked here: "1<2&3" must appear as 1&lt;2&amp;3 inside its element.
    std::string xml = cx::job_description({"1<2&3", false, false, false, false}, "/m", "/c");
    EXPECT_NE(xml.find("<IP_Address_Dev>1&lt;2&amp;3</IP_Address_Dev>"), std::string::npos) << xml;
}

TEST(CompileXmlParameter, WritesTheJobBesideTheUpdaterAndReplacesAnOlderOne) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    state.Active_Conf_Folder = state.Projects_Folder / "Plant";
    std::filesystem::path file = dir.path() / "Ethernet_Update.xml";
    // A file already there with other text shows that the job replaces it rather than adding to
    // it.
    cx::save_file_atomically(file, "old job");

    cx::UpdateJob job{"127.0.0.1", true, false, true, false};
    EXPECT_EQ(cx::Compile_XML_Parameter(job, state), file);
    // The expected text uses the workspace's MASTER folder and the active configuration folder set
    // above.
    EXPECT_EQ(cx::read_file(file),
              cx::job_description(job, dir.path() / "MASTER", dir.path() / "PROJECTS" / "Plant"));
    EXPECT_EQ(cx::updater_path(state), dir.path() / "Ethernet_Update.exe");
}

TEST(CompileXmlParameter, UnwritableTargetThrowsNamingTheFile) {
    cx::test::TempDir dir;
    cx::ShellState state(dir.path());
    // A directory with the job file's name makes the write fail.
    std::filesystem::create_directory(dir.path() / "Ethernet_Update.xml");
    try {
        cx::Compile_XML_Parameter({"127.0.0.1"}, state);
        FAIL() << "no error";
    } catch (const cx::Error& e) {
        EXPECT_NE(std::string(e.what()).find(cx::path_text(dir.path() / "Ethernet_Update.xml")),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
