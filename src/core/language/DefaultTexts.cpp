/*
 * Holds the built-in English texts by number and turns them, at compile time, into an array
 * indexed by text number. Numbers in the placeholder ranges hold a single blank, and all other
 * unlisted numbers hold an empty view. A static_assert checks the lists before the table is built,
 * so a duplicate or out-of-range number stops the build. default_text looks a number up in that
 * array. default_text_numbers gives the numbers that have a real text, sorted. Entries mix plain
 * numbers with named Text_ constants from OwnTexts.h, and both go through the same checks.
 */
#include "core/language/LangTable.h"
#include "core/language/OwnTexts.h"

#include <algorithm>
#include <array>

namespace cx {

namespace {

// Each text points at a string literal with static storage, so the table built from these views
// never dangles.
struct DefaultText {
    // It must pass is_text_number and appear in no other entry and no placeholder range;
    // lists_are_consistent checks this.
    int number;
    // It must not be empty, since an empty view in the table means "no text".
    std::string_view text;
};

// The English texts. Numbers of editors of other gateway variants stay empty.
constexpr DefaultText Defaults[] = {
    // Main window.
    {0, "Begin"},
    {1, "Step 1"},
    {2, "Step 2"},
    {3, "Step 3"},
    {4, "Step 4"},
    {5, "Step 5"},
    {6, "Step 6"},
    {7, "Step 7"},
    {8, "Step 8"},
    {9, "None Configuration Opened "},
    {10, "Use Step1 to open or create new configuration"},
    {11, "Opened Configuration of the Converter : "},
    {12, "Information"},
    {13, "Options"},
    {14, "Close Configurator"},
    {15, "New Configuration"},
    {16, "Open Configuration"},
    {17, "Update Device"},
    {18, "Error! Project not Valid"},
    {19, "New Version Available. Click Here for more Details"},
    {20, "Set Communication"},
    {21, "KNX Access"},

    // New configuration.
    {25, "Create New Configuration"},
    {26, "Create New Configuration"},
    {27, "Name of the new Configuration"},
    {28, "OK"},
    {29, "Cancel"},
    {30, "Error! Name project is not valid"},
    {31, "Error! Name project is not valid because directory already exists"},
    {32, "Error! Name Project is not valid"},

    // Open configuration.
    {33, "Open Configuration"},
    {34, "Open an Existing Configuration"},
    {35, "List of Avaliable Configurations"},
    {36, "OK"},
    {37, "Cancel"},

    // Software options.
    {38, "Software Options"},
    {39, "Software Options"},
    {40, "Language"},
    {41, "Connection Options"},
    {42, "Selected Language : "},
    {43, "Page "},
    {44, " / "},
    {45, "Previous"},
    {46, "Next"},
    {47, "Enable Internet Connection"},
    {48, "Check Software Update at Start of Program"},
    {49, "Check Available Update"},
    {50, "OK"},
    {51, "Cancel"},
    {52, "New Version Available. Click Here for more Details"},
    {53, "No Update Available"},
    {54, "Do you want to change the Language from "},
    {55, " to "},
    {56, "?"},

    // Ethernet update wizard.
    {57, "Update Firmware from Etherner (UDP)"},
    {58, "Insert the IP Address of "},
    {59, "Check the Connection the device"},
    {60, "Ping"},
    {61, "Cancel"},
    {62, "Next"},
    {63, "Update Device Options"},
    {64, "Firmware"},
    {65, "Read Firmware when finish"},
    {66, "Configuration"},
    {67, "Read Configuration when finish"},
    {68, "Execute update firmware"},
    {69, "Device Found!"},
    {70, "Device Not Found!"},
    {71, "Error!!! Check the Ip Address"},
    {72, "Device not found in network"},

    // Communication parameters.
    {90, "Set Communication"},
    {91, "Set Communication Setting"},
    {92, "OK"},
    {93, "Cancel"},
    {94, " KNX "},
    {95, "Type"},
    {96, "ID Device"},
    {116, " Ethernet "},
    {117, "IP ADDRESS"},
    {118, "SUBNET Mask"},
    {119, "GATEWAY"},
    {121, "Collapse"},
    {122, "Expand"},
    {123, "Error KNX!! ID Device must be a valid KNX Address (Ex. 1.1.20)"},
    {147, "Error Ethernet!! IP Address 1 must be between 0 and 255"},
    {148, "Error Ethernet!! IP Address 2 must be between 0 and 255"},
    {149, "Error Ethernet!! IP Address 3 must be between 0 and 255"},
    {150, "Error Ethernet!! IP Address 4 must be between 0 and 255"},
    {155, "Error Ethernet!! SUBNET Mask 1 must be between 0 and 255"},
    {156, "Error Ethernet!! SUBNET Mask 2 must be between 0 and 255"},
    {157, "Error Ethernet!! SUBNET Mask 3 must be between 0 and 255"},
    {158, "Error Ethernet!! SUBNET Mask 4 must be between 0 and 255"},
    {163, "Error Ethernet!! GATEWAY IP 1 must be between 0 and 255"},
    {164, "Error Ethernet!! GATEWAY IP 2 must be between 0 and 255"},
    {165, "Error Ethernet!! GATEWAY IP 3 must be between 0 and 255"},
    {166, "Error Ethernet!! GATEWAY IP 4 must be between 0 and 255"},
    {167, "Do you want to exit without saving changes?"},
    {353, " CANopen "},
    {354, "ID Device"},
    {355, "Baudrate"},
    {356, "Set Operational State at Start-Up"},
    {357, "Network Start at Start-up. Delay (s)"},
    {358, "SDO Client TimeOut (1/10 ms)"},
    {371, "Error CANopen!! Device ID must be between 1 and 127"},
    {372, "Error CANopen!! Delay must be between 0 and 255 seconds"},
    {373, "Error CANopen!! TimeOut SDO must be between 0 and 100000"},

    // KNX access table.
    {168, "KNX Set Access"},
    {169, "KNX Set Access"},
    {170, "OK"},
    {171, "Cancel"},
    {172, "Delete Row"},
    {173, "Insert Row"},
    {191, "N"},
    {192, "Source Add"},
    {193, "Dest/Group"},
    {194, "APCI"},
    {195, "Priority"},
    {196, "Format"},
    {197, "Extended"},
    {199, "ReTest"},
    {200, "OnChange"},
    {201, "OnTimer"},
    {202, "Poll Time"},
    {203, "Position"},
    {204, "Bit Mode"},
    {205, "Length"},
    {206, "Mnemonic"},
    {207, "Error row "},
    {218, "!! [KNX in Write] Source Address must be a valid KNX Individual Address (Ex. 15.15.255)"},
    {219, "!! [KNX in Write] Destination Address must be a valid KNX Individual Address (Ex. 15.15.255)"},
    {220, "!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write"},
    {221, "!! [KNX in Write] Priority must be System or Urgent or Normal or Low"},
    {222, "!! [KNX in Write] Poll Time must be between 1 and 100000000"},
    {223, "!! [KNX in Write] Position must be between 0 and "},
    {224, "!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7"},
    {225, "!! [KNX in Write] Length must be between 1 and "},
    {226, "!! [KNX in Write] Position plus Length must be minor or equal to "},
    {227, "Are you sure to delete the Row number "},
    {229, "!! [KNX in Write] Destination Address must be a valid KNX Group Address (Ex. 31/2047 or 31/7/255)"},
    {339, "Enable"},
    {350, "!! [KNX in Write] Format is not correct"},
    {719, "OnCMD"},
    {877, "Copy Row"},
    {878, "Paste Row"},

    // Row copy and paste.
    {346, "Row Already used. Do you want to overwrite the values?"},
    {347, "Error in the Copy values!!! Copy a valid row before Paste it"},
    {348, "Error!!! Copy a valid row before Paste it"},

    // SDO server access table.
    {473, "Set SDO Server Access"},
    {474, "Set SDO Server Access"},
    {475, "OK"},
    {476, "Cancel"},
    {477, "Delete Row"},
    {478, "Insert Row"},
    {479, "SDO in Read"},
    {480, "SDO in Write"},
    {481, "N"},
    {482, "Index"},
    {483, "SubIndex"},
    {484, "N Byte"},
    {485, "Add Byte1"},
    {486, "Add Byte2"},
    {487, "Add Byte3"},
    {488, "Add Byte4"},
    {489, "Mnemonic"},
    {490, "N"},
    {491, "Index"},
    {492, "SubIndex"},
    {493, "N Byte"},
    {494, "Add Byte1"},
    {495, "Add Byte2"},
    {496, "Add Byte3"},
    {497, "Add Byte4"},
    {498, "Mnemonic"},
    {499, "Error row "},
    {500, "!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
    {501, "!! [SDO in Read] SubIndex must be between 0x00 and 0xFF"},
    {502, "!! [SDO in Read] N Byte must be 1 or 2 or 4"},
    {503, "!! [SDO in Read] Address Byte1 must be between 0 and "},
    {504, "!! [SDO in Read] Address Byte2 must be between 0 and "},
    {505, "!! [SDO in Read] Address Byte3 must be between 0 and "},
    {506, "!! [SDO in Read] Address Byte4 must be between 0 and "},
    {507, "!! [SDO in Write] Index must be between 0x2000 and 0x5FFF"},
    {508, "!! [SDO in Write] SubIndex must be between 0x00 and 0xFF"},
    {509, "!! [SDO in Write] N Byte must be 1 or 2 or 4"},
    {510, "!! [SDO in Write] Address Byte1 must be between 0 and "},
    {511, "!! [SDO in Write] Address Byte2 must be between 0 and "},
    {512, "!! [SDO in Write] Address Byte3 must be between 0 and "},
    {513, "!! [SDO in Write] Address Byte4 must be between 0 and "},
    {514, "Are you sure to delete the Row number "},

    // SDO client access table.
    {515, "Set SDO Client Access"},
    {516, "Set SDO Client Access"},
    {517, "OK"},
    {518, "Cancel"},
    {519, "Delete Row"},
    {520, "Insert Row"},
    {521, "SDO Read"},
    {522, "SDO Write"},
    {523, "N"},
    {524, "ID Device"},
    {525, "Index"},
    {526, "SubIndex"},
    {527, "N Byte"},
    {528, "Poll Time"},
    {529, "Add Byte1"},
    {530, "Add Byte2"},
    {531, "Add Byte3"},
    {532, "Add Byte4"},
    {533, "Mnemonic"},
    {534, "N"},
    {535, "ID Device"},
    {536, "Index"},
    {537, "SubIndex"},
    {538, "N Byte"},
    {539, "Poll Time"},
    {540, "On Change"},
    {541, "Add Byte1"},
    {542, "Add Byte2"},
    {543, "Add Byte3"},
    {544, "Add Byte4"},
    {545, "Mnemonic"},
    {546, "Error row "},
    {547, "!! [SDO Read] Device ID must be between 1 and 127"},
    {548, "!! [SDO Read] Index must be between 0x1000 and 0xFFFF"},
    {549, "!! [SDO Read] SubIndex must be between 0x00 and 0xFF"},
    {550, "!! [SDO Read] N Byte must be 1 or 2 or 4"},
    {551, "!! [SDO Read] Poll Time must be between 1 and 100000000"},
    {552, "!! [SDO Read] Address Byte1 must be between 0 and "},
    {553, "!! [SDO Read] Address Byte2 must be between 0 and "},
    {554, "!! [SDO Read] Address Byte3 must be between 0 and "},
    {555, "!! [SDO Read] Address Byte4 must be between 0 and "},
    {556, "!! [SDO Write] Device ID must be between 1 and 127"},
    {557, "!! [SDO Write] Index must be between 0x1000 and 0xFFFF"},
    {558, "!! [SDO Write] SubIndex must be between 0x00 and 0xFF"},
    {559, "!! [SDO Write] N Byte must be 1 or 2 or 4"},
    {560, "!! [SDO Write] Poll Time must be between 0 and 100000000"},
    {561, "!! [SDO Write] Address Byte1 must be between 0 and "},
    {562, "!! [SDO Write] Address Byte2 must be between 0 and "},
    {563, "!! [SDO Write] Address Byte3 must be between 0 and "},
    {564, "!! [SDO Write] Address Byte4 must be between 0 and "},
    {565, "Are you sure to delete the Row number "},

    // PDO access table.
    {566, "Set PDO Access"},
    {567, "Set PDO Access"},
    {568, "OK"},
    {569, "Cancel"},
    {570, "Delete Row"},
    {571, "Insert Row"},
    {572, "Receive PDO"},
    {573, "Transmit PDO"},
    {574, "N"},
    {575, "COB-ID"},
    {576, "Dimension"},
    {577, "Add B1"},
    {578, "Add B2"},
    {579, "Add B3"},
    {580, "Add B4"},
    {581, "Add B5"},
    {582, "Add B6"},
    {583, "Add B7"},
    {584, "Add B8"},
    {585, "TimeOut"},
    {586, "Mnemonic"},
    {587, "N"},
    {588, "COB-ID"},
    {589, "Dimension"},
    {590, "Add B1"},
    {591, "Add B2"},
    {592, "Add B3"},
    {593, "Add B4"},
    {594, "Add B5"},
    {595, "Add B6"},
    {596, "Add B7"},
    {597, "Add B8"},
    {598, "Send Time"},
    {599, "On Change"},
    {600, "Mnemonic"},
    {601, "Error row "},
    {602, "!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
    {603, "!! [Receive PDO] Dimension must be between 1 and 8"},
    {604, "!! [Receive PDO] Address Byte1 must be between 0 and "},
    {605, "!! [Receive PDO] Address Byte2 must be between 0 and "},
    {606, "!! [Receive PDO] Address Byte3 must be between 0 and "},
    {607, "!! [Receive PDO] Address Byte4 must be between 0 and "},
    {608, "!! [Receive PDO] Address Byte5 must be between 0 and "},
    {609, "!! [Receive PDO] Address Byte6 must be between 0 and "},
    {610, "!! [Receive PDO] Address Byte7 must be between 0 and "},
    {611, "!! [Receive PDO] Address Byte8 must be between 0 and "},
    {612, "!! [Receive PDO] TimeOut must be between 0 and 65535"},
    {613, "!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"},
    {614, "!! [Transmit PDO] Dimension must be between 1 and 8"},
    {615, "!! [Transmit PDO] Address Byte1 must be between 0 and "},
    {616, "!! [Transmit PDO] Address Byte2 must be between 0 and "},
    {617, "!! [Transmit PDO] Address Byte3 must be between 0 and "},
    {618, "!! [Transmit PDO] Address Byte4 must be between 0 and "},
    {619, "!! [Transmit PDO] Address Byte5 must be between 0 and "},
    {620, "!! [Transmit PDO] Address Byte6 must be between 0 and "},
    {621, "!! [Transmit PDO] Address Byte7 must be between 0 and "},
    {622, "!! [Transmit PDO] Address Byte8 must be between 0 and "},
    {623, "!! [Transmit PDO] Send Time must be between 0 and 100000000"},
    {624, "Are you sure to delete the Row number "},

    // Captions of the main window's editor buttons.
    {867, "Set SDO Server"},
    {868, "Set SDO Client"},
    {869, "Set PDO Access"},
    {875, "EDS File"},

    // Exchange-memory map.
    {2500, "Exchange Memory Map"},
    {2501, "Memory Map"},
    {2502, "Positions in use"},
    {2503, "Findings"},
    {2504, "Data paths"},
    {2505, "Left out of the map"},
    {2506, "none"},
    {2507, "row"},
    {2508, "byte"},
    {2509, "bytes"},
    {2510, "bit"},
    {2511, "bits"},
    {2512, "puts data in"},
    {2513, "takes data out"},
    {2514, "both ways"},
    {2515, "Conflict"},
    {2516, "Unconnected"},
    {2517, "Unreachable"},
    {2518, "position"},
    {2519, "positions"},
    {2520, "node"},
    {2521, "gives no place in the exchange memory:"},
    {2522, "KNX only"},
    {2523, "CANopen only"},
    {2524, "KNX and CANopen: data path"},
    {2525, "Conflict"},
    {2526, "Free"},
    {2527, "KNX and SDO rows reach positions 0 to 1438"},
    {2528, "Two CANopen rows put data into this byte, or two KNX rows use the same bits: one overwrites the other."},
    {2529, "Only one side uses this byte: its data goes nowhere."},
    {2530, "No KNX or SDO row can reach this byte: only PDOs use positions above 1438."},
    {2531, "Save PNG..."},
    {2532, "Save SVG..."},
    {2533, "Close"},
    {2534, "PNG picture (*.png)"},
    {2535, "SVG picture (*.svg)"},
    {2536, "Click the byte to keep this list open."},
    {2537, "Click a row to open its editor there."},
    {2538, "warning"},
    {2539, "conflict"},
    {2540, "shared"},
    {2541, "No row uses this byte."},
    {2542, "Select a KNX row to see where its data goes."},
    {2543, "at"},
    {2544, "Unreachable: a PDO above 1438 only"},
    {2545, "Position"},
    {2546, "The exchange memory cannot be shown:"},

    // Configuration report.
    {2600, "Configuration Report"},
    {2601, "Created"},
    {2602, "Program version"},
    {2603, "Communication parameters"},
    {2604, "Configuration image"},
    {2605, "Size"},
    {2606, "Checksum"},
    {2607, "bytes"},
    {2608, "The image cannot be compiled:"},
    {2609, "Check"},
    {2610, "Every row passes the editors' checks."},
    {2611, "No rows."},
    {2612, "yes"},
    {2613, "no"},
    {2614, "Report..."},
    {2615, "HTML document (*.html)"},
    {2616, "PDF document (*.pdf)"},
    {2617, "The report was saved to"},
    {2618, "Open it now?"},
    {2619, "The configuration has no ParGen.xml: the editor's defaults are shown."},
    {2620, "Finding"},
    {2621, "Rows"},
    {2622, "KNX row"},
    {2623, "CANopen rows"},
    {2624, "The report cannot be made:"},
    {2625, "Group address"},
    {2626, "Positions"},

    // The program's own texts. Access-table editors: the table end, the clipboard, the find bar
    // and the grid's menus.
    {2200, "Row %1 is empty; the %2 rows after it would not be saved. Remove the empty rows and save all rows?"},
    {2201, "Row %1 is empty; the row after it would not be saved. Remove the empty rows and save all rows?"},
    {2202, "Row %1 has no %2, so neither this row nor any row after it would be saved. Fill in %2 or delete the row."},
    {2203, "The document holds %1 rows more than the table \"%2\" can show (%3 rows). They are not shown, and OK will remove them from the document."},
    {2204, "Row %1, the last row of the table, is not empty: Insert Row would push its contents out of the table. Insert the row?"},
    {2205, "Find:"},
    {2206, "Previous"},
    {2207, "Next"},
    {2208, "Not found"},
    {2209, "Go to row:"},
    {2210, "Close"},
    {2211, "Reset Column Widths"},
    {2212, "Nothing was pasted: row %1, column \"%2\" takes only an item of its list, not \"%3\"."},
    {2213, "Nothing was pasted: row %1, column \"%2\" is a check box and takes Y or N (also y, n, 1, 0, x or empty), not \"%3\"."},
    {2214, "Nothing was pasted: a block of %1 rows and %2 columns does not fit into the table from row %3, column \"%4\"."},
    {2215, "Undo"},
    {2216, "Redo"},
    {2217, "Cut"},
    {2218, "Copy"},
    {2219, "Paste"},
    {2220, "Clear"},
    {2221, "Find..."},
    {2222, "Go to Row..."},
    {2223, "Rows 1 to %1"},
    // The program's own texts. Workspace and About box.
    {Text_Workspace_Not_Created, "The folder for configurations and settings cannot be created: "},
    {Text_About_Workspace, "Workspace : "},

    // CSV files: what the reader finds wrong in a line.
    {2300, "a quoted field is not closed before the end of the file"},
    {2301, "text follows the closing quote of a quoted field"},
    {2302, "the field is longer than %1 bytes"},
    {2303, "the line has more than %1 fields"},

    // Tables from CSV files: what is wrong in a line or a cell.
    {2304, "unknown column \"%1\"; the table's columns are %2"},
    {2305, "the column appears twice"},
    {2306, "the key column %1 is missing"},
    {2307, "the line has %1 fields, the header %2"},
    {2308, "\"%1\" is not an item of the column's list"},
    {2309, "\"%1\" is not a check-box value (Y, N, 1, 0, x or empty)"},
    {2310, "the key column is empty; a row without it would end the table"},
    {2311, "the table holds %1 rows: this line and the %2 lines after it do not fit"},
    {2312, "the table holds %1 rows and %2 of them are in use: this line and the %3 lines after it do not fit"},
    {2313, "the cell holds a control character (code %1)"},
    {2314, "the file is empty: its first line must name the columns"},
    {2315, "this is not a text file (it holds a NUL character)"},
    {2316, "Table %1 ends at row %2, whose key cell is empty; the %3 rows after it are not shown by the editor and would be lost when the document is saved. Fill or delete row %2 in the editor first."},
    {2317, "Table %1 holds %2 rows, more than the %3 the editor shows; the rows beyond would be lost when the document is saved. Remove them from the document first."},

    // Grid editors: CSV export and import.
    {2330, "Export to CSV…"},
    {2331, "Import from CSV…"},
    {2332, "CSV, semicolon-separated (*.csv)"},
    {2333, "CSV, comma-separated (*.csv)"},
    {2334, "Tab-separated text (*.txt *.tsv)"},
    {2335, "CSV files (*.csv *.txt *.tsv)"},
    {2336, "All files (*)"},
    {2337, "Import from CSV"},
    {2338, "Replace the rows of the table"},
    {2339, "Append after the last row"},
    {2340, "%1: %2 lines, %3-separated, %4"},
    {2341, "Take the %1 good rows and leave the lines with errors out"},
    {2342, "Import"},
    {2343, "Cancel"},
    {2344, "No errors: %1 rows will be imported."},
    {2345, "%1 errors; nothing is imported unless the good rows are taken:"},
    {2346, "Line %1, %2: %3"},
    {2347, "Line %1: %2"},
    {2350, "comma"},
    {2351, "semicolon"},
    {2352, "tab"},
    {2353, "The file %1 is larger than %2 MB; a table is not read from a file that large."},
    {2354, "Appending %1 rows from row %2 on would overwrite row %3, which holds data after the table's end. Fill or delete the empty rows above it first."},
    {2355, "Export to CSV"},
    {2356, "Row %1 is empty; the %2 rows after it would not be exported. Remove the empty rows and export all rows?"},
    {2357, "Row %1 has no %2, so neither this row nor any row after it would be exported. Fill in %2 or delete the row."},

    // Group-address exports: why a file is not read.
    {2400, "The file is empty."},
    {2401, "Line %1 holds a NUL character: this is not a text file (a UTF-16 file needs its byte-order mark)."},
    {2402, "Line %1, column %2: %3."},
    {2403, "Line %1: this is not a group-address export. No column is named \"Address\" and none holds group addresses. Export the group addresses as CSV (format 1/1 or 3/1, with header line) or as XML."},
    {2404, "The XML file cannot be read: %2 (line %1)."},
    {2405, "Line %1: the XML file has a document type declaration. Group-address exports have none; the file is not read."},
    {2406, "Line %1: the XML file is not a group-address export. Its root element is \"%2\", not \"GroupAddress-Export\"."},
    {2407, "The XML file carries no datapoint types: it is the older \"XML (ETS4 format)\" export. Export the group addresses again choosing \"XML\", or as CSV."},

    // Group-address import: why an address is not imported, and the outcome.
    {2408, "no datapoint type"},
    {2409, "datapoint type of unknown size"},
    {2410, "named twice in the file; the first one counts"},
    {2411, "already in the table"},
    {2412, "not a group address"},
    {2413, "the table is full (%1 rows)"},
    {2414, "no room left in the exchange memory (%1 bytes)"},
    {2415, "%1 added, %2 updated, %3 skipped"},

    // KNX editor: import from ETS.
    {2430, "Import from ETS…"},
    {2431, "ETS group-address exports (*.csv *.xml)"},
    {2432, "Import from ETS"},
    {2433, "%1: %2, %3, %4 group addresses"},
    {2435, "Format of DPT 9 values"},
    {2436, "Format of DPT 14 values"},
    {2437, "Main and middle group names before the name"},
    {2438, "Update addresses already in the table"},
    {2439, "Start at position"},
    {2440, "Size of addresses without a datapoint type"},
    {2441, "bits"},
    {2442, "bytes"},
    {2443, "Rows to add or update"},
    {2444, "Not imported"},
    {2445, "Line %1: %2 %3: %4"},
    {2447, "first free byte"},
    {2448, "The rows would fail the editor's check: %1"},
    {2449, "added"},
    {2450, "updated"},
    {2451, "Cells of every new row"},
    {2452, "\"%1\" is %2 bytes long: too large for a group-address export (at most %3 bytes are read)."},
    {2453, "\"%1\" cannot be imported: %2"},
    {2454, "Import from \"%1\": %2."},
    {2455, "Not imported:"},
    {2456, "… and %1 more: all are listed in the details."},

    // Update wizard: the ping run, and the runs of the updater as its status line shows them.
    {Text_Pinging, "Pinging the device..."},
    {Text_Status_Running, "Updater running..."},
    {Text_Status_Finished, "Updater finished"},
    {Text_Status_Failed, "Updater error status "},
    {Text_Status_Still_Running, "Updater still running"},
    {Text_Status_Not_Started, "Updater not started"},
    // Software options: the version check on request.
    {Text_Checking_Version, "Checking for a newer version..."},
    // Update wizard: the message at the end of a run of the updater.
    {Text_Updater_Finished, "The updater finished."},
    {Text_Updater_Failed, "The updater ended with the error status "},
    {Text_Updater_Still_Running, "The updater is still running after 150 seconds; it was left to finish."},
    {Text_Updater_Not_Started, "The updater could not be started."},
};

// Ranges that hold a single blank: numbers kept free in the product family.
struct Range {
    // Both bounds are inclusive. {23, 24} covers two numbers, and {969, 999} covers 31.
    int first;
    int last;
};
// Ranges may not overlap each other or any numbered entry in Defaults. default_text returns " "
// for their numbers, but default_text_numbers leaves them out.
constexpr Range Placeholders[] = {
    {23, 24}, {739, 742}, {969, 999}, {1059, 1099}, {1162, 1199},
};

using Table = std::array<std::string_view, Text_Number_End>;

constexpr Table build_table() {
    // Value-initialisation leaves every entry as an empty view. That empty view is what
    // default_text returns for a number that is neither listed nor a placeholder, such as 22.
    Table t{};
    for (const Range& r : Placeholders)
        for (int n = r.first; n <= r.last; ++n) t[static_cast<size_t>(n)] = " ";
    // Writing placeholders first and defaults second does not change the result, because the check
    // below forbids any number from being in both.
    for (const DefaultText& d : Defaults) t[static_cast<size_t>(d.number)] = d.text;
    return t;
}

// Two texts for one number, a number out of range or a text over a placeholder would be a
// slip in the lists above; catch it at compile time.
constexpr bool lists_are_consistent() {
    // Marks each number as it is claimed, by a range or by an entry, so a second claim on any
    // number is caught.
    std::array<bool, Text_Number_End> seen{};
    for (const Range& r : Placeholders) {
        // A range must start at 0 or above, not end before it starts, and end below Lang_Count.
        if (r.first < 0 || r.last >= Lang_Count || r.first > r.last) return false;
        for (int n = r.first; n <= r.last; ++n) {
            // A number already marked means two ranges overlap.
            if (seen[static_cast<size_t>(n)]) return false;
            seen[static_cast<size_t>(n)] = true;
        }
    }
    for (const DefaultText& d : Defaults) {
        // An empty text would look like a missing text in the table, so it is refused like a bad
        // number.
        if (!is_text_number(d.number) || d.text.empty()) return false;
        // Duplicates are judged by number, not by text. "OK" under 28, 36 and 50 is allowed, but
        // two entries for 28, or an entry for 23 (a placeholder), fail.
        if (seen[static_cast<size_t>(d.number)]) return false;
        seen[static_cast<size_t>(d.number)] = true;
    }
    return true;
}
// Evaluated while compiling, so any slip in either list fails the build instead of showing a wrong
// text at run time.
static_assert(lists_are_consistent());

// Built once at compile time from the checked lists. Its views refer only to literals.
constexpr Table Default_Table = build_table();

}  // namespace

std::string_view default_text(int n) {
    // Numbers that is_text_number rejects return an empty view before any indexing. For example,
    // 25 gives "Create New Configuration", 23 gives " ", and 22 gives an empty view.
    if (!is_text_number(n)) return {};
    return Default_Table[static_cast<size_t>(n)];
}

const std::vector<int>& default_text_numbers() {
    // A function-local static is built on the first call only, and its initialisation is
    // thread-safe under the C++ standard. The reference returned lives for the rest of the run.
    static const std::vector<int> numbers = [] {
        std::vector<int> v;
        // Defaults is grouped by screen, not by number (353 comes after 167, 168 after 373, and
        // 2200 after 2626). That order makes the sort below necessary.
        for (const DefaultText& d : Defaults) v.push_back(d.number);
        // The sorted list holds no duplicates, because the static_assert rules them out, and it
        // excludes placeholder numbers.
        std::sort(v.begin(), v.end());
        return v;
    }();
    return numbers;
}

}  // namespace cx
