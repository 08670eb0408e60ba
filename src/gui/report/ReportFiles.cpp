/*
 * Turns a configuration report into a file. report_pdf lays out each section's XHTML in its own
 * QTextDocument and paints it page by page into a QPdfWriter held in memory, choosing portrait or
 * landscape per section. with_pictures feeds it, swapping each SVG picture for a raster image
 * resource at printer resolution. save_report builds the report, writes PDF or HTML atomically,
 * reports any cx::Error, and only after a successful save asks whether to open the file.
 */
#include "gui/report/ReportFiles.h"

#include "core/language/LangTable.h"
#include "core/report/ConfigurationReport.h"
#include "core/report/ReportTexts.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/Product.h"
#include "core/shell/ShellState.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QUrl>

namespace cx::gui {

namespace {

// Dots per inch of the PDF writer; page rectangles and picture images are measured in these device
// pixels.
constexpr int Resolution = 300;
// HTML widths are in 96-per-inch pixels, so a length in device pixels times 96/300 gives its HTML
// width.
constexpr double Screen_Dpi = 96.0;

// The section's XHTML with its SVG picture replaced by an image resource of the document.
QString with_pictures(const std::string& body, QTextDocument& doc, double width_px) {
    QString out;
    std::size_t from = 0;
    int n = 0;
    for (;;) {
        const std::size_t start = body.find(cx::Report_Picture_Start, from);
        if (start == std::string::npos) break;
        // An end marker is searched only after its start marker. If a start has no end, the loop
        // stops and the rest, markers included, is copied as text.
        const std::size_t end = body.find(cx::Report_Picture_End, start);
        if (end == std::string::npos) break;
        const std::size_t stop = end + std::string_view(cx::Report_Picture_End).size();
        out += qs(body.substr(from, start - from));
        // The renderer gets the whole span from the start marker through the end marker.
        QSvgRenderer svg(QByteArray::fromStdString(body.substr(start, stop - start)));
        const QSizeF natural = svg.defaultSize();
        // Drawn at the printer's resolution for the width it takes on the page.
        const double device_width = width_px * Resolution / Screen_Dpi;
        const QSize size(static_cast<int>(device_width),
                         static_cast<int>(device_width * natural.height() / std::max(1.0, natural.width())));
        QImage image(size, QImage::Format_RGB32);
        // RGB32 has no alpha, so areas the SVG leaves empty come out white.
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            svg.render(&p);
        }
        // Names are unique within one document. Each section gets its own document, so restarting
        // at 0 per call is enough.
        const QString name = QStringLiteral("cx-picture:%1").arg(n++);
        doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        // The tag asks for the HTML width, while the resource carries 300/96 times as many pixels
        // for print sharpness.
        out += QStringLiteral("<img src=\"%1\" width=\"%2\"/>").arg(name).arg(static_cast<int>(width_px));
        from = stop;
    }
    out += qs(body.substr(from));
    return out;
}

}  // namespace

QByteArray report_pdf(const cx::ConfigurationReport& report) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(Resolution);
        writer.setTitle(qs(report.title));
        writer.setCreator(QString::fromUtf8(cx::Product_Code));
        const QPageLayout portrait(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(14, 14, 14, 14),
                                   QPageLayout::Millimeter);
        const QPageLayout landscape(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                    QPageLayout::Millimeter);
        // The first layout must be set before the painter starts; later sections change it just
        // before their newPage call.
        const bool first_wide = !report.sections.empty() && report.sections.front().wide;
        writer.setPageLayout(first_wide ? landscape : portrait);
        QPainter painter(&writer);
        const QString style = qs(cx::report_style());
        for (std::size_t i = 0; i < report.sections.size(); ++i) {
            const cx::ReportSection& section = report.sections[i];
            if (i > 0) {
                writer.setPageLayout(section.wide ? landscape : portrait);
                writer.newPage();
            }
            // For portrait A4 with 14 mm margins, the paint width is 182 mm, about 2150 device
            // pixels, so with_pictures gets about 688 HTML pixels.
            const QRectF page = writer.pageLayout().paintRectPixels(Resolution);
            QTextDocument doc;
            // Laying out against the writer makes font metrics match the PDF's resolution.
            doc.documentLayout()->setPaintDevice(&writer);
            doc.setDefaultStyleSheet(style);
            doc.setDocumentMargin(0);
            doc.setHtml(with_pictures(section.body, doc, page.width() * Screen_Dpi / Resolution));
            // The page size splits the document into slices of one page height. Each slice is
            // drawn by shifting the painter up p heights and clipping to that band.
            doc.setPageSize(page.size());
            for (int p = 0; p < doc.pageCount(); ++p) {
                if (p > 0) writer.newPage();
                painter.save();
                painter.translate(0, -p * page.height());
                doc.drawContents(&painter, QRectF(0, p * page.height(), page.width(), page.height()));
                painter.restore();
            }
        }
    }
    return bytes;
}

bool save_report(const cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
                 const QString& file, const std::function<void(const QString&)>& open) {
    try {
        const cx::ConfigurationReport report =
            cx::make_report(state.Active_Conf_Folder, state.Active_Conf_Name, lang, cx::local_time_now());
        // Any file name ending in ".pdf", in any case, gets a PDF; every other name gets HTML.
        if (file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
            const QByteArray pdf = report_pdf(report);
            cx::save_file_atomically(fspath(file), std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
        } else {
            cx::save_file_atomically(fspath(file), cx::report_html(report));
        }
    } catch (const cx::Error& e) {
        prompter.error(qs(lang.text(cx::Text_Report_Cannot)) + QStringLiteral("\n") + qs(e.what()));
        return false;
    }
    if (prompter.confirm(qs(lang.text(cx::Text_Report_Saved)) + QStringLiteral(" ") + file + QStringLiteral("\n") +
                         qs(lang.text(cx::Text_Report_Open))))
        open(QUrl::fromLocalFile(file).toString());
    return true;
}

}  // namespace cx::gui
