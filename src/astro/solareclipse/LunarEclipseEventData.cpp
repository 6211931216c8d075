// The shadow geometry and the circumstances of the events of a lunar eclipse.
#include "orvel/astro/solareclipse/LunarEclipseEventData.h"

#include <cmath>

#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/coordinates/PosConversions.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/timescale/UT1mTTModel.h"
#include "positions/PositionMemo.h"

namespace orvel {

namespace {

using Rad = ScalarQuantity<double, Radian>;
using DirLonLat = PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>;

constexpr double kPi = 3.141592653589793;
constexpr double kDegPerRad = 57.29577951308232;

// A static inside a function is constructed on first use, which avoids depending on the order in
// which globals of different source files are initialized.
const Place& moonPlace() {
    static const Place moon(NaifIdBody(301));
    return moon;
}
const Place& sunPlace() {
    static const Place sun(NaifIdBody(10));
    return sun;
}

// The contacts where the Moon touches a shadow from outside. lunarEclipsePositionAngle turns its
// angle by half a turn for these; the total phase and the maximum keep it as computed.
bool isExternalContact(LunarEclipseEvent event) {
    return event == LunarEclipseEvent::beginPenumbralEclipse ||
           event == LunarEclipseEvent::beginPartialEclipse || event == LunarEclipseEvent::endPartialEclipse ||
           event == LunarEclipseEvent::endPenumbralEclipse;
}

} // namespace

// Derives the shadow's size and the Moon's distance from its axis, all as angles seen from the
// Earth's centre. classifyLunarEclipse and lunarEclipseMagnitude work from these numbers alone.
LunarShadowQuantities computeOccurenceQuantities(Orvel& engine, JulianDay<TT> date, const Frame& frame,
                                                 const AppliedModel& models) {
    // One memo for the six places: the Moon and the Sun seen from the Earth for the elongation and
    // again for the radii, the Earth seen from each, share their ephemeris states and time scales.
    const internal::PositionMemoScope scope;
    const Observer geocentre(NaifIdBody(399), frame);
    LunarShadowQuantities q;
    const Rad elongation = engine.getElongation(date, moonPlace(), sunPlace(), geocentre, models);
    // The shadow axis points directly away from the Sun, so the distance from it is what the
    // elongation lacks to half a turn: 3.13 rad gives about 0.0116 rad.
    q.axisDistance = Rad(kPi - elongation.data());
    q.moonRadius = engine.getAppAngularRadius(date, moonPlace(), geocentre, Axis::Equatorial, models);
    q.sunRadius = engine.getAppAngularRadius(date, sunPlace(), geocentre, Axis::Equatorial, models);
    // Stored with the factor already applied, so the two shadow radii below and the Moon's
    // parallax in the event data all use the scaled value.
    q.moonParallax = Rad(lunarShadowParallaxFactor *
                         engine.getEquatorialHorizontalParallax(date, moonPlace(), models).data());
    q.sunParallax = engine.getEquatorialHorizontalParallax(date, sunPlace(), models);
    // The two radii differ by the Sun's apparent diameter. In degrees, parallaxes of 0.95 and
    // 0.0024 with a solar radius of 0.267 give 0.6854 for the umbra and 1.2194 for the penumbra.
    q.umbralRadius = Rad(q.moonParallax.data() + q.sunParallax.data() - q.sunRadius.data());
    q.penumbralRadius = Rad(q.moonParallax.data() + q.sunParallax.data() + q.sunRadius.data());
    return q;
}

// Computes the shadow quantities for the event's date and passes them on. A caller that already
// holds them can use the internal function and save that work.
LunarEclipseEventData getLunarEclipseEventData(Orvel& engine,
                                               const std::tuple<JulianDay<TT>, LunarEclipseEvent>& event,
                                               const Frame& frame, const AppliedModel& models) {
    return internal::lunarEclipseEventData(
        engine, event, computeOccurenceQuantities(engine, std::get<0>(event), frame, models), frame, models);
}

namespace internal {

// Expects `q` to belong to the event's own date, frame and models; this is not checked, and a
// mismatch would mix radii of one moment with directions of another.
LunarEclipseEventData lunarEclipseEventData(Orvel& engine,
                                            const std::tuple<JulianDay<TT>, LunarEclipseEvent>& event,
                                            const LunarShadowQuantities& q, const Frame& frame,
                                            const AppliedModel& models) {
    const JulianDay<TT> date = std::get<0>(event);
    const Observer geocentre(NaifIdBody(399), frame);
    // The Sun and the Moon share the date's time scales, the Earth's state and the rotation into the frame.
    const internal::PositionMemoScope scope;

    LunarEclipseEventData data;
    data.umbralRadius = q.umbralRadius;
    data.penumbralRadius = q.penumbralRadius;
    data.axisDistance = q.axisDistance;
    data.sun.radius = q.sunRadius;
    data.sun.parallax = q.sunParallax;
    data.moon.radius = q.moonRadius;
    data.moon.parallax = q.moonParallax;

    engine.getPos(date, sunPlace(), geocentre, models, data.sun.direction);
    // The Sun's body-fixed direction is filled with zeros and not computed.
    data.sun.directionBodyFixed = DirLonLat(0.0, 0.0);

    // The Moon is fetched as a Cartesian vector so that one position serves both directions and
    // the zenith point.
    PosCartesian<Km> moon;
    engine.getPos(date, moonPlace(), geocentre, models, moon);
    convertCartesianToDirLonLat(moon, data.moon.direction);
    const MatrixMN<double, 3, 3> toBodyFixed = engine.getCoordinateTransformationMatrix(
        date, frame, Observer(NaifIdBody(399), Frame(BodyFixed{})), models);
    const PosCartesian<Km> moonBodyFixed = toBodyFixed * moon;
    convertCartesianToDirLonLat(moonBodyFixed, data.moon.directionBodyFixed);
    convertCartesianToCelestiodetic(moonBodyFixed, engine.getCelestiodeticFrameProperty(NaifIdBody(399)),
                                    data.zenith);
    // The conversion gives the Moon's own height above the ellipsoid. Setting it to zero leaves
    // the point on the surface that has the Moon in its zenith.
    data.zenith.height() = 0.0;

    data.positionAngle =
        internal::lunarEclipsePositionAngle(data.sun.direction, data.moon.direction, std::get<1>(event));
    data.ut1MinusTT = models.getSafeUT1mTT().compute(date);
    return data;
}

// The bearing of the Moon's centre as seen from the shadow axis, counted from north towards
// increasing longitude, in degrees from 0 up to but not including 360.
ScalarQuantity<double, DegreeRaw<8>> lunarEclipsePositionAngle(const DirLonLat& sun, const DirLonLat& moon,
                                                               LunarEclipseEvent event) {
    // The axis is the point opposite the Sun. Its longitude may exceed a full turn, which does no
    // harm because it is used only inside sines and cosines.
    const double axisRa = sun.lon() + kPi;
    const double axisDec = -sun.lat();
    const double moonDec = moon.lat();
    const double h = moon.lon() - axisRa;
    double pa =
        std::atan2(std::cos(moonDec) * std::sin(h), std::cos(axisDec) * std::sin(moonDec) -
                                                        std::sin(axisDec) * std::cos(moonDec) * std::cos(h));
    // At an outer contact the touching point of the Moon's limb faces the axis, opposite to the
    // bearing from the axis: a Moon at 90 degrees is touched at 270.
    if (isExternalContact(event))
        pa += kPi;
    // fmod keeps the sign of its argument, so -90 stays -90 and needs the full turn added to
    // become 270.
    double deg = std::fmod(pa * kDegPerRad, 360.0);
    if (deg < 0.0)
        deg += 360.0;
    if (deg >= 360.0) // -tiny + 360 rounds to 360
        deg -= 360.0;
    return ScalarQuantity<double, DegreeRaw<8>>(deg);
}

std::optional<LunarEclipseType> classifyLunarEclipse(const LunarShadowQuantities& q) {
    const double d = q.axisDistance.data();
    const double sm = q.moonRadius.data();
    const double ru = q.umbralRadius.data();
    const double rp = q.penumbralRadius.data();
    if (d < ru - sm)
        return LunarEclipseType::TotalEclipse;
    if (d < ru + sm)
        return LunarEclipseType::PartialEclipse;
    // Written as a negation so that a NaN also ends here, as no eclipse.
    if (!(d < rp + sm))
        return std::nullopt;
    // The whole Moon fits between the umbra and the penumbra's edge. With the radii above, this
    // holds for distances from 0.95 up to 0.96.
    if (rp - ru > 2.0 * sm && rp > sm + d)
        return LunarEclipseType::TotalPenumbralEclipse;
    return LunarEclipseType::PenumbralEclipse;
}

// The part of the Moon's diameter inside the shadow that matters for the type: 0 at outer contact,
// 1 when the Moon is just covered, more when it lies deeper. With 0.26, 0.69 and a distance of
// 0.56 it is 0.39 / 0.52 = 0.75.
double lunarEclipseMagnitude(LunarEclipseType type, const LunarShadowQuantities& q) {
    const bool penumbral =
        type == LunarEclipseType::PenumbralEclipse || type == LunarEclipseType::TotalPenumbralEclipse;
    const double r = penumbral ? q.penumbralRadius.data() : q.umbralRadius.data();
    return (q.moonRadius.data() + r - q.axisDistance.data()) / (2.0 * q.moonRadius.data());
}

std::map<LunarEclipsePhase, ScalarQuantity<double, Minute>> lunarEclipsePhaseDurations(
    LunarEclipseType type,
    const std::vector<std::tuple<LunarEclipseEvent, JulianDay<TT>, LunarEclipseEventData>>& events) {
    std::map<LunarEclipseEvent, JulianDay<TT>> byKind;
    for (const auto& e : events)
        byKind.emplace(std::get<0>(e), std::get<1>(e)); // the first of a kind wins
    std::map<LunarEclipsePhase, ScalarQuantity<double, Minute>> durations;
    // A phase lacking its begin or end gets no entry, so callers must expect missing keys. Dates
    // differ in days: 0.05 days becomes 72 minutes.
    const auto phase = [&](LunarEclipsePhase p, LunarEclipseEvent begin, LunarEclipseEvent end) {
        const auto b = byKind.find(begin);
        const auto e = byKind.find(end);
        if (b != byKind.end() && e != byKind.end())
            durations.emplace(p, ScalarQuantity<double, Minute>((e->second - b->second).data() * 1440.0));
    };
    if (type == LunarEclipseType::TotalEclipse)
        phase(LunarEclipsePhase::total, LunarEclipseEvent::beginTotalEclipse,
              LunarEclipseEvent::endTotalEclipse);
    // The partial duration runs from the first to the last umbral contact, so for a total eclipse
    // it includes totality.
    if (type == LunarEclipseType::TotalEclipse || type == LunarEclipseType::PartialEclipse)
        phase(LunarEclipsePhase::partial, LunarEclipseEvent::beginPartialEclipse,
              LunarEclipseEvent::endPartialEclipse);
    phase(LunarEclipsePhase::penumbral, LunarEclipseEvent::beginPenumbralEclipse,
          LunarEclipseEvent::endPenumbralEclipse);
    return durations;
}

} // namespace internal

} // namespace orvel
