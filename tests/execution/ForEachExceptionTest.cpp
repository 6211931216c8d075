/*
 * Checks that for_eachException spreads elements over no more threads than the budget, visits each
 * element once and passes an exception on to the caller. Recorder notes the thread of each
 * element, from which the tests recover the groups of neighbours that ran together. The budget is
 * read again after each case to show that it was restored.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

#include "execution/Recorder.h"
#include "execution/ScopedBudget.h"
#include "orvel/engine/execution/ForEachException.h"

namespace orvel {
namespace {

using execution::for_eachException;
using execution::parallel_policy;

TEST(ForEachException, StartsNoMoreThreadsThanTheBudget) {
    struct Case {
        std::int32_t budget;
        std::size_t size;
        std::vector<std::size_t> groups; // consecutive elements per thread
        bool parallel;
    };
    // Groups differ by at most one element, with the larger ones first: 10 elements on 4 threads
    // give 3, 3, 2, 2. One element, or a budget of 1 or less, stays on the calling thread.
    const Case cases[] = {
        {16, 1, {1}, false},         {16, 0, {}, false},
        {1, 4, {4}, false},          {0, 4, {4}, false},
        {2, 4, {2, 2}, true}, // bounded: four kinds do not start four threads
        {16, 4, {1, 1, 1, 1}, true}, {4, 10, {3, 3, 2, 2}, true},
        {2, 2, {1, 1}, true},        {3, 1000, {334, 333, 333}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("budget " + std::to_string(c.budget) + ", " + std::to_string(c.size) + " elements");
        test::ScopedBudget budget(c.budget);
        std::vector<std::size_t> items(c.size);
        // Each item equals its index, so it serves as the slot in both the recorder and visits.
        std::iota(items.begin(), items.end(), 0);
        test::Recorder recorder(c.size);
        std::vector<int> visits(c.size, 0);
        for_eachException(parallel_policy{}, items.begin(), items.end(), [&](std::size_t i) {
            recorder.record(i);
            ++visits[i]; // each element belongs to one thread only
        });
        if (c.size > 0) {
            EXPECT_EQ(recorder.blockLengths(), c.groups);
        }
        EXPECT_EQ(visits, std::vector<int>(c.size, 1));
        if (c.parallel) {
            EXPECT_EQ(recorder.threadCount(), c.groups.size());
            EXPECT_FALSE(recorder.ranOn(std::this_thread::get_id()));
        } else {
            // This also holds for no elements, so the empty case passes here.
            EXPECT_TRUE(recorder.allOn(std::this_thread::get_id()));
        }
        EXPECT_EQ(execution::getConcurrency(), c.budget > 0 ? static_cast<std::uint32_t>(c.budget) : 1U);
    }
}

TEST(ForEachException, FailureIsRethrownAfterEveryElementHasEnded) {
    struct Case {
        std::int32_t budget;
        bool parallel;
    };
    // Budget 4 gives each of the four elements its own thread; budget 1 runs them in order on the
    // caller.
    for (const Case c : {Case{4, true}, Case{1, false}}) {
        SCOPED_TRACE(c.parallel ? "parallel" : "sequential");
        test::ScopedBudget budget(c.budget);
        std::vector<int> items{0, 1, 2, 3};
        std::atomic<int> ended{0};
        try {
            for_eachException(parallel_policy{}, items.begin(), items.end(), [&](int i) {
                if (i == 1) {
                    throw std::out_of_range("kind 1");
                }
                // Keeps the other elements running while element 1 throws, so an early return to
                // the caller would show in the count.
                std::this_thread::sleep_for(std::chrono::milliseconds(c.parallel ? 20 : 0));
                ++ended;
            });
            FAIL() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "kind 1");
            // Parallel: the three others had all ended when the caller got it;
            // sequential: the loop stopped at the failing element.
            EXPECT_EQ(ended.load(), c.parallel ? 3 : 1);
        }
        EXPECT_EQ(execution::getConcurrency(), static_cast<std::uint32_t>(c.budget));
    }
}

} // namespace
} // namespace orvel
