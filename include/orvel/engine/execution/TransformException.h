#pragma once
// Block-parallel map of an input range into a pre-sized output range.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <tuple>
#include <vector>

#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForBockVector.h"

namespace orvel::execution {

/// Fewest elements a block of transformException gets; shorter loops run on
/// the calling thread (starting a thread costs tens of microseconds).
inline constexpr std::size_t minElementsPerBlock = 30;

/// Writes f(x) for each x of [first, last) at the same index of the output
/// range starting at `out`, which must already hold last - first elements
/// (random-access iterators; written in place, never appended).
/// With n = getConcurrency() and size = last - first: when n < 2 or
/// size / n < 30 it is std::transform on the calling thread (the first
/// exception propagates at once). Otherwise exactly n consecutive blocks, the
/// first size % n of them one element longer, each mapped by std::transform
/// with its own copy of f on a thread of its own (forBockVector). A failing
/// element ends its block only: earlier elements of the block are written,
/// later ones keep their value, other blocks run to their end, then one of the
/// failures is rethrown.
template <class InIt, class OutIt, class F>
void transformException(const parallel_policy& policy, InIt first, InIt last, OutIt out, F f) {
    const std::size_t n = getConcurrency();
    const auto size = static_cast<std::size_t>(std::distance(first, last));
    const std::size_t per = size / n;
    if (n < 2 || per < minElementsPerBlock) {
        std::transform(first, last, out, f);
        return;
    }
    const std::size_t longer = size % n;
    std::vector<std::tuple<InIt, InIt, OutIt>> blocks;
    blocks.reserve(n);
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t len = per + (i < longer ? 1 : 0);
        const auto begin = static_cast<typename std::iterator_traits<InIt>::difference_type>(start);
        const auto end = static_cast<typename std::iterator_traits<InIt>::difference_type>(start + len);
        blocks.emplace_back(first + begin, first + end,
                            out + static_cast<typename std::iterator_traits<OutIt>::difference_type>(start));
        start += len;
    }
    forBockVector(policy, blocks, [&f](const std::tuple<InIt, InIt, OutIt>& b) {
        std::transform(std::get<0>(b), std::get<1>(b), std::get<2>(b), f);
    });
}

} // namespace orvel::execution
