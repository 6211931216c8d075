/*
 * Checks the start value of the thread budget, what is read when it is zero or negative, and that
 * equal decreases and increases cancel out. ScopedBudget gives each case its own budget.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "execution/ScopedBudget.h"
#include "orvel/engine/execution/Concurrency.h"

namespace orvel {
namespace {

TEST(Concurrency, StartsAtTwiceTheHardwareThreads) {
    struct Case {
        unsigned hardware;
        std::int32_t budget;
    };
    // Doubling 2^30 gives 2^31, one more than a signed 32-bit integer holds, so the result stops
    // at the maximum. Zero stays zero.
    const Case cases[] = {
        {0, 0},
        {1, 2},
        {8, 16},
        {15, 30},
        {1U << 30, std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<unsigned>::max(), std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(internal::initialConcurrency(c.hardware), c.budget) << "hardware threads " << c.hardware;
    }
}

TEST(Concurrency, ReadsOneWhenTheBudgetIsNotPositive) {
    struct Case {
        std::int32_t budget;
        std::uint32_t read;
    };
    const Case cases[] = {{16, 16}, {2, 2}, {1, 1}, {0, 1}, {-1, 1}, {-16, 1}};
    for (const auto& c : cases) {
        test::ScopedBudget budget(c.budget);
        EXPECT_EQ(execution::getConcurrency(), c.read) << "budget " << c.budget;
    }
    // The scoped budgets of the loop have ended here, so the resting value must be back.
    const auto resting = test::restingBudget();
    EXPECT_EQ(execution::getConcurrency(), resting > 0 ? static_cast<std::uint32_t>(resting) : 1U);
}

TEST(Concurrency, DecreaseAndIncreaseAreInverse) {
    test::ScopedBudget budget(5);
    execution::decreaseConcurrency(3);
    EXPECT_EQ(execution::getConcurrency(), 2U);
    execution::decreaseConcurrency(10);
    EXPECT_EQ(execution::getConcurrency(), 1U); // -8: below zero is allowed
    // 13 undoes 3 and 10 together. Had the budget stopped at 0 instead of -8, this would read 13.
    execution::increaseConcurrency(13);
    EXPECT_EQ(execution::getConcurrency(), 5U);
    execution::increaseConcurrency(0);
    EXPECT_EQ(execution::getConcurrency(), 5U);
}

} // namespace
} // namespace orvel
