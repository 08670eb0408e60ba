#pragma once

namespace cx {

// Language-table entries of the exchange-memory map (window, picture, CLI text form, warnings).
inline constexpr int Text_Map_Title = 2500;           // "Exchange Memory Map"
inline constexpr int Text_Map_Button = 2501;          // "Memory Map"
inline constexpr int Text_Map_Positions = 2502;       // "Positions in use"
inline constexpr int Text_Map_Findings = 2503;        // "Findings"
inline constexpr int Text_Map_Paths = 2504;           // "Data paths"
inline constexpr int Text_Map_Left_Out = 2505;        // "Left out of the map"
inline constexpr int Text_Map_None = 2506;            // "none"
inline constexpr int Text_Map_Row = 2507;             // "row"
inline constexpr int Text_Map_Byte = 2508;            // "byte"
inline constexpr int Text_Map_Bytes = 2509;           // "bytes"
inline constexpr int Text_Map_Bit = 2510;             // "bit"
inline constexpr int Text_Map_Bits = 2511;            // "bits"
inline constexpr int Text_Map_Puts = 2512;            // "puts data in"
inline constexpr int Text_Map_Takes = 2513;           // "takes data out"
inline constexpr int Text_Map_Both = 2514;            // "both ways"
inline constexpr int Text_Map_Conflict = 2515;        // "Conflict"
inline constexpr int Text_Map_Unconnected = 2516;     // "Unconnected"
inline constexpr int Text_Map_Unreachable = 2517;     // "Unreachable"
inline constexpr int Text_Map_Position = 2518;        // "position"
inline constexpr int Text_Map_Positions_Word = 2519;  // "positions"
inline constexpr int Text_Map_Node = 2520;            // "node"
inline constexpr int Text_Map_No_Place = 2521;        // "gives no place in the exchange memory:"
inline constexpr int Text_Map_Legend_KNX = 2522;      // "KNX only"
inline constexpr int Text_Map_Legend_CANopen = 2523;  // "CANopen only"
inline constexpr int Text_Map_Legend_Path = 2524;     // "KNX and CANopen: data path"
inline constexpr int Text_Map_Legend_Conflict = 2525; // "Conflict"
inline constexpr int Text_Map_Legend_Free = 2526;     // "Free"
inline constexpr int Text_Map_Legend_Limit = 2527;    // "KNX and SDO rows reach positions 0 to 1438"
inline constexpr int Text_Map_Why_Conflict = 2528;    // explanation of a conflict
inline constexpr int Text_Map_Why_Unconnected = 2529; // explanation of an unconnected byte
inline constexpr int Text_Map_Why_Unreachable = 2530; // explanation of an unreachable byte
inline constexpr int Text_Map_Save_PNG = 2531;        // "Save PNG..."
inline constexpr int Text_Map_Save_SVG = 2532;        // "Save SVG..."
inline constexpr int Text_Map_Close = 2533;           // "Close"
inline constexpr int Text_Map_PNG_Filter = 2534;      // "PNG picture (*.png)"
inline constexpr int Text_Map_SVG_Filter = 2535;      // "SVG picture (*.svg)"
inline constexpr int Text_Map_Pin_Hint = 2536;        // how to keep the tooltip and open a row
inline constexpr int Text_Map_Open_Hint = 2537;       // "Click a row to open its editor there."
inline constexpr int Text_Map_Warning = 2538;         // "warning"
inline constexpr int Text_Map_Conflict_Word = 2539;   // "conflict"
inline constexpr int Text_Map_Shared = 2540;          // "shared"
inline constexpr int Text_Map_Free_Byte = 2541;       // "No row uses this byte."
inline constexpr int Text_Map_Paths_Hint = 2542;      // selecting a KNX row shows its path
inline constexpr int Text_Map_At = 2543;              // "at"
inline constexpr int Text_Map_Legend_Unreachable = 2544;  // "Unreachable: a PDO above 1438 only"
inline constexpr int Text_Map_Position_Title = 2545;  // "Position"
inline constexpr int Text_Map_Cannot_Show = 2546;     // "The exchange memory cannot be shown:"

}  // namespace cx
