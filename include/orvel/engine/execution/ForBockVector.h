#pragma once
// The block runner under every parallel loop of the library.
//
// forBockVector(policy, blocks, f) runs f(block) for every block, each on a
// thread of its own started for it, and returns once all have ended:
// 1. the budget is lowered by the number of blocks, and each running block
//    lowers it by one more while it runs;
// 2. threads are started in block order and joined in the same order; the
//    calling thread runs no block itself;
// 3. an exception thrown by a block is caught on its thread and kept in one
//    slot per call (under a mutex; an exception stored later replaces the
//    one stored before); after every join and after the budget is given back
//    the kept exception is rethrown unchanged on the calling thread;
// 4. when the platform refuses to start a thread, the threads already
//    started are joined, the budget is given back, and the std::system_error
//    of the refusal is thrown (whatever the started blocks did; the blocks
//    not started have not run).
// f is shared by reference between the threads: it must be safe to call
// concurrently.

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

#include "orvel/engine/execution/ParallelPolicy.h"

namespace orvel::internal {

/// Starts one thread running `work`; the real one is std::thread's
/// constructor. Tests pass one that refuses after a while.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

/// The non-template core of forBockVector: runs body(i) for i in [0, count)
/// on `count` threads with the budget, failure and join rules above.
/// `starter` null means std::thread.
void runBlocks(std::size_t count, const std::function<void(std::size_t)>& body,
               const ThreadStarter* starter = nullptr);

} // namespace orvel::internal

namespace orvel::execution {

template <class Block, class F>
void forBockVector(const parallel_policy&, const std::vector<Block>& blocks, F f) {
    internal::runBlocks(blocks.size(), [&blocks, &f](std::size_t i) { f(blocks[i]); });
}

} // namespace orvel::execution
