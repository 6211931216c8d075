/*
 * Provides the IANA time zone model without zone data: converting and parsing throw a runtime
 * error, and the support query turns that error into false.
 */
#include "orvel/timescale/TimeZoneModel.h"

#include <stdexcept>

namespace orvel {

TimeZoneModel::~TimeZoneModel() = default;
TimeZone_IANA::~TimeZone_IANA() = default;

void TimeZone_IANA::throwNotAvailable() {
    throw std::runtime_error("Time zone or local calendar dates are not available");
}

void TimeZone_IANA::compute(JulianDay<TAI>, GregorianCalendarDate<LocalTime>&) const {
    throwNotAvailable();
}

const void* TimeZone_IANA::parseTimeZone(const std::string&) const {
    throwNotAvailable();
}

GregorianCalendarDate<LocalTime> TimeZone_IANA::parseLocalTime(GregorianCalendarDateRaw date,
                                                               const std::string& name) const {
    const LocalTime zone(parseTimeZone(name));
    return GregorianCalendarDate<LocalTime>(nullptr, date, zone);
}

// Catches whatever the parse throws, so a caller can probe a name without handling errors; a null
// zone also counts as unsupported.
bool TimeZone_IANA::isTimeZoneSupported(const std::string& name) const {
    try {
        return parseTimeZone(name) != nullptr;
    } catch (...) {
        return false;
    }
}

} // namespace orvel
