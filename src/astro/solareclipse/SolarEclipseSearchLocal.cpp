// The solar eclipses seen by one observer: the four contacts of the two
// discs, the local type, magnitude and obscuration, position and zenith angles.
#include <cmath>
#include <limits>

#include "ContactWindowSearch.h"
#include "orvel/astro/solareclipse/SolarEclipseSearch.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/timescale/UT1mTTModel.h"
#include "orvel/units/ConvertUnit.h"
#include "orvel/units/ConvertUnitRuntime.h"
#include "orvel/units/NormalizeAngle.h"

namespace orvel {

namespace {

using Days = ScalarQuantity<double, Day>;
using Type = SolarEclipseType;
constexpr double kPi = 3.141592653589793;
constexpr double kRadToDeg = 57.29577951308232;

// Brings an angle in radians to degrees on one turn, so -90 degrees from atan2 becomes 270.
double toDeg360(double angle_rad) {
    return normalizeAngle(angle_rad * kRadToDeg, {0.0, 360.0});
}

} // namespace

// Follows the steps of the global search, but with every angle taken from the observer's place,
// and with a last test that the Sun is up at one event or more.
std::vector<SolarEclipseSearchRow<SolarEclipseSearch::LocalData>>
SolarEclipseSearch::search(JulianDay<TT> t0, JulianDay<TT> t1, ScalarQuantity<double, Second> precision,
                           const Observer& observer) const {
    // The centres of the bodies, whatever Moon place the search holds.
    const auto candidates =
        engine.getElongationPhenomena(t0, t1, Place(NaifIdBody(301)), Place(NaifIdBody(10)), observer,
                                      {ElongationPhenomena::Minimal}, Days(3.5), precision, appliedModel);
    std::vector<SolarEclipseSearchRow<LocalData>> rows;
    for (const auto& candidate : candidates) {
        const JulianDay<TT> t = std::get<0>(candidate);
        if (!isSolarEclipse(t, observer))
            continue;
        const SolarEclipseContactList contacts = getEvent(t, precision, observer);
        const Type type = getType(contacts, observer);
        if (static_cast<int>(type) == 0)
            continue;
        SolarEclipseEventList<LocalData> events;
        for (const auto& [date, event] : contacts)
            events.emplace_back(event, date, getEventData(date, type, event, observer));
        // The test reads the Sun's altitude from the event data, so it can only run once that data
        // is filled.
        if (!isOneEventAboveHorizon(events))
            continue;
        // Taken before the event list is moved into the row, which leaves it unusable.
        const SolarEclipseDurations durations{findDuration(EclipseEvent::U1, EclipseEvent::U4, events),
                                              findDuration(EclipseEvent::P1, EclipseEvent::P4, events)};
        rows.emplace_back(type, std::move(events), getCharacteristics(t, type, observer), durations,
                          physicalData);
    }
    return rows;
}

// The observer's directions already contain the parallax, so the elongation is compared with the
// two radii alone. Discs that just touch count as an eclipse.
bool SolarEclipseSearch::isSolarEclipse(JulianDay<TT> date, const Observer& observer) const {
    const auto [E, sM, sS] = computeLocalCircumstancesQuantities(date, observer);
    return E.data() <= sM.data() + sS.data();
}

SolarEclipseContactList SolarEclipseSearch::getEvent(JulianDay<TT> t,
                                                     ScalarQuantity<double, Second> precision,
                                                     const Observer& observer) const {
    // The contact search calls back for the elongation and both radii at each date it tries. These
    // are the quantities of the eclipse test above, so both judge the discs alike. The observer is
    // copied into the callback.
    return internal::searchDiscContacts(engine, t, precision, [this, observer](JulianDay<TT> date) {
        return computeLocalCircumstancesQuantities(date, observer);
    });
}

// One observer sees one kind of eclipse, so the radii at a single date settle it and there is no
// hybrid type here. Equal radii give total.
SolarEclipseType SolarEclipseSearch::getType(const SolarEclipseContactList& contacts,
                                             const Observer& observer) const {
    const auto first = internal::firstOfEachEvent(contacts);
    const auto u1 = first.find(EclipseEvent::U1);
    if (u1 != first.end()) {
        // The radii at the greatest eclipse decide (at U1 for a list without it).
        const auto g = first.find(EclipseEvent::Greatest);
        const JulianDay<TT> date = g != first.end() ? g->second : u1->second;
        const auto [E, sM, sS] = computeLocalCircumstancesQuantities(date, observer);
        return sS.data() > sM.data() ? Type::ObserverAnnularEclipse : Type::ObserverTotalEclipse;
    }
    // Zero tells the search to drop the candidate.
    return first.count(EclipseEvent::P1) ? Type::ObserverPartialEclipse : static_cast<Type>(0);
}

// The type matters only for the two angles; the body data depends on the date and the observer
// alone.
SolarEclipseSearch::LocalData SolarEclipseSearch::getEventData(JulianDay<TT> date, SolarEclipseType type,
                                                               EclipseEvent event,
                                                               const Observer& observer) const {
    LocalData data;
    data.ut1MinusTT = appliedModel.getSafeUT1mTT().compute(date);
    data.positionAngle = getPositionAngle(date, type, event, observer);
    data.zenithAngle = getZenithAngle(date, type, event, observer);
    data.sun = getEventBodyData(date, source, observer);
    data.moon = getEventBodyData(date, occulting, observer);
    return data;
}

// The angle is that of the line from the observer to the shadow axis in the fundamental plane,
// counted from the y axis towards the x axis: an offset of (1, 0) gives 90 degrees and (0, -1)
// gives 180.
SolarEclipseSearch::Deg360 SolarEclipseSearch::getPositionAngle(JulianDay<TT> date, SolarEclipseType type,
                                                                EclipseEvent event,
                                                                const Observer& observer) const {
    const BesselianElements b = computeBesselianElements(date);
    const PosBessel q = toPosBessel(b, internal::siteOf(engine, observer));
    double p = std::atan2(b.x - q.xi, b.y - q.eta);
    // In a total eclipse the Moon's disc is the larger one, so where it touches the Sun's from
    // within, the touching point lies on the side away from the Moon's centre. The half turn moves
    // the angle there, from 30 to 210 degrees for example. In an annular eclipse the point stays
    // on the Moon's side.
    if (type == Type::ObserverTotalEclipse && (event == EclipseEvent::U1 || event == EclipseEvent::U4))
        p += kPi;
    return Deg360(toDeg360(p));
}

SolarEclipseSearch::Deg360 SolarEclipseSearch::getZenithAngle(JulianDay<TT> date, SolarEclipseType type,
                                                              EclipseEvent event,
                                                              const Observer& observer) const {
    const BesselianElements b = computeBesselianElements(date);
    const PosBessel q = toPosBessel(b, internal::siteOf(engine, observer));
    // Starting from the finished position angle keeps its half turn. It comes back in degrees and
    // is turned to radians below before the subtraction.
    const double p_deg = getPositionAngle(date, type, event, observer).data();
    // This is the direction of the observer's own point in the plane, which is where the zenith
    // projects. A position angle of 30 degrees with 50 here gives -20, returned as 340.
    const double v = std::atan2(q.xi, q.eta);
    return Deg360(toDeg360(p_deg * kPi / 180.0 - v));
}

double SolarEclipseSearch::getMagnitude(JulianDay<TT> date, SolarEclipseType type,
                                        const Observer& observer) const {
    const double E = engine.getElongation(date, occulting, source, observer, appliedModel).data();
    const double sM =
        engine.getAppAngularRadius(date, occulting, observer, Axis::Equatorial, appliedModel).data();
    const double sS =
        engine.getAppAngularRadius(date, source, observer, Axis::Equatorial, appliedModel).data();
    // Total and annular eclipses give the ratio of the radii, above 1 when the Moon looks larger.
    // A partial one gives the covered part of the Sun's diameter, which is zero when the discs
    // only touch.
    return type == Type::ObserverPartialEclipse ? (sM + sS - E) / (2.0 * sS) : sM / sS;
}

// The first radius passed on is the Sun's and the second the Moon's; exchanging them would give
// the covered part of the Moon.
double SolarEclipseSearch::getObscuration(JulianDay<TT> date, const Observer& observer) const {
    const double E = engine.getElongation(date, occulting, source, observer, appliedModel).data();
    const double b =
        engine.getAppAngularRadius(date, occulting, observer, Axis::Equatorial, appliedModel).data();
    const double a =
        engine.getAppAngularRadius(date, source, observer, Axis::Equatorial, appliedModel).data();
    return obscuredFraction(a, b, E);
}

// Returns the part of the area of the disc of radius a that is hidden by the disc of radius b,
// with centres E apart. All three must be in the same unit.
double SolarEclipseSearch::obscuredFraction(double a, double b, double E) {
    // Separated discs cover nothing (the lens formula has no meaning there).
    if (E >= a + b)
        return 0.0;
    // The common chord of the two circles lies (E + k) / 2 from the first centre and (E - k) / 2
    // from the second; dividing by the radii gives the cosines of the half angles it spans.
    const double k = (a * a - b * b) / E;
    const double cosA = (E + k) / (2.0 * a);
    const double cosB = (E - k) / (2.0 * b);
    // A cosine beyond 1 means that the circles do not cross and one disc lies inside the other.
    // With a 0.27, b 0.26 and E 0.005, cosA is about 1.97 and the result is the ratio of the
    // areas, about 0.927. A larger Moon is capped at 1, while NaN is handed on rather than turned
    // into full cover.
    if (std::abs(cosA) > 1.0 || std::abs(cosB) > 1.0) {
        const double ratio = b * b / (a * a);
        return ratio < 1.0 || std::isnan(ratio) ? ratio : 1.0;
    }
    const double alpha = std::acos(cosA), beta = std::acos(cosB);
    // The overlap is the two circular sectors less the kite between the centres and the crossing
    // points. For a = b = E = 1 both angles are 60 degrees, and (2.094 - 0.866) / 3.142 gives
    // about 0.391.
    return (a * a * alpha + b * b * beta - a * E * std::sin(alpha)) / (kPi * a * a);
}

SolarEclipseCharacteristics SolarEclipseSearch::getCharacteristics(JulianDay<TT> date, SolarEclipseType type,
                                                                   const Observer& observer) const {
    return SolarEclipseCharacteristics{getMagnitude(date, type, observer), getObscuration(date, observer)};
}

// Only the listed events are looked at, not the time between them. An altitude of exactly zero
// does not count, and an empty list gives false.
bool SolarEclipseSearch::isOneEventAboveHorizon(const SolarEclipseEventList<LocalData>& events) {
    for (const auto& entry : events)
        if (std::get<2>(entry).sun.azEl.lat() > 0.0)
            return true;
    return false;
}

} // namespace orvel
