/*
 * Checks how forBlock chooses between one call on the calling thread and one thread per range, and
 * how splitRangeIterators cuts the ranges. A fake split function returns ranges set through a
 * global and records the count it was asked for, which separates the choice from the cutting. Set
 * the globals before each forBlock call that uses it. One test joins the two real functions, and
 * another makes a range fail.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <numeric>
#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

#include "execution/ScopedBudget.h"
#include "orvel/engine/execution/ForBlock.h"
#include "orvel/engine/execution/SplitRangeIterators.h"

namespace orvel {
namespace {

using execution::forBlock;
using execution::parallel_policy;
using execution::splitRangeIterators;

// A split function that records the n it was asked for and returns fixed
// ranges (plain function: forBlock takes a function pointer).
std::vector<std::tuple<int, int>> g_ranges;
// Reset to 0 before each case, so that 0 afterwards means the split function was not called.
std::uint32_t g_askedN = 0;
// Ignores the bounds, which lets a case return ranges that do not cover them.
std::vector<std::tuple<int, int>> fixedSplit(int, int, std::uint32_t n) {
    g_askedN = n;
    return g_ranges;
}

struct Call {
    int first;
    int last;
    std::thread::id thread;
};

TEST(ForBlock, CallsOnceOnTheGivenBoundsOrOncePerRange) {
    struct Case {
        std::int32_t budget;
        std::vector<std::tuple<int, int>> split;
        std::vector<std::tuple<int, int>> calls; // sorted
        bool parallel;
        std::uint32_t askedN; // 0: split not asked
    };
    // A budget of 1 or less skips the split. With a larger one the split is asked for as many
    // blocks as the budget, and fewer than two ranges still lead to a single call on 0 to 10.
    const Case cases[] = {
        {1, {{0, 5}, {5, 10}}, {{0, 10}}, false, 0},
        {-3, {{0, 5}, {5, 10}}, {{0, 10}}, false, 0},
        {4, {{2, 7}}, {{0, 10}}, false, 4}, // one range: the bounds given, not the split's
        {4, {}, {{0, 10}}, false, 4},
        {4, {{0, 3}, {3, 6}, {6, 10}}, {{0, 3}, {3, 6}, {6, 10}}, true, 4},
        {2, {{0, 5}, {5, 10}}, {{0, 5}, {5, 10}}, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("budget " + std::to_string(c.budget) + ", " + std::to_string(c.split.size()) +
                     " ranges");
        test::ScopedBudget budget(c.budget);
        g_ranges = c.split;
        g_askedN = 0;
        std::mutex mutex;
        std::vector<Call> calls;
        forBlock(parallel_policy{}, 0, 10, fixedSplit, [&](const int& a, const int& b) {
            // Callbacks may run at the same time and share the vector.
            std::lock_guard<std::mutex> lock(mutex);
            calls.push_back({a, b, std::this_thread::get_id()});
        });
        std::vector<std::tuple<int, int>> got;
        std::set<std::thread::id> threads;
        for (const auto& call : calls) {
            got.emplace_back(call.first, call.last);
            threads.insert(call.thread);
        }
        // Ranges finish in no fixed order, while the expected calls are sorted.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.calls);
        EXPECT_EQ(g_askedN, c.askedN);
        if (c.parallel) {
            // Each range has a thread of its own, and the calling thread runs none of them.
            EXPECT_EQ(threads.size(), c.calls.size());
            EXPECT_EQ(threads.count(std::this_thread::get_id()), 0U);
        } else {
            EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
        }
        // The budget taken for the threads must have been given back.
        EXPECT_EQ(execution::getConcurrency(), c.budget > 0 ? static_cast<std::uint32_t>(c.budget) : 1U);
    }
}

TEST(ForBlock, OverIteratorsCoversEverySampleOnce) {
    test::ScopedBudget budget(4);
    std::vector<int> samples(10);
    // Each sample equals its index, so the callback can use the value to find its counter.
    std::iota(samples.begin(), samples.end(), 0);
    using It = std::vector<int>::const_iterator;
    std::vector<int> seen(10, 0);
    forBlock(parallel_policy{}, samples.cbegin(), samples.cend(), splitRangeIterators<It>,
             [&](const It& a, const It& b) {
                 for (It it = a; it != b; ++it) {
                     // Needs no lock as long as the blocks do not overlap, since each counter then
                     // belongs to one thread.
                     ++seen[static_cast<std::size_t>(*it)];
                 }
             });
    EXPECT_EQ(seen, std::vector<int>(10, 1));
}

// The middle of three ranges throws. The other two must still finish, and the caller gets the
// original exception type.
TEST(ForBlock, FailureOfOneRangeIsRethrownWithTheBudgetRestored) {
    test::ScopedBudget budget(3);
    g_ranges = {{0, 3}, {3, 6}, {6, 10}};
    std::mutex mutex;
    std::vector<int> done;
    EXPECT_THROW(forBlock(parallel_policy{}, 0, 10, fixedSplit,
                          [&](const int& a, const int&) {
                              if (a == 3) {
                                  throw std::logic_error("range 3");
                              }
                              // Taken after the check, so the failing range never enters the list.
                              std::lock_guard<std::mutex> lock(mutex);
                              done.push_back(a);
                          }),
                 std::logic_error);
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<int>{0, 6}));
    EXPECT_EQ(execution::getConcurrency(), 3U);
}

// The block size is size / n rounded up: 10 elements with n = 4 give 3, 3, 3 and a rest of 1.
// Rounding up can yield fewer than n blocks, as 9 with n = 4 gives three. Two elements with n = 8
// stay together, n = 0 acts like 1, and an empty range gives one empty block.
TEST(SplitRangeIterators, CutsBlocksOfTheCeilingSizeWithTheRestLast) {
    struct Case {
        int size;
        std::uint32_t n;
        std::vector<long> lengths;
    };
    const Case cases[] = {
        {0, 4, {0}},
        {1, 4, {1}},
        {2, 8, {2}},
        {3, 8, {1, 1, 1}},
        {10, 4, {3, 3, 3, 1}},
        {9, 4, {3, 3, 3}},
        {10, 1, {10}},
        {10, 0, {10}},
        {100, 3, {34, 34, 32}},
        {5, 5, {1, 1, 1, 1, 1}},
        {7, 2, {4, 3}},
        {11, 4, {3, 3, 3, 2}},
        {13, 5, {3, 3, 3, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " elements, n = " + std::to_string(c.n));
        std::vector<int> v(static_cast<std::size_t>(c.size));
        const auto blocks = splitRangeIterators(v.cbegin(), v.cend(), c.n);
        std::vector<long> lengths;
        // Moves to the end of each block, so a gap or overlap fails at the next block and a
        // missing tail fails after the loop.
        auto expectedBegin = v.cbegin();
        for (const auto& [b, e] : blocks) {
            EXPECT_TRUE(b == expectedBegin) << "blocks follow each other without gaps";
            lengths.push_back(e - b);
            expectedBegin = e;
        }
        EXPECT_TRUE(expectedBegin == v.cend()) << "the last block ends at last";
        EXPECT_EQ(lengths, c.lengths);
    }
}

} // namespace
} // namespace orvel
