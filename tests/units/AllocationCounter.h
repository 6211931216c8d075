#pragma once
// Counts the heap allocations a piece of code makes, for the tests that pin
// allocation-free success paths, and the size of the largest of them, for the
// tests that pin refusals made before anything in proportion to what they
// refuse is allocated.
//
// The header replaces the global allocation functions of the test executable
// (a replacement cannot be inline), so exactly one source file of an
// executable includes it. The replacements count their calls, from any
// thread, while allocationsOf runs its function.

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

// The replacements below pair malloc with free on purpose; GCC cannot see that
// every operator new of the program is this one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace orvel::test::heapcount {
inline std::atomic<bool> gCountingAllocations{false};
inline std::atomic<long> gAllocations{0};
inline std::atomic<std::size_t> gLargest{0};
} // namespace orvel::test::heapcount

void* operator new(std::size_t n) {
    if (orvel::test::heapcount::gCountingAllocations.load(std::memory_order_relaxed)) {
        orvel::test::heapcount::gAllocations.fetch_add(1, std::memory_order_relaxed);
        std::size_t largest = orvel::test::heapcount::gLargest.load(std::memory_order_relaxed);
        while (n > largest && !orvel::test::heapcount::gLargest.compare_exchange_weak(largest, n))
            ;
    }
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
// The nothrow forms too (std::stable_sort takes its buffer with them): left to
// the runtime, their blocks would come back to the free below.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
    return operator new(n, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace orvel::test {

/// The number of heap allocations made while f runs (by any thread).
template <typename F> long allocationsOf(F&& f) {
    heapcount::gAllocations = 0;
    heapcount::gCountingAllocations = true;
    f();
    heapcount::gCountingAllocations = false;
    return heapcount::gAllocations.load();
}

/// The size in bytes of the largest heap allocation made while f runs (by any thread).
template <typename F> std::size_t largestAllocationOf(F&& f) {
    heapcount::gLargest = 0;
    allocationsOf(std::forward<F>(f));
    return heapcount::gLargest.load();
}

} // namespace orvel::test
