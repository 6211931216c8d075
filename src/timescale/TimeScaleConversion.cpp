/*
 * Converts dates between TAI, TT, TCG, TDB, TCB, UT1 and UTC. TCG and TCB follow linear formulas
 * in the days elapsed since T0, whereas TDB to TT, UT1 and UTC depend on a model given by the
 * caller. Except for UTC, which is a calendar date, a conversion adds a small shift to a two-part
 * Julian day, so the large day count does not swallow its digits. TT and UTC are linked through
 * TAI.
 */
#include "orvel/timescale/TimeScaleConversion.h"

#include "orvel/timescale/ConstantsIERS2010.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TAImUTCModel.h"
#include "orvel/timescale/TTmTAI.h"
#include "orvel/timescale/UT1mTTModel.h"

namespace orvel {

namespace {

using C = ConstantsIERS2010<double>;
constexpr double kSecondsPerDay = 86400.0;

// (J - T0) in days, whole days and fractions subtracted apart.
double daysSinceT0(const JulianDayRaw& jdr) {
    return differenceJulianDayRawDays(jdr, C::JulianDayT0);
}

// J + x days, tagged S (checks J first).
template <class S> JulianDay<S> shifted(const JulianDayRaw& jdr, double x_days) {
    return JulianDay<S>(addJulianDayRawDt(jdr, x_days), S());
}

} // namespace

JulianDay<TT> convertTimeScale(const JulianDay<TAI>& date, const TT&) {
    return addTTmTAI(date);
}

JulianDay<TAI> convertTimeScale(const JulianDay<TT>& date, const TAI&) {
    return subtractTTmTAI(date);
}

JulianDay<TT> convertTimeScale(const JulianDay<TCG>& date, const TT&) {
    const double d = daysSinceT0(date.data());
    ensureWellFormated(date.data());
    // TT runs slower than TCG by the rate L_G, about 7e-10, so 10000 days after T0 the shift is
    // about -0.6 s.
    return shifted<TT>(date.data(), -(C::L_G * d));
}

JulianDay<TCG> convertTimeScale(const JulianDay<TT>& date, const TCG&) {
    const double d = daysSinceT0(date.data());
    ensureWellFormated(date.data());
    // Here d counts TT days. Since TT - T0 = (1 - L_G)(TCG - T0), the division by 1 - L_G makes
    // this the exact inverse of the formula above.
    return shifted<TCG>(date.data(), (C::L_G * d) / C::oneMinusL_G);
}

JulianDay<TDB> convertTimeScale(const JulianDay<TCB>& date, const TDB&) {
    const double d = daysSinceT0(date.data());
    ensureWellFormated(date.data());
    return shifted<TDB>(date.data(), (-C::L_B * d) + C::TDB0_days);
}

JulianDay<TCB> convertTimeScale(const JulianDay<TDB>& date, const TCB&) {
    const double d = daysSinceT0(date.data());
    ensureWellFormated(date.data());
    // Solves the TCB to TDB formula for TCB. The constant TDB0 has to come off before the
    // division, because it was added after the scaling.
    return shifted<TCB>(date.data(), (C::L_B * d - C::TDB0_days) / C::oneMinusL_B);
}

JulianDay<TT> convertTimeScale(const JulianDay<TDB>& date, const TT&, const GeocentricTTmTDBModel& model) {
    const double ttmtdb_s = model.compute(date).data();
    return shifted<TT>(date.data(), ttmtdb_s / kSecondsPerDay);
}

JulianDay<TDB> convertTimeScale(const JulianDay<TT>& date, const TDB&, const GeocentricTTmTDBModel& model) {
    // The model is asked for the same TT-TDB, this time at a TT date, and the sign is turned. A
    // round trip therefore closes only as well as the model's values at the two dates agree.
    const double ttmtdb_s = model.compute(date).data();
    return shifted<TDB>(date.data(), -ttmtdb_s / kSecondsPerDay);
}

JulianDay<UT1> convertTimeScale(const JulianDay<TT>& date, const UT1&, const UT1mTTModel& model) {
    const double ut1mtt_s = model.compute(date).data();
    return shifted<UT1>(date.data(), ut1mtt_s / kSecondsPerDay);
}

JulianDay<TT> convertTimeScale(const JulianDay<UT1>& date, const TT&, const UT1mTTModel& model) {
    const double ut1mtt_s = model.compute(date).data();
    return shifted<TT>(date.data(), -ut1mtt_s / kSecondsPerDay);
}

JulianDay<TAI> convertTimeScale(const GregorianCalendarDate<UTC>& date, const TAI&,
                                const TAImUTCModel& model) {
    JulianDay<TAI> out;
    model.compute(date, out);
    return out;
}

GregorianCalendarDate<UTC> convertTimeScale(const JulianDay<TAI>& date, const UTC&,
                                            const TAImUTCModel& model) {
    // The empty raw date is just a place for the model to write its result.
    GregorianCalendarDate<UTC> out(GregorianCalendarDateRaw{}, UTC());
    model.compute(date, out);
    return out;
}

JulianDay<TT> convertTimeScale(const GregorianCalendarDate<UTC>& date, const TT&, const TAImUTCModel& model) {
    return addTTmTAI(convertTimeScale(date, TAI(), model));
}

GregorianCalendarDate<UTC> convertTimeScale(const JulianDay<TT>& date, const UTC&,
                                            const TAImUTCModel& model) {
    return convertTimeScale(subtractTTmTAI(date), UTC(), model);
}

} // namespace orvel
