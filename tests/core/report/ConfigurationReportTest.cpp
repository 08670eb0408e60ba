/*
 * Builds configuration reports from fixture folders or generated documents and checks the HTML
 * they produce. Each report goes through report_of, which loads the built-in English table and
 * passes the fixed Clock to make_report, so the output depends only on the folder and the name;
 * report_html then renders it. The XHTML is parsed with pugixml to count table rows and to look
 * for outside content. The CLI test drives the same report through run_cli and checks exit codes,
 * language files, and that a failure leaves no output file.
 */
#include "core/report/ConfigurationReport.h"

#include "core/builders/ConfigWriter.h"
#include "core/language/LangTable.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const fs::path Fixtures = fs::path(CX_FIXTURES_DIR);
// A fixed report time keeps the golden comparison stable; a live clock would change the HTML on
// every run.
constexpr cx::ReportTime Clock{2026, 3, 4, 5, 6};

// The built-in table, so headings come out in English without any .lng file.
cx::LangTable english() {
    cx::LangTable lang;
    lang.Load_Default_Table();
    return lang;
}

std::string report_of(const fs::path& folder, const std::string& name) {
    return cx::report_html(cx::make_report(folder, name, english(), Clock));
}

// The data rows of every access table in the report, by "document, section".
std::map<std::string, int> table_rows(const pugi::xml_document& doc) {
    std::map<std::string, int> out;
    for (const pugi::xpath_node& p : doc.select_nodes("//p[@class='source']")) {
        int rows = 0;
        // Each source paragraph is taken to be followed by its table; if there is no sibling
        // table, the empty pugixml node yields zero rows rather than failing.
        const pugi::xml_node table = p.node().next_sibling("table");
        for (pugi::xml_node tr : table.child("tbody").children("tr")) rows += static_cast<int>(!tr.empty());
        // The key is the paragraph text, so two tables with the same caption would fold into one
        // entry holding the later count.
        out[p.node().text().get()] = rows;
    }
    return out;
}

TEST(ConfigurationReport, SmallConfigurationMatchesTheGoldenFile) {
    const std::string html = report_of(Fixtures / "analysis" / "small", "Plant");
    const fs::path golden = Fixtures / "report" / "small.html";
    // CX_UPDATE_GOLDEN=1 writes the file anew after an intended change; review its diff.
    if (std::getenv("CX_UPDATE_GOLDEN")) cx::save_file_atomically(golden, html);
    // Any change in markup, spacing or wording fails here until the golden file is written anew.
    EXPECT_EQ(html, cx::read_file(golden));
}

TEST(ConfigurationReport, FullConfigurationHoldsEveryRowAndParsesAsXml) {
    cx::test::TempDir dir;
    // The numbers 500, 30 and 512 reappear below as the SDO server, PDO and KNX row counts.
    cx::test::write_full_configuration(dir.path(), 500, 30, 512);
    const std::string html = report_of(dir.path(), "Full");
    pugi::xml_document doc;
    // The page must parse as XML, DOCTYPE included, or ASSERT_TRUE stops the test with pugixml's
    // message and byte offset.
    const pugi::xml_parse_result parsed = doc.load_string(html.c_str(), pugi::parse_default | pugi::parse_doctype);
    ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    EXPECT_STREQ(doc.document_element().name(), "html");
    EXPECT_STREQ(doc.document_element().attribute("xmlns").value(), "http://www.w3.org/1999/xhtml");
    EXPECT_EQ(table_rows(doc), (std::map<std::string, int>{{"KNX_SetAccess.xml, KNX_in_Write", 512},
                                                           {"SDO_Server_CANopen.xml, SDO_Read", 500},
                                                           {"SDO_Server_CANopen.xml, SDO_Write", 500},
                                                           {"SDO_Client_CANopen.xml, SDO_Read", 256},
                                                           {"SDO_Client_CANopen.xml, SDO_Write", 256},
                                                           {"PDO_CANopen.xml, Receive_PDO", 30},
                                                           {"PDO_CANopen.xml, Transmit_PDO", 30}}));
    // Self-contained: no scripts, nothing fetched from elsewhere.
    EXPECT_TRUE(doc.select_nodes("//script").empty());
    EXPECT_TRUE(doc.select_nodes("//link").empty());
    EXPECT_TRUE(doc.select_nodes("//img").empty());
    // Exactly one inline SVG element is expected, matched by local name so its namespace does not
    // matter.
    EXPECT_EQ(doc.select_nodes("//*[local-name()='svg']").size(), 1u);
    // Wide tables print on landscape pages.
    EXPECT_EQ(doc.select_nodes("//section[contains(@class,'wide')]").size(), 5u);
    EXPECT_THAT(html, HasSubstr("@page wide { size: A4 landscape;"));
    EXPECT_THAT(html, HasSubstr("79872 bytes"));
}

