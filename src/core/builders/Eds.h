#pragma once
#include <filesystem>
#include <string>

#include "core/builders/ImageCompiler.h"

namespace cx {

// The moment written into an EDS file's creation and modification lines (local time).
struct EdsTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
};

// The computer's local time now.
EdsTime eds_time_now();

// "MM-DD-YYYY".
std::string eds_date(const EdsTime& t);
// "hh:mmAM" / "hh:mmPM" on the 12-hour clock: 00:15 -> "12:15AM", 12:00 -> "12:00PM".
std::string eds_time(const EdsTime& t);

// The whole EDS text (CR LF line ends) from the PDO and SDO server documents of `docs` (the
// others are not read). A missing document is no error. Throws cx::Error naming the document
// and row when a document cannot be read, lacks its root or a section, a row lacks an attribute
// that is read, an Index/SubIndex/NByte is no number, a section holds more than 30 PDOs, a PDO's
// Dimension is outside 0..8, or one sub-index is given two different sizes.
std::string build_eds(const DocumentPaths& docs, const EdsTime& now);

// build_eds, then saves the text atomically at eds_file; on any error nothing is written.
void Write_EDS(const std::filesystem::path& eds_file, const DocumentPaths& docs,
               const EdsTime& now = eds_time_now());
// The same with the shell's document paths.
void Write_EDS(const std::filesystem::path& eds_file, const ShellState& state,
               const EdsTime& now = eds_time_now());

}  // namespace cx
