/*
 * Checks how flag_set reads a text under each FlagReading mode. ExactY accepts only Y; AnyCaseY
 * also accepts y but no surrounding blanks; TrimmedAnyCaseY first strips spaces, tabs, newlines
 * and returns but still needs a single letter; ExactOne accepts only 1, not 01 or Y.
 */
#include "core/shell/FlagReading.h"

#include <gtest/gtest.h>

namespace {

using cx::FlagReading;

struct FlagCase {
    FlagReading reading;
    const char* text;
    bool set;
};

class FlagReadings : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagReadings, ReadTheTextAsSetOrNot) {
    const FlagCase& c = GetParam();
    // The text is printed in quotes so that blanks show in a failure.
    EXPECT_EQ(cx::flag_set(c.reading, c.text), c.set) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlagReadings,
    ::testing::Values(
        FlagCase{FlagReading::ExactY, "Y", true}, FlagCase{FlagReading::ExactY, "y", false},
        FlagCase{FlagReading::ExactY, " Y", false}, FlagCase{FlagReading::ExactY, "", false},
        FlagCase{FlagReading::AnyCaseY, "Y", true}, FlagCase{FlagReading::AnyCaseY, "y", true},
        FlagCase{FlagReading::AnyCaseY, "y ", false}, FlagCase{FlagReading::AnyCaseY, "YES", false},
        FlagCase{FlagReading::TrimmedAnyCaseY, " y\t", true},
        FlagCase{FlagReading::TrimmedAnyCaseY, "\nY\r", true},
        FlagCase{FlagReading::TrimmedAnyCaseY, "N", false},
        FlagCase{FlagReading::TrimmedAnyCaseY, "Y Y", false},
        FlagCase{FlagReading::ExactOne, "1", true}, FlagCase{FlagReading::ExactOne, " 1", false},
        FlagCase{FlagReading::ExactOne, "Y", false}, FlagCase{FlagReading::ExactOne, "01", false}));

}  // namespace
