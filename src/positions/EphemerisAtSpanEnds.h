#pragma once
// The ephemeris at the ends of a search's span (not for callers): a search whose scan passes over
// dates without evaluating them must still fail where the evaluation of every date would.

#include <functional>
#include <vector>

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"

namespace orvel {
class Orvel;
}

namespace orvel::internal {

/// Days beyond the dates a search evaluates over which the ephemeris files must hold its bodies for
/// the cheap test of requireEphemerisAtSpanEnds to pass: more than the light time from the planets
/// (under 7 hours from Pluto at aphelion) and TDB - TT (2e-8 day), which move the dates the files are
/// asked for.
inline constexpr double kEphemerisEndMargin_days = 1.0;

/// Makes a search of [t0, t1] fail, with the ephemeris provider's message, when the span leaves the
/// ephemeris files, whatever its scan passes over.
/// Inputs: t0, t1 the span (TT); step_days the step of its scan (a SearchEventLocalZero, whose
/// derivatives reach a step / derivativeStepDivisor beyond each end); `bodies` the bodies its function
/// asks the files for, from `observer` (the centre of the observer's body); `evaluate` the function at
/// a date (its value unused).
/// Throws: the failure of evaluate at t0, t0 - reach, t1 or t1 + reach; that of the look-up of the
/// engine's ephemeris provider when it has none.
/// Notes:
/// 1. Each end is first tested cheaply: the positions of every body from the observer at the TT date
///    read as TDB, kEphemerisEndMargin_days beyond the date the scan may reach. Only where one of them
///    fails is the function itself evaluated, at the end and then as far as the scan may reach: it
///    decides, with the dates and the message of a scan that evaluates every date.
/// 2. Nothing is asked when t0 is not before t1 (such a scan evaluates no date), nor for a span the
///    scan refuses before evaluating anything (not finite, or more than maxSampleCount steps): the
///    scan's own message then stands.
/// 3. The files are taken to hold each body over one span: a gap inside [t0, t1] is met by the scan
///    only where it evaluates.
void requireEphemerisAtSpanEnds(Orvel& engine, const JulianDay<TT>& t0, const JulianDay<TT>& t1,
                                double step_days, const std::vector<NaifIdBody>& bodies, NaifIdBody observer,
                                const std::function<void(const JulianDay<TT>&)>& evaluate);

} // namespace orvel::internal
