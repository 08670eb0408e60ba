/*
 * Checks the configuration report in two ways. First it builds a report from a fixture folder,
 * renders it to PDF and checks that every page's content stream draws something. Then it saves a
 * PDF and an HTML report through the GUI save path, with a scripted prompter answering the offer
 * to open each file. page_contents reads the raw PDF bytes: it finds each page object, follows its
 * /Contents reference and inflates Flate-encoded streams with zlib. A configuration folder that no
 * longer exists must give an error and leave no file behind.
 */
#include <QtTest>

#include "core/language/LangTable.h"
#include "core/report/ConfigurationReport.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"
#include "gui/report/ReportFiles.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <zlib.h>

namespace fs = std::filesystem;
using cx::gui::test::ScriptedPrompter;

namespace {

// The fixture folder comes from the CX_FIXTURES_DIR macro given at build time.
const fs::path Fixture = fs::path(CX_FIXTURES_DIR) / "analysis" / "small";

// The content streams of the pages of a PDF that QPdfWriter wrote, inflated.
std::vector<std::string> page_contents(const std::string& pdf) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        // The trailing newline keeps "/Type /Pages" from matching, so only single pages are
        // counted.
        const std::size_t page = pdf.find("/Type /Page\n", at);
        if (page == std::string::npos) break;
        at = page + 1;
        const std::size_t contents = pdf.find("/Contents ", page);
        if (contents == std::string::npos) break;
        // The offset 10 skips "/Contents "; atoi then reads the object number, e.g. "/Contents 12
        // 0 R" gives 12.
        const int object = std::atoi(pdf.c_str() + contents + 10);
        // The leading newline stops "12 0 obj" from matching inside "112 0 obj".
        const std::size_t obj = pdf.find("\n" + std::to_string(object) + " 0 obj");
        if (obj == std::string::npos) continue;
        // Both markers are searched from the object header on, so the first stream after that
        // header is taken as the page's content.
        const std::size_t stream = pdf.find("stream\n", obj), end = pdf.find("endstream", obj);
        if (stream == std::string::npos || end == std::string::npos) continue;
        // The offset 7 skips the "stream\n" keyword to reach the first byte of stream data.
        const std::string packed = pdf.substr(stream + 7, end - stream - 7);
        const bool deflated = pdf.substr(obj, stream - obj).find("/FlateDecode") != std::string::npos;
        if (!deflated) {
            out.push_back(packed);
            continue;
        }
        // The buffer holds 1 << 22 = 4194304 bytes; a page that inflates to more fails uncompress
        // and is kept as an empty string.
        std::string inflated(1 << 22, '\0');
        uLongf size = static_cast<uLongf>(inflated.size());
        if (uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                       static_cast<uLong>(packed.size())) == Z_OK)
            inflated.resize(size);
        else
            inflated.clear();
        // An empty string stays in the list, so the page is still counted but later fails the size
        // check.
        out.push_back(inflated);
    }
    return out;
}

}  // namespace

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void pdf_has_pages_that_draw_text() {
        cx::LangTable lang;
        lang.Load_Default_Table();
        const cx::ConfigurationReport report = cx::make_report(Fixture, "Plant", lang, {2026, 3, 4, 5, 6});
        const QByteArray pdf = cx::gui::report_pdf(report);
        const std::string bytes = pdf.toStdString();
        // rfind with position 0 tests only whether the bytes begin with the PDF header.
        QVERIFY(bytes.rfind("%PDF-", 0) == 0);
        const std::vector<std::string> pages = page_contents(bytes);
        // One page at least per section.
        QVERIFY2(pages.size() >= report.sections.size(), qPrintable(QString::number(pages.size())));
        for (const std::string& p : pages) {
            QVERIFY(p.size() > 100);
            // Tj and TJ are the PDF text-showing operators and Do draws an XObject, so every page
            // must draw text or an image.
            QVERIFY(p.find("Tj") != std::string::npos || p.find("TJ") != std::string::npos || p.find(" Do") != std::string::npos);
        }
        // Setting CX_KEEP_REPORT_PDF to a path writes the rendered PDF there for inspection.
        if (const char* keep = std::getenv("CX_KEEP_REPORT_PDF")) cx::save_file_atomically(keep, bytes);
    }

    void saving_offers_to_open_the_file() {
        cx::test::TempDir dir;
        cx::ShellState state{dir.path()};
        state.Active_Conf_Name = "Plant";
        state.Active_Conf_Folder = Fixture;
        cx::LangTable lang;
        lang.Load_Default_Table();
        ScriptedPrompter prompter;
        // The first answer accepts the offer after the PDF save and the second declines it after
        // the HTML save, so only the PDF URL reaches open.
        prompter.answers = {true, false};
        QStringList opened;
        const auto open = [&](const QString& url) { opened << url; };
        const QString pdf = QString::fromStdString((dir.path() / "r.pdf").string());
        const QString html = QString::fromStdString((dir.path() / "r.html").string());
        QVERIFY(cx::gui::save_report(state, lang, prompter, pdf, open));
        QVERIFY(cx::gui::save_report(state, lang, prompter, html, open));
        QCOMPARE(opened, QStringList{QUrl::fromLocalFile(pdf).toString()});
        QVERIFY(cx::read_file(dir.path() / "r.pdf").rfind("%PDF-", 0) == 0);
        QVERIFY(cx::read_file(dir.path() / "r.html").rfind("<!DOCTYPE html>", 0) == 0);
        // shown[0] is the prompt from the first save, which names the PDF path.
        QVERIFY(prompter.shown[0].text.startsWith("The report was saved to " + pdf));

        // A folder that is gone: the error names it, and nothing is written.
        state.Active_Conf_Folder = dir.path() / "gone";
        // The folder is missing, so save_report returns false instead of writing x.html.
        QVERIFY(!cx::gui::save_report(state, lang, prompter, QString::fromStdString((dir.path() / "x.html").string()), open));
        QVERIFY(prompter.last().startsWith("The report cannot be made:"));
        QVERIFY(!fs::exists(dir.path() / "x.html"));
    }
};

QTEST_MAIN(ReportTest)
#include "ReportTest.moc"
