/*
 * Reads a group-address export, either XML or CSV in one of three column layouts, into an
 * EtsExport list of addresses or into a single failure with a line number. read_ets_export decodes
 * the bytes and refuses text that holds a NUL. It hands text starting with '<' to read_xml and
 * everything else to read_csv. read_csv finds the layout from a header line or from the shape of
 * the first data lines, then turns range rows into group names that later address rows inherit.
 * read_xml walks the element tree and gives each GroupAddress the names of the GroupRange elements
 * around it, and describe turns a failure into language-table text.
 */
#include "core/interchange/EtsExport.h"

#include "core/interchange/CsvTexts.h"
#include "core/interchange/EtsTexts.h"
#include "core/language/LangTable.h"
#include "core/language/TextFill.h"
#include "core/shell/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <pugixml.hpp>

namespace cx {

namespace {

// Compared with the root element's local name, so a namespace prefix on the root is still
// accepted.
constexpr const char* Export_Root = "GroupAddress-Export";

// False for the empty string, so an empty level or cell never counts as a number.
bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(),
                                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The levels of an address text split at "/", each trimmed: a number, or "-" (Dash) for a level
// a main or middle group row leaves open. Nothing when the text is not of that shape (then it is
// no group or range at all).
struct Levels {
    static constexpr int Dash = -1;
    // Number of levels read, 1 to 3. Only value[0] to value[count - 1] are meaningful; the rest
    // stay 0.
    int count = 0;
    std::array<int, 3> value{};
    bool has_dash() const { return std::find(value.begin(), value.begin() + count, Dash) != value.begin() + count; }
};

// Example: " 1 / - / 7" gives count 3 with values {1, Dash, 7}. "1//2" fails on its empty middle
// part, and "1/2/3/4" fails when a fourth part is about to be read.
std::optional<Levels> address_levels(std::string_view text) {
    Levels levels;
    size_t start = 0;
    for (;;) {
        if (levels.count == 3) return std::nullopt;
        const size_t slash = text.find('/', start);
        const std::string_view part =
            trim(text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        int value = Levels::Dash;
        if (part != "-") {
            // At most six digits keeps std::stoi within int range. A sign, an inner blank or an
            // empty part is refused.
            if (!all_digits(part) || part.size() > 6) return std::nullopt;
            value = std::stoi(std::string(part));
        }
        levels.value[static_cast<size_t>(levels.count++)] = value;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return levels;
}

// Whether a CSV cell holds something shaped like a group address or a range row.
bool looks_like_address(std::string_view text) {
    const auto levels = address_levels(text);
    if (!levels) return false;
    // False also for "-/-/-", because a text of dashes only names no group.
    return std::any_of(levels->value.begin(), levels->value.begin() + levels->count,
                       [](int l) { return l != Levels::Dash; });
}

// Names of main and middle groups by their numbers, from the range rows.
class GroupNames {
public:
    void add_range(const Levels& levels, std::string name) {
        // A range row without a name, or with an open main level, adds nothing. "1/-/-" is stored
        // under {1, Dash} and "1/2/-" under {1, 2}; a two-level "1/-" also keeps only the main
        // key. A later row with the same key replaces the name.
        if (name.empty() || levels.value[0] == Levels::Dash) return;
        const bool middle = levels.count == 3 && levels.value[1] != Levels::Dash;
        names_[{levels.value[0], middle ? levels.value[1] : Levels::Dash}] = std::move(name);
    }
    // Gives the main group's name, then for three levels the middle group's name, each only if it
    // is known. Names are looked up when an address row is taken, so a range row that comes after
    // its addresses names none of them.
    std::vector<std::string> groups_of(const Levels& levels) const {
        std::vector<std::string> out;
        if (levels.count < 2) return out;   // free addresses belong to no group
        if (auto it = names_.find({levels.value[0], Levels::Dash}); it != names_.end()) out.push_back(it->second);
        if (levels.count == 3) {
            if (auto it = names_.find({levels.value[0], levels.value[1]}); it != names_.end())
                out.push_back(it->second);
        }
        return out;
    }

private:
    // The key is the main number and the middle number, or Dash for a main group's own name.
    std::map<std::pair<int, int>, std::string> names_;
};

// Column positions of a CSV layout; -1 for a column the file does not have.
struct CsvColumns {
    EtsFormat format = EtsFormat::Csv_1_1;
    int name = -1;                // 1/1: the name column
    int main = -1, middle = -1, sub = -1;   // 3/1 and 3/3: name columns
    int address = -1;             // 1/1 and 3/1
    int address_main = -1, address_middle = -1, address_sub = -1;   // 3/3
    int description = -1;
    int dpt = -1;
};

// Values are in field order: format, name, main, middle, sub, address, address_main,
// address_middle, address_sub, description, dpt. These layouts are used only when a data line, not
// a header, decides the layout.
constexpr CsvColumns Layout_1_1 = {EtsFormat::Csv_1_1, 0, -1, -1, -1, 1, -1, -1, -1, 4, 5};
constexpr CsvColumns Layout_3_1 = {EtsFormat::Csv_3_1, -1, 0, 1, 2, 3, -1, -1, -1, 6, 7};
constexpr CsvColumns Layout_3_3 = {EtsFormat::Csv_3_3, -1, 0, 1, 2, -1, 3, 4, 5, 8, 9};

// The layout named by a header line; nothing when the line names no address column.
std::optional<CsvColumns> layout_from_header(const std::vector<std::string>& fields) {
    std::vector<std::string> names;
    // Names are compared trimmed and lower-cased, so " Group Address " matches "group address".
    for (const std::string& f : fields) names.push_back(lower_case(trim(f)));
    // Returns the first column at or after from whose name is any of wanted, or -1 when there is
    // none.
    auto find = [&](std::initializer_list<const char*> wanted, int from = 0) {
        for (int i = from; i < static_cast<int>(names.size()); ++i)
            for (const char* w : wanted)
                if (names[static_cast<size_t>(i)] == w) return i;
        return -1;
    };
    CsvColumns c;
    c.description = find({"description"});
    c.dpt = find({"datapointtype", "datapoint type", "dpt", "dpts"});
    const int main = find({"main"}), middle = find({"middle"}), sub = find({"sub"});
    const int address = find({"address", "group address"});
    // An address column chooses 3/1 when any level-name column also exists, and 1/1 otherwise.
    // Columns that are not found stay -1 and read as empty cells.
    if (address >= 0) {
        c.address = address;
        if (main >= 0 || middle >= 0 || sub >= 0) {
            c.format = EtsFormat::Csv_3_1;
            c.main = main;
            c.middle = middle;
            c.sub = sub;
        } else {
            c.format = EtsFormat::Csv_1_1;
            c.name = find({"group name", "name"});
        }
        return c;
    }
    // "3/3": the names Main, Middle, Sub twice; the second three hold the address.
    const int main2 = main >= 0 ? find({"main"}, main + 1) : -1;
    const int middle2 = middle >= 0 ? find({"middle"}, middle + 1) : -1;
    const int sub2 = sub >= 0 ? find({"sub"}, sub + 1) : -1;
    // Only a second Main column is required. A missing second Middle or Sub stays -1, and take
    // then reads that level as "-".
    if (main2 >= 0) {
        c.format = EtsFormat::Csv_3_3;
        c.main = main;
        c.middle = middle;
        c.sub = sub;
        c.address_main = main2;
        c.address_middle = middle2;
        c.address_sub = sub2;
        return c;
    }
    // With no address column and no repeated Main the line is no header, and read_csv tries it as
    // data.
    return std::nullopt;
}

// The layout of a data line by its number of columns and the shape of its address cells.
std::optional<CsvColumns> layout_from_data(const std::vector<std::string>& fields) {
    auto cell = [&](int i) { return std::string_view(fields[static_cast<size_t>(i)]); };
    // In 3/3 the address cells 4 and 5 may be empty for a main or middle group row, but cell 3
    // must hold a number.
    auto number_or_empty = [&](int i) {
        const std::string_view t = trim(cell(i));
        return t.empty() || all_digits(t);
    };
    // The counts are the fixed column counts of the three layouts. A line with any other number of
    // fields matches none. Example: 7 fields with "1/2/3" in the second one give 1/1.
    switch (fields.size()) {
        case 7:
            if (looks_like_address(cell(1))) return Layout_1_1;
            break;
        case 9:
            if (looks_like_address(cell(3))) return Layout_3_1;
            break;
        case 11:
            if (all_digits(trim(cell(3))) && number_or_empty(4) && number_or_empty(5))
                return Layout_3_3;
            break;
        default: break;
    }
    return std::nullopt;
}

std::string cell_text(const std::vector<std::string>& fields, int column) {
    // A -1 column, or a column past the end of a short record, reads as empty, so callers need no
    // bounds checks.
    if (column < 0 || column >= static_cast<int>(fields.size())) return {};
    return std::string(trim(fields[static_cast<size_t>(column)]));
}

// Only failure is set; result stays empty.
EtsReadResult fail(EtsReadFailure::Kind kind, int line = 0, std::string detail = {}) {
    EtsReadResult r;
    r.failure = EtsReadFailure{};
    r.failure->kind = kind;
    r.failure->line = line;
    r.failure->detail = std::move(detail);
    return r;
}

EtsReadResult read_csv(const DecodedText& decoded) {
    const std::string& text = decoded.text;
    // detect_separator looks only at the first records, and that one separator is used for the
    // whole file.
    const CsvSeparator separator = detect_separator(text);
    CsvLimits limits;
    // A record with more than 64 fields gets a Too_Many_Fields problem, which next turns into a
    // failure of the whole file. The layouts need at most 11 fields.
    limits.max_fields = 64;
    CsvReader reader(text, separator, limits);

    // Records with text, one after the other; a record with a problem fails the whole file.
    std::optional<EtsReadResult> failure;
    // Returns true with a record that has a non-blank field. It returns false at the end of the
    // text, or on a record with a problem, after setting failure. Records whose fields are all
    // blank after trimming, such as ";;;", are skipped.
    auto next = [&](CsvRecord& record) {
        while (reader.next(record)) {
            if (!record.problems.empty()) {
                const CsvProblem& p = record.problems.front();
                failure = fail(EtsReadFailure::Csv_Syntax, p.line);
                failure->failure->column = p.field;
                failure->failure->csv_problem = p.kind;
                failure->failure->csv_limit = p.limit;
                return false;
            }
            const bool blank = std::all_of(record.fields.begin(), record.fields.end(),
                                           [](const std::string& f) { return trim(f).empty(); });
            if (!blank) return true;
        }
        return false;
    };
    // At most two records are read before the layout is decided. They are taken as data
    // afterwards, from first_data on, so no record is read twice.
    std::array<CsvRecord, 2> head;
    size_t heads = 0;
    while (heads < head.size() && next(head[heads])) ++heads;
    if (failure) return *failure;
    // Only blank records, or none at all, so the file counts as empty even though its trimmed text
    // was not.
    if (heads == 0) return fail(EtsReadFailure::Empty);

    // A header line names the columns; without one the first line must be data of a layout.
    // A first line of another language's names is taken as a header when the second line is
    // data of a layout with that many columns.
    std::optional<CsvColumns> columns = layout_from_header(head[0].fields);
    size_t first_data = 1;
    bool header = columns.has_value();
    if (!columns) {
        columns = layout_from_data(head[0].fields);
        first_data = 0;
        // Example: a first line of 9 header names in another language, then a 9-field line with
        // "1/2/3" in column 3. The first line fails both tests, the second gives 3/1, and the
        // first line is counted as a header.
        if (!columns && heads > 1 && head[1].fields.size() == head[0].fields.size()) {
            columns = layout_from_data(head[1].fields);
            first_data = 1;
            header = true;
        }
    }
    // The reported line is that of the first non-blank record.
    if (!columns) return fail(EtsReadFailure::No_Address_Column, head[0].line);

    EtsReadResult r;
    EtsExport& out = r.result.emplace();
    out.format = columns->format;
    out.encoding = decoded.encoding;
    out.separator = separator;
    out.header = header;

    GroupNames groups;
    auto take = [&](const CsvRecord& record) {
        const std::vector<std::string>& f = record.fields;
        std::string address;
        // Example: the 3/3 cells "1", "", "" give "1/-/-", a main group row. All three empty give
        // an empty address; address_levels refuses it, so the row is listed as an address with
        // empty text.
        if (columns->format == EtsFormat::Csv_3_3) {
            const std::string a = cell_text(f, columns->address_main);
            const std::string b = cell_text(f, columns->address_middle);
            const std::string c = cell_text(f, columns->address_sub);
            if (!a.empty() || !b.empty() || !c.empty())
                address = (a.empty() ? "-" : a) + "/" + (b.empty() ? "-" : b) + "/" + (c.empty() ? "-" : c);
        } else {
            address = cell_text(f, columns->address);
        }
        std::string name;
        if (columns->format == EtsFormat::Csv_1_1) {
            name = cell_text(f, columns->name);
        } else {
            // The name sits in the column of its level; take the deepest one given.
            for (int col : {columns->sub, columns->middle, columns->main}) {
                name = cell_text(f, col);
                if (!name.empty()) break;
            }
        }
        // A range row is one whose address parses with an open level; it only feeds group names
        // and is not listed. An address text that does not parse is still listed, unchecked here.
        const auto levels = address_levels(address);
        if (levels && levels->has_dash()) {
            groups.add_range(*levels, std::move(name));
            return;
        }
        EtsGroupAddress& ga = out.addresses.emplace_back();
        ga.line = record.line;
        ga.address = std::move(address);
        ga.name = std::move(name);
        // An address that does not parse gets no groups.
        if (levels) ga.groups = groups.groups_of(*levels);
        ga.description = cell_text(f, columns->description);
        ga.dpt = cell_text(f, columns->dpt);
    };
    // The head records after any header go first, so group names build up in file order.
    for (size_t i = first_data; i < heads; ++i) take(head[i]);
    CsvRecord record;
    while (next(record)) take(record);
    // A problem in a later record discards every address read so far.
    if (failure) return *failure;
    return r;
}

// Returns the part after the first colon, so "ns:Address" and "Address" compare alike.
std::string_view local_name(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

// Matches attributes by local name and returns the first match, or nullptr when there is none. The
// pointer points into the document and is valid only while the document is alive.
const char* attribute(const pugi::xml_node& node, const char* name) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (local_name(a.name()) == name) return a.value();
    return nullptr;
}

// Line (from 1) of byte offsets into a text, for offsets that only grow.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text_(text) {}
    // Counts newlines only between the last offset and the new one, so rising offsets cost a
    // single pass over the text. A smaller offset restarts from the beginning. A negative offset
    // gives 0, and an offset past the end is clamped. Example: in "a\nb\nc", line_of(4) gives 3.
    int line_of(std::ptrdiff_t offset) {
        if (offset < 0) return 0;
        const size_t to = std::min(static_cast<size_t>(offset), text_.size());
        if (to < at_) {
            at_ = 0;
            line_ = 1;
        }
        line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(at_),
                                             text_.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
        at_ = to;
        return line_;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
    int line_ = 1;
};

EtsReadResult read_xml(const DecodedText& decoded) {
    const std::string& text = decoded.text;
    LineCounter lines(text);
    pugi::xml_document doc;
    // parse_doctype keeps a DOCTYPE as a node so that it can be refused; pugixml never expands
    // the entities it declares.
    const unsigned options = pugi::parse_default | pugi::parse_doctype;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        // parsed.offset is where parsing stopped, and the parser's description is kept as detail.
        return fail(EtsReadFailure::Xml_Malformed, lines.line_of(parsed.offset), parsed.description());
    }
    pugi::xml_node root;
    // Every top-level node is checked, not only those before the root, so a DOCTYPE anywhere at
    // the top is refused. The root is the first element found.
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_doctype) return fail(EtsReadFailure::Xml_Doctype, lines.line_of(n.offset_debug()));
        if (n.type() == pugi::node_element && !root) root = n;
    }
    // A document of only comments or declarations has no element.
    if (!root) return fail(EtsReadFailure::Xml_Malformed, 0, "no element");
    if (local_name(root.name()) != Export_Root)
        return fail(EtsReadFailure::Xml_Not_Export, lines.line_of(root.offset_debug()), root.name());

