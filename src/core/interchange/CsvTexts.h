#pragma once

namespace cx {

// Language-table entries of the CSV reader's problems.
inline constexpr int Text_Csv_Unterminated_Quote = 2300;
inline constexpr int Text_Csv_Text_After_Quote = 2301;
inline constexpr int Text_Csv_Field_Too_Long = 2302;
inline constexpr int Text_Csv_Too_Many_Fields = 2303;

}  // namespace cx
