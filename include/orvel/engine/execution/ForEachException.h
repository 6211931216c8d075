#pragma once
// Block-parallel call of a function once per element of a short list.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <tuple>
#include <vector>

#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForBockVector.h"

namespace orvel::execution {

/// Calls f once on each element of [first, last) (random-access iterators).
/// With n = getConcurrency() and size elements: when size < 2 or n < 2 it is
/// std::for_each on the calling thread (the first exception propagates at
/// once). Otherwise min(size, n) threads: one per element while the budget
/// allows, else consecutive groups of elements, the first size % n groups one
/// element longer, each group handled in order on its thread (forBockVector).
/// The thread count never exceeds the budget read at the start, so a long
/// list cannot start one thread per element. A failing element ends its
/// group; the other groups run to their end; then one failure is rethrown.
template <class It, class F> void for_eachException(const parallel_policy& policy, It first, It last, F f) {
    const std::size_t n = getConcurrency();
    const auto size = static_cast<std::size_t>(std::distance(first, last));
    if (size < 2 || n < 2) {
        std::for_each(first, last, f);
        return;
    }
    const std::size_t count = std::min(size, n);
    const std::size_t per = size / count;
    const std::size_t longer = size % count;
    std::vector<std::tuple<It, It>> blocks;
    blocks.reserve(count);
    It begin = first;
    for (std::size_t i = 0; i < count; ++i) {
        const auto len =
            static_cast<typename std::iterator_traits<It>::difference_type>(per + (i < longer ? 1 : 0));
        blocks.emplace_back(begin, begin + len);
        begin += len;
    }
    forBockVector(policy, blocks, [&f](const std::tuple<It, It>& b) {
        for (It it = std::get<0>(b); it != std::get<1>(b); ++it) {
            f(*it);
        }
    });
}

} // namespace orvel::execution
