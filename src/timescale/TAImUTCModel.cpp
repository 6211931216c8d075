#include "orvel/timescale/TAImUTCModel.h"

#include "engine/ModelParameters.h"
#include "orvel/timescale/UTCMinuteLength.h"

namespace orvel {

TAImUTCModel::~TAImUTCModel() = default;
TAImUTC_SOFA::~TAImUTC_SOFA() = default;

void TAImUTC_SOFA::computeModel(const JulianDay<TAI>&, GregorianCalendarDate<UTC>&) const {
    internal::throwNotAvailableYet("TAImUTC_SOFA: TAI to UTC");
}

void TAImUTC_SOFA::computeModel(const GregorianCalendarDate<UTC>&, JulianDay<TAI>&) const {
    internal::throwNotAvailableYet("TAImUTC_SOFA: UTC to TAI");
}

void TAImUTC_SOFA::computeModel(const GregorianCalendarDate<UTC>&, JulianDay<TT>&,
                                ScalarQuantity<double, Second>&) const {
    internal::throwNotAvailableYet("TAImUTC_SOFA: UTC day start to TT");
}

double TAImUTC_SOFA::getSecondLimitModel(int year, int month, int day, int hour, int minute) const {
    return getUTCMinuteLength(year, month, day, hour, minute);
}

} // namespace orvel
