// Orvel::transformVector: order, blocks, the parallel switch and failures.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"

namespace orvel {
namespace {

// Sets the thread budget for one test and gives back the difference.
class BudgetOf {
public:
    // The difference is taken in signed numbers because the current budget may be below the wanted
    // one. With 8 threads and 4 wanted, delta_ is 4 and 4 are taken away; with 2 and 4 wanted, it
    // is -2 and 2 are added.
    explicit BudgetOf(std::int64_t wanted)
        : delta_(static_cast<std::int64_t>(execution::getConcurrency()) - wanted) {
        if (delta_ > 0)
            execution::decreaseConcurrency(static_cast<std::uint64_t>(delta_));
        else
            execution::increaseConcurrency(static_cast<std::uint64_t>(-delta_));
    }
    // Applies the opposite change instead of setting an absolute value, so the budget returns to
    // its start only if everything in between gave back what it took.
    ~BudgetOf() {
        if (delta_ > 0)
            execution::increaseConcurrency(static_cast<std::uint64_t>(delta_));
        else
            execution::decreaseConcurrency(static_cast<std::uint64_t>(-delta_));
    }

private:
    std::int64_t delta_;
};

std::vector<double> dates(std::size_t n) {
    std::vector<double> v(n);
    // 37 is prime, so for a length it does not divide, (i * 37) % n takes each value from 0 to n -
    // 1 once. With n = 0 the loop never runs and there is no division by zero.
    for (std::size_t i = 0; i < n; ++i)
        v[i] = 2451545.0 + 0.25 * static_cast<double>((i * 37) % n); // unsorted, with repeats for small n
    return v;
}

// Which thread evaluated each element, and its value.
using Evaluated = std::pair<std::thread::id, double>;

Evaluated evaluate(double jd) {
    return {std::this_thread::get_id(), 2.0 * jd + 1.0};
}

// The lengths of the runs of consecutive elements evaluated by one thread.
std::vector<std::size_t> runLengths(const std::vector<Evaluated>& results) {
    std::vector<std::size_t> runs;
    // A run ends where the thread id changes. Two neighbouring blocks evaluated by the same thread
    // would merge into one run, so the expected lengths also demand different threads for adjacent
    // blocks.
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (i == 0 || results[i].first != results[i - 1].first)
            runs.push_back(0);
        ++runs.back();
    }
    return runs;
}

TEST(TransformVector, BlockPartitionFollowsTheBudget) {
    struct Case {
        std::int64_t budget;
        std::size_t size;
        std::vector<std::size_t> blocks; // empty: evaluated on the calling thread
    };
    // The expected split gives one block to each thread of the budget, and only if each gets at
    // least 30 elements. With budget 4, 120 dates are split but 119 stay whole, not in three
    // blocks. A remainder goes to the first blocks: 121 = 4 * 30 + 1 gives 31, 30, 30, 30.
    const std::vector<Case> cases = {
        {4, 121, {31, 30, 30, 30}},
        {4, 120, {30, 30, 30, 30}},
        {4, 119, {}},
        {3, 100, {34, 33, 33}},
        {2, 59, {}},
        {2, 60, {30, 30}},
        {2, 61, {31, 30}},
        {1, 1000, {}},
        {4, 0, {}},
    };
    Orvel engine;
    engine.parallelAllowed = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "budget " << c.budget << ", " << c.size << " dates");
        const std::uint32_t before = execution::getConcurrency();
        std::vector<Evaluated> results;
        {
            // The inner scope ends the guard before the budget is compared with its earlier value.
            BudgetOf budget(c.budget);
            results = engine.transformVector(dates(c.size), evaluate);
        }
        EXPECT_EQ(execution::getConcurrency(), before);
        ASSERT_EQ(results.size(), c.size);
        const std::vector<double> in = dates(c.size);
        for (std::size_t i = 0; i < c.size; ++i)
            EXPECT_EQ(results[i].second, 2.0 * in[i] + 1.0) << i;
        if (c.blocks.empty()) {
            for (const Evaluated& r : results)
                EXPECT_EQ(r.first, std::this_thread::get_id());
        } else {
            EXPECT_EQ(runLengths(results), c.blocks);
            for (const Evaluated& r : results)
                EXPECT_NE(r.first, std::this_thread::get_id());
        }
    }
}

TEST(TransformVector, WithoutTheParallelSwitchEverythingRunsOnTheCallingThread) {
    Orvel engine;
    ASSERT_FALSE(engine.parallelAllowed);
    // A budget of 4 and 1000 dates would be enough for a split, so only the switch can keep the
    // work on this thread.
    BudgetOf budget(4);
    const std::vector<Evaluated> results = engine.transformVector(dates(1000), evaluate);
    for (const Evaluated& r : results)
        ASSERT_EQ(r.first, std::this_thread::get_id());
}

TEST(TransformVector, ParallelBooleansEqualTheSequentialOnes) {
    // std::vector<bool> may pack neighbouring elements into one word, so blocks writing straight
    // into it could disturb each other at their borders. A length of 997 does not divide evenly
    // among 8 threads, which puts borders inside such words.
    const std::vector<double> in = dates(997);
    // Quarter days are exact in binary, so jd * 4 is a whole number. 2451545 * 4 is even, so the
    // answer is true just when the element's step number is odd.
    auto odd = [](double jd) { return static_cast<long long>(jd * 4.0) % 2 == 1; };
    Orvel sequential;
    const std::vector<bool> expected = sequential.transformVector(in, odd);
    Orvel parallel;
    parallel.parallelAllowed = true;
    BudgetOf budget(8);
    EXPECT_EQ(parallel.transformVector(in, odd), expected);
}

TEST(TransformVector, FailureReachesTheCallerAndTheBudgetIsRestored) {
    for (bool parallel : {false, true}) {
        SCOPED_TRACE(parallel ? "parallel" : "sequential");
        Orvel engine;
        engine.parallelAllowed = parallel;
        BudgetOf budget(4);
        // Read after the guard has set the budget, so the later comparison sees only what
        // transformVector took and gave back.
        const std::uint32_t before = execution::getConcurrency();
        std::atomic<int> evaluated{0};
        auto failing = [&evaluated](double jd) {
            // Counted before the throw, so the failing element is included. The counter is atomic
            // because several threads may raise it at once.
            ++evaluated;
            // Exact comparison works because 1.75 has no rounding in binary. Only index 11
            // matches, since 11 * 37 = 407 and 407 % 400 = 7. Sequentially that makes 12
            // evaluations; with four blocks of 100, the first stops after 12 and the others add
            // 300, giving 312.
            if (jd == 2451545.0 + 0.25 * 7.0)
                throw std::runtime_error("A Refraction model should be provided.");
            return jd;
        };
        try {
            engine.transformVector(dates(400), failing);
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "A Refraction model should be provided.");
        }
        EXPECT_EQ(execution::getConcurrency(), before);
        // Sequentially the first failure ends the loop; in parallel the
        // other blocks run to their end.
        if (!parallel)
            EXPECT_LT(evaluated.load(), 400);
        else
            EXPECT_GT(evaluated.load(), 300);
    }
}

} // namespace
} // namespace orvel
