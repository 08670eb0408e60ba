/*
 * Tests Check_KNX_Address on individual addresses (area.line.device, or a plain number) and group
 * addresses (main/middle/sub, main/sub, or a plain number), with or without allowing zero. It also
 * tests Is_Group_Address, parsing and formatting of the 16-bit KnxIndividualAddress and
 * KnxGroupAddress values, and split_address. The parse and text round trip is checked over a
 * sample of all 16-bit values.
 */
#include "core/editors/KnxAddress.h"

#include <gtest/gtest.h>

namespace {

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

constexpr bool Ind = false, Grp = true, Zero = true, NoZero = false;

// Limits traced from the cases: the parts must be at most 15.15.255, and a plain number 1 to
// 65535. Parts may be written in hexadecimal and padded with blanks. 0.0.0 passes only when zero
// is allowed, and a plain "0" fails even then.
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

// Limits traced from the cases: main at most 31, a two-level sub at most 2047, and in three levels
// a middle at most 7 and a sub at most 255. 0/0, 0/0/0 and "0" fail even when zero is allowed.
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

// Any text without a dot counts as a group address, including the empty text.
TEST(IsGroupAddress, IsTrueExactlyWithoutADot) {
    EXPECT_TRUE(cx::Is_Group_Address("1/2/3"));
    EXPECT_TRUE(cx::Is_Group_Address("100"));
    EXPECT_TRUE(cx::Is_Group_Address(""));
    EXPECT_FALSE(cx::Is_Group_Address("1.1.20"));
}

// What parse gives: the 16-bit value of the editors' notations, the parts of a raw value and
// its text again.
TEST(KnxAddressValue, ParsesEveryNotationToItsSixteenBits) {
    using cx::KnxGroupAddress;
    using cx::KnxIndividualAddress;
    // Individual addresses are area << 12 | line << 8 | device, so 1.1.20 is 0x1000 + 0x100 + 0x14
    // = 0x1114, which is also the decimal 4372.
    EXPECT_EQ(KnxIndividualAddress::parse("1.1.20", true)->raw(), 0x1114);
    EXPECT_EQ(KnxIndividualAddress::parse(" 0x1 . $1 . 20 ", true)->raw(), 0x1114);
    EXPECT_EQ(KnxIndividualAddress::parse("4372", true)->raw(), 0x1114);
    // Group addresses are main << 11 | middle << 8 | sub, so 1/2/3 is 0x0800 + 0x200 + 3 = 0x0A03.
    // In two levels the sub takes the low 11 bits: 1/100 is 0x0864, and 31/2047 is 0xFFFF.
    EXPECT_EQ(KnxGroupAddress::parse("1/2/3")->raw(), 0x0A03);
    EXPECT_EQ(KnxGroupAddress::parse("1/100")->raw(), 0x0864);
    EXPECT_EQ(KnxGroupAddress::parse("31/2047")->raw(), 0xFFFF);
    EXPECT_EQ(KnxGroupAddress::parse("100")->raw(), 100);
    EXPECT_FALSE(KnxGroupAddress::parse("1.1.20"));
    EXPECT_FALSE(KnxIndividualAddress::parse("1/2", true));

    const KnxIndividualAddress ind(0xF5FF);
    EXPECT_EQ(ind.area(), 15u);
    EXPECT_EQ(ind.line(), 5u);
    EXPECT_EQ(ind.device(), 255u);
    EXPECT_EQ(ind.text(), "15.5.255");
    const KnxGroupAddress grp(0x0A03);
    EXPECT_EQ(grp.main(), 1u);
    EXPECT_EQ(grp.middle(), 2u);
    EXPECT_EQ(grp.sub(), 3u);
    EXPECT_EQ(grp.text(), "1/2/3");
    EXPECT_EQ(KnxGroupAddress(0x0864).text_two_level(), "1/100");
    // Parts beyond their widths are masked.
    EXPECT_EQ(KnxGroupAddress::from_parts(33, 9, 0x1FF).raw(), KnxGroupAddress::from_parts(1, 1, 0xFF).raw());
    EXPECT_EQ(KnxIndividualAddress::from_parts(17, 1, 20).raw(), 0x1114);
}

// Every valid text reads back to itself through text(): parse and text are inverses.
TEST(KnxAddressValue, TextOfEveryValueParsesBackToIt) {
    // A step of 7 samples the range starting at 1; raw 0 is left out, since the group checks
    // reject 0/0.
    for (std::uint32_t raw = 1; raw <= 0xFFFF; raw += 7) {
        const cx::KnxIndividualAddress ind(static_cast<std::uint16_t>(raw));
        ASSERT_EQ(cx::KnxIndividualAddress::parse(ind.text(), true), ind) << ind.text();
        const cx::KnxGroupAddress grp(static_cast<std::uint16_t>(raw));
        ASSERT_EQ(cx::KnxGroupAddress::parse(grp.text()), grp) << grp.text();
        ASSERT_EQ(cx::KnxGroupAddress::parse(grp.text_two_level()), grp) << grp.text_two_level();
    }
}

TEST(SplitAddress, CutsIntoAtMostThreeTrimmedParts) {
    // The text is cut at the first two separators only, so "3/4" stays whole in the third part,
    // and each part is trimmed of blanks.
    const cx::AddressParts p = cx::split_address(" 1 / 2 / 3/4 ", '/');
    ASSERT_EQ(p.count, 3);
    EXPECT_EQ(p.part[0], "1");
    EXPECT_EQ(p.part[1], "2");
    EXPECT_EQ(p.part[2], "3/4");
    EXPECT_EQ(cx::split_address(" 100 ", '/').count, 1);
    EXPECT_EQ(cx::split_address("5.7", '.').count, 2);
}

}  // namespace
