/*
 * Turns a MemoryMap into text for people, JSON for programs, and conflict warnings for the check,
 * plus phrase builders other code reuses. The wording comes from the LangTable; the JSON keys are
 * fixed. map_text and map_json first build one label or JSON object for each entry of map.rows(),
 * then refer to rows by index. Every row index in uses, findings and paths must therefore be valid
 * within rows(). Neighbouring positions are merged: findings when they share kind and rows, uses
 * when every row continues its data byte by byte.
 */
#include "core/analysis/MapText.h"

#include "core/analysis/MapTexts.h"
#include "core/analysis/MemoryUseReader.h"
#include "core/language/LangTable.h"
#include "core/shell/TextHelpers.h"

#include <algorithm>

namespace cx {

namespace {

// One position gives "5"; a span gives "5-7".
std::string range_text(int first, int last) {
    return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// The object ends with its closing brace as the last character, which the left_out items in
// map_json remove to add fields.
std::string json_row(RowRef r) {
    return "{\"document\":" + json_string(document_name(r.table)) +
           ",\"section\":" + json_string(section_name(r.table)) + ",\"row\":" + std::to_string(r.row) + "}";
}

// Builds a bare JSON array of numbers, for example "[3,4,9]"; an empty vector gives "[]".
std::string json_positions(const std::vector<int>& positions) {
    std::string out = "[";
    for (std::size_t i = 0; i < positions.size(); ++i)
        out += (i ? "," : "") + std::to_string(positions[i]);
    return out + "]";
}

// Whether position p+1 continues every use of p: same rows, same bits, next data byte.
bool continues(std::span<const ByteUse> a, std::span<const ByteUse> b) {
    // Uses are compared in order, so both positions must list their rows in the same order. An
    // empty list never continues, so a free position always ends a range. Row 4 with data byte 0
    // at 10 and byte 1 at 11 continues; the same byte twice does not.
    if (a.size() != b.size() || a.empty()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].row != b[i].row || a[i].bits != b[i].bits || b[i].data_byte != a[i].data_byte + 1)
            return false;
    return true;
}

}  // namespace

std::string table_title(MemoryTable table, const LangTable& lang) {
    return lang.text(table_title_text(table));
}

// The table title, the language's word for row, and the row number, joined by spaces.
std::string row_title(RowRef row, const LangTable& lang) {
    return table_title(row.table, lang) + " " + lang.text(Text_Map_Row) + " " + std::to_string(row.row);
}

// The object, the node (only when nonzero) and the mnemonic are joined by ", ". The parentheses
// appear only when at least one of them is there.
std::string row_label(const RowUsage& row, const LangTable& lang) {
    std::string what = row.object;
    if (row.node != 0) what += (what.empty() ? "" : ", ") + lang.text(Text_Map_Node) + " " + std::to_string(row.node);
    if (!row.mnemonic.empty()) what += (what.empty() ? "" : ", ") + row.mnemonic;
    return row_title(row.row, lang) + (what.empty() ? "" : " (" + what + ")");
}

std::string flow_text(Flow flow, const LangTable& lang) {
    switch (flow) {
        case Flow::Puts: return lang.text(Text_Map_Puts);
        case Flow::Takes: return lang.text(Text_Map_Takes);
        case Flow::Both: return lang.text(Text_Map_Both);
    }
    return {};
}

// The language-dependent name of a finding kind; the fallback returns an empty string for values
// outside the enum.
std::string finding_kind_text(FindingKind kind, const LangTable& lang) {
    switch (kind) {
        case FindingKind::Conflict: return lang.text(Text_Map_Conflict);
        case FindingKind::Unconnected: return lang.text(Text_Map_Unconnected);
        case FindingKind::Unreachable: return lang.text(Text_Map_Unreachable);
    }
    return {};
}

std::string finding_explanation(FindingKind kind, const LangTable& lang) {
    switch (kind) {
        case FindingKind::Conflict: return lang.text(Text_Map_Why_Conflict);
        case FindingKind::Unconnected: return lang.text(Text_Map_Why_Unconnected);
        case FindingKind::Unreachable: return lang.text(Text_Map_Why_Unreachable);
    }
    return {};
}

// Fixed keys independent of the language, so the JSON form reads the same in every language.
const char* finding_kind_key(FindingKind kind) {
    switch (kind) {
        case FindingKind::Conflict: return "conflict";
        case FindingKind::Unconnected: return "unconnected";
        case FindingKind::Unreachable: return "unreachable";
    }
    return "";
}

// The input must be sorted for runs to join. For example, {3, 4, 5, 9} gives "3-5, 9". A repeated
// value is not one more than its predecessor, so it is listed again.
std::string positions_text(std::span<const int> positions) {
    std::string out;
    for (std::size_t i = 0; i < positions.size();) {
        std::size_t j = i;
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1) ++j;
        out += (out.empty() ? "" : ", ") + range_text(positions[i], positions[j]);
        i = j + 1;
    }
    return out;
}

