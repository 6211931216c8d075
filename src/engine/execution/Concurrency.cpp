#include "orvel/engine/execution/Concurrency.h"

#include <atomic>
#include <limits>
#include <thread>

namespace orvel::internal {

std::int32_t initialConcurrency(unsigned hardwareThreads) {
    const auto twice = 2ULL * hardwareThreads;
    const auto max = static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(twice < max ? twice : max);
}

} // namespace orvel::internal

namespace orvel::execution {

namespace {

// The only mutable global of the library besides its registries. Constant
// initialisation is impossible (the count comes from the platform), so it is
// set by a dynamic initialiser before main; loops run only after main starts.
std::atomic<std::int32_t> curThreads{internal::initialConcurrency(std::thread::hardware_concurrency())};

// Two's-complement wrap of a 64-bit count to the 32-bit budget arithmetic.
std::int32_t toBudget(std::uint64_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
}

} // namespace

std::uint32_t getConcurrency() {
    const std::int32_t value = curThreads.load(std::memory_order_relaxed);
    return value > 0 ? static_cast<std::uint32_t>(value) : 1U;
}

void decreaseConcurrency(std::uint64_t n) {
    curThreads.fetch_sub(toBudget(n), std::memory_order_relaxed);
}

void increaseConcurrency(std::uint64_t n) {
    curThreads.fetch_add(toBudget(n), std::memory_order_relaxed);
}

} // namespace orvel::execution
