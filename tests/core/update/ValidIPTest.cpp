/*
 * Runs Valid_IP over typed addresses. Accepted ones must split into four octet texts, with blanks
 * around the parts dropped and leading zeros kept. Refused ones must leave the output array
 * untouched.
 */
#include "core/update/ValidIP.h"

#include <gtest/gtest.h>

namespace {

struct IpCase {
    const char* text;
    bool valid;
    std::array<std::string, 4> octets;  // expected when valid
};

class ValidIp : public testing::TestWithParam<IpCase> {};

TEST_P(ValidIp, SplitsOrRefuses) {
    const IpCase& c = GetParam();
    // Marker texts reveal any octet written before a refusal.
    std::array<std::string, 4> octets{"a", "b", "c", "d"};
    EXPECT_EQ(cx::Valid_IP(c.text, octets), c.valid) << '"' << c.text << '"';
    if (c.valid)
        EXPECT_EQ(octets, c.octets);
    else
        EXPECT_EQ(octets, (std::array<std::string, 4>{"a", "b", "c", "d"})) << "changed on refusal";
}

// The refusals cover a wrong part count, empty parts, 256, a very long number, a letter, a sign
// and a blank inside a number.
INSTANTIATE_TEST_SUITE_P(
    Addresses, ValidIp,
    testing::Values(IpCase{"192.168.2.205", true, {"192", "168", "2", "205"}},
                    IpCase{"  192 . 168 .2 . 205  ", true, {"192", "168", "2", "205"}},
                    IpCase{"0.0.0.0", true, {"0", "0", "0", "0"}},
                    IpCase{"255.255.255.255", true, {"255", "255", "255", "255"}},
                    IpCase{"010.001.2.3", true, {"010", "001", "2", "3"}},
                    IpCase{"", false, {}},
                    IpCase{"192.168.2", false, {}},
                    IpCase{"192.168.2.205.1", false, {}},
                    IpCase{"192..2.205", false, {}},
                    IpCase{"192.168.2.", false, {}},
                    IpCase{"192.168.2.256", false, {}},
                    IpCase{"192.168.2.99999999999999", false, {}},
                    IpCase{"192.168.x.205", false, {}},
                    IpCase{"-1.168.2.205", false, {}},
                    IpCase{"192.168.2 5.205", false, {}}));

}  // namespace
