#include "core/interchange/ExchangePlacer.h"

#include <gtest/gtest.h>

using namespace cx;

namespace {

using Place = ExchangePlacer::Place;

::testing::AssertionResult at(const std::optional<Place>& p, int position, int bit) {
    if (!p) return ::testing::AssertionFailure() << "no place";
    if (p->position != position || p->bit != bit)
        return ::testing::AssertionFailure() << "placed at " << p->position << " bit " << p->bit;
    return ::testing::AssertionSuccess();
}

TEST(ExchangePlacer, WholeBytesGoIntoTheFirstRunThatNothingUses) {
    ExchangePlacer m(20);
    m.reserve(0, 2);
    m.reserve(4, 1);
    EXPECT_TRUE(at(m.place_bytes(2, 0), 2, -1));    // fits the gap 2..3
    EXPECT_TRUE(at(m.place_bytes(2, 0), 5, -1));    // the gap is gone
    EXPECT_TRUE(at(m.place_bytes(1, 10), 10, -1));  // from a start position
    EXPECT_TRUE(at(m.place_bytes(9, 0), 11, -1));   // 11..19, the last bytes
    EXPECT_FALSE(m.place_bytes(4, 0));               // only bytes 7..9 are left
    EXPECT_TRUE(at(m.place_bytes(3, 0), 7, -1));
    EXPECT_FALSE(m.place_bytes(1, 0));
}

TEST(ExchangePlacer, BitObjectsShareBytesWithoutCrossingThem) {
    ExchangePlacer m(4);
    m.reserve(0, 1);
    EXPECT_TRUE(at(m.place_bits(1, 0), 1, 0));
    EXPECT_TRUE(at(m.place_bits(4, 0), 1, 1));
    EXPECT_TRUE(at(m.place_bits(4, 0), 2, 0));      // 5 + 4 > 8: a new byte
    EXPECT_TRUE(at(m.place_bits(2, 0), 1, 5));      // back into the first byte's room
    EXPECT_TRUE(at(m.place_bytes(1, 0), 3, -1));    // shared bytes are used bytes
    EXPECT_TRUE(at(m.place_bits(1, 0), 1, 7));
    EXPECT_TRUE(at(m.place_bits(4, 0), 2, 4));
    EXPECT_FALSE(m.place_bits(1, 0));                // every byte used, no room left
}

TEST(ExchangePlacer, NeverPastTheEndNorBeforeTheStart) {
    ExchangePlacer m(1439);
    EXPECT_FALSE(m.place_bytes(14, 1430));           // would end at 1443
    EXPECT_TRUE(at(m.place_bytes(9, 1430), 1430, -1));
    EXPECT_FALSE(m.place_bits(2, 1438));              // byte 1438 is taken
    EXPECT_TRUE(at(m.place_bits(1, 5), 5, 0));
    EXPECT_TRUE(at(m.place_bits(1, 6), 6, 0));      // byte 5 lies before the start
    EXPECT_FALSE(m.is_free(1438, 2));
    EXPECT_FALSE(m.is_free(-1, 1));
    EXPECT_EQ(m.first_free(1430), std::nullopt);
}

}  // namespace
