#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace cx {

class LangTable;

// Date and time a report is made (local time), given by the caller so that reports can be
// compared.
struct ReportTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};
ReportTime local_time_now();

// One part of the report that starts a new page; `wide` parts print on landscape pages.
struct ReportSection {
    bool wide = false;
    std::string body;   // XHTML of the section's content
};

// The report of a configuration folder: the title with the configuration's name, date, time
// and program version; the communication parameters as the editor shows them; the
// configuration image's size and checksum (compiled in memory, nothing is written) or why it
// cannot be compiled; the editors' check; the exchange-memory map with its picture, findings
// and data paths; every table up to its end under the grid's column titles. Every text is
// escaped. Throws cx::Error naming the document when one cannot be read.
struct ConfigurationReport {
    std::string title;                   // for the document's title
    std::vector<ReportSection> sections;
};
ConfigurationReport make_report(const std::filesystem::path& folder, const std::string& name,
                                const LangTable& lang, const ReportTime& time);

// The stylesheet of the report: A4 portrait pages, landscape pages for wide sections.
const std::string& report_style();

// The whole report as one self-contained XHTML document (inline style, no scripts, no links
// to other files), which XML parsers read as well.
std::string report_html(const ConfigurationReport& report);

// The tag that stands for the map picture in a section (an <svg> element).
inline constexpr const char* Report_Picture_Start = "<svg ";
inline constexpr const char* Report_Picture_End = "</svg>";

}  // namespace cx
