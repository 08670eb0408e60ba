/*
 * Tests the shared text helpers the editors use: integer reading, trimming, KNX address checks and
 * the conversions from column text to numbers. Most tests are parameterized with one input and its
 * expected result per case, so a new input is one more case.
 */
#include "core/editors/UComon.h"

#include <gtest/gtest.h>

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
    // Str_To_Int gives -1 wherever read_integer finds no number, so each case checks both.
    EXPECT_EQ(cx::Str_To_Int(c.text), c.value.value_or(-1)) << '"' << c.text << '"';
}

// Accepted are decimal, hex after 0x, x or $ in either case, spaces before a sign, and leading
// zeros read as decimal, so 007 is 7. Refused are a trailing blank, a leading tab, a sign after
// the prefix, a fraction and anything outside the int32 range, so 0xFFFFFFFF does not wrap to -1.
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

TEST(Trim, RemovesControlCharactersAndBlanksOnBothSides) {
    EXPECT_EQ(cx::trim(" \t\r\n a b \x01\x1f"), "a b");
    EXPECT_EQ(cx::trim("   "), "");
    EXPECT_TRUE(cx::is_blank("\t \n"));
    EXPECT_FALSE(cx::is_blank(" x "));
}

struct AddressCase {
    const char* text;
    bool group;
    bool zero_allowed;
    int result;   // 0 valid, 1 invalid
};

class KnxAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(KnxAddress, Check) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(cx::Check_KNX_Address(c.text, c.group, c.zero_allowed), c.result)
        << '"' << c.text << "\" group=" << c.group << " zero=" << c.zero_allowed;
}

// These names make the case lists read as address kind and whether zero is allowed.
constexpr bool Ind = false, Grp = true, Zero = true, NoZero = false;

// Individual addresses take three dot-separated parts up to 15.15.255, with blanks and hex allowed
// in each part, or a plain number up to 65535. 0.0.0 passes only with zero allowed, and a plain 0
// fails even then.
INSTANTIATE_TEST_SUITE_P(
    Individual, KnxAddress,
    ::testing::Values(
        AddressCase{"15.15.255", Ind, NoZero, 0}, AddressCase{"1.1.200", Ind, NoZero, 0},
        AddressCase{" 1 . 1 . 200 ", Ind, NoZero, 0}, AddressCase{"0.0.1", Ind, NoZero, 0},
        AddressCase{"0x1.$2.0xFF", Ind, NoZero, 0}, AddressCase{"4552", Ind, NoZero, 0},
        AddressCase{"65535", Ind, NoZero, 0}, AddressCase{"0.0.0", Ind, Zero, 0},
        AddressCase{"0.0.0", Ind, NoZero, 1}, AddressCase{"16.1.1", Ind, Zero, 1},
        AddressCase{"1.16.1", Ind, Zero, 1}, AddressCase{"1.1.256", Ind, Zero, 1},
        AddressCase{"1.1", Ind, Zero, 1}, AddressCase{"1.2.3.4", Ind, Zero, 1},
        AddressCase{"1..3", Ind, Zero, 1}, AddressCase{"1/2/3", Ind, Zero, 1},
        AddressCase{"1.2/3", Ind, Zero, 1}, AddressCase{"0", Ind, Zero, 1},
        AddressCase{"65536", Ind, Zero, 1}, AddressCase{"", Ind, Zero, 1},
        AddressCase{"-1.1.1", Ind, Zero, 1}));

// Group addresses take two parts up to 31/2047, three up to 31/7/255, or a plain number. All-zero
// and mixed separators fail even with zero allowed.
INSTANTIATE_TEST_SUITE_P(
    Group, KnxAddress,
    ::testing::Values(
        AddressCase{"31/2047", Grp, NoZero, 0}, AddressCase{"31/7/255", Grp, NoZero, 0},
        AddressCase{" 1 / 2 / 3 ", Grp, NoZero, 0}, AddressCase{"0/1", Grp, NoZero, 0},
        AddressCase{"0/0/1", Grp, NoZero, 0}, AddressCase{"65535", Grp, NoZero, 0},
        AddressCase{"100", Grp, Zero, 0}, AddressCase{"0/0", Grp, Zero, 1},
        AddressCase{"0/0/0", Grp, Zero, 1}, AddressCase{"32/0", Grp, Zero, 1},
        AddressCase{"1/2048", Grp, Zero, 1}, AddressCase{"1/8/1", Grp, Zero, 1},
        AddressCase{"1/1/256", Grp, Zero, 1}, AddressCase{"1/2/3/4", Grp, Zero, 1},
        AddressCase{"1//3", Grp, Zero, 1}, AddressCase{"1.2/3", Grp, Zero, 1},
        AddressCase{"0", Grp, Zero, 1}, AddressCase{"65536", Grp, Zero, 1},
        AddressCase{"", Grp, Zero, 1}));

// Only a dot decides, so empty text and a plain number count as group addresses.
TEST(IsGroupAddress, IsTrueExactlyWithoutADot) {
    EXPECT_TRUE(cx::Is_Group_Address("1/2/3"));
    EXPECT_TRUE(cx::Is_Group_Address("100"));
    EXPECT_TRUE(cx::Is_Group_Address(""));
    EXPECT_FALSE(cx::Is_Group_Address("1.1.20"));
}

struct ConvCase {
    int (*conv)(std::string_view);
    const char* text;
    int value;
};

class Conversions : public ::testing::TestWithParam<ConvCase> {};

TEST_P(Conversions, MapTextToImageNumber) {
    EXPECT_EQ(GetParam().conv(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Names match without case but otherwise exactly, so Write with a trailing blank and Float16 to
// Int*10 without spaces fall back to 0. APCI also reads numbers, while Priority maps unknown text,
// empty text and 3 to 1, the value of Normal.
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

}  // namespace
