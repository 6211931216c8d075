#include "orvel/search/SplitRangeJulianDay.h"

#include <algorithm>
#include <cmath>

#include "orvel/search/SampleCountBound.h"

namespace orvel {

std::vector<JulianDayTTRange> splitRangeJulianDay(JulianDay<TT> t0, JulianDay<TT> t1, std::uint32_t n) {
    const double span = (t1 - t0).data();
    if (span <= 2 || n < 2) {
        return {JulianDayTTRange(t0, t1)};
    }
    const double length = (span + static_cast<double>(n) - 1) / static_cast<double>(n);
    const double whole = std::floor(length);
    // At most n pairs, and no more than the pieces of `length` days in the
    // span: room for those only, so that a huge n allocates nothing more.
    const double pieces =
        std::isnan(span) ? 0.0 : std::min(static_cast<double>(n), std::ceil(span / length) + 1);
    internal::checkSampleCount("The split of a date range", "sub-ranges", pieces,
                               internal::describeStepOverRange(length, t0, t1));
    std::vector<JulianDayTTRange> ranges;
    ranges.reserve(static_cast<std::size_t>(pieces));
    JulianDay<TT> start = t0;
    while (start < t1 && ranges.size() < n) {
        JulianDay<TT> end(makeJulianDayRaw(start.date1() + whole, start.date2() + (length - whole)), TT());
        if (end > t1 || ranges.size() + 1 == n) {
            end = t1;
        }
        ranges.emplace_back(start, end);
        start = end;
    }
    return ranges;
}

} // namespace orvel
