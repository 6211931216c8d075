/*
 * Checks that forBockVector runs each block, lowers the budget while blocks run and restores it
 * afterwards. To reach the failure paths, the tests call internal::runBlocks with a starter that
 * launches real threads up to a limit and then throws. They count ended blocks to show that the
 * started threads are joined before the exception reaches the caller.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>
#include <vector>

#include "execution/ScopedBudget.h"
#include "orvel/engine/execution/ForBockVector.h"

namespace orvel {
namespace {

TEST(ForBockVector, RunsEveryBlockOnAThreadOfItsOwn) {
    test::ScopedBudget budget(10);
    const std::vector<int> blocks{3, 1, 4, 1, 5};
    std::atomic<int> sum{0};
    // Starts above any budget a block can read here, so the first reading replaces it.
    std::atomic<int> minBudgetSeen{1000};
    execution::forBockVector(execution::parallel_policy{}, blocks, [&](int b) {
        sum += b;
        // 10 - 5 blocks - at least this running one
        const int seen = static_cast<int>(execution::getConcurrency());
        int prev = minBudgetSeen.load();
        // Lowers the shared minimum without a lock. A failed exchange reloads prev, and the loop
        // ends once seen is no longer smaller.
        while (seen < prev && !minBudgetSeen.compare_exchange_weak(prev, seen)) {
        }
    });
    EXPECT_EQ(sum.load(), 14);
    EXPECT_LE(minBudgetSeen.load(), 4);
    EXPECT_EQ(execution::getConcurrency(), 10U);
}

// Starts real threads for the first `allowed` blocks, then refuses as a
// platform out of threads does.
internal::ThreadStarter refusingAfter(int allowed, std::atomic<int>& started) {
    // Holds started by reference, so the counter must outlive the starter.
    return [allowed, &started](std::function<void()> work) {
        if (started.load() >= allowed) {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "thread creation refused");
        }
        ++started;
        return std::thread(std::move(work));
    };
}

TEST(ForBockVector, RefusedThreadJoinsTheStartedOnesAndRestoresTheBudget) {
    // Of five blocks, these limits cover a refusal with no thread running, with one and with
    // several.
    for (const int allowed : {0, 1, 3}) {
        SCOPED_TRACE("refused after " + std::to_string(allowed) + " threads");
        test::ScopedBudget budget(6);
        std::atomic<int> started{0};
        std::atomic<int> ended{0};
        const auto starter = refusingAfter(allowed, started);
        try {
            internal::runBlocks(
                5,
                [&](std::size_t) {
                    // Keeps the started blocks busy when the refusal comes; without a join, ended
                    // would still be below allowed.
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    ++ended;
                },
                &starter);
            FAIL() << "no exception";
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code(), std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        // Every started block had ended (was joined) before the failure came.
        EXPECT_EQ(ended.load(), allowed);
        EXPECT_EQ(execution::getConcurrency(), 6U);
    }
}

// Both started blocks throw as well. std::system_error derives from std::runtime_error, so
// expecting the derived type tells the refusal from a block's failure.
TEST(ForBockVector, RefusalWinsOverAFailureOfAStartedBlock) {
    test::ScopedBudget budget(6);
    std::atomic<int> started{0};
    const auto starter = refusingAfter(2, started);
    EXPECT_THROW(internal::runBlocks(
                     4, [](std::size_t) { throw std::runtime_error("block failed"); }, &starter),
                 std::system_error);
    EXPECT_EQ(execution::getConcurrency(), 6U);
}

// An empty list must neither call the function nor keep any of the budget.
TEST(ForBockVector, NoBlocksStartsNothing) {
    test::ScopedBudget budget(6);
    int calls = 0;
    execution::forBockVector(execution::parallel_policy{}, std::vector<int>{}, [&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(execution::getConcurrency(), 6U);
}

} // namespace
} // namespace orvel
