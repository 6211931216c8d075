#pragma once
// Block-parallel call of a function on the sub-ranges of a range.

#include <cstdint>
#include <tuple>
#include <vector>

#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForBockVector.h"

namespace orvel::execution {

/// Calls f(a, b) on [first, last] or on each of its sub-ranges.
/// T is a TT JulianDay (with splitRangeJulianDay as split) or an iterator
/// (with splitRangeIterators). split(first, last, n) returns a
/// std::vector of std::tuple<T, T> bounds.
/// With n = getConcurrency(): when n < 2, or when split gives fewer than 2
/// ranges, f(first, last) runs once on the calling thread with the bounds
/// given here. Otherwise f runs once per range, each on a thread of its own
/// (forBockVector), and one failure is rethrown after all joins.
/// f is shared by the threads (taken by reference to constant).
template <class T, class Split, class F>
void forBlock(const parallel_policy& policy, T first, T last, Split split, const F& f) {
    const std::uint32_t n = getConcurrency();
    if (n < 2) {
        f(first, last);
        return;
    }
    const std::vector<std::tuple<T, T>> ranges = split(first, last, n);
    if (ranges.size() < 2) {
        f(first, last);
        return;
    }
    forBockVector(policy, ranges, [&f](const std::tuple<T, T>& r) { f(std::get<0>(r), std::get<1>(r)); });
}

} // namespace orvel::execution
