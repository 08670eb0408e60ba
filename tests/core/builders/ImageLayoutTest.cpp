/*
 * Tests serialize_image and decode_image on a fixed 79872-byte image. The image holds CANopen
 * tables of 32-byte entries, KNX tables, a zeroed area, and a general block at 0x13000 whose last
 * four bytes store a checksum. The tests cover the byte layout of an empty image, field order in
 * used entries, and round trips back to equal records. They also cover capacity limits, decode
 * errors that name the wrong size or checksum, and the deviation list for bytes that differ from
 * the layout.
 */
#include "core/builders/ImageLayout.h"
#include "core/shell/Error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace cx::image;
using ::testing::HasSubstr;

namespace {

std::uint32_t u32_at(const ImageBytes& b, std::size_t at) {
    // The top byte is widened to uint32_t before the 24-bit shift so a byte of 0x80 or more does
    // not shift into the sign bit of a promoted int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t u16_at(const ImageBytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Reinterprets the bytes as a string_view without copying, since decode_image takes text and the
// size test cuts it with substr.
std::string_view view(const ImageBytes& b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

}  // namespace

TEST(ImageLayout, EmptyImageHasClearedTablesDefaultsAndChecksum5216) {
    const ImageBytes img = serialize_image(ImageRecords{});
    // 79872 is 0x13800, so the checksum bytes at 0x137FC are the last four of the image.
    ASSERT_EQ(img.size(), 79872u);

    // Every CANopen entry reads twelve 0x00, sixteen 0xFF, four 0x00.
    for (const TableLayout& t : Can_Tables)
        for (std::size_t i = 0; i < t.capacity; ++i)
            for (std::size_t k = 0; k < 32; ++k)
                ASSERT_EQ(img[t.offset + i * 32 + k], (k >= 12 && k < 28) ? 0xFF : 0x00)
                    << t.name << " entry " << i << " byte " << k;
    // When no records are given, everything from 0xE000 up to the general block is zero, including
    // the KNX table at 0x10800.
    for (std::size_t at = 0xE000; at < 0x13000; ++at) ASSERT_EQ(img[at], 0) << at;

    const std::size_t g = 0x13000;
    EXPECT_EQ(u32_at(img, g + 0x000), 125000u);
    EXPECT_EQ(u32_at(img, g + 0x028), 0xCD02A8C0u);  // 192.168.2.205
    EXPECT_EQ(u32_at(img, g + 0x02C), 0x00FFFFFFu);  // 255.255.255.0
    EXPECT_EQ(u32_at(img, g + 0x030), 0xFFFFFFFFu);
    // The six words at 0x0E0 hold fixed addresses. The six at 0x0AC are entry counts, so the
    // TransmitPdo count of 2 appears at 0x0C0 in the next test.
    const std::uint32_t addresses[] = {0x55000, 0x59000, 0x5D000, 0x5F000, 0x61000, 0x62000};
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(u32_at(img, g + 0x0E0 + 4 * t), addresses[t]);
        EXPECT_EQ(u32_at(img, g + 0x0AC + 4 * t), 0u);
    }
    EXPECT_EQ(u32_at(img, g + 0x1BC), 0x63000u);
    EXPECT_EQ(u32_at(img, g + 0x1C0), 0x65800u);
    EXPECT_EQ(u16_at(img, g + 0x1CC), 3671);
    EXPECT_EQ(u16_at(img, g + 0x1DE), 512);
    for (std::size_t at = g + 0x70C; at < g + 0x70C + 108; ++at) EXPECT_EQ(img[at], 0);

    // Read little-endian these give 0x1460, which is 5216.
    EXPECT_EQ(img[0x137FC], 0x60);
    EXPECT_EQ(img[0x137FD], 0x14);
    EXPECT_EQ(img[0x137FE], 0x00);
    EXPECT_EQ(img[0x137FF], 0x00);
}

TEST(ImageLayout, UsedEntriesAreLittleEndianFieldByFieldAndCounted) {
    ImageRecords r;
    CanEntry c;
    c.cob_id = 0x11223344;
    c.index = 0x2001;
    c.sub_index = 7;
    c.node_id = 9;
    c.time = 0xAABBCCDD;
    c.address_slots = {1, 2, 3, 4, 5, 6, 7, 0x0102};
    c.length = 8;
    c.direction = 3;
    // The default first entry pushes c to entry 1, which is 32 bytes into the TransmitPdo table at
    // 0xD000.
    r.table(CanTable::TransmitPdo) = {CanEntry{}, c};
    KnxEntry k;
    k.poll_time = 1000;
    k.priority = 2;
    k.length = 14;
    k.flags = 0x1061;
    k.apci = 0x0080;
    k.source = 0x1114;
    k.destination = 0x0A03;
    k.position = 83;
    r.table(KnxTable::Write) = {k};
    const ImageBytes img = serialize_image(r);

    const std::size_t e = 0xD000 + 32;
    // cob_id 0x11223344 is stored as 44 33 22 11 and index 0x2001 as 01 20. The eighth slot,
    // 0x0102, lands at bytes 26-27 as 02 01, followed by length, direction and two zero bytes.
    const std::uint8_t expected_can[32] = {0x44, 0x33, 0x22, 0x11, 0x01, 0x20, 7, 9,
                                           0xDD, 0xCC, 0xBB, 0xAA, 1, 0, 2, 0,
                                           3, 0, 4, 0, 5, 0, 6, 0,
                                           7, 0, 0x02, 0x01, 8, 3, 0, 0};
    for (int i = 0; i < 32; ++i) EXPECT_EQ(img[e + i], expected_can[i]) << "byte " << i;
    // poll_time 1000 is 0x03E8, so it is stored as E8 03. Flags 0x1061 become 61 10, and source
    // 0x1114 becomes 14 11.
    const std::uint8_t expected_knx[20] = {0xE8, 0x03, 0, 0, 0, 0, 0, 0, 2, 14,
                                           0x61, 0x10, 0x80, 0, 0x14, 0x11, 0x03, 0x0A, 83, 0};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(img[0x10800 + i], expected_knx[i]) << "byte " << i;
    // The general block records two TransmitPdo entries and one KNX Write entry.
    EXPECT_EQ(u32_at(img, 0x13000 + 0x0C0), 2u);
    EXPECT_EQ(u32_at(img, 0x13000 + 0x1C8), 1u);
    EXPECT_EQ(u32_at(img, 0x13000 + 0x1C4), 0u);
    EXPECT_EQ(img[0xD000 + 64 + 12], 0xFF);  // entry 2 is cleared

    // Reading back gives the same records.
    const DecodedImage d = decode_image(view(img));
    EXPECT_EQ(d.records.table(CanTable::TransmitPdo), r.table(CanTable::TransmitPdo));
    EXPECT_EQ(d.records.table(KnxTable::Write), r.table(KnxTable::Write));
    EXPECT_EQ(d.records.general, r.general);
    EXPECT_TRUE(d.deviations.empty());
}

TEST(ImageLayout, SerializerRefusesMoreEntriesThanATableHolds) {
    ImageRecords r;
    // The tables hold at most 128 ReceivePdo entries and 512 KNX Write entries. The size is set
    // back to 128 so that the second throw comes from the KNX table alone.
    r.table(CanTable::ReceivePdo).resize(129);
    EXPECT_THROW(serialize_image(r), cx::Error);
    r.table(CanTable::ReceivePdo).resize(128);
    r.table(KnxTable::Write).resize(513);
    EXPECT_THROW(serialize_image(r), cx::Error);
}

TEST(ImageLayout, DecoderRefusesWrongSizeAndWrongChecksumSayingWhich) {
    ImageBytes img = serialize_image(ImageRecords{});
    std::string shorter(view(img).substr(0, 79871));
    try {
        decode_image(shorter);
        FAIL();
    } catch (const cx::Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("79871 bytes"));
        EXPECT_THAT(e.what(), HasSubstr("79872"));
    }

