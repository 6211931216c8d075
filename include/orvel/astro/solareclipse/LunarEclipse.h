#pragma once
// The records of a lunar eclipse seen from the centre of the Earth: its type,
// its seven instants with the geometry of the Sun, the Moon and the shadow at
// each, its magnitude and the durations of its phases.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// The type of a lunar eclipse, decided at the greatest eclipse.
enum class LunarEclipseType : std::int32_t {
    PenumbralEclipse = 1,     ///< the Moon meets the penumbra but not the umbra
    PartialEclipse = 2,       ///< the Moon meets the umbra without being wholly inside it
    TotalEclipse = 3,         ///< the Moon is wholly inside the umbra
    TotalPenumbralEclipse = 4 ///< a penumbral eclipse with the Moon wholly inside the penumbra
};

/// The instants of a lunar eclipse, in the order they happen (P1, U1, U2, greatest, U3, U4, P2).
enum class LunarEclipseEvent : std::int32_t {
    beginPenumbralEclipse = 0,
    beginPartialEclipse = 1,
    beginTotalEclipse = 2,
    maximumEclipse = 3,
    endTotalEclipse = 4,
    endPartialEclipse = 5,
    endPenumbralEclipse = 6
};

/// The phases of a lunar eclipse: penumbral (P1 to P2), partial (U1 to U4), total (U2 to U3).
enum class LunarEclipsePhase : std::int32_t { penumbral = 0, partial = 1, total = 2 };

/// "PenumbralEclipse", "PartialEclipse", "TotalEclipse", "TotalPenumbralEclipse"; std::out_of_range
/// "map::at" for another value.
const std::string& lunarEclipseTypeText(LunarEclipseType type);
/// The enumerator's name ("beginPenumbralEclipse", ...); std::out_of_range "map::at" for another value.
const std::string& lunarEclipseEventText(LunarEclipseEvent event);
/// "penumbral", "partial", "total"; std::out_of_range "map::at" for another value.
const std::string& lunarEclipsePhaseText(LunarEclipsePhase phase);

struct LunarEclipseCharacteristics {
    /// The fraction of the Moon's diameter inside the umbra (partial and total eclipses) or the
    /// penumbra (penumbral types) at the greatest eclipse: (s + R - D) / (2 s).
    double magnitude = 0.0;
};

/// One body at one instant, seen from the centre of the Earth.
struct LunarEclipseEventBodyData {
    /// Apparent right ascension and declination (rad) in the frame asked.
    PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> direction;
    /// Longitude and latitude (rad) of the body's direction in the Earth's body-fixed frame; zero for
    /// the Sun.
    PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> directionBodyFixed;
    /// Apparent angular radius along the equator.
    ScalarQuantity<double, Radian> radius;
    /// Equatorial horizontal parallax; the Moon's is enlarged by lunarShadowParallaxFactor.
    ScalarQuantity<double, Radian> parallax;
};

/// The circumstances of a lunar eclipse at one instant, all geocentric.
struct LunarEclipseEventData {
    LunarEclipseEventBodyData sun;
    LunarEclipseEventBodyData moon;
    /// Angular radii of the umbra and the penumbra at the distance of the Moon.
    ScalarQuantity<double, Radian> umbralRadius;
    ScalarQuantity<double, Radian> penumbralRadius;
    /// Angular distance of the Moon's centre from the shadow axis: pi minus the Moon-Sun elongation.
    ScalarQuantity<double, Radian> axisDistance;
    /// Position angle of the contact point (of the Moon's centre at the greatest and internal contacts)
    /// seen from the shadow axis, north through east, degrees in [0, 360).
    ScalarQuantity<double, DegreeRaw<8>> positionAngle;
    /// The point of the Earth's ellipsoid with the Moon at its zenith, height 0 km.
    PosCelestiodetic<Radian, Radian, Km> zenith;
    /// UT1 - TT at the instant.
    ScalarQuantity<double, Second> ut1MinusTT;
};

/// One lunar eclipse; JD is JulianDay<TT>.
template <class JD> struct LunarEclipse {
    LunarEclipseType type = LunarEclipseType::PenumbralEclipse;
    LunarEclipseCharacteristics characteristics;
    /// The instants found, at most one per event.
    std::map<LunarEclipseEvent, std::tuple<JD, LunarEclipseEventData>> events;
    /// The durations of the phases whose two events were found.
    std::map<LunarEclipsePhase, ScalarQuantity<double, Minute>> phaseDurations;
};

/// One eclipse as the search returns it: type, events (sorted by event, then date), magnitude,
/// phase durations.
using LunarEclipseSearchResult =
    std::tuple<LunarEclipseType,
               std::vector<std::tuple<LunarEclipseEvent, JulianDay<TT>, LunarEclipseEventData>>,
               LunarEclipseCharacteristics, std::map<LunarEclipsePhase, ScalarQuantity<double, Minute>>>;

/// Danjon's enlargement of the Moon's parallax for the Earth's atmosphere, applied to the Moon's
/// parallax alone: (1 + 1/85) x 0.998336, the second factor for the flattening of the Earth.
inline constexpr double lunarShadowParallaxFactor = 1.0100812041988512;

} // namespace orvel
