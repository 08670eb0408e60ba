#pragma once

namespace cx {

// Language-table entries of the configuration report.
inline constexpr int Text_Report_Title = 2600;          // "Configuration Report"
inline constexpr int Text_Report_Created = 2601;        // "Created"
inline constexpr int Text_Report_Version = 2602;        // "Program version"
inline constexpr int Text_Report_Parameters = 2603;     // "Communication parameters"
inline constexpr int Text_Report_Image = 2604;          // "Configuration image"
inline constexpr int Text_Report_Size = 2605;           // "Size"
inline constexpr int Text_Report_Checksum = 2606;       // "Checksum"
inline constexpr int Text_Report_Bytes = 2607;          // "bytes"
inline constexpr int Text_Report_No_Image = 2608;       // "The image cannot be compiled:"
inline constexpr int Text_Report_Check = 2609;          // "Check"
inline constexpr int Text_Report_Check_Passes = 2610;   // "Every row passes the editors' checks."
inline constexpr int Text_Report_No_Rows = 2611;        // "No rows."
inline constexpr int Text_Report_Yes = 2612;            // "yes"
inline constexpr int Text_Report_No = 2613;             // "no"
inline constexpr int Text_Report_Button = 2614;         // "Report..."
inline constexpr int Text_Report_HTML_Filter = 2615;    // "HTML document (*.html)"
inline constexpr int Text_Report_PDF_Filter = 2616;     // "PDF document (*.pdf)"
inline constexpr int Text_Report_Saved = 2617;          // "The report was saved to"
inline constexpr int Text_Report_Open = 2618;           // "Open it now?"
inline constexpr int Text_Report_No_ParGen = 2619;      // no ParGen.xml: defaults shown
inline constexpr int Text_Report_Finding = 2620;        // "Finding"
inline constexpr int Text_Report_Rows = 2621;           // "Rows"
inline constexpr int Text_Report_KNX_Row = 2622;        // "KNX row"
inline constexpr int Text_Report_CANopen_Rows = 2623;   // "CANopen rows"
inline constexpr int Text_Report_Cannot = 2624;         // "The report cannot be made:"
inline constexpr int Text_Report_Group_Address = 2625;  // "Group address"
inline constexpr int Text_Report_Positions = 2626;      // "Positions"

}  // namespace cx
