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
/// (<count>): a step of <stepAndRange>" unless count <= maxSampleCount: a
/// BoundInvalidArgument (BoundError.h, bound Samples) for a count past the
/// bound; a NaN count is refused too, as a plain std::invalid_argument.
void checkSampleCount(const char* what, const char* items, double count, const std::string& stepAndRange);

/// "<step> day over <span> days, from <t0> to <t1>", the dates as
/// "<whole day> + <fraction>".
std::string describeStepOverRange(double step_days, const JulianDay<TT>& t0, const JulianDay<TT>& t1);

/// The scans of the event searches: the zero-crossing search counts the steps
/// of its span, the extremum search its samples (the span's and three on
/// either side).
enum class SearchScan { ZeroCrossing, Extremum };

/// Refuses at once a span [t0, t1] that a search scanning it every step_days
/// cannot take: an end that is not a finite date (NaN or infinite), or more
/// samples than maxSampleCount. Throws std::invalid_argument with the message
/// of checkSampleCount that the scan itself gives ("The zero-crossing search
/// needs more than 100000000 steps (...)" or "The extremum search needs more
/// than 100000000 samples (...)"), the count NaN for a non-finite end. A span
/// whose end is not after its start passes: it holds no event.
void checkSearchSpan(SearchScan scan, double step_days, const JulianDay<TT>& t0, const JulianDay<TT>& t1);

} // namespace orvel::internal
