#pragma once
// Cutting a TT date range into sub-ranges for the parallel range searches.

#include <cstdint>
#include <tuple>
#include <vector>

#include "orvel/timescale/JulianDay.h"

namespace orvel {

using JulianDayTTRange = std::tuple<JulianDay<TT>, JulianDay<TT>>;

/// Contiguous (start, end) pairs covering [t0, t1]: each starts where the
/// previous one ends, the first at t0, the last ends exactly at t1.
/// With span = t1 - t0 days: the single pair (t0, t1) when span <= 2 or
/// n < 2 (also for t1 before t0). Otherwise pairs of L = (span + n - 1) / n
/// days (not rounded), at most n of them, the n-th always ending at t1, fewer
/// when an end reaches t1 early (span 3 days, n = 8: L = 1.25, three pairs).
/// An undefined t0 or t1 with n >= 2 gives no pair at all. Ends are formed by
/// adding floor(L) to the whole day and the rest to the fraction, normalised.
/// Room is made for the pairs the span holds, not for n of them. Throws
/// std::invalid_argument, before any allocation, when that would be more
/// than 10^8 pairs (a span of about 10^8 days and a budget as large).
std::vector<JulianDayTTRange> splitRangeJulianDay(JulianDay<TT> t0, JulianDay<TT> t1, std::uint32_t n);

} // namespace orvel
