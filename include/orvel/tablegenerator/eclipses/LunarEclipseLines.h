#pragma once
// LunarEclipseLines: where on the Earth the Moon is up at each event of a lunar
// eclipse. The curve of an event is the limb of the Earth's ellipsoid seen from
// the Moon's body-fixed direction at that instant (Orvel::getLimb), one point per
// angular step, the first point not repeated: the line on which the Moon's centre
// is on the geometric horizon. Each curve is turned to wind counter-clockwise
// around the event's zenith point (seen from outside the Earth), so that as the
// outline of a GeoJSON polygon, whose inside lies to the left of its outline
// (RFC 7946), it holds the hemisphere where the Moon is up.
//
// Failures of the limb computation pass through.

#include <list>
#include <map>
#include <vector>

#include "orvel/astro/solareclipse/LunarEclipse.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {
class Orvel;
}

namespace orvel::tablegenerator {

using LunarEclipseCurve = std::vector<PosCelestiodetic<Radian, Radian, Km>>;

struct LunarEclipseLines {
    /// For each event, the lines drawn for it (one curve each here).
    std::map<LunarEclipseEvent, std::list<LunarEclipseCurve>> lines;
    /// For each event, the outline of the area where the Moon is up.
    std::map<LunarEclipseEvent, LunarEclipseCurve> paths;
};

/// The curves of every event that `eclipse` has, with the angular step `step`, each on the ellipsoid of
/// the event's zenith point and wound counter-clockwise around that point.
LunarEclipseLines computeLunarEclipseLines(const Orvel& engine, const LunarEclipse<JulianDay<TT>>& eclipse,
                                           ScalarQuantity<double, Radian> step);

namespace internal {

/// Reverses `curve` unless it already winds counter-clockwise around the surface normal at `centre`
/// (the sum of the triple products normal . (p_i x p_i+1) over the closed curve is positive). A curve
/// of fewer than three points is left as it is.
void windCounterClockwiseAround(LunarEclipseCurve& curve, const PosCelestiodetic<Radian, Radian, Km>& centre);

} // namespace internal

} // namespace orvel::tablegenerator
