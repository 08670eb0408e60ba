/*
 * Builds the configuration report as XHTML sections, then wraps them into one document with an
 * inline stylesheet. make_report checks the folder and loads the four access documents in a fixed
 * order, adding each one's memory use into one MemoryUse, from which a single MemoryMap is built.
 * It then fills a first section with the header, communication parameters, image and check
 * results, a second with the map, and one section per table page. Each section helper appends
 * markup to a string and passes every text from documents, errors or the language table through
 * esc. report_html then marks the first section and the wide ones with classes that report_style
 * turns into page breaks and landscape pages.
 */
#include "core/report/ConfigurationReport.h"

#include "core/analysis/MapPicture.h"
#include "core/analysis/MapText.h"
#include "core/analysis/MapTexts.h"
#include "core/analysis/MemoryMap.h"
#include "core/analysis/MemoryUseReader.h"
#include "core/builders/ImageLayout.h"
#include "core/builders/ImageCompiler.h"
#include "core/editors/AccessTable.h"
#include "core/editors/ConfigurationCheck.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/ParGenDocument.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "core/language/LangTable.h"
#include "core/report/ReportTexts.h"
#include "core/shell/FlagReading.h"
#include "core/shell/PathText.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/Markup.h"
#include "core/shell/Product.h"
#include "core/shell/ShellState.h"

#include <cstdio>
#include <ctime>

