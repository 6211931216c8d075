/*
 * Builds, for each event of a lunar eclipse, a ring of limb points from the Moon's body-fixed
 * direction, wound counter-clockwise around the point that has the Moon at its zenith. The
 * finished rings go into the paths, and the lines are then copied from those, so both hold the
 * same points in the same order.
 */
#include "orvel/tablegenerator/eclipses/LunarEclipseLines.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "orvel/astro/solareclipse/LunarEclipseEventData.h"
#include "orvel/engine/Orvel.h"

namespace orvel::tablegenerator {

namespace {

using Vec3 = std::array<double, 3>;

/// The ellipsoid normal at a celestiodetic point: the unit vector of its longitude and latitude.
Vec3 normalOf(const PosCelestiodetic<Radian, Radian, Km>& p) {
    const double lon = p.lon();
    const double lat = p.lat();
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

// Computes n · (a × b), which is positive when the turn from a to b is counter-clockwise seen from
// the tip of n: n = (0,0,1), a = (1,0,0), b = (0,1,0) gives +1.
double tripleProduct(const Vec3& n, const Vec3& a, const Vec3& b) {
    return n[0] * (a[1] * b[2] - a[2] * b[1]) + n[1] * (a[2] * b[0] - a[0] * b[2]) +
           n[2] * (a[0] * b[1] - a[1] * b[0]);
}

} // namespace

namespace internal {

void windCounterClockwiseAround(LunarEclipseCurve& curve,
                                const PosCelestiodetic<Radian, Radian, Km>& centre) {
    if (curve.size() < 3)
        return;
    const Vec3 n = normalOf(centre);
    double sum = 0.0;
    // The modulo pairs the last point with the first, which closes the ring; the sign of the whole
    // sum then gives its winding.
    for (std::size_t i = 0; i < curve.size(); ++i)
        sum += tripleProduct(n, normalOf(curve[i]), normalOf(curve[(i + 1) % curve.size()]));
    if (sum < 0.0)
        std::reverse(curve.begin(), curve.end());
}

} // namespace internal

LunarEclipseLines computeLunarEclipseLines(const Orvel& engine, const LunarEclipse<JulianDay<TT>>& eclipse,
                                           ScalarQuantity<double, Radian> step) {
    LunarEclipseLines result;
    for (const auto& [event, entry] : eclipse.events) {
        const LunarEclipseEventData& data = std::get<1>(entry);
        LunarEclipseCurve curve =
            engine.getLimb(data.moon.directionBodyFixed, step, data.zenith.frameProperty);
        internal::windCounterClockwiseAround(curve, data.zenith);
        result.paths.emplace(event, std::move(curve));
    }
    for (const auto& [event, curve] : result.paths)
        result.lines[event].push_back(curve);
    return result;
}

} // namespace orvel::tablegenerator
