/*
 * Checks that ConcurrentWriter appends to a plain vector from several threads without losing
 * elements, and that an append which throws leaves both the vector and the lock usable. The tests
 * read the vector directly, so they do so only after joining the threads that write to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

#include "orvel/engine/execution/ConcurrentWriter.h"

namespace orvel {
namespace {

TEST(ConcurrentWriter, KeepsEveryElementAppendedFromManyThreads) {
    std::vector<std::unique_ptr<int>> results; // move-only elements
    execution::ConcurrentWriter<std::vector<std::unique_ptr<int>>> writer(results);
    constexpr int threads = 8;
    constexpr int perThread = 2000;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&writer, t] {
            for (int i = 0; i < perThread; ++i) {
                // The values are distinct across threads and cover 0 to 15999, so a lost or
                // repeated append shows up in the comparison.
                writer.push_back(std::make_unique<int>(t * perThread + i));
            }
        });
    }
    for (auto& th : pool) {
        th.join();
    }
    ASSERT_EQ(results.size(), static_cast<std::size_t>(threads * perThread));
    std::vector<int> values;
    for (const auto& p : results) {
        values.push_back(*p);
    }
    // Threads interleave freely, so only the set of values is fixed, not their order.
    std::sort(values.begin(), values.end());
    std::vector<int> expected(threads * perThread);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(values, expected);
}

// An element whose move fails on demand, as an allocation inside it may.
struct Fragile {
    int value;
    bool failOnMove;
    Fragile(int v, bool fail) : value(v), failOnMove(fail) {}
    // The flag travels with the value, so an element built to fail does so at its first move.
    Fragile(Fragile&& other) : value(other.value), failOnMove(other.failOnMove) {
        if (failOnMove) {
            throw std::runtime_error("move failed");
        }
    }
    Fragile(const Fragile&) = delete;
};

TEST(ConcurrentWriter, FailedAppendReleasesTheLockAndAppendsNothing) {
    std::vector<Fragile> results;
    // With room reserved, an append moves only the new element and never relocates the earlier
    // ones.
    results.reserve(4);
    execution::ConcurrentWriter<std::vector<Fragile>> writer(results);
    writer.push_back(Fragile(1, false));
    // Building the temporary succeeds; the exception comes from the move into the vector.
    EXPECT_THROW(writer.push_back(Fragile(2, true)), std::runtime_error);
    // A second thread would deadlock here if the mutex had stayed locked.
    std::thread other([&writer] { writer.push_back(Fragile(3, false)); });
    other.join();
    ASSERT_EQ(results.size(), 2U);
    EXPECT_EQ(results[0].value, 1);
    EXPECT_EQ(results[1].value, 3);
}

} // namespace
} // namespace orvel
