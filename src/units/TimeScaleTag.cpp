/*
 * Formats a UTC offset as sign, hours and minutes.
 */
#include "orvel/units/TimeScaleTag.h"

#include <cstdio>
#include <cstdlib>

namespace orvel {

std::string UTCOffset::toString() const {
    // Seconds short of a full minute are dropped: -19830 gives 330, printed as -05:30.
    const std::int64_t minutesTotal = std::llabs(static_cast<long long>(offset)) / 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", offset >= 0 ? '+' : '-',
                  static_cast<long long>(minutesTotal / 60), static_cast<long long>(minutesTotal % 60));
    return buf;
}

} // namespace orvel
