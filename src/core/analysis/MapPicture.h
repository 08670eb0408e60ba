#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/analysis/MemoryMap.h"

namespace cx {

class LangTable;

// What the picture shows for a byte.
enum class MapColour {
    KNX,          // only KNX rows
    CANopen,      // only CANopen rows
    Path,         // KNX and CANopen rows: a data path
    Conflict,     // a conflict
    Unreachable,  // used above the positions KNX and SDO rows can reach (no conflict)
    Free,         // no row
};
inline constexpr std::array<MapColour, 6> Map_Legend = {MapColour::KNX, MapColour::CANopen,
                                                        MapColour::Path, MapColour::Conflict,
                                                        MapColour::Unreachable, MapColour::Free};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

MapColour colour_of(const MemoryMap& map, int position);
Rgb rgb_of(MapColour colour);
// "#3b78c3"
std::string css_colour(MapColour colour);
// Language text of the colour's legend entry.
int legend_text(MapColour colour);

// The grid: positions in lines of Map_Columns, line k holding k*Map_Columns .. +Map_Columns-1.
inline constexpr int Map_Columns = 100;
inline constexpr int Map_Lines = Exchange_Memory_Size / Map_Columns;

// The map as an SVG picture (no XML declaration, so it can stand inside XHTML): `title` above,
// column and line labels, every byte as a cell in its colour, the line that closes the positions
// KNX and SDO rows reach, and the legend. Texts are escaped.
std::string map_svg(const MemoryMap& map, const LangTable& lang, std::string_view title);

}  // namespace cx
