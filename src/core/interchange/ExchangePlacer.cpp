/*
 * Keeps one used flag per byte of the exchange memory and hands out places: runs of whole bytes,
 * or bit ranges packed into bytes it opened for bit objects. Bytes are only reserved, never freed,
 * which keeps its caches valid: lowest_free_, the last failed byte request, and most_room_.
 */
#include "core/interchange/ExchangePlacer.h"

#include <algorithm>

namespace cx {

// A negative size gives an empty memory in which nothing is free.
ExchangePlacer::ExchangePlacer(int memory_size) : used_(static_cast<size_t>(std::max(memory_size, 0))) {}

void ExchangePlacer::reserve(int first, int count) {
    const int begin = std::max(first, 0);
    const int end = std::min(first + std::max(count, 0), memory_size());
    for (int b = begin; b < end; ++b) used_[static_cast<size_t>(b)] = true;
    while (lowest_free_ < memory_size() && used_[static_cast<size_t>(lowest_free_)]) ++lowest_free_;
}

bool ExchangePlacer::is_free(int first, int count) const {
    if (first < 0 || count < 1 || count > memory_size() - first) return false;
    for (int b = first; b < first + count; ++b)
        if (used_[static_cast<size_t>(b)]) return false;
    return true;
}

std::optional<int> ExchangePlacer::first_free(int from) const {
    for (int b = std::max({from, 0, lowest_free_}); b < memory_size(); ++b)
        if (!used_[static_cast<size_t>(b)]) return b;
    return std::nullopt;
}

std::optional<ExchangePlacer::Place> ExchangePlacer::place_bytes(int bytes, int from) {
    if (bytes < 1) return std::nullopt;
    from = std::max(from, 0);
    // Example: after 4 bytes from 10 failed, 6 bytes from 12 fail at once, since no byte can have
    // been freed in between.
    if (missing_run_ > 0 && from >= missing_from_ && bytes >= missing_run_) return std::nullopt;
    int run = 0;
    for (int b = std::max(from, lowest_free_); b < memory_size(); ++b) {
        run = used_[static_cast<size_t>(b)] ? 0 : run + 1;
        if (run == bytes) {
            const int first = b - bytes + 1;
            reserve(first, bytes);
            return Place{first, -1};
        }
    }
    // The remembered failure is replaced only by one that covers it: a start no later and a size
    // no larger.
    if (missing_run_ == 0 || (from <= missing_from_ && bytes <= missing_run_)) {
        missing_from_ = from;
        missing_run_ = bytes;
    }
    return std::nullopt;
}

std::optional<ExchangePlacer::Place> ExchangePlacer::place_bits(int bits, int from) {
    if (bits < 1 || bits > 8) return std::nullopt;
    if (bits <= most_room_) {
        int room = 0;
        bool all_seen = true;
        for (Shared& s : shared_) {
            // Shared bytes before `from` are not counted, so most_room_ is lowered only after a
            // scan that saw every shared byte.
            if (s.byte < from) {
                all_seen = false;
                continue;
            }
            // Bits follow those already given out: with next_bit 5, a request for 3 bits gets bit
            // 5 and fills the byte.
            if (s.next_bit + bits <= 8) {
                const Place p{s.byte, s.next_bit};
                s.next_bit += bits;
                return p;
            }
            room = std::max(room, 8 - s.next_bit);
        }
        if (all_seen) most_room_ = room;
    }
    const std::optional<int> b = first_free(from);
    if (!b) return std::nullopt;
    reserve(*b, 1);
    shared_.push_back({*b, bits});
    most_room_ = std::max(most_room_, 8 - bits);
    return Place{*b, 0};
}

}  // namespace cx
