/*
 * Parses and formats KNX addresses. split_address cuts a trimmed text into at most three trimmed
 * parts. The individual and group parsers check the part count and each part's range, then build
 * the address from its parts. Parts are read by the editors' integer rule, so signed and hex forms
 * such as "$10" count as numbers. A single part is taken as the whole 16-bit address and must be
 * 1..65535.
 */
#include "core/editors/KnxAddress.h"

#include "core/editors/IntegerRule.h"
#include "core/shell/TextHelpers.h"

namespace cx {

namespace {

bool in_range(std::string_view part, std::int64_t lo, std::int64_t hi) {
    return integer_in_range(part, lo, hi);
}

// A part that is no number reads as -1, so it never counts as zero. It is only called on parts
// already range-checked.
bool is_zero(std::string_view part) { return cell_integer(part) == 0; }

}  // namespace

AddressParts split_address(std::string_view text, char separator) {
    AddressParts out;
    std::string_view rest = trim(text);
    while (true) {
        const std::size_t at = out.count < 2 ? rest.find(separator) : std::string_view::npos;
        if (at == std::string_view::npos) {
            out.part[out.count++] = trim(rest);
            return out;
        }
        out.part[out.count++] = trim(rest.substr(0, at));
        rest = rest.substr(at + 1);
    }
}

std::optional<KnxIndividualAddress> KnxIndividualAddress::parse(std::string_view text,
                                                                bool zero_allowed) {
    // A slash marks a group address, so the individual parse refuses it at once.
    if (text.find('/') != std::string_view::npos) return std::nullopt;
    const AddressParts p = split_address(text, '.');
    if (p.count == 1) {
        if (!in_range(p.part[0], 1, 65535)) return std::nullopt;
        return KnxIndividualAddress(static_cast<std::uint16_t>(cell_integer(p.part[0])));
    }
    // Two parts, or a third part that still holds a dot, is no individual address.
    if (p.count != 3 || p.part[2].find('.') != std::string_view::npos) return std::nullopt;
    if (!in_range(p.part[0], 0, Max_Area) || !in_range(p.part[1], 0, Max_Line) ||
        !in_range(p.part[2], 0, Max_Device))
        return std::nullopt;
    // 0.0.0 is refused only when zero_allowed is false. The one-number form never takes 0, since
    // its range starts at 1.
    if (!zero_allowed && is_zero(p.part[0]) && is_zero(p.part[1]) && is_zero(p.part[2]))
        return std::nullopt;
    return from_parts(static_cast<std::uint32_t>(cell_integer(p.part[0])),
                      static_cast<std::uint32_t>(cell_integer(p.part[1])),
                      static_cast<std::uint32_t>(cell_integer(p.part[2])));
}

std::string KnxIndividualAddress::text() const {
    return std::to_string(area()) + "." + std::to_string(line()) + "." + std::to_string(device());
}

std::optional<KnxGroupAddress> KnxGroupAddress::parse(std::string_view text) {
    if (text.find('.') != std::string_view::npos) return std::nullopt;
    const AddressParts p = split_address(text, '/');
    auto part = [&](int i) { return static_cast<std::uint32_t>(cell_integer(p.part[i])); };
    if (p.count == 1) {
        if (!in_range(p.part[0], 1, 65535)) return std::nullopt;
        return KnxGroupAddress(static_cast<std::uint16_t>(part(0)));
    }
    if (p.count == 2) {
        if (!in_range(p.part[0], 0, Max_Main) || !in_range(p.part[1], 0, Max_Sub_Two_Level))
            return std::nullopt;
        // Two-level 0/0 is refused, as is 0/0/0 below.
        if (part(0) == 0 && part(1) == 0) return std::nullopt;
        return from_parts(part(0), part(1));
    }
    // Here the count is 3, since split_address gives at most three parts.
    if (p.part[2].find('/') != std::string_view::npos) return std::nullopt;
    if (!in_range(p.part[0], 0, Max_Main) || !in_range(p.part[1], 0, Max_Middle) ||
        !in_range(p.part[2], 0, Max_Sub))
        return std::nullopt;
    if (part(0) == 0 && part(1) == 0 && part(2) == 0) return std::nullopt;
    return from_parts(part(0), part(1), part(2));
}

std::string KnxGroupAddress::text() const {
    return std::to_string(main()) + "/" + std::to_string(middle()) + "/" + std::to_string(sub());
}

std::string KnxGroupAddress::text_two_level() const {
    return std::to_string(main()) + "/" + std::to_string(sub_two_level());
}

// Returns 0 for a valid address and 1 for an invalid one, not a bool.
int Check_KNX_Address(std::string_view text, bool group, bool zero_allowed) {
    constexpr int valid = 0, invalid = 1;
    const bool ok = group ? KnxGroupAddress::parse(text).has_value()
                          : KnxIndividualAddress::parse(text, zero_allowed).has_value();
    return ok ? valid : invalid;
}

// Any text without a dot counts as a group address, including an empty text or a plain number.
bool Is_Group_Address(std::string_view text) { return text.find('.') == std::string_view::npos; }

}  // namespace cx
