/*
 * Refuses a search or split whose step would need more samples than maxSampleCount, before any
 * sampling starts. checkSearchSpan turns a span and a step into a count and returns at once when
 * it fits; otherwise checkSampleCount throws, with the text that describeStepOverRange builds.
 * Other callers can pass a count of their own to checkSampleCount.
 */
#include "orvel/search/SampleCountBound.h"

#include "orvel/engine/BoundError.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace orvel::internal {

namespace {

bool isFiniteDate(const JulianDay<TT>& t) {
    return std::isfinite(t.date1()) && std::isfinite(t.date2());
}

std::ostringstream numberStream() {
    std::ostringstream out;
    out.precision(15);
    return out;
}

} // namespace

void checkSampleCount(const char* what, const char* items, double count, const std::string& stepAndRange) {
    // A NaN count compares false here and goes on to the throw, as an excessive one does.
    if (count <= maxSampleCount) {
        return;
    }
    std::ostringstream out = numberStream();
    out << what << " needs more than " << static_cast<long long>(maxSampleCount) << ' ' << items << " ("
        << count << "): a step of " << stepAndRange;
    // A NaN count comes from a span without finite ends: no step or range the caller could change.
    if (std::isnan(count))
        throw std::invalid_argument(out.str());
    throw BoundInvalidArgument(BoundExceeded::Bound::Samples, maxSampleCount, count, out.str());
}

std::string describeStepOverRange(double step_days, const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
    std::ostringstream out = numberStream();
    out << step_days << " day over " << (t1 - t0).data() << " days, from " << t0.date1() << " + "
        << t0.date2() << " to " << t1.date1() << " + " << t1.date2();
    return out.str();
}

void checkSearchSpan(SearchScan scan, double step_days, const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
    // Stays NaN when a date is not finite, which selects the invalid_argument above.
    double count = std::numeric_limits<double>::quiet_NaN();
    if (isFiniteDate(t0) && isFiniteDate(t1)) {
        // An empty or reversed span is accepted without a count.
        if (!(t0 < t1)) {
            return;
        }
        const double steps = (t1 - t0).data() / step_days;
        // Ten days at a step of 3 give 3.33 steps: 4 for a zero crossing, 3 + 7 = 10 samples for
        // an extremum.
        count = scan == SearchScan::ZeroCrossing ? std::ceil(steps) : std::trunc(steps) + 7;
        // Every scan passes here: its message is written only for a span refused.
        if (count <= maxSampleCount)
            return;
    }
    const bool zero = scan == SearchScan::ZeroCrossing;
    checkSampleCount(zero ? "The zero-crossing search" : "The extremum search", zero ? "steps" : "samples",
                     count, describeStepOverRange(step_days, t0, t1));
}

} // namespace orvel::internal
