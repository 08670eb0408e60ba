/*
 * Checks that cx::read_integer reads each text into an optional 32-bit value. Accepted forms are
 * decimal, hexadecimal after 0x, 0X, x, X or $, leading spaces and a sign. Trailing blanks, tabs,
 * empty text and values outside the int32 range are rejected. cx::cell_integer must return the
 * same value, or -1 when read_integer gives nothing.
 */
#include "core/editors/IntegerRule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

struct IntCase {
    const char* text;
    std::optional<std::int32_t> value;
};

class IntegerRule : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntegerRule, ReadsTextAsTheEditorsDo) {
    const IntCase& c = GetParam();
    EXPECT_EQ(cx::read_integer(c.text), c.value) << '"' << c.text << '"';
    // Because an unreadable text gives -1, cell_integer cannot tell one apart from the text "-1".
    EXPECT_EQ(cx::cell_integer(c.text), c.value.value_or(-1)) << '"' << c.text << '"';
}

// The sign must come before the hex prefix: "-$10" reads as -16, but "$-1" is rejected.
// "0xFFFFFFFF" is too large for int32 and is rejected rather than wrapped to -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerRule,
    ::testing::Values(
        IntCase{"8192", 8192}, IntCase{"0x2000", 8192}, IntCase{"$2000", 8192},
        IntCase{"x2000", 8192}, IntCase{"X2000", 8192}, IntCase{"0X2000", 8192},
        IntCase{"0x7FF", 2047}, IntCase{"0x7ff", 2047}, IntCase{" 12", 12}, IntCase{"   +12", 12},
        IntCase{"-12", -12}, IntCase{"-$10", -16}, IntCase{"007", 7}, IntCase{"0", 0},
        IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", INT32_MIN},
        IntCase{"0x7FFFFFFF", 2147483647},
        // no numbers
        IntCase{"12 ", std::nullopt}, IntCase{"", std::nullopt}, IntCase{" ", std::nullopt},
        IntCase{"\t12", std::nullopt}, IntCase{"+", std::nullopt}, IntCase{"0x", std::nullopt},
        IntCase{"$", std::nullopt}, IntCase{"12a", std::nullopt}, IntCase{"0x1G", std::nullopt},
        IntCase{"1 2", std::nullopt}, IntCase{"- 1", std::nullopt}, IntCase{"$-1", std::nullopt},
        IntCase{"0x0x1", std::nullopt}, IntCase{"1.5", std::nullopt},
        IntCase{"2147483648", std::nullopt}, IntCase{"-2147483649", std::nullopt},
        IntCase{"0xFFFFFFFF", std::nullopt}, IntCase{"99999999999999999999", std::nullopt}));

}  // namespace
