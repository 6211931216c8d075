#pragma once
// DateMemo: a small per-thread ring of (key, value) pairs for the
// Earth-orientation series (see orvel/frames/EarthOrientationMemo.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "orvel/frames/EarthOrientationMemo.h"

namespace orvel::internal {

/// K doubles of key compared by their bits, N entries replaced in turn.
template <class Value, std::size_t K, std::size_t N = 4> class DateMemo {
public:
    using Key = std::array<double, K>;

    /// The value stored for `key`, or compute() stored and returned. With the
    /// memo off on this thread, compute() is returned and nothing is stored.
    template <class F> Value get(const Key& key, F compute) {
        if (!isEarthOrientationMemoEnabled())
            return compute();
        for (std::size_t i = 0; i < used_; ++i)
            if (sameBits(entries_[i].key, key))
                return entries_[i].value;
        Entry& slot = entries_[next_];
        slot.value = compute();
        slot.key = key;
        next_ = (next_ + 1) % N;
        if (used_ < N)
            ++used_;
        return slot.value;
    }

private:
    struct Entry {
        Key key{};
        Value value{};
    };
    static bool sameBits(const Key& a, const Key& b) noexcept {
        return std::memcmp(a.data(), b.data(), sizeof(double) * K) == 0;
    }
    std::array<Entry, N> entries_{};
    std::size_t used_ = 0;
    std::size_t next_ = 0;
};

} // namespace orvel::internal
