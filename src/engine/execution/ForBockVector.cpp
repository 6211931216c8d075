#include "orvel/engine/execution/ForBockVector.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "orvel/engine/execution/Concurrency.h"

namespace orvel::internal {

namespace {

// One exception slot per runner call, written by the worker threads under
// its mutex and read by the calling thread only after every join.
struct ExceptionSlot {
    std::mutex mutex;
    std::exception_ptr stored;
    // Set when a block failed but the mutex could not be locked to keep its
    // exception: the call must still fail, never report success.
    std::atomic<bool> lost{false};
};

// Gives back what the runner took from the budget on every way out of it.
class BudgetLease {
public:
    explicit BudgetLease(std::size_t n) : n_(n) { execution::decreaseConcurrency(n_); }
    ~BudgetLease() { execution::increaseConcurrency(n_); }
    BudgetLease(const BudgetLease&) = delete;
    BudgetLease& operator=(const BudgetLease&) = delete;

private:
    std::size_t n_;
};

// Joins every started thread, also when starting a later one failed.
class Joiner {
public:
    explicit Joiner(std::size_t count) { threads_.reserve(count); }
    ~Joiner() { joinAll(); }
    Joiner(const Joiner&) = delete;
    Joiner& operator=(const Joiner&) = delete;

    void add(std::thread t) { threads_.push_back(std::move(t)); }
    void joinAll() {
        for (auto& t : threads_) {
            if (t.joinable()) {
                t.join();
            }
        }
    }

private:
    std::vector<std::thread> threads_;
};

void runOneBlock(const std::function<void(std::size_t)>& body, std::size_t i, ExceptionSlot& slot) noexcept {
    execution::decreaseConcurrency(1);
    try {
        body(i);
    } catch (...) {
        std::exception_ptr failure = std::current_exception();
        try {
            std::lock_guard<std::mutex> lock(slot.mutex);
            slot.stored = std::move(failure);
        } catch (...) {
            slot.lost.store(true);
        }
    }
    execution::increaseConcurrency(1);
}

} // namespace

void runBlocks(std::size_t count, const std::function<void(std::size_t)>& body,
               const ThreadStarter* starter) {
    ExceptionSlot slot;
    {
        BudgetLease lease(count);
        Joiner joiner(count);
        for (std::size_t i = 0; i < count; ++i) {
            std::function<void()> work = [&body, i, &slot] { runOneBlock(body, i, slot); };
            // A refusal throws here; the joiner then waits for the threads
            // already started and the lease gives the budget back.
            joiner.add(starter != nullptr && *starter ? (*starter)(std::move(work))
                                                      : std::thread(std::move(work)));
        }
        joiner.joinAll();
    }
    if (slot.stored) {
        std::rethrow_exception(slot.stored);
    }
    if (slot.lost.load()) {
        throw std::runtime_error("A parallel block failed and its exception could not be kept");
    }
}

} // namespace orvel::internal