TEST(ConfigurationReport, HostileTextsShowAsText) {
    cx::test::TempDir dir;
    const std::string hostile = "<script>alert('x')</script> & \"Co\" ]]> \x01";
    // The Mnemonic attribute holds the hostile string in XML-escaped form and Destination_Address
    // holds a bold tag, so once the document is read, the report receives raw markup characters in
    // both.
    cx::test::write_text(dir.path() / "KNX_SetAccess.xml",
                         "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write><row Enable=\"Y\" Source_Address=\"1.1.1\" "
                         "Destination_Address=\"&lt;b&gt;1/2/3\" APCI=\"Write\" Priority=\"Low\" Format=\"None\" "
                         "Extended=\"N\" ReTest=\"N\" On_Command=\"N\" On_Change=\"N\" On_Timer=\"N\" Poll_Time=\"\" "
                         "Position=\"1\" Bit_Mode=\"No\" Length=\"1\" Mnemonic=\"&lt;script&gt;alert('x')&lt;/script&gt; "
                         "&amp; &quot;Co&quot; ]]&gt; &#1;\"/></KNX_in_Write></BACnet_to_KNX>");
    // The configuration name is hostile too, since it reaches the heading.
    const std::string html = report_of(dir.path(), "<i>Plant</i> & Co");
    EXPECT_THAT(html, Not(HasSubstr("<script")));
    EXPECT_THAT(html, Not(HasSubstr("<i>Plant")));
    EXPECT_THAT(html, Not(HasSubstr("<b>1/2/3")));
    // Apostrophes become &#39; and the other markup characters become named entities; the expected
    // text stops before the control character.
    EXPECT_THAT(html, HasSubstr("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;Co&quot; ]]&gt;"));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(html.c_str(), pugi::parse_default | pugi::parse_doctype));
    // Reading the heading back through the XML parser turns the entities into the original
    // characters, showing they were escaped text and not tags.
    EXPECT_STREQ(doc.select_node("//h1").node().text().get(), "Configuration Report - <i>Plant</i> & Co");
}

TEST(ConfigurationReport, AnUnreadableDocumentStopsTheReport) {
    cx::test::TempDir dir;
    // An unclosed root makes the PDO document unreadable, and make_report must throw cx::Error
    // instead of returning a report.
    cx::test::write_text(dir.path() / "PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>");
    EXPECT_THROW(report_of(dir.path(), "x"), cx::Error);
}

// Exit code 0 means the report was written, 1 means a document could not be read, and 2 means the
// arguments or the output place are wrong.
TEST(ReportCli, WritesTheFileInTheLanguageAskedForAndSaysWhyItCannot) {
    cx::test::TempDir dir;
    const fs::path out = dir.path() / "report.html";
    auto r = cx::test::run_cli({"report", (Fixtures / "analysis" / "small").string(), out.string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_THAT(cx::read_file(out), HasSubstr("<h1>Configuration Report - small</h1>"));

    // The language file uses STRnnn = text lines with CRLF endings; the two keys it defines
    // replace the title and a column heading.
    cx::test::write_text(dir.path() / "Deutsch.lng", "STR2600 = Konfigurationsbericht\r\nSTR203 = Stelle\r\n");
    r = cx::test::run_cli({"report", (Fixtures / "analysis" / "small").string(), out.string(), "--language",
                           (dir.path() / "Deutsch.lng").string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::string german = cx::read_file(out);
    EXPECT_THAT(german, HasSubstr("<h1>Konfigurationsbericht - small</h1>"));
    EXPECT_THAT(german, HasSubstr("<th>Stelle</th>"));

    const fs::path broken = dir.path() / "broken";
    cx::test::write_text(broken / "SDO_Client_CANopen.xml", "<SDO_Client_CANopen>");
    r = cx::test::run_cli({"report", broken.string(), (dir.path() / "b.html").string()});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr("SDO_Client_CANopen.xml"));
    // A failed report leaves no partial output file behind.
    EXPECT_FALSE(fs::exists(dir.path() / "b.html"));

    // Each case is an argument or path problem: no output path, an output in a missing folder,
    // --language without a value, and a language file that does not exist. The first case uses the
    // broken folder yet still expects 2.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"report", broken.string()},
          {"report", (Fixtures / "analysis" / "small").string(), (dir.path() / "missing" / "r.html").string()},
          {"report", (Fixtures / "analysis" / "small").string(), out.string(), "--language"},
          {"report", (Fixtures / "analysis" / "small").string(), out.string(), "--language",
           (dir.path() / "none.lng").string()}}) {
        r = cx::test::run_cli(args);
        // args.back() labels the failing case in the message.
        EXPECT_EQ(r.exit_code, 2) << args.back();
        EXPECT_NE(r.err, "") << args.back();
    }
}

}  // namespace
