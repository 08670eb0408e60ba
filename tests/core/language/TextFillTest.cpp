/*
 * Checks that fill_in puts the n-th value wherever %n appears, leaves bare or unmatched percent
 * signs as they are, and never rescans inserted values.
 */
#include "core/language/TextFill.h"

#include <gtest/gtest.h>

TEST(TextFill, PutsValuesWhereTheTextWantsThem) {
    EXPECT_EQ(cx::fill_in("Row %1 of %2", {"5", "512"}), "Row 5 of 512");
    EXPECT_EQ(cx::fill_in("%2: Zeile %1, %2", {"5", "KNX"}), "KNX: Zeile 5, KNX");
    EXPECT_EQ(cx::fill_in("100% %3 %1%", {"x"}), "100% %3 x%");
    EXPECT_EQ(cx::fill_in("%1", {"%2"}), "%2");   // values are not read again
    EXPECT_EQ(cx::fill_in("", {"a"}), "");
    EXPECT_EQ(cx::fill_in("end %", {}), "end %");
}
