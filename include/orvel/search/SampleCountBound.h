#pragma once
// The bound on the number of samples of a sampled computation (the dates a
// search evaluates, the points of a curve): a step so small for its range
// that it would take more is refused before anything is allocated or
// evaluated, instead of exhausting memory or running for days.

#include <string>

#include "orvel/timescale/JulianDay.h"

namespace orvel::internal {

/// Most samples (steps of a scan, dates of a grid, points of a curve).
inline constexpr double maxSampleCount = 1e8;

/// Throws std::invalid_argument "<what> needs more than 100000000 <items>
/// (<count>): a step of <stepAndRange>" unless count <= maxSampleCount; a NaN
/// count is refused too.
void checkSampleCount(const char* what, const char* items, double count, const std::string& stepAndRange);

/// "<step> day over <span> days, from <t0> to <t1>", the dates as
/// "<whole day> + <fraction>".
std::string describeStepOverRange(double step_days, const JulianDay<TT>& t0, const JulianDay<TT>& t1);

} // namespace orvel::internal
