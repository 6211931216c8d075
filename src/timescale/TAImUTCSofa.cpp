#include "timescale/TAImUTCSofa.h"

#include "orvel/timescale/TTmTAI.h"
#include "orvel/timescale/Vantis.h"
#include "timescale/TimescaleMessages.h"

#include <erfa.h>

#include <stdexcept>
#include <string>

namespace orvel::internal {

namespace {

constexpr const char* kPath = "src/timescale/taimutcmodels";
// Largest second accepted as "0" at a day start: 2^-52 s.
constexpr double kDayStartTolerance_s = 2.220446049250313e-16;
// Past this year eraDtf2d always fails (its Julian days end at 1e9).
constexpr int kLastErfaYear = 3000000;

[[noreturn]] void fail(int line, const std::string& text) {
    throw std::logic_error(located(kPath, line, text));
}

} // namespace

void sofaTaiToUtc(const JulianDay<TAI>& tai, GregorianCalendarDate<UTC>& utc) {
    const double tai1 = tai.date1();
    const double tai2 = tai.date2();
    double u1 = 0.0;
    double u2 = 0.0;
    // Status +1 (dubious year) is a warning: the last known TAI-UTC holds.
    if (eraTaiutc(tai1, tai2, &u1, &u2) == -1)
        fail(38, ": bad date (Taiutc): " + fixed6(tai1 + tai2));
    int year = 0;
    int month = 0;
    int day = 0;
    int ihmsf[4] = {0, 0, 0, 0};
    const int status = eraD2dtf("UTC", 9, u1, u2, &year, &month, &day, ihmsf);
    if (status == -1)
        fail(56, ": bad date (D2dtf): " + fixed6(tai1 + tai2));
    if (status != 0 && status != 1)
        fail(60, ": unknown output status (D2dtf): " + std::to_string(status));
    utc = GregorianCalendarDate<UTC>(year, month, day, ihmsf[0], ihmsf[1], ihmsf[2] + ihmsf[3] * 1e-9, UTC());
}

void sofaUtcToTai(const GregorianCalendarDate<UTC>& utc, JulianDay<TAI>& tai) {
    const GregorianCalendarDateRaw r = utc.data();
    // ERFA's day count overflows an int for years near 2^31 and then reports a
    // bad minute; every year past its range (JD 1e9, near 2.7 million) is a bad year.
    if (r.year > kLastErfaYear)
        fail(95, ": bad year (Dtf2d): " + std::to_string(r.year));
    double d1 = 0.0;
    double d2 = 0.0;
    const int status = eraDtf2d("UTC", r.year, r.month, r.day, r.hour, r.minute, r.second, &d1, &d2);
    switch (status) {
    case 0:
    case 1: { // 1: dubious year, a warning
        double t1 = 0.0;
        double t2 = 0.0;
        eraUtctai(d1, d2, &t1, &t2);
        tai = JulianDay<TAI>(makeJulianDayRaw(t1, t2), TAI());
        return;
    }
    case 2:
    case 3:
        fail(91, ": time is after end of day (Dtf2d): " + fixed6(r.second));
    case -1:
        fail(95, ": bad year (Dtf2d): " + std::to_string(r.year));
    case -2:
        fail(98, ": bad month (Dtf2d): " + std::to_string(r.month));
    case -3:
        fail(102, ": bad day (Dtf2d): " + std::to_string(r.day));
    case -4:
        fail(106, ": bad hour (Dtf2d): " + std::to_string(r.hour));
    case -5:
        fail(109, ": bad minute (Dtf2d): " + std::to_string(r.minute));
    case -6:
        fail(113, ": bad second (Dtf2d): " + fixed6(r.second));
    default:
        fail(117, ": unknown output status (Dtf2d): " + std::to_string(status));
    }
}

void sofaUtcDayStartToTT(const GregorianCalendarDate<UTC>& utc, JulianDay<TT>& tt,
                         ScalarQuantity<double, Second>& taiMinusUtc) {
    const GregorianCalendarDateRaw r = utc.data();
    // A negative second passes here and fails in the conversion (bad second).
    if (r.hour != 0 || r.minute != 0 || r.second > kDayStartTolerance_s)
        throw std::logic_error("Method is only accurate for dates at 00:00:00.000h");
    double dat_s = 0.0;
    const int status = vantis::Dat(r.year, r.month, r.day, 0.0, &dat_s);
    if (status < 0)
        throw std::logic_error("Internal error (TAImUTC_SOFA::computeModel): vantis::dat(Oh) returns " +
                               std::to_string(status));
    JulianDay<TAI> tai;
    sofaUtcToTai(utc, tai);
    const JulianDay<TT> result = addTTmTAI(JulianDay<TAI>(makeJulianDayRaw(tai.date1(), tai.date2()), TAI()));
    tt = result;
    taiMinusUtc = ScalarQuantity<double, Second>(dat_s);
}

} // namespace orvel::internal
