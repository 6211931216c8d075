#include "orvel/timescale/TimeZoneModel.h"

#include <stdexcept>

namespace orvel {

TimeZoneModel::~TimeZoneModel() = default;
TimeZone_IANA::~TimeZone_IANA() = default;

void TimeZone_IANA::throwNotAvailable() {
    throw std::runtime_error("Time zone or local calendar dates are not available");
}

const void* TimeZone_IANA::parseTimeZone(const std::string&) const {
    throwNotAvailable();
}

bool TimeZone_IANA::isTimeZoneSupported(const std::string& name) const {
    try {
        return parseTimeZone(name) != nullptr;
    } catch (...) {
        return false;
    }
}

} // namespace orvel
