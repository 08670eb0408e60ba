/*
 * Checks the ASCII text helpers: trimming of blanks and control characters, case folding and
 * comparison that touch only ASCII letters, and upper-case hex formatting padded to a width.
 */
#include "core/shell/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(Trim, RemovesControlCharactersAndBlanksOnBothSides) {
    EXPECT_EQ(cx::trim(" \t\r\n a b \x01\x1f"), "a b");
    EXPECT_EQ(cx::trim("   "), "");
    EXPECT_TRUE(cx::is_blank("\t \n"));
    EXPECT_FALSE(cx::is_blank(" x "));
}

TEST(Case, FoldsAsciiLettersOnly) {
    // The two bytes above 0x7F pass through unchanged; only ASCII letters are folded.
    EXPECT_EQ(cx::upper_case("Swap all \xC3\xA4"), "SWAP ALL \xC3\xA4");
    EXPECT_TRUE(cx::same_ignoring_case("Float16 to Int", "FLOAT16 TO INT"));
    EXPECT_FALSE(cx::same_ignoring_case("Write ", "WRITE"));
    EXPECT_TRUE(cx::less_ignoring_case("apple", "Banana"));
    EXPECT_TRUE(cx::less_ignoring_case("Deutsch", "deutsch"));   // ties by the texts themselves
    EXPECT_FALSE(cx::less_ignoring_case("deutsch", "Deutsch"));
}

TEST(HexDigits, UpperCaseWithLeadingZerosToTheWidth) {
    EXPECT_EQ(cx::hex_digits(26, 4), "001A");
    // The width is a minimum: 0x12345 needs five digits and none are cut.
    EXPECT_EQ(cx::hex_digits(0x12345, 4), "12345");
    EXPECT_EQ(cx::hex_digits(10, 1), "A");
}

}  // namespace