    // Flipping one bit moves the sum by one, so the message must show both 5216 and 5217.
    img[0x13000 + 0x0A4] ^= 1;  // a setting changed, the checksum not updated
    try {
        decode_image(view(img));
        FAIL();
    } catch (const cx::Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("checksum"));
        EXPECT_THAT(e.what(), HasSubstr("5216"));
        EXPECT_THAT(e.what(), HasSubstr("5217"));
    }
}

TEST(ImageLayout, DecoderReportsWhatDiffersFromTheLayout) {
    ImageBytes img = serialize_image(ImageRecords{});
    // Rewrites the checksum little-endian after each edit so decoding gets past the checksum check
    // and reports deviations instead of throwing.
    auto fix_checksum = [&] {
        std::uint32_t sum = general_checksum(img.data() + 0x13000);
        for (int i = 0; i < 4; ++i) img[0x137FC + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    };
    img[0x13000 + 0x00C] = 0x81;  // 9600 -> 9601
    img[0x13000 + 0x720] = 0x05;  // inside the inserted zeros
    // Byte 44 is byte 12 of entry 1, which the cleared pattern sets to 0xFF.
    img[0x0C000 + 44] = 0x00;     // an unused receive PDO entry not cleared
    fix_checksum();
    const DecodedImage d = decode_image(view(img));
    // The table deviation comes first, then the general-block deviations in ascending offset
    // order.
    ASSERT_EQ(d.deviations.size(), 3u);
    EXPECT_THAT(d.deviations[0].where, HasSubstr("Receive PDO entry 1"));
    EXPECT_EQ(d.deviations[1].where, "general block 0x00C");
    EXPECT_THAT(d.deviations[1].what, HasSubstr("9601"));
    EXPECT_EQ(d.deviations[2].where, "general block 0x720");

    // A count beyond the table's capacity is no image at all.
    img = serialize_image(ImageRecords{});
    // 0x0BC is the fifth count slot. 129 exceeds its table's capacity, which makes decode throw
    // rather than list a deviation.
    img[0x13000 + 0x0BC] = 129;
    fix_checksum();
    EXPECT_THROW(decode_image(view(img)), cx::Error);
}