// The singular or plural word follows the number of positions, not of ranges: {3, 4} uses the
// plural word.
std::string at_positions_text(std::span<const int> positions, const LangTable& lang) {
    return lang.text(Text_Map_At) + " " +
           lang.text(positions.size() == 1 ? Text_Map_Position : Text_Map_Positions_Word) + " " +
           positions_text(positions);
}

std::string at_positions_text(int first, int last, const LangTable& lang) {
    return lang.text(Text_Map_At) + " " +
           lang.text(first == last ? Text_Map_Position : Text_Map_Positions_Word) + " " +
           range_text(first, last);
}

// For a partial byte, the lowest and highest set bits bound the range, so a mask of 0x0C gives
// bits 2-3 and count is ignored. A full byte spans data_byte to data_byte + count - 1: byte 1 with
// count 2 gives "bytes 1-2".
std::string data_text(int data_byte, int count, std::uint8_t bits, const LangTable& lang) {
    if (bits != 0xFF) {
        int lo = 0, hi = 7;
        while (lo < 8 && !(bits & (1u << lo))) ++lo;
        while (hi > 0 && !(bits & (1u << hi))) --hi;
        return lang.text(lo == hi ? Text_Map_Bit : Text_Map_Bits) + " " + range_text(lo, hi);
    }
    return lang.text(count == 1 ? Text_Map_Byte : Text_Map_Bytes) + " " +
           range_text(data_byte, data_byte + count - 1);
}

// Only the last range is tried, so merging relies on findings of one kind on neighbouring
// positions coming one after another. For example, conflicts at 10, 11 and 12 with rows {2, 5}
// become one range 10-12.
std::vector<FindingRange> finding_ranges(const MemoryMap& map) {
    std::vector<FindingRange> out;
    for (const MemoryFinding& f : map.findings()) {
        if (!out.empty() && out.back().kind == f.kind && out.back().last + 1 == f.position &&
            out.back().rows == f.rows) {
            out.back().last = f.position;
            continue;
        }
        out.push_back({f.kind, f.position, f.position, f.rows});
    }
    return out;
}

// Scans every position once. A used position extends the last range only when that range ended at
// p - 1 and every use there continues; otherwise it starts a new range holding its own uses.
std::vector<UseRange> use_ranges(const MemoryMap& map) {
    std::vector<UseRange> out;
    for (int p = 0; p < Exchange_Memory_Size; ++p) {
        const std::span<const ByteUse> here = map.uses(p);
        if (here.empty()) continue;
        if (!out.empty() && out.back().last + 1 == p && continues(map.uses(p - 1), here)) {
            out.back().last = p;
            continue;
        }
        out.push_back({p, p, {here.begin(), here.end()}});
    }
    return out;
}

std::string left_out_text(const LeftOut& left, const LangTable& lang) {
    return row_title(left.row, lang) + ": " + left.attribute + " " + lang.text(Text_Map_No_Place) +
           " \"" + left.value + "\"";
}

// Four sections in order: positions in use, findings, data paths, then left-out parts only when
// there are any. Each of the first three prints the "none" line when it is empty.
std::string map_text(const MemoryMap& map, const LangTable& lang) {
    const auto& rows = map.rows();
    // Each row is named many times; name it once.
    std::vector<std::string> labels;
    labels.reserve(rows.size());
    for (const RowUsage& r : rows) labels.push_back(row_label(r, lang));
    auto label = [&](int row) -> const std::string& { return labels[static_cast<std::size_t>(row)]; };
    const std::string none = "  " + lang.text(Text_Map_None) + "\n";
    std::string out = lang.text(Text_Map_Positions) + "\n";
    const std::vector<UseRange> ranges = use_ranges(map);
    if (ranges.empty()) out += none;
    for (const UseRange& r : ranges) {
        std::string head = "  " + range_text(r.first, r.last);
        // The range is padded to 14 characters, with at least one space after it, so labels line
        // up. For example, "  10-11" (7 characters) becomes 14, and a longer head gets one
        // trailing space.
        head.resize(std::max<std::size_t>(head.size() + 1, 14), ' ');
        const int count = r.last - r.first + 1;
        for (std::size_t i = 0; i < r.uses.size(); ++i) {
            // A row with two data bytes on one position shows each.
            const ByteUse& u = r.uses[i];
            const RowUsage& row = rows[static_cast<std::size_t>(u.row)];
            // Every use in a range shares the range's length, because continues requires each data
            // byte to advance by one per position. Later lines of the same range are indented by
            // the head's width instead of repeating it.
            out += (i == 0 ? head : std::string(head.size(), ' ')) + label(u.row) + ", " +
                   data_text(u.data_byte, count, u.bits, lang) + ", " +
                   flow_text(flow_of(row.row.table), lang) + "\n";
        }
    }

    out += "\n" + lang.text(Text_Map_Findings) + "\n";
    const std::vector<FindingRange> findings = finding_ranges(map);
    if (findings.empty()) out += none;
    for (const FindingRange& f : findings) {
        // One line per merged finding range: the kind, its positions, then every row involved,
        // separated by semicolons.
        out += "  " + finding_kind_text(f.kind, lang) + " " + at_positions_text(f.first, f.last, lang) + ": ";
        for (std::size_t i = 0; i < f.rows.size(); ++i)
            out += (i ? "; " : "") + label(f.rows[i]);
        out += "\n";
    }

    out += "\n" + lang.text(Text_Map_Paths) + "\n";
    if (map.paths().empty()) out += none;
    for (const DataPath& p : map.paths()) {
        // The KNX row of the path comes first, then each CANopen member on its own indented line.
        out += "  " + label(p.knx_row) + " " +
               at_positions_text(p.positions, lang) + "\n";
        for (const PathMember& m : p.canopen) {
            const RowUsage& c = rows[static_cast<std::size_t>(m.row)];
            // Arrows point the way the data goes: into the KNX row, or out of it.
            out += std::string(flow_of(c.row.table) == Flow::Puts ? "    <- " : "    -> ") +
                   label(m.row) + " " + at_positions_text(m.positions, lang) + "\n";
        }
    }

    if (!map.left_out().empty()) {
        out += "\n" + lang.text(Text_Map_Left_Out) + "\n";
        for (const LeftOut& l : map.left_out()) out += "  " + left_out_text(l, lang) + "\n";
    }
    return out;
}

