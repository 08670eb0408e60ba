#pragma once
#include <optional>
#include <vector>

namespace cx {

// Finds exchange-memory places for new KNX objects: whole bytes that nothing reserved uses,
// objects of up to 6 bits packed side by side into shared bytes (each object within one byte),
// never past the end of the memory.
class ExchangePlacer {
public:
    explicit ExchangePlacer(int memory_size);

    int memory_size() const { return static_cast<int>(used_.size()); }

    // Marks bytes first .. first+count-1 as used; the part outside the memory is ignored.
    void reserve(int first, int count);
    // Whether bytes first .. first+count-1 all lie inside the memory and are unused.
    bool is_free(int first, int count) const;
    // The lowest unused byte at or after `from`; nothing when there is none.
    std::optional<int> first_free(int from) const;

    struct Place {
        int position = 0;   // byte
        int bit = -1;       // first bit within the byte for a packed object; -1 in byte mode
    };
    // A place for an object of `bytes` whole bytes at or after `from`, reserved; nothing when
    // the memory has no such run left.
    std::optional<Place> place_bytes(int bytes, int from);
    // A place for an object of `bits` (1..8) bits at or after `from`: after the objects already
    // packed into the first shared byte with room left, else at bit 0 of a new unused byte,
    // reserved. Nothing when full.
    std::optional<Place> place_bits(int bits, int from);

private:
    std::vector<bool> used_;
    int lowest_free_ = 0;   // no byte below it is free
    // The smallest run found missing at or after a start: a run at least as long from a start at
    // least as late is missing too, since bytes are only ever taken.
    int missing_from_ = 0, missing_run_ = 0;
    struct Shared {
        int byte;
        int next_bit;   // first free bit
    };
    std::vector<Shared> shared_;   // bytes packed objects fill, in the order they were taken
    int most_room_ = 0;            // no shared byte has more free bits than this
};

}  // namespace cx
