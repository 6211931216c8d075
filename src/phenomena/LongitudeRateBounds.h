#pragma once
// Bounds on the apparent motion in longitude of the Sun, the Moon and the
// planets seen from the Earth's centre, which let the daily scans of the
// longitude phenomena pass over the days that cannot hold an event without
// evaluating them (not for callers).
//
// The measured extremes are the geocentric ecliptic longitude rates and
// accelerations of each body over 1960-2060 on DE405
// (tests/phenomena/ref/longitude_rates.py); every bound widens them by a
// quarter of the largest rate (or acceleration), far more than light time,
// aberration, nutation and precession change them.

#include "orvel/coordinates/Observer.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/timescale/JulianDay.h"

namespace orvel {
class Orvel;
}

namespace orvel::internal {

/// The bound on |d(longitude)/dt| of the body in degrees per day; 0 for a
/// body without one (a satellite of another planet, a minor body, the Earth).
/// The planets count with their barycentres.
double maxLongitudeRate_degPerDay(NaifIdBody body);
/// The bound below |d(longitude)/dt| in degrees per day, for a body whose
/// longitude always moves one way (the Sun, the Moon); 0 for the others.
double minLongitudeRate_degPerDay(NaifIdBody body);
/// The bound on |d(longitude of a - longitude of b)/dt| in degrees per day,
/// from the ranges of the two signed rates; 0 when either body has none.
double maxLongitudeDifferenceRate_degPerDay(NaifIdBody a, NaifIdBody b);
/// The bound on |d2(longitude)/dt2| of the body in degrees per day squared;
/// 0 for a body without one.
double maxLongitudeAcceleration_degPerDay2(NaifIdBody body);

/// +1 when the longitude of a minus that of b always increases, -1 when it
/// always decreases, 0 otherwise or without bounds (b = 0: the longitude of
/// a alone). The extremes are widened by a twentieth of the largest rate
/// here: the sign of a rate is not what the light time, the aberration or
/// the frame of date change.
int longitudeDifferenceDirection(NaifIdBody a, NaifIdBody b);

/// True when the bounds hold for longitudes seen by `centred` (an observer at
/// the centre of its body): the Earth's centre in an ecliptic frame (J2000,
/// mean or true of date), with models whose Earth orientation uses its grid
/// (with the grid off every scan date is evaluated).
bool longitudeBoundsApply(const Observer& centred, const AppliedModel& models);

/// The days over which an angle of value `v`, that moves by at most
/// `maxRate` per day, cannot reach a multiple of `period` (the same unit as
/// v): the distance of v to the nearest multiple divided by maxRate; 0 for a
/// value that is not finite or a rate that is not positive. Where the angle
/// is kept in a range of one period, it jumps by a period somewhere inside
/// these days; the zero searches whose check ignores that jump (the
/// longitude phenomena and the seasons) take the days as quiet all the same.
double quietDays(double v, double period, double maxRate);
/// The days after the later of two values vP, vE of such an angle, taken d
/// days apart, over which it cannot reach a multiple of `period`, when its
/// second derivative is at most `maxAcceleration` per day squared: t days
/// after vE the angle lies within maxAcceleration t (t + d) / 2 of the line
/// through the two values. 0 where the slope between them is ambiguous
/// (maxRate d not below half a period) or an input is not finite.
/// With `direction` +1 or -1 (the sign of the rate, which never changes) the
/// days until the multiple ahead at maxRate count as well (also when d = 0).
double quietDaysAfter(double vP, double vE, double d, double period, double maxRate, double maxAcceleration,
                      int direction);
/// The quiet days after a date from a value `v` known only within `error` of the angle's: those of
/// quietDays and of the direction (as quietDaysAfter without an earlier value) less error / maxRate;
/// 0 when v lies within `error` of a multiple of the period.
double quietDaysWithin(double v, double error, double period, double maxRate, int direction);
/// The geocentric geometric longitude of a body in an ecliptic frame (J2000 or of date) at the TT
/// date read as TDB, for the probes of the scans: it differs from the apparent longitude on any
/// of these ecliptics by the aberration of the body (at most 20.6" and its own motion over the
/// light time: 60" for Mercury, below 50" for the others), the nutation in longitude (17.3") and,
/// below 2" together, the deflection, the frame bias and TDB - TT; kLongitudeProbeError_deg
/// bounds that four times over, and the difference of two of them twice over. In degrees.
double probeLongitude_deg(Orvel& engine, const JulianDay<TT>& t, NaifIdBody body, const Observer& centred,
                          const AppliedModel& geometric);
inline constexpr double kLongitudeProbeError_deg = 0.1;

} // namespace orvel::internal
