#pragma once
// The process-wide thread budget of the parallel loops.
//
// One atomic signed 32-bit count, set during static initialisation to twice
// the hardware threads the platform reports (0 when it reports none). A
// parallel loop reads it once when it starts, lowers it by the number of
// blocks it starts (and each running block by one more) and gives all of it
// back after the joins, so a loop nested in a block sees what is left. The
// budget is advisory: reading and lowering are separate atomic steps, two
// loops starting together may both see the same value, and nothing waits on
// it. It may become zero or negative while loops run.

#include <cstdint>

namespace orvel::execution {

/// The budget when it is positive, else 1 (never 0). One atomic read.
std::uint32_t getConcurrency();

/// Atomically subtracts n from the budget (32-bit signed arithmetic, no bound).
void decreaseConcurrency(std::uint64_t n);

/// Atomically adds n to the budget (32-bit signed arithmetic, no bound).
void increaseConcurrency(std::uint64_t n);

} // namespace orvel::execution

namespace orvel::internal {

/// The budget at start for a platform reporting `hardwareThreads`
/// (twice that count, 0 for 0; saturated at the largest 32-bit count).
std::int32_t initialConcurrency(unsigned hardwareThreads);

} // namespace orvel::internal