// Findings stay one per position and kind here, unlike the merged ranges of map_text. knx_row is
// printed as the row number within its table, while finding rows and CANopen members are full row
// objects.
std::string map_json(const MemoryMap& map) {
    const auto& rows = map.rows();
    // One item per line; an empty list stays on its line.
    auto list = [](const std::vector<std::string>& items) {
        if (items.empty()) return std::string("[]");
        std::string out = "[";
        for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ",\n " : "\n ") + items[i];
        return out + "\n]";
    };
    std::vector<std::string> json_rows;
    json_rows.reserve(rows.size());
    for (const RowUsage& r : rows) json_rows.push_back(json_row(r.row));
    auto row = [&](int r) -> const std::string& { return json_rows[static_cast<std::size_t>(r)]; };
    std::vector<std::string> findings, paths, left_out;
    for (const MemoryFinding& f : map.findings()) {
        std::string item = std::string("{\"kind\":\"") + finding_kind_key(f.kind) +
                           "\",\"position\":" + std::to_string(f.position) + ",\"rows\":[";
        for (std::size_t r = 0; r < f.rows.size(); ++r)
            item += (r ? "," : "") + row(f.rows[r]);
        findings.push_back(item + "]}");
    }
    for (const DataPath& p : map.paths()) {
        std::string item = "{\"knx_row\":" + std::to_string(rows[static_cast<std::size_t>(p.knx_row)].row.row) +
                           ",\"positions\":" + json_positions(p.positions) + ",\"canopen\":[";
        for (std::size_t c = 0; c < p.canopen.size(); ++c)
            item += (c ? "," : "") + row(p.canopen[c].row);
        paths.push_back(item + "]}");
    }
    for (const LeftOut& l : map.left_out()) {
        std::string item = json_row(l.row);
        // Drops json_row's closing brace so the attribute and value can go into the same object.
        item.pop_back();
        left_out.push_back(item + ",\"attribute\":" + json_string(l.attribute) +
                           ",\"value\":" + json_string(l.value) + "}");
    }
    return "{\"findings\":" + list(findings) + ",\"paths\":" + list(paths) +
           ",\"left_out\":" + list(left_out) + "}\n";
}

// One warning per merged conflict range, filed under the document of the range's first row. Rows
// from other documents get their document name in parentheses. front() requires every conflict
// range to name at least one row.
std::vector<MapWarning> conflict_warnings(const MemoryMap& map, const LangTable& lang) {
    std::vector<MapWarning> out;
    for (const FindingRange& f : finding_ranges(map)) {
        if (f.kind != FindingKind::Conflict) continue;
        const RowRef first = map.rows()[static_cast<std::size_t>(f.rows.front())].row;
        std::string text = lang.text(Text_Map_Warning) + ": " + lang.text(Text_Map_Conflict_Word) + " " +
                           at_positions_text(f.first, f.last, lang) + ": ";
        for (std::size_t i = 0; i < f.rows.size(); ++i) {
            const RowRef r = map.rows()[static_cast<std::size_t>(f.rows[i])].row;
            text += (i ? ", " : "") + row_title(r, lang);
            if (document_name(r.table) != document_name(first.table))
                text += " (" + document_name(r.table) + ")";
        }
        out.push_back({document_name(first.table), std::move(text)});
    }
    return out;
}

}  // namespace cx
