#pragma once
// TTmTDBSeriesMemo: the per-thread ring of the last values of the SOFA
// TT-TDB series, keyed by the exact bits of the two-part TDB date.

#include <array>
#include <cstddef>
#include <cstring>

namespace orvel::internal {

class TTmTDBSeriesMemo {
public:
    /// Ring length: one inversion at a TT date evaluates the series at about
    /// four TDB dates, and a position visits a few TT dates.
    static constexpr std::size_t kEntries = 16;

    /// The stored value at (date1, date2), or compute(date1, date2) stored
    /// and returned.
    template <class F> double get(double date1, double date2, F compute) {
        const Key key{date1, date2};
        for (std::size_t i = 0; i < used_; ++i)
            if (std::memcmp(entries_[i].key.data(), key.data(), sizeof key) == 0)
                return entries_[i].value;
        Entry& slot = entries_[next_];
        slot.value = compute(date1, date2);
        slot.key = key;
        next_ = (next_ + 1) % kEntries;
        if (used_ < kEntries)
            ++used_;
        return slot.value;
    }

private:
    using Key = std::array<double, 2>;
    struct Entry {
        Key key{};
        double value = 0.0;
    };
    std::array<Entry, kEntries> entries_{};
    std::size_t used_ = 0;
    std::size_t next_ = 0;
};

} // namespace orvel::internal
