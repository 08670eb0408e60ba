/*
 * Draws the exchange-memory map as a standalone SVG string. colour_of turns each position's state
 * in the MemoryMap into one of six colours. rgb_of, css_colour and legend_text turn that colour
 * into fill values and legend text ids. map_svg lays the positions out as a grid of Map_Columns
 * cells per line and adds parts in a fixed order: background, title, labels, cell runs, white
 * separators, the outline at Reachable_Size, and the legend. Later elements paint over earlier
 * ones, so this order matters.
 */
#include "core/analysis/MapPicture.h"

#include "core/analysis/MapTexts.h"
#include "core/language/LangTable.h"
#include "core/shell/Markup.h"

#include <cstdio>

namespace cx {

namespace {

// The cell geometry follows from Pitch and Cell: each cell is 7 px wide and followed by a 1 px
// gap, so column c starts at Left + 8c.
constexpr int Pitch = 8;         // one cell and the gap after it
constexpr int Cell = 7;
constexpr int Left = 44;         // line labels
constexpr int Top = 44;          // title and column labels
// With 100 columns the grid is 800 px wide, and the picture is 44 + 800 + 12 = 856 px.
constexpr int Grid_Width = Map_Columns * Pitch;
constexpr int Grid_Height = Map_Lines * Pitch;
constexpr int Legend_Top = Top + Grid_Height + 14;
constexpr int Legend_Pitch = 20;
constexpr int Width = Left + Grid_Width + 12;
// Four legend rows: three rows of swatches for the six colours in two columns, then the limit-line
// entry.
constexpr int Height = Legend_Top + 4 * Legend_Pitch + 4;

std::string num(int v) { return std::to_string(v); }

}  // namespace

// CANopen-only bytes at or above Reachable_Size get their own colour. Every other state maps to
// one colour. The return after the switch covers values outside the enum.
MapColour colour_of(const MemoryMap& map, int position) {
    switch (map.state(position)) {
        case ByteState::Free: return MapColour::Free;
        case ByteState::KNX: return MapColour::KNX;
        case ByteState::CANopen:
            return position >= Reachable_Size ? MapColour::Unreachable : MapColour::CANopen;
        case ByteState::Path: return MapColour::Path;
        case ByteState::Conflict: return MapColour::Conflict;
    }
    return MapColour::Free;
}

Rgb rgb_of(MapColour colour) {
    switch (colour) {
        case MapColour::KNX: return {0x3B, 0x78, 0xC3};
        case MapColour::CANopen: return {0x3F, 0x9E, 0x4D};
        case MapColour::Path: return {0x8A, 0x4F, 0xB8};
        case MapColour::Conflict: return {0xD6, 0x28, 0x28};
        case MapColour::Unreachable: return {0xE8, 0x9B, 0x2C};
        case MapColour::Free: return {0xDD, 0xDD, 0xDD};
    }
    return {};
}

// The eight-byte buffer holds '#', six hex digits and the terminating zero; each uint8_t component
// fits in two digits.
std::string css_colour(MapColour colour) {
    const Rgb c = rgb_of(colour);
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

// Returns a language text id for lang.text; 0 is the fallback for values outside the enum.
int legend_text(MapColour colour) {
    switch (colour) {
        case MapColour::KNX: return Text_Map_Legend_KNX;
        case MapColour::CANopen: return Text_Map_Legend_CANopen;
        case MapColour::Path: return Text_Map_Legend_Path;
        case MapColour::Conflict: return Text_Map_Legend_Conflict;
        case MapColour::Unreachable: return Text_Map_Legend_Unreachable;
        case MapColour::Free: return Text_Map_Legend_Free;
    }
    return 0;
}

std::string map_svg(const MemoryMap& map, const LangTable& lang, std::string_view title) {
    std::string s;
    // The picture holds one element per colour run and per separator line, so space is reserved up
    // front to limit regrowth.
    s.reserve(64 * 1024);
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(Width) +
         "\" height=\"" + num(Height) + "\" viewBox=\"0 0 " + num(Width) + " " + num(Height) +
         "\" font-family=\"Verdana, 'DejaVu Sans', sans-serif\" font-size=\"11\">\n";
    s += "<rect x=\"0\" y=\"0\" width=\"" + num(Width) + "\" height=\"" + num(Height) +
         "\" fill=\"#ffffff\"/>\n";
    s += "<text x=\"" + num(Left) + "\" y=\"16\" font-size=\"13\" font-weight=\"bold\">";
    append_escaped(s, title);
    s += "</text>\n";

    s += "<g fill=\"#555555\">\n";
    // Column labels every tenth column (0, 10, ..., 90), placed above the grid at the column's
    // left edge.
    for (int c = 0; c < Map_Columns; c += 10)
        s += "<text x=\"" + num(Left + c * Pitch) + "\" y=\"" + num(Top - 6) + "\">" + num(c) + "</text>\n";
    // Each line is labelled with its first position, l * Map_Columns, right-aligned 6 px left of
    // the grid with its baseline at the cell's bottom.
    for (int l = 0; l < Map_Lines; ++l)
        s += "<text x=\"" + num(Left - 6) + "\" y=\"" + num(Top + l * Pitch + Cell) +
             "\" font-size=\"8\" text-anchor=\"end\">" + num(l * Map_Columns) + "</text>\n";
    s += "</g>\n";

    // Runs of one colour in a line are one rectangle; white lines then cut them into cells.
    s += "<g>\n";
    // Each run of one colour becomes one rectangle that also covers the gaps inside it. For
    // example, columns 3 to 6 give x = 44 + 24 = 68 and width 4 * 8 - 1 = 31. The gaps between
    // lines stay unpainted, so only vertical separators are needed.
    for (int l = 0; l < Map_Lines; ++l) {
        for (int c = 0; c < Map_Columns;) {
            const MapColour colour = colour_of(map, l * Map_Columns + c);
            int end = c + 1;
            while (end < Map_Columns && colour_of(map, l * Map_Columns + end) == colour) ++end;
            s += "<rect x=\"" + num(Left + c * Pitch) + "\" y=\"" + num(Top + l * Pitch) + "\" width=\"" +
                 num((end - c) * Pitch - (Pitch - Cell)) + "\" height=\"" + num(Cell) + "\" fill=\"" +
                 css_colour(colour) + "\"/>\n";
            c = end;
        }
    }
    s += "</g>\n<g stroke=\"#ffffff\" stroke-width=\"" + num(Pitch - Cell) + "\">\n";
    // A 1 px white stroke centred at Left + 8c - 0.5 exactly covers the gap before column c.
    // std::to_string prints the half-pixel with decimals.
    const double half = (Pitch - Cell) / 2.0;
    for (int c = 1; c < Map_Columns; ++c) {
        const std::string x = std::to_string(Left + c * Pitch - half);
        s += "<line x1=\"" + x + "\" y1=\"" + num(Top) + "\" x2=\"" + x + "\" y2=\"" +
             num(Top + Grid_Height) + "\"/>\n";
    }
    s += "</g>\n";

    // The positions KNX and SDO rows reach end after 1438, inside line 14.
    const int limit_line = Reachable_Size / Map_Columns, limit_column = Reachable_Size % Map_Columns;
    const int y1 = Top + limit_line * Pitch - 1, y2 = Top + (limit_line + 1) * Pitch - 1;
    const int xl = Left + limit_column * Pitch - 1;
    s += "<polyline fill=\"none\" stroke=\"#000000\" stroke-width=\"2\" points=\"" +
         num(Left + Grid_Width) + "," + num(y1) + " " + num(xl) + "," + num(y1) + " " + num(xl) + "," +
         num(y2) + " " + num(Left - 2) + "," + num(y2) + "\"/>\n";

    // The legend: two columns of swatches, then the limit line.
    for (std::size_t i = 0; i < Map_Legend.size(); ++i) {
        // Entry i goes to column i % 2 (the second column starts halfway across the grid) and row
        // i / 2, so six entries fill three rows.
        const int x = Left + static_cast<int>(i % 2) * (Grid_Width / 2);
        const int y = Legend_Top + static_cast<int>(i / 2) * Legend_Pitch;
        s += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"12\" height=\"12\" fill=\"" +
             css_colour(Map_Legend[i]) + "\"/>\n<text x=\"" + num(x + 18) + "\" y=\"" + num(y + 10) + "\">";
        append_escaped(s, lang.text(legend_text(Map_Legend[i])));
        s += "</text>\n";
    }
    // The limit line's own legend entry takes the fourth row, below the three rows of swatches.
    const int ly = Legend_Top + 3 * Legend_Pitch;
    s += "<line x1=\"" + num(Left) + "\" y1=\"" + num(ly + 6) + "\" x2=\"" + num(Left + 12) + "\" y2=\"" +
         num(ly + 6) + "\" stroke=\"#000000\" stroke-width=\"2\"/>\n<text x=\"" + num(Left + 18) +
         "\" y=\"" + num(ly + 10) + "\">";
    append_escaped(s, lang.text(Text_Map_Legend_Limit));
    s += "</text>\n</svg>\n";
    return s;
}

}  // namespace cx