namespace cx {

namespace {

// Texts of the communication parameters editor.
constexpr int Text_KNX_Group = 94, Text_KNX_Type = 95, Text_KNX_ID = 96;
constexpr int Text_CANopen_Group = 353, Text_CANopen_ID = 354, Text_Baudrate = 355;
constexpr int Text_Set_Operational = 356, Text_Network_Start = 357, Text_SDO_Timeout = 358;
constexpr int Text_Ethernet_Group = 116, Text_IP = 117, Text_Subnet = 118, Text_Gateway = 119;

// Cell borders for readers that take no stylesheet for them (the PDF is drawn by one).
#define Table_Attributes " border=\"1\" cellspacing=\"0\" cellpadding=\"2\""

// Tables with more columns than this print on landscape pages.
constexpr int Portrait_Columns = 10;

// Every text from the language table, a document or an error goes through this before it enters
// the markup; markup built here is appended as it is.
std::string esc(std::string_view text) { return markup_escape(text); }

// Zero-pads to two digits for the header's date and time, e.g. 7 gives "07" and 12 stays "12".
std::string two(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Holds only a reference to the language table, so the table must outlive the Writer; sections
// fetch escaped texts by number through it.
class Writer {
public:
    explicit Writer(const LangTable& lang) : lang_(lang) {}
    std::string t(int n) const { return esc(lang_.text(n)); }
    // A language text without the blanks some captions carry around them.
    std::string trimmed(int n) const {
        std::string s = lang_.text(n);
        // Example: "  Baudrate " gives "Baudrate"; a text of blanks only gives npos for b and so
        // an empty string, without reaching substr.
        const auto b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
        return esc(b == std::string::npos ? std::string() : s.substr(b, e - b + 1));
    }

private:
    const LangTable& lang_;
};

// Shows ParGen as three two-column tables: KNX, CANopen and Ethernet. The file is loaded even when
// it is absent; the values shown are then whatever load_pargen gives for a missing file, under a
// note that says so.
std::string parameters_section(const std::filesystem::path& folder, const Writer& w) {
    const std::filesystem::path file = folder / ParGen_File_Name;
    std::error_code ec;
    // exists with an error_code does not throw; an error reads as absent.
    const bool present = std::filesystem::exists(file, ec);
    const ParGen p = load_pargen(file);
    const auto yes_no = [&](bool b) { return w.t(b ? Text_Report_Yes : Text_Report_No); };
    // Looks up a selection index in its list of item texts; an index out of range, negative
    // included, gives an empty cell instead of reading past the list. For a 3-item list, index 2
    // gives the third text and index 3 gives "".
    const auto item = [](const auto& list, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.size() ? std::string(list[static_cast<std::size_t>(index)])
                                                                             : std::string();
    };
    const auto dotted = [](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
        return esc(a) + "." + esc(b) + "." + esc(c) + "." + esc(d);
    };
    struct Line {
        int label;
        std::string value;
    };
    // One params table: the caption spans both columns of the head row, and each Line becomes a
    // label cell and a value cell. Values go in as they are, so each caller escapes them first.
    const auto group = [&](int caption, const std::vector<Line>& lines) {
        std::string s = "<table class=\"params\"" Table_Attributes "><thead><tr><th colspan=\"2\">" + w.trimmed(caption) +
                        "</th></tr></thead><tbody>";
        for (const Line& l : lines) s += "<tr><td>" + w.trimmed(l.label) + "</td><td>" + l.value + "</td></tr>";
        return s + "</tbody></table>\n";
    };
    std::string s = "<h2>" + w.t(Text_Report_Parameters) + "</h2>\n";
    if (!present) s += "<p class=\"note\">" + w.t(Text_Report_No_ParGen) + "</p>\n";
    // Selection values are looked up in their item lists, and free-text values are escaped
    // directly.
    s += group(Text_KNX_Group, {{Text_KNX_Type, esc(item(KNX_Type_Items, p.KNX_TYPE))},
                                {Text_KNX_ID, esc(p.KNX_ID_DEV)}});
    s += group(Text_CANopen_Group,
               {{Text_CANopen_ID, esc(p.CANopen_IDDev)},
                {Text_Baudrate, esc(item(Baud_Items, p.CANopen_BAUDRATE))},
                {Text_Set_Operational, yes_no(p.CANopen_Set_Operational)},
                {Text_Network_Start, yes_no(p.CANopen_Network_Start) + ", " + esc(p.CANopen_Delay)},
                {Text_SDO_Timeout, esc(p.CANopen_SDO_TimeOut)}});
    s += group(Text_Ethernet_Group,
               {{Text_IP, dotted(p.Modbus_TCP_Slave_IP1, p.Modbus_TCP_Slave_IP2, p.Modbus_TCP_Slave_IP3,
                                 p.Modbus_TCP_Slave_IP4)},
                {Text_Subnet, dotted(p.Modbus_TCP_Slave_SM1, p.Modbus_TCP_Slave_SM2, p.Modbus_TCP_Slave_SM3,
                                     p.Modbus_TCP_Slave_SM4)},
                {Text_Gateway, yes_no(p.Modbus_TCP_Slave_EN_GAT) + ", " +
                                   dotted(p.Modbus_TCP_Slave_GAT1, p.Modbus_TCP_Slave_GAT2,
                                          p.Modbus_TCP_Slave_GAT3, p.Modbus_TCP_Slave_GAT4)}});
    return s;
}

// Compiles the image in memory from the folder's documents and decodes the bytes to read the
// checksum. A cx::Error from either step becomes a problem paragraph with its message, so an image
// that cannot be compiled does not stop the report; other exception types are not caught here.
std::string image_section(const std::filesystem::path& folder, const Writer& w) {
    std::string s = "<h2>" + w.t(Text_Report_Image) + "</h2>\n";
    try {
        const image::ImageBytes bytes = Compile_Image(DocumentPaths::in_folder(folder));
        const image::DecodedImage decoded = image::decode_image(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        char hex[16];
        // Eight upper-case hex digits beside the decimal value, e.g. 48879 gives 0x0000BEEF; the
        // 16-byte buffer holds the 10 characters and the terminator.
        std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(decoded.checksum));
        s += "<table class=\"params\"" Table_Attributes "><tbody><tr><td>" + w.t(Text_Report_Size) + "</td><td>" +
             std::to_string(bytes.size()) + " " + w.t(Text_Report_Bytes) + "</td></tr><tr><td>" +
             w.t(Text_Report_Checksum) + "</td><td>" + std::to_string(decoded.checksum) + " (" + hex +
             ")</td></tr></tbody></table>\n";
    } catch (const Error& e) {
        s += "<p class=\"problem\">" + w.t(Text_Report_No_Image) + " " + esc(e.what()) + "</p>\n";
    }
    return s;
}

// Lists every finding of check_configuration. A document's error is shown without a file prefix;
// its failures and notes are prefixed with its file name, and notes take the grey note class.
std::string check_section(const std::filesystem::path& folder, const LangTable& lang, const Writer& w) {
    std::string s = "<h2>" + w.t(Text_Report_Check) + "</h2>\n";
    std::string items;
    for (const DocumentCheck& d : check_configuration(folder, lang)) {
        if (d.error) items += "<li>" + esc(*d.error) + "</li>\n";
        for (const std::string& f : d.failures) items += "<li>" + esc(d.file_name) + ": " + esc(f) + "</li>\n";
        for (const std::string& n : d.notes) items += "<li class=\"note\">" + esc(d.file_name) + ": " + esc(n) + "</li>\n";
    }
    // Only when no document gave an error, failure or note does the section say that every row
    // passes.
    if (items.empty()) return s + "<p>" + w.t(Text_Report_Check_Passes) + "</p>\n";
    return s + "<ul class=\"problems\">\n" + items + "</ul>\n";
}

// Shows the map's picture, then the findings, the data paths and, only when there are any, the
// rows left out of the map. Row labels are made and escaped once, in the order of map.rows(),
// because findings and paths refer to rows by index into that list.
std::string map_section(const MemoryMap& map, const std::string& picture_title, const LangTable& lang,
                        const Writer& w) {
    std::string s = "<h2>" + w.t(Text_Map_Title) + "</h2>\n<div class=\"picture\">" +
                    map_svg(map, lang, picture_title) + "</div>\n";
    std::vector<std::string> labels;
    labels.reserve(map.rows().size());
    for (const RowUsage& r : map.rows()) labels.push_back(esc(row_label(r, lang)));

    s += "<h3>" + w.t(Text_Map_Findings) + "</h3>\n";
    const std::vector<FindingRange> ranges = finding_ranges(map);
    if (ranges.empty()) {
        s += "<p>" + w.t(Text_Map_None) + "</p>\n";
    } else {
        s += "<table class=\"grid\"" Table_Attributes "><thead><tr><th>" + w.t(Text_Report_Finding) + "</th><th>" +
             w.t(Text_Report_Positions) + "</th><th>" + w.t(Text_Report_Rows) + "</th></tr></thead><tbody>\n";
        for (const FindingRange& f : ranges) {
            // The row's class is the finding kind's key, so a kind with a rule in report_style, as
            // tr.conflict has, is coloured. One position shows as "5" and a span as "5-8".
            s += "<tr class=\"" + std::string(finding_kind_key(f.kind)) + "\"><td>" +
                 esc(finding_kind_text(f.kind, lang)) + "</td><td>" + std::to_string(f.first) +
                 (f.last != f.first ? "-" + std::to_string(f.last) : std::string()) + "</td><td>";
            // Each row of a finding goes on its own line within one cell.
            for (std::size_t i = 0; i < f.rows.size(); ++i)
                s += (i ? "<br/>" : "") + labels[static_cast<std::size_t>(f.rows[i])];
            s += "</td></tr>\n";
        }
        s += "</tbody></table>\n";
    }

    s += "<h3>" + w.t(Text_Map_Paths) + "</h3>\n";
    if (map.paths().empty()) {
        s += "<p>" + w.t(Text_Map_None) + "</p>\n";
    } else {
        s += "<table class=\"grid\"" Table_Attributes "><thead><tr><th>" + w.t(Text_Report_Group_Address) + "</th><th>" +
             w.t(Text_Report_KNX_Row) + "</th><th>" + w.t(Text_Report_Positions) + "</th><th>" +
             w.t(Text_Report_CANopen_Rows) + "</th></tr></thead><tbody>\n";
        for (const DataPath& p : map.paths()) {
            // A path starts at one KNX row, whose object text fills the group-address column.
            const RowUsage& knx = map.rows()[static_cast<std::size_t>(p.knx_row)];
            s += "<tr><td>" + esc(knx.object) + "</td><td>" + labels[static_cast<std::size_t>(p.knx_row)] +
                 "</td><td>" + esc(positions_text(p.positions)) + "</td><td>";
            for (std::size_t i = 0; i < p.canopen.size(); ++i) {
                const PathMember& m = p.canopen[i];
                const RowUsage& c = map.rows()[static_cast<std::size_t>(m.row)];
                // The arrow shows the direction from flow_of: a left arrow for a table whose flow
                // is Puts, a right arrow for any other.
                s += std::string(i ? "<br/>" : "") + (flow_of(c.row.table) == Flow::Puts ? "&#8592; " : "&#8594; ") +
                     labels[static_cast<std::size_t>(m.row)] + " " + esc(at_positions_text(m.positions, lang));
            }
            s += "</td></tr>\n";
        }
        s += "</tbody></table>\n";
    }
    // The left-out part is shown only when there is something in it, unlike findings and paths,
    // which say "none".
    if (!map.left_out().empty()) {
        s += "<h3>" + w.t(Text_Map_Left_Out) + "</h3>\n<ul class=\"problems\">\n";
        for (const LeftOut& l : map.left_out()) s += "<li>" + esc(left_out_text(l, lang)) + "</li>\n";
        s += "</ul>\n";
    }
    return s;
}

// One page of an access document as a grid: a title from the document caption and page text, the
// source file and section, then rows 1 to table_end, each with a number cell and one cell per
// schema column.
std::string table_section(const AccessDocument& doc, int page, const LangTable& lang, const Writer& w,
                          bool& wide) {
    const DocumentSchema& schema = doc.schema();
    const AccessTable& table = doc.table(page);
    const TableSchema& ts = table.schema();
    // wide is set before any early return. With Portrait_Columns 10, an 11-column table prints
    // landscape and a 10-column one prints portrait.
    wide = ts.column_count() > Portrait_Columns;
    std::string title = w.t(schema.texts.caption);
    if (ts.page_text) title += " &#8211; " + w.t(ts.page_text);
    std::string s = "<h2>" + title + "</h2>\n<p class=\"source\">" + esc(schema.file_name) + ", " +
                    esc(ts.section) + "</p>\n";
    const int end = table.table_end();
    // A table end of 0 gives only a note, with no grid and no column titles.
    if (end == 0) return s + "<p>" + w.t(Text_Report_No_Rows) + "</p>\n";
    s += "<table class=\"grid\"" Table_Attributes "><thead><tr><th>" + w.t(ts.number_header_text) + "</th>";
    for (const ColumnSchema& c : ts.columns) s += "<th>" + w.t(c.header_text) + "</th>";
    s += "</tr></thead><tbody>\n";
    // Only the KNX access document greys out rows. enable is 0 for the other documents, and a 0
    // from column_of also turns greying off.
    const int enable = &schema == &knx_access_schema() ? ts.column_of(Attribute::Enable) : 0;
    for (int r = 1; r <= end; ++r) {
        const bool off = enable && !knx_row_enabled(std::string_view(table.text(r, enable)));
        // A row whose enable cell knx_row_enabled rejects gets class off, which the stylesheet
        // greys.
        s += off ? "<tr class=\"off\">" : "<tr>";
        s += "<td class=\"n\">" + std::to_string(r) + "</td>";
        // Table columns are counted from 1 here while ts.columns starts at 0, so cell c takes
        // schema column c - 1.
        for (int c = 1; c < table.column_count(); ++c) {
            const std::string& cell = table.text(r, c);
            const ColumnSchema& column = ts.columns[static_cast<std::size_t>(c - 1)];
            // A check column shows a tick when the column's own test accepts the cell text, else
            // an empty cell.
            if (column.kind == CellKind::Check)
                s += column.ticked(cell) ? "<td class=\"check\">&#10003;</td>" : "<td class=\"check\"></td>";
            else
                s += "<td>" + esc(cell) + "</td>";
        }
        s += "</tr>\n";
    }
    (void)lang;
    return s + "</tbody></table>\n";
}

}  // namespace

ReportTime local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills tm from the clock. tm counts years from 1900 and months from 0, hence the
    // +1900 and +1 below.
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

ConfigurationReport make_report(const std::filesystem::path& folder, const std::string& name,
                                const LangTable& lang, const ReportTime& time) {
    std::error_code ec;
    // is_directory with an error_code returns false instead of throwing, so a missing or
    // unreadable folder gets this one message.
    if (!std::filesystem::is_directory(folder, ec))
        throw Error("\"" + path_text(folder) + "\" is not a configuration folder");
    const Writer w(lang);
    ConfigurationReport report;
    // An empty name leaves the plain title; any other name gives "title - name".
    report.title = lang.text(Text_Report_Title) + (name.empty() ? "" : " - " + name);

    // Read every access document first: one that cannot be read stops the report.
    const DocumentSchema* schemas[] = {&knx_access_schema(), &sdo_server_schema(), &sdo_client_schema(),
                                       &pdo_schema()};
    std::vector<std::unique_ptr<AccessDocument>> docs;
    MemoryUse use;
    // All documents must be loaded before the map, because the map is built once from their
    // combined use; a load that throws leaves the report unbuilt.
    for (const DocumentSchema* schema : schemas) {
        auto doc = std::make_unique<AccessDocument>(*schema);
        doc->load(folder / schema->file_name);
        add_memory_use(*doc, use);
        docs.push_back(std::move(doc));
    }
    // use is moved into the map and is not read after this.
    const MemoryMap map(std::move(use));

    // The header shows the time the caller gave as year-month-day hour:minute with two-digit
    // fields, then the product code and program version.
    std::string first = "<h1>" + esc(report.title) + "</h1>\n<p class=\"meta\">" + w.t(Text_Report_Created) +
                        ": " + std::to_string(time.year) + "-" + two(time.month) + "-" + two(time.day) + " " +
                        two(time.hour) + ":" + two(time.minute) + " &#183; " + w.t(Text_Report_Version) + ": " +
                        esc(Product_Code) + " " + esc(Program_Version) + "</p>\n";
    first += parameters_section(folder, w);
    first += image_section(folder, w);
    first += check_section(folder, lang, w);
    // The first section starts on the first page; the map follows as the second section and is
    // never wide.
    report.sections.push_back({false, std::move(first)});
    report.sections.push_back(
        {false, map_section(map, lang.text(Text_Map_Title) + (name.empty() ? "" : " - " + name), lang, w)});
    // Tables follow in schema order, and within a document in page order; each one may be wide.
    for (const auto& doc : docs)
        for (int page = 0; page < doc->table_count(); ++page) {
            bool wide = false;
            std::string body = table_section(*doc, page, lang, w, wide);
            report.sections.push_back({wide, std::move(body)});
        }
    return report;
}

const std::string& report_style() {
    // Built once on the first call and returned by reference. The named page "wide" is landscape
    // A4, selected by section.wide; every section but the first starts a new page, head rows
    // repeat on each page, and rows are not split across pages.
    static const std::string style =
        "@page { size: A4 portrait; margin: 14mm; }\n"
        "@page wide { size: A4 landscape; margin: 10mm; }\n"
        "body { font-family: Verdana, 'DejaVu Sans', sans-serif; font-size: 9pt; color: #000000; }\n"
        "section { break-before: page; page-break-before: always; }\n"
        "section.first { break-before: auto; page-break-before: auto; }\n"
        "section.wide { page: wide; }\n"
        "h1 { font-size: 16pt; margin: 0 0 4pt 0; }\n"
        "h2 { font-size: 12pt; margin: 12pt 0 4pt 0; }\n"
        "h3 { font-size: 10pt; margin: 10pt 0 4pt 0; }\n"
        "p.meta, p.source { color: #555555; }\n"
        "p.note, li.note { color: #555555; }\n"
        "p.problem, ul.problems { color: #a01010; }\n"
        "table { border-collapse: collapse; margin-bottom: 6pt; }\n"
        "th, td { border: 1px solid #999999; padding: 1px 4px; text-align: left; vertical-align: top; }\n"
        "th { background-color: #e8e6da; }\n"
        "thead { display: table-header-group; }\n"
        "tr { break-inside: avoid; page-break-inside: avoid; }\n"
        "table.grid { font-size: 7.5pt; }\n"
        "table.params td { min-width: 120pt; }\n"
        "td.n, td.check { text-align: center; }\n"
        "tr.off td { color: #888888; }\n"
        "tr.conflict td { color: #a01010; }\n"
        "div.picture svg { max-width: 100%; height: auto; }\n";
    return style;
}

std::string report_html(const ConfigurationReport& report) {
    std::string s = "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
                    "<meta charset=\"utf-8\"/>\n<title>" + esc(report.title) + "</title>\n<style>\n" +
                    report_style() + "</style>\n</head>\n<body>\n";
    for (std::size_t i = 0; i < report.sections.size(); ++i) {
        const ReportSection& sec = report.sections[i];
        // Section 0 gets class "first" so no page break comes before it. A wide first section gets
        // "first wide", a wide later one "wide", and a portrait later one no class.
        std::string cls = i == 0 ? "first" : "";
        if (sec.wide) cls += cls.empty() ? "wide" : " wide";
        s += cls.empty() ? "<section>\n" : "<section class=\"" + cls + "\">\n";
        s += sec.body + "</section>\n";
    }
    return s + "</body>\n</html>\n";
}

}  // namespace cx
