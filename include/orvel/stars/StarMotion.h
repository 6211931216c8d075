#pragma once
// The space motion of a catalogue star: its barycentric position at a date.
//
// Every star position of the library goes through starBarycentricPosition, so
// that tables, searches and star fields agree.
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/stars/StarPosData.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// The parallax a star is placed at when its record has none: 0.0001 mas, in radians.
inline constexpr double kStarAbsentParallax_rad = 4.848136811095359e-13;

/// The position of a star at a TDB date, relative to the solar-system barycentre, BCRF axes, km.
/// Inputs: the record (angles in radians, rates in radians per Julian year, its epoch a Julian
/// year); the date in TDB.
/// Method: the star is moved rigorously along a straight line in space from the catalogue epoch
/// (position, proper motion and parallax give the space motion, the radial velocity is taken as 0,
/// the change of light time included), as ERFA's eraPmsafe does (Kaplan et al. 1989). The radial
/// velocity 0 is eraPmsafe's limit for a radial velocity going to 0, the same for every rounding of
/// the record (at exactly 0 eraPmsafe's result jumps with the last bit of the parallax). A parallax
/// that is absent, exactly 0 or not finite counts as absent (0.0001 mas); a negative parallax counts
/// as its opposite; a proper motion that is not finite counts as 0. The motion in right ascension
/// is pmRA when present, otherwise pmRACosDec / cos(dec); with neither, the position is NaN.
/// The distance is 1 au / sin(parallax), the epoch's parallax: over 1960-2060 the star's true
/// distance changes by 2e-6 relative for HIP 439, the fastest star of the shipped extract, which
/// moves its place seen from the Earth by less than 0.0004 mas.
/// Accuracy: that of eraPmsafe, 1e-12 rad over 1960-2060 against ERFA itself.
PosCartesian<Km> starBarycentricPosition(const StarPosData& star, const JulianDay<TDB>& date);

} // namespace orvel
