#pragma once
// Cutting an iterator range into consecutive blocks for forBlock.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <vector>

namespace orvel::execution {

/// Consecutive (begin, end) blocks covering [first, last), random-access
/// iterators. One block (first, last) when the range holds at most 2
/// elements (an empty range gives one empty block) or n < 2; otherwise
/// blocks of ceil(size / n) elements, the last one ending at last and
/// holding the rest, at most n blocks (10 elements, n = 4: 3, 3, 3, 1;
/// 9 elements, n = 4: 3, 3, 3). No minimum block size.
template <class It> std::vector<std::tuple<It, It>> splitRangeIterators(It first, It last, std::uint32_t n) {
    using Diff = typename std::iterator_traits<It>::difference_type;
    const Diff size = last - first;
    std::vector<std::tuple<It, It>> blocks;
    if (size <= 2 || n < 2) {
        blocks.emplace_back(first, last);
        return blocks;
    }
    Diff chunk = (size + static_cast<Diff>(n) - 1) / static_cast<Diff>(n);
    if (chunk < 1) {
        chunk = 1;
    }
    blocks.reserve(n);
    It begin = first;
    while (blocks.size() < n) {
        const bool toEnd = last - begin <= chunk || blocks.size() + 1 == n;
        const It end = toEnd ? last : begin + chunk;
        blocks.emplace_back(begin, end);
        if (toEnd) {
            break;
        }
        begin = end;
    }
    return blocks;
}

} // namespace orvel::execution
