#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/interchange/Csv.h"
#include "core/language/TextDecoding.h"

namespace cx {

class LangTable;

// The group-address exports of the KNX project tool: CSV in the layouts "1/1" (one name column,
// one address column), "3/1" (main, middle and sub name columns, one address column) and "3/3"
// (three name columns, three address columns), each with or without a header line; and the XML
// export (root GroupAddress-Export).
enum class EtsFormat { Csv_1_1, Csv_3_1, Csv_3_3, Xml };

// "CSV 1/1", "CSV 3/1", "CSV 3/3", "XML".
const char* ets_format_name(EtsFormat format);

// One group address of an export. Main and middle group rows are not addresses; they only give
// the names in `groups`.
struct EtsGroupAddress {
    int line = 0;                      // line of the file where the address is written
    std::string address;               // as written, trimmed ("3/1/7", "3/263", "6407"); in the
                                       // "3/3" layout the three columns joined by "/"
    std::string name;                  // trimmed
    std::vector<std::string> groups;   // names of the enclosing main and middle groups, outermost
                                       // first; unnamed and unknown groups left out
    std::string description;
    std::string dpt;                   // datapoint type as written, trimmed; empty: none
};

struct EtsExport {
    EtsFormat format = EtsFormat::Csv_1_1;
    TextEncoding encoding = TextEncoding::Utf8;
    std::optional<CsvSeparator> separator;   // CSV only
    bool header = false;                     // CSV: the first line names the columns
    std::vector<EtsGroupAddress> addresses;  // in file order
};

// Why a file is not read as an export. `line` (from 1) and `column` (from 1) where they apply,
// else 0; `detail` a text of the file or of the XML parser where it helps.
struct EtsReadFailure {
    enum Kind {
        Empty,            // no text at all
        Not_Text,         // holds NUL characters: a binary file, or UTF-16 without byte-order mark
        Csv_Syntax,       // see csv_problem
        No_Address_Column,  // CSV that is none of the layouts: no address column found
        Xml_Malformed,    // detail: the parser's description
        Xml_Doctype,      // a document type declaration: refused, its entities are never expanded
        Xml_Not_Export,   // detail: the root element's name
        Xml_Without_Dpts, // the older XML format, which carries no datapoint types
    };
    Kind kind = Empty;
    int line = 0;
    int column = 0;
    CsvProblem::Kind csv_problem = CsvProblem::Unterminated_Quote;
    std::size_t csv_limit = 0;
    std::string detail;
};

struct EtsReadResult {
    std::optional<EtsExport> result;         // set when the file was read
    std::optional<EtsReadFailure> failure;   // set when it was not
};

// The largest file read as an export. The whole group-address space of a project, every name and
// description at its longest, stays well below it; anything larger is no export.
inline constexpr std::size_t Ets_Export_Max_Bytes = 32u * 1024u * 1024u;

// Reads the bytes of an export of any of the formats. Text is decoded as decode_csv_bytes does
// (XML also from UTF-16 without byte-order mark). The CSV layout is found from the header line,
// or without one from the number of columns and the shape of the address column. XML addresses
// are found at any depth; a DOCTYPE is refused and never expanded. Never throws for bad input.
EtsReadResult read_ets_export(std::string_view bytes);

// The message for a failure, from the language table.
std::string describe(const EtsReadFailure& failure, const LangTable& lang);

}  // namespace cx
