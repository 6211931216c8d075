#include "orvel/search/SampleCountBound.h"

#include <sstream>
#include <stdexcept>

namespace orvel::internal {

namespace {

std::ostringstream numberStream() {
    std::ostringstream out;
    out.precision(15);
    return out;
}

} // namespace

void checkSampleCount(const char* what, const char* items, double count, const std::string& stepAndRange) {
    if (count <= maxSampleCount) {
        return;
    }
    std::ostringstream out = numberStream();
    out << what << " needs more than " << static_cast<long long>(maxSampleCount) << ' ' << items << " ("
        << count << "): a step of " << stepAndRange;
    throw std::invalid_argument(out.str());
}

std::string describeStepOverRange(double step_days, const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
    std::ostringstream out = numberStream();
    out << step_days << " day over " << (t1 - t0).data() << " days, from " << t0.date1() << " + "
        << t0.date2() << " to " << t1.date1() << " + " << t1.date2();
    return out.str();
}

} // namespace orvel::internal
