/*
 * Implements the TAI-UTC model by passing each conversion to the SOFA routines and the minute
 * length to the UTC leap-second lookup. Exceptions from those routines reach the caller unchanged.
 */
#include "orvel/timescale/TAImUTCModel.h"

#include "orvel/timescale/UTCMinuteLength.h"
#include "timescale/TAImUTCSofa.h"

namespace orvel {

TAImUTCModel::~TAImUTCModel() = default;
TAImUTC_SOFA::~TAImUTC_SOFA() = default;

void TAImUTC_SOFA::computeModel(const JulianDay<TAI>& date, GregorianCalendarDate<UTC>& utc) const {
    internal::sofaTaiToUtc(date, utc);
}

void TAImUTC_SOFA::computeModel(const GregorianCalendarDate<UTC>& utc, JulianDay<TAI>& date) const {
    internal::sofaUtcToTai(utc, date);
}

// Takes a UTC day start only; another time of day throws, and both outputs then keep their former
// values.
void TAImUTC_SOFA::computeModel(const GregorianCalendarDate<UTC>& utc, JulianDay<TT>& date,
                                ScalarQuantity<double, Second>& taimutc) const {
    internal::sofaUtcDayStartToTT(utc, date, taimutc);
}

double TAImUTC_SOFA::getSecondLimitModel(int year, int month, int day, int hour, int minute) const {
    return getUTCMinuteLength(year, month, day, hour, minute);
}

} // namespace orvel
