/*
 * Checks the parallel transform against its thread budget: how the input is cut into blocks, that
 * the results match a plain std::transform, and what reaches the caller when the function throws.
 * The tests set the budget through a ScopedBudget, call transformException, then compare output,
 * call counts or thread ids with values worked out by hand. The budget is shared by the whole
 * process, so no other loop may run beside a test. Several tests read it again at the end to see
 * that the call gave back what it took.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

#include "execution/Recorder.h"
#include "execution/ScopedBudget.h"
#include "orvel/engine/execution/TransformException.h"

namespace orvel {
namespace {

using execution::parallel_policy;
using execution::transformException;

struct PartitionCase {
    std::int32_t budget;
    std::size_t size;
    std::vector<std::size_t> blocks; // lengths in input order; one block = sequential
    bool parallel;
};

// The blocks are recovered from the thread that handled each element.
TEST(TransformException, CutsTheInputIntoTheBudgetsBlocks) {
    // The rows sit on both sides of 30 elements per block. Budget 4 needs 4 * 30 = 120 elements:
    // 119 runs as one sequential block rather than as three parallel ones, and 121 gives its spare
    // element to the first block.
    const PartitionCase cases[] = {
        {2, 59, {59}, false},
        {2, 60, {30, 30}, true},
        {2, 61, {31, 30}, true},
        {3, 100, {34, 33, 33}, true},
        {4, 121, {31, 30, 30, 30}, true},
        {4, 120, {30, 30, 30, 30}, true},
        {4, 119, {119}, false},
        {16, 480, std::vector<std::size_t>(16, 30), true},
        {16, 479, {479}, false},
        {1, 1000, {1000}, false},
        {0, 1000, {1000}, false},
        {-5, 1000, {1000}, false},
        {2, 0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("budget " + std::to_string(c.budget) + ", " + std::to_string(c.size) + " elements");
        test::ScopedBudget budget(c.budget);
        std::vector<std::size_t> in(c.size);
        std::iota(in.begin(), in.end(), 0);
        std::vector<std::size_t> out(c.size, 0);
        test::Recorder recorder(c.size);
        // Atomic because the blocks write it from several threads; the verdict is read on the
        // calling thread once the transform has returned.
        std::atomic<bool> nestedBudgetLow{true};
        transformException(parallel_policy{}, in.begin(), in.end(), out.begin(), [&](std::size_t i) {
            recorder.record(i);
            if (c.parallel && execution::getConcurrency() != 1) {
                nestedBudgetLow = false;
            }
            // 3 * i + 1 is at least 1, so an element that was never written keeps its initial 0
            // and fails the comparison below.
            return 3 * i + 1;
        });
        if (c.size > 0) {
            EXPECT_EQ(recorder.blockLengths(), c.blocks);
        }
        EXPECT_EQ(recorder.calls(), c.size);
        if (c.parallel) {
            EXPECT_FALSE(recorder.ranOn(std::this_thread::get_id())) << "the caller runs no block";
            EXPECT_EQ(recorder.threadCount(), c.blocks.size());
            // With n blocks running the budget is n - n - (running blocks) < 1.
            EXPECT_TRUE(nestedBudgetLow.load());
        } else {
            EXPECT_TRUE(recorder.allOn(std::this_thread::get_id()));
        }
        for (std::size_t i = 0; i < c.size; ++i) {
            ASSERT_EQ(out[i], 3 * i + 1) << "element " << i;
        }
        // Read while the ScopedBudget is still alive. The reported value never drops below 1:
        // budgets 0 and -5 both read as 1, while 16 reads as 16.
        EXPECT_EQ(execution::getConcurrency(), c.budget > 0 ? static_cast<std::uint32_t>(c.budget) : 1U);
    }
}

TEST(TransformException, GivesTheSequentialResultsInInputOrder) {
    // 1000 = 7 * 142 + 6, so the blocks cannot all have the same length and a wrong offset would
    // shift results.
    test::ScopedBudget budget(7);
    std::vector<double> in(1000);
    for (std::size_t i = 0; i < in.size(); ++i) {
        in[i] = 2451545.0 + 0.37 * static_cast<double>(i);
    }
    const auto f = [](double t) { return std::sin(t) * std::exp(-1e-7 * t); };
    std::vector<double> sequential(in.size());
    std::transform(in.begin(), in.end(), sequential.begin(), f);
    // NaN compares unequal to every value, so an element that no block wrote fails the comparison.
    std::vector<double> parallel(in.size(), std::nan(""));
    transformException(parallel_policy{}, in.begin(), in.end(), parallel.begin(), f);
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_EQ(parallel[i], sequential[i]) << "element " << i; // bit for bit
    }
}

TEST(TransformException, EachBlockWorksOnItsOwnCopyOfTheFunction) {
    // A counter inside the function object counts per copy: each block starts
    // from 0, so the values restart at every block boundary.
    test::ScopedBudget budget(2);
    std::vector<int> in(61, 0);
    std::vector<int> out(61, -1);
    struct Counter {
        int count = 0;
        // The call changes the object, so it is not const: the transform has to invoke a
        // modifiable copy.
        int operator()(int) { return count++; }
    };
    transformException(parallel_policy{}, in.begin(), in.end(), out.begin(), Counter{});
    for (int i = 0; i < 61; ++i) {
        // Blocks of 31 and 30: element 30 gets 30, element 31 starts again at 0 and element 60
        // gets 29. One shared counter would give 31 at element 31.
        EXPECT_EQ(out[static_cast<std::size_t>(i)], i < 31 ? i : i - 31) << "element " << i;
    }
}

// A type of its own shows that the exception arrives as thrown; one rebuilt as a plain
// std::runtime_error would not match the catch clauses below.
struct BlockFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TEST(TransformException, AFailingBlockStopsAloneAndIsRethrownAfterTheJoins) {
    // Budget 2, 60 elements: blocks [0, 30) and [30, 60); element 40 fails.
    test::ScopedBudget budget(2);
    std::vector<int> in(60);
    std::iota(in.begin(), in.end(), 0);
    std::vector<int> out(60, -1);
    std::atomic<int> calls{0};
    try {
        transformException(parallel_policy{}, in.begin(), in.end(), out.begin(), [&](int i) {
            // Counted before the throw, so the failing element is included: the second block makes
            // 11 calls, for elements 30 to 40.
            ++calls;
            if (i == 40) {
                throw BlockFailure("date 40 failed");
            }
            return i;
        });
        FAIL() << "no exception";
    } catch (const BlockFailure& e) {
        EXPECT_STREQ(e.what(), "date 40 failed");
    }
    EXPECT_EQ(calls.load(), 30 + 11) << "the other block ran to its end, this one stopped";
    // Elements 40 to 59 keep the initial -1: the failing element stores nothing and its block does
    // not go on.
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(out[static_cast<std::size_t>(i)], i < 40 ? i : -1) << "element " << i;
    }
    EXPECT_EQ(execution::getConcurrency(), 2U);
}

TEST(TransformException, OneOfTwoFailuresReachesTheCaller) {
    test::ScopedBudget budget(2);
    std::vector<int> in(60);
    std::iota(in.begin(), in.end(), 0);
    std::vector<int> out(60);
    try {
        transformException(parallel_policy{}, in.begin(), in.end(), out.begin(), [](int i) -> int {
            // Element 5 lies in block [0, 30) and element 35 in [30, 60), so each block throws
            // once.
            if (i == 5 || i == 35) {
                throw BlockFailure("failed at " + std::to_string(i));
            }
            return i;
        });
        FAIL() << "no exception";
    } catch (const BlockFailure& e) {
        // Which of the two arrives is left open, but it must be one complete message.
        const std::string what = e.what();
        EXPECT_TRUE(what == "failed at 5" || what == "failed at 35") << what;
    }
    EXPECT_EQ(execution::getConcurrency(), 2U);
}

TEST(TransformException, SequentialFailureStopsAtTheFirstElement) {
    test::ScopedBudget budget(2);
    // One element short of 2 * 30, so everything runs on the calling thread and the counter below
    // can be a plain int.
    std::vector<int> in(59);
    std::iota(in.begin(), in.end(), 0);
    std::vector<int> out(59, -1);
    int calls = 0;
    EXPECT_THROW(transformException(parallel_policy{}, in.begin(), in.end(), out.begin(),
                                    [&](int i) {
                                        ++calls;
                                        if (i == 10) {
                                            throw BlockFailure("x");
                                        }
                                        return i;
                                    }),
                 BlockFailure);
    // Elements 0 to 10 were called, the throwing one included.
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(out[9], 9);
    EXPECT_EQ(out[10], -1);
    EXPECT_EQ(execution::getConcurrency(), 2U);
}

TEST(TransformException, NestedLoopsRunSequentiallyWhenTheBudgetIsSpent) {
    // Budget 4, 120 outer elements: 4 blocks take it all, so each element's
    // inner loop of 1000 (which would split with budget >= 2) stays on the
    // thread of its block.
    test::ScopedBudget budget(4);
    std::vector<int> outer(120);
    std::iota(outer.begin(), outer.end(), 0);
    std::vector<long> sums(120);
    std::atomic<int> innerOffThread{0};
    transformException(parallel_policy{}, outer.begin(), outer.end(), sums.begin(), [&](int k) {
        const auto self = std::this_thread::get_id();
        std::vector<int> inner(1000);
        std::iota(inner.begin(), inner.end(), k);
        std::vector<long> innerOut(1000);
        transformException(parallel_policy{}, inner.begin(), inner.end(), innerOut.begin(), [&](int x) {
            if (std::this_thread::get_id() != self) {
                ++innerOffThread;
            }
            return static_cast<long>(x);
        });
        return std::accumulate(innerOut.begin(), innerOut.end(), 0L);
    });
    EXPECT_EQ(innerOffThread.load(), 0);
    for (int k = 0; k < 120; ++k) {
        // The inner values run from k to k + 999. For k = 1 the sum is 1000 + 499500 = 500500.
        EXPECT_EQ(sums[static_cast<std::size_t>(k)], 1000L * k + 999L * 1000L / 2);
    }
    EXPECT_EQ(execution::getConcurrency(), 4U);
}

} // namespace
} // namespace orvel
