/*
 * Checks the text-to-number converters and the number-to-name helpers behind the image encodings.
 * A single parameterised test runs each converter on one text and compares the number it returns,
 * so all three converters share one table of cases. A second test checks the names given to the
 * numbers a dump shows, and that each priority name survives a round trip through Conv_Priority
 * and priority_name.
 */
#include "core/builders/ImageEncodings.h"
#include "core/shell/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

// Holds a converter pointer, its input text and the expected number, so APCI, priority and format
// cases share one test body.
struct ConvCase {
    int (*conv)(std::string_view);
    const char* text;
    int value;
};

class Conversions : public ::testing::TestWithParam<ConvCase> {};

TEST_P(Conversions, MapTextToImageNumber) {
    // The quotes around the printed text make trailing spaces and empty input visible when a case
    // fails.
    EXPECT_EQ(GetParam().conv(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Names match in any case, but spacing must be exact: "Write " and "Int*10" fall back to 0.
// Decimal and hex text such as "0x3FF" gives 1023 for APCI, while "3" and "" give priority 1, the
// same as "Normal".
INSTANTIATE_TEST_SUITE_P(
    Cases, Conversions,
    ::testing::Values(
        ConvCase{cx::Conv_APCI, "Read", 0}, ConvCase{cx::Conv_APCI, "read", 0},
        ConvCase{cx::Conv_APCI, "WRITE", 0x80}, ConvCase{cx::Conv_APCI, "17", 17},
        ConvCase{cx::Conv_APCI, "0x3FF", 1023}, ConvCase{cx::Conv_APCI, "Write ", 0},
        ConvCase{cx::Conv_APCI, "bogus", 0}, ConvCase{cx::Conv_Priority, "System", 0},
        ConvCase{cx::Conv_Priority, "urgent", 2}, ConvCase{cx::Conv_Priority, "Normal", 1},
        ConvCase{cx::Conv_Priority, "LOW", 3}, ConvCase{cx::Conv_Priority, "", 1},
        ConvCase{cx::Conv_Priority, "3", 1}, ConvCase{cx::Conv_Format, "None", 0},
        ConvCase{cx::Conv_Format, "swap all", 0x3000},
        ConvCase{cx::Conv_Format, "Float16 to Int * 10", 0x8000},
        ConvCase{cx::Conv_Format, "FLOAT16 TO INT * 100", 0x9000},
        ConvCase{cx::Conv_Format, "Float16 to Int*10", 0}, ConvCase{cx::Conv_Format, "", 0}));

TEST(ImageNames, NameTheNumbersTheDumpShows) {
    EXPECT_EQ(cx::apci_name(0x0080), "0x0080 (write)");
    EXPECT_EQ(cx::apci_name(0x0000), "0x0000 (read)");
    EXPECT_EQ(cx::apci_name(0x03FF), "0x03FF");
    EXPECT_EQ(cx::priority_name(2), "urgent");
    EXPECT_EQ(cx::priority_name(4), "unknown (4)");
    // Setting the 0x0021 bits beside 0x3000 still yields "Swap All".
    EXPECT_EQ(cx::conversion_name(0x3000 | 0x0021), "Swap All");
    EXPECT_EQ(cx::conversion_name(0xA000), "unknown 0xA000");
    // Each list text converts to a number whose name is the text again.
    for (const char* item : {"System", "Urgent", "Normal", "Low"})
        EXPECT_TRUE(cx::same_ignoring_case(cx::priority_name(static_cast<std::uint8_t>(cx::Conv_Priority(item))), item));
}

}  // namespace