    EtsReadResult r;
    EtsExport& out = r.result.emplace();
    out.format = EtsFormat::Xml;
    out.encoding = decoded.encoding;

    // Walk the tree without recursion: ranges holds the names of the open GroupRange elements.
    bool any_dpts = false;
    // Despite the comment above, open_ranges holds every element descended into. range_names gets
    // an empty string for elements that are not ranges, so the two stacks pop together and the
    // empty names are skipped later.
    std::vector<pugi::xml_node> open_ranges;
    std::vector<std::string> range_names;
    pugi::xml_node node = root.first_child();
    while (node) {
        bool descend = false;
        if (node.type() == pugi::node_element) {
            const std::string_view name = local_name(node.name());
            // GroupRange elements are entered and name what they contain. A GroupAddress is read,
            // but its children are not visited.
            if (name == "GroupRange") {
                descend = true;
            } else if (name == "GroupAddress") {
                EtsGroupAddress ga;
                ga.line = lines.line_of(node.offset_debug());
                // Address and Name are trimmed, while Description is kept as written. DPTs wins
                // over DatapointType when both exist, and an empty attribute still sets any_dpts.
                if (const char* a = attribute(node, "Address")) ga.address = std::string(trim(a));
                if (const char* a = attribute(node, "Name")) ga.name = std::string(trim(a));
                if (const char* a = attribute(node, "Description")) ga.description = a;
                const char* dpts = attribute(node, "DPTs");
                if (!dpts) dpts = attribute(node, "DatapointType");
                if (dpts) {
                    any_dpts = true;
                    ga.dpt = std::string(trim(dpts));
                }
                // Names of the enclosing ranges, from outer to inner. Unnamed ranges and other
                // enclosing elements add nothing.
                for (const std::string& g : range_names)
                    if (!g.empty()) ga.groups.push_back(g);
                out.addresses.push_back(std::move(ga));
            } else {
                descend = true;   // addresses may sit inside other elements too
            }
        }
        // An element without children is treated as a leaf, so nothing is pushed for it.
        if (descend && node.first_child()) {
            open_ranges.push_back(node);
            const bool is_range = local_name(node.name()) == "GroupRange";
            const char* range_name = is_range ? attribute(node, "Name") : nullptr;
            range_names.push_back(range_name ? std::string(trim(range_name)) : std::string());
            node = node.first_child();
            continue;
        }
        // Climbs while the node is the last child of its parent. After the root's last child the
        // stack is empty and next_sibling is null, which ends the loop. The root itself is never
        // pushed, so its siblings are never visited.
        while (!node.next_sibling() && !open_ranges.empty()) {
            node = open_ranges.back();
            open_ranges.pop_back();
            range_names.pop_back();
        }
        node = node.next_sibling();
    }
    // If there are addresses but none has a DPTs or DatapointType attribute, the whole file fails.
    // An export without addresses passes with an empty list.
    if (!out.addresses.empty() && !any_dpts) return fail(EtsReadFailure::Xml_Without_Dpts);
    return r;
}

}  // namespace

