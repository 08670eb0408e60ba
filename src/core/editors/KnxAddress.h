#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cx {

// KNX addresses as values: each holds its 16-bit form, names its parts and knows their ranges.
// parse() takes every notation the editors accept and refuses what their checks refuse;
// text() gives the usual notation; raw() is the value stored in the image.
//
//   KnxIndividualAddress::parse(" 1 . 1 . 20 ")->raw()   == 0x1114
//   KnxGroupAddress::parse("1/2/3")->raw()                == 0x0A03
//   KnxGroupAddress(0x0864).text_two_level()              == "1/100"

// An individual address area.line.device: area in bits 15-12, line in 11-8, device in 7-0.
class KnxIndividualAddress {
public:
    static constexpr std::uint32_t Max_Area = 15, Max_Line = 15, Max_Device = 255;

    constexpr KnxIndividualAddress() = default;
    constexpr explicit KnxIndividualAddress(std::uint16_t raw) : raw_(raw) {}
    // Each part masked to its width (4, 4 and 8 bits).
    static constexpr KnxIndividualAddress from_parts(std::uint32_t area, std::uint32_t line,
                                                     std::uint32_t device) {
        return KnxIndividualAddress(static_cast<std::uint16_t>(
            ((area & 0xF) << 12) | ((line & 0xF) << 8) | (device & 0xFF)));
    }

    // area.line.device with every part in range, or one integer 1..65535; blanks around the
    // text and its parts are allowed, parts are read by the integer rule. nullopt for anything
    // else: a "/", one or three "." , a part out of range, and 0.0.0 unless zero_allowed.
    static std::optional<KnxIndividualAddress> parse(std::string_view text, bool zero_allowed);

    constexpr std::uint16_t raw() const { return raw_; }
    constexpr std::uint32_t area() const { return raw_ >> 12; }
    constexpr std::uint32_t line() const { return (raw_ >> 8) & 0xF; }
    constexpr std::uint32_t device() const { return raw_ & 0xFF; }
    // "area.line.device".
    std::string text() const;

    constexpr auto operator<=>(const KnxIndividualAddress&) const = default;

private:
    std::uint16_t raw_ = 0;
};

// A group address: main in bits 15-11, then middle in 10-8 and sub in 7-0 (three levels), or
// sub in 10-0 (two levels).
class KnxGroupAddress {
public:
    static constexpr std::uint32_t Max_Main = 31, Max_Middle = 7, Max_Sub = 255;
    static constexpr std::uint32_t Max_Sub_Two_Level = 2047;

    constexpr KnxGroupAddress() = default;
    constexpr explicit KnxGroupAddress(std::uint16_t raw) : raw_(raw) {}
    // Three levels, each part masked to its width (5, 3 and 8 bits).
    static constexpr KnxGroupAddress from_parts(std::uint32_t main, std::uint32_t middle,
                                                std::uint32_t sub) {
        return KnxGroupAddress(static_cast<std::uint16_t>(((main & 0x1F) << 11) |
                                                          ((middle & 0x7) << 8) | (sub & 0xFF)));
    }
    // Two levels, each part masked to its width (5 and 11 bits).
    static constexpr KnxGroupAddress from_parts(std::uint32_t main, std::uint32_t sub) {
        return KnxGroupAddress(static_cast<std::uint16_t>(((main & 0x1F) << 11) | (sub & 0x7FF)));
    }

    // main/middle/sub or main/sub with every part in range and not all zero, or one integer
    // 1..65535; blanks around the text and its parts are allowed, parts are read by the integer
    // rule. nullopt for anything else: a ".", three or more "/", a part out of range, all zero.
    static std::optional<KnxGroupAddress> parse(std::string_view text);

    constexpr std::uint16_t raw() const { return raw_; }
    constexpr std::uint32_t main() const { return raw_ >> 11; }
    constexpr std::uint32_t middle() const { return (raw_ >> 8) & 0x7; }
    constexpr std::uint32_t sub() const { return raw_ & 0xFF; }
    constexpr std::uint32_t sub_two_level() const { return raw_ & 0x7FF; }
    // "main/middle/sub".
    std::string text() const;
    // "main/sub".
    std::string text_two_level() const;

    constexpr auto operator<=>(const KnxGroupAddress&) const = default;

private:
    std::uint16_t raw_ = 0;
};

// An address text cut at `separator` into at most three parts, each trimmed; the last part keeps
// any further separators. A text without the separator is one part, the whole text trimmed.
struct AddressParts {
    std::array<std::string_view, 3> part;
    int count = 0;
};
AddressParts split_address(std::string_view text, char separator);

// Whether `text` is a valid KNX address: 0 valid, 1 invalid. Group form (group true):
// KnxGroupAddress::parse; individual form: KnxIndividualAddress::parse with zero_allowed.
int Check_KNX_Address(std::string_view text, bool group, bool zero_allowed);

// True when the text contains no "." (so a bare integer counts as a group address).
bool Is_Group_Address(std::string_view text);

}  // namespace cx
