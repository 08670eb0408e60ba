#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

namespace cx {
class LangTable;
struct ConfigurationReport;
struct ShellState;
}  // namespace cx

namespace cx::gui {

class Prompter;

// The report as PDF, from the same sections and stylesheet as its HTML: portrait A4 pages,
// landscape ones for wide sections, the map picture drawn from its SVG.
QByteArray report_pdf(const cx::ConfigurationReport& report);

// Makes the report of the active configuration and saves it to `file`: PDF when the name ends
// in ".pdf", else HTML. Then offers to open it; `open` gets the file's URL. Errors are shown
// and false returned; a failed save leaves an older file as it was.
bool save_report(const cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
                 const QString& file, const std::function<void(const QString&)>& open);

}  // namespace cx::gui