const char* ets_format_name(EtsFormat format) {
    switch (format) {
        case EtsFormat::Csv_1_1: return "CSV 1/1";
        case EtsFormat::Csv_3_1: return "CSV 3/1";
        case EtsFormat::Csv_3_3: return "CSV 3/3";
        case EtsFormat::Xml: return "XML";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

EtsReadResult read_ets_export(std::string_view bytes) {
    DecodedText decoded;
    // UTF-16 without a byte-order mark is recognised by a first character '<' with a zero high
    // byte. Files that have a mark go through decode_csv_bytes instead.
    if (bytes.starts_with(std::string_view("<\0", 2))) {
        decoded.encoding = TextEncoding::Utf16Le;
        decoded.text = decode_utf16(bytes, false);
    } else if (bytes.starts_with(std::string_view("\0<", 2))) {
        decoded.encoding = TextEncoding::Utf16Be;
        decoded.text = decode_utf16(bytes, true);
    } else
        decoded = decode_csv_bytes(bytes);

    // The trimmed view serves only the empty check and the choice of reader, so blank lines before
    // '<' still give XML. The readers get the untrimmed text, which keeps line numbers right.
    const std::string_view text = trim(decoded.text);
    if (text.empty()) return fail(EtsReadFailure::Empty);
    // A NUL in the decoded text marks binary data or UTF-16 without a mark whose first character
    // is not '<'. The line counts the newlines before it, starting from 1.
    if (const size_t nul = decoded.text.find('\0'); nul != std::string::npos) {
        const int line = 1 + static_cast<int>(std::count(decoded.text.begin(),
                                                         decoded.text.begin() + static_cast<std::ptrdiff_t>(nul), '\n'));
        return fail(EtsReadFailure::Not_Text, line);
    }
    if (text.front() == '<') return read_xml(decoded);
    return read_csv(decoded);
}

std::string describe(const EtsReadFailure& failure, const LangTable& lang) {
    const std::string line = std::to_string(failure.line);
    switch (failure.kind) {
        case EtsReadFailure::Empty: return lang.text(Text_Ets_Empty);
        case EtsReadFailure::Not_Text: return fill_in(lang.text(Text_Ets_Not_Text), {line});
        case EtsReadFailure::Csv_Syntax:
            // Csv_Syntax rebuilds the CsvProblem from the fields stored in the failure, and its
            // own description fills the third placeholder after the line and the column.
            return fill_in(lang.text(Text_Ets_Csv_Syntax),
                             {line, std::to_string(failure.column),
                              describe(CsvProblem{failure.csv_problem, failure.line, failure.column, failure.csv_limit}, lang)});
        case EtsReadFailure::No_Address_Column: return fill_in(lang.text(Text_Ets_No_Address_Column), {line});
        case EtsReadFailure::Xml_Malformed:
            return fill_in(lang.text(Text_Ets_Xml_Malformed), {line, failure.detail});
        case EtsReadFailure::Xml_Doctype: return fill_in(lang.text(Text_Ets_Xml_Doctype), {line});
        case EtsReadFailure::Xml_Not_Export:
            return fill_in(lang.text(Text_Ets_Xml_Not_Export), {line, failure.detail});
        case EtsReadFailure::Xml_Without_Dpts: return lang.text(Text_Ets_Xml_Without_Dpts);
    }
    // Reached only for a kind outside the enumerators.
    return {};
}

}  // namespace cx
