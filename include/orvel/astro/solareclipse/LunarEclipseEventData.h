#pragma once
// The geocentric shadow geometry of a lunar eclipse at one instant, and the
// full circumstances of one of its events.

#include <optional>
#include <tuple>

#include "orvel/astro/solareclipse/LunarEclipse.h"
#include "orvel/coordinates/Frame.h"

namespace orvel {

class Orvel;
class AppliedModel;

/// The shadow quantities at one instant, all in radians, in this order.
struct LunarShadowQuantities {
    /// D: the Moon's centre from the shadow axis, pi minus the Moon-Sun elongation.
    ScalarQuantity<double, Radian> axisDistance;
    /// s_m and s_s: apparent angular radii of the Moon and the Sun (equatorial).
    ScalarQuantity<double, Radian> moonRadius;
    ScalarQuantity<double, Radian> sunRadius;
    /// k p_m: the Moon's equatorial horizontal parallax enlarged by lunarShadowParallaxFactor.
    ScalarQuantity<double, Radian> moonParallax;
    /// p_s: the Sun's equatorial horizontal parallax.
    ScalarQuantity<double, Radian> sunParallax;
    /// R_u = k p_m + p_s - s_s and R_p = k p_m + p_s + s_s.
    ScalarQuantity<double, Radian> umbralRadius;
    ScalarQuantity<double, Radian> penumbralRadius;
};

/// The shadow quantities at a TT date seen from the Earth's centre (Observer(399, frame)) with
/// `models` (the caller passes the airless ones). Position and radius failures pass through.
LunarShadowQuantities computeOccurenceQuantities(Orvel& engine, JulianDay<TT> date, const Frame& frame,
                                                 const AppliedModel& models);

/// The circumstances of one event (date, kind):
/// 1. the shadow quantities at the date;
/// 2. the Sun's right ascension and declination seen from the Earth's centre in `frame`; its body-fixed
///    direction is zero;
/// 3. the Moon's apparent position (km) in `frame`: its right ascension and declination; the same
///    rotated into the Earth's BodyFixed frame gives its body-fixed direction and, on the WGS84
///    ellipsoid, the point with the Moon at its zenith (height set to 0 km);
/// 4. the position angle (lunarEclipsePositionAngle);
/// 5. UT1 - TT of the models' UT1-TT model.
/// Throws the frame subsystem's error for a frame that cannot be rotated into BodyFixed, "A
/// TimeScale-UT1mTT model should be provided." without a UT1 model, and position failures.
LunarEclipseEventData getLunarEclipseEventData(Orvel& engine,
                                               const std::tuple<JulianDay<TT>, LunarEclipseEvent>& event,
                                               const Frame& frame, const AppliedModel& models);

namespace internal {

/// The position angle (degrees, [0, 360)) of the Moon's centre seen from the shadow axis (right ascension
/// alpha_sun + pi, declination -delta_sun), north through east:
/// atan2(cos dm sin H, cos Ds sin dm - sin Ds cos dm cos H), H = alpha_moon - alpha_axis. At the external
/// contacts (P1, U1, U4, P2) pi is added: the contact point is on the Moon's limb towards the axis.
/// Angles in radians.
ScalarQuantity<double, DegreeRaw<8>>
lunarEclipsePositionAngle(const PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>& sun,
                          const PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>& moon,
                          LunarEclipseEvent event);

/// The type of an eclipse with these quantities at a full moon (strict comparisons): total when
/// D < R_u - s_m, partial when D < R_u + s_m, penumbral when D < R_p + s_m, else none (NaN: none).
/// A penumbral eclipse is total penumbral when also R_p - R_u > 2 s_m and R_p > s_m + D.
std::optional<LunarEclipseType> classifyLunarEclipse(const LunarShadowQuantities& q);

/// (s_m + R - D) / (2 s_m) with R = R_p for the penumbral types, R_u otherwise.
double lunarEclipseMagnitude(LunarEclipseType type, const LunarShadowQuantities& q);

/// The durations (minutes, 1440 x the difference of the Julian days) of the phases of an eclipse of
/// `type` whose two events were both found (the first entry of each kind counts): total (U2 to U3)
/// for a total eclipse, partial (U1 to U4) for total and partial ones, penumbral (P1 to P2) for all.
/// A phase with a missing event has no duration.
std::map<LunarEclipsePhase, ScalarQuantity<double, Minute>> lunarEclipsePhaseDurations(
    LunarEclipseType type,
    const std::vector<std::tuple<LunarEclipseEvent, JulianDay<TT>, LunarEclipseEventData>>& events);

/// getLunarEclipseEventData with the shadow quantities at the event's date already known (they are
/// the same in every frame).
LunarEclipseEventData lunarEclipseEventData(Orvel& engine,
                                            const std::tuple<JulianDay<TT>, LunarEclipseEvent>& event,
                                            const LunarShadowQuantities& q, const Frame& frame,
                                            const AppliedModel& models);

/// The full moons of [t0, t1] (greatest Moon-Sun elongation, to `precision` or better) near enough to
/// the shadow's axis for an eclipse, in date order. The elongation is scanned every 3.5 days; each full
/// moon is found from its bracket by parabolas of the square of the Moon's distance from the axis,
/// first on geometric positions; those beyond the shadow's reach, with a bound on the Moon's motion,
/// are dropped before the parabolas on the apparent positions.
std::vector<JulianDay<TT>> findLunarEclipseCandidates(Orvel& engine, JulianDay<TT> t0, JulianDay<TT> t1,
                                                      ScalarQuantity<double, Second> precision,
                                                      const AppliedModel& airless);

} // namespace internal

} // namespace orvel
