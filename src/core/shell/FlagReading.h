#pragma once
#include <string_view>

namespace cx {

// How the program reads a flag text of its documents. Each flag attribute and element is read by
// exactly one of these readings, named in its document's description; a check box shows ticked,
// a check takes the flag as set and the compiler sets the image's bit all by that one reading.
enum class FlagReading {
    ExactY,          // "Y" and nothing else: On_Change of the SDO client and PDO tables
    AnyCaseY,        // "Y" or "y", not trimmed: the KNX table's Extended, ReTest, On_Command,
                     // On_Change and On_Timer
    TrimmedAnyCaseY, // "Y" or "y" with blanks and control characters around: the KNX Enable
    ExactOne,        // "1" and nothing else: ParGen.xml's flags and the settings file's
};

// Whether `text` reads as set.
bool flag_set(FlagReading reading, std::string_view text);

// The texts a check box stores in the access tables when ticked and when unticked.
inline constexpr const char* Check_Set = "Y";
inline constexpr const char* Check_Clear = "N";
// The texts of a set and a cleared flag in ParGen.xml and the settings file.
inline constexpr const char* Flag_One = "1";
inline constexpr const char* Flag_Zero = "0";

}  // namespace cx
