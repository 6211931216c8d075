#include "orvel/timescale/TimeZoneModel.h"

namespace orvel {

TimeZoneModel::~TimeZoneModel() = default;
TimeZone_IANA::~TimeZone_IANA() = default;

} // namespace orvel
