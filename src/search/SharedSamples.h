#pragma once
// A thread-safe memo of a time function's values, keyed by the exact date.

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "orvel/timescale/JulianDay.h"

namespace orvel::internal {

/// The values of one time function at the dates already evaluated, shared
/// by the searches that sample it on the same dates (both quadratures of a
/// planet, the contact functions of one eclipse); safe to use from several
/// threads (two threads missing the same date both compute it, with the same
/// result). A hit returns the function's own bits, so a search finds the same
/// events with or without it.
template <class Value> class SharedSamples {
public:
    template <class F> Value get(const JulianDay<TT>& t, F compute) {
        const Key key{bitsOf(t.date1()), bitsOf(t.date2())};
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            const auto it = values_.find(key);
            if (it != values_.end())
                return it->second;
        }
        const Value value = compute();
        const std::lock_guard<std::mutex> lock(mutex_);
        values_.emplace(key, value);
        return value;
    }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    static std::uint64_t bitsOf(double x) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        return bits;
    }
    std::mutex mutex_;
    std::map<Key, Value> values_;
};

} // namespace orvel::internal
