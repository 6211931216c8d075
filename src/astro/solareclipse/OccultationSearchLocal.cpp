// The occultations seen by one observer: the four contacts of the two discs as
// the observer sees them, the local type, where on the occulting body's limb
// each contact happens, and the horizon filter.
#include <cmath>

#include "ContactWindowSearch.h"
#include "orvel/astro/solareclipse/OccultationSearch.h"
#include "orvel/timescale/UT1mTTModel.h"
#include "orvel/units/ConvertUnit.h"
#include "orvel/units/ConvertUnitRuntime.h"
#include "orvel/units/NormalizeAngle.h"

namespace orvel {

namespace {

using Deg360 = ScalarQuantity<double, DegreeRaw<8>>;
using Type = OccultationType;
constexpr double kPi = 3.141592653589793;
constexpr double kRadToDeg = 57.29577951308232;

Deg360 toDeg360(double angle_rad) {
    return Deg360(normalizeAngle(angle_rad * kRadToDeg, {0.0, 360.0}));
}

} // namespace

// The test for the whole body comes first, as an observer can see nothing that does not happen
// there. Then the discs must touch or overlap: with radii of 0.25 and 0.26 degrees, a separation
// of 0.50 passes and 0.52 does not.
bool OccultationSearch::isOccultation(JulianDay<TT> date, const Observer& observer) const {
    if (!isOccultation(date))
        return false;
    const auto [E, sOcc, sSrc] = computeLocalCircumstancesQuantities(date, observer);
    return E.data() <= sOcc.data() + sSrc.data();
}

std::vector<BesselPlaneEclipse::EventDate>
OccultationSearch::getEvent(JulianDay<TT> t, ScalarQuantity<double, Second> precision,
                            const Observer& observer) const {
    // The observer is captured by copy, so the function handed to the contact search does not
    // depend on the caller's reference.
    return internal::searchDiscContacts(engine, t, precision, [this, observer](JulianDay<TT> date) {
        return computeLocalCircumstancesQuantities(date, observer);
    });
}

// U1 separates total and annular from partial; without U1 and P1 the type is None and search skips
// the candidate.
OccultationType OccultationSearch::getTypeLocal(const std::vector<EventDate>& contacts,
                                                const Observer& observer) const {
    const auto first = internal::firstOfEachEvent(contacts);
    if (!first.count(EclipseEvent::U1))
        return first.count(EclipseEvent::P1) ? Type::ObserverPartialOccultation : Type::None;
    if (sourceIsStar)
        return Type::ObserverTotalOccultation;
    // The discs are compared at the greatest phase, so contacts that hold U1 must also hold
    // Greatest, or `at` throws. Equal discs count as total.
    const auto [E, sOcc, sSrc] =
        computeLocalCircumstancesQuantities(first.at(EclipseEvent::Greatest), observer);
    return sSrc.data() > sOcc.data() ? Type::ObserverAnnularOccultation : Type::ObserverTotalOccultation;
}

// The difference points from the observer to the shadow's axis in the fundamental plane. The half
// turn reverses it, to point from the occulting body's centre to the occulted one: a difference of
// (1, 0) gives 90 + 180 = 270 degrees.
ScalarQuantity<double, DegreeRaw<8>> OccultationSearch::getPositionAngle(JulianDay<TT> date,
                                                                         const Observer& observer) const {
    const BesselianElements b = computeBesselianElements(date);
    const PosBessel q = toPosBessel(b, internal::siteOf(engine, observer));
    return toDeg360(std::atan2(b.x - q.xi, b.y - q.eta) + kPi);
}

// Turns the position angle to count from the observer's vertical, whose direction in the plane is
// taken from xi and eta. With xi = eta > 0 that direction is 45 degrees, so a position angle of
// 270 becomes 225.
ScalarQuantity<double, DegreeRaw<8>> OccultationSearch::getZenithAngle(JulianDay<TT> date,
                                                                       const Observer& observer) const {
    const BesselianElements b = computeBesselianElements(date);
    const PosBessel q = toPosBessel(b, internal::siteOf(engine, observer));
    const double p_rad = getPositionAngle(date, observer).data() / kRadToDeg;
    return toDeg360(p_rad - std::atan2(q.xi, q.eta));
}

OccultationEventDataLocal OccultationSearch::getEventData(JulianDay<TT> date,
                                                          const Observer& observer) const {
    OccultationEventDataLocal data;
    data.ut1MinusTT = appliedModel.getSafeUT1mTT().compute(date);
    data.positionAngle = getPositionAngle(date, observer);
    data.zenithAngle = getZenithAngle(date, observer);
    data.sun = getEventBodyData(date, Place(NaifIdBody(10)), observer);
    data.occultedBody = getEventBodyData(date, source, observer);
    data.occultingBody = getEventBodyData(date, occulting, observer);
    // Needs the occulting body's defect angle and the position angle, so it must follow both; it
    // stays empty if the body has no defect angle.
    data.cuspAngle = getCuspAngle(data.occultingBody, data.positionAngle);
    data.bodiesElongation =
        toDeg360(engine.getElongation(date, source, occulting, observer, appliedModel).data());
    return data;
}

// One event with the occulted body strictly above the horizon is enough. An elevation of exactly 0
// or NaN does not count, and an empty list gives false.
bool OccultationSearch::isOneEventAboveHorizon(
    const std::vector<std::tuple<EclipseEvent, JulianDay<TT>, OccultationEventDataLocal>>& events) {
    for (const auto& entry : events)
        if (std::get<2>(entry).occultedBody.azEl.lat() > 0.0)
            return true;
    return false;
}

std::vector<OccultationSearchRow<OccultationEventDataLocal>>
OccultationSearch::search(JulianDay<TT> t0, JulianDay<TT> t1, ScalarQuantity<double, Day> step,
                          ScalarQuantity<double, Second> precision, const Observer& observer) const {
    // Keeps the observer's place but takes the frame of the search, so the frame passed in with
    // the observer has no effect on the results.
    const Observer site(observer.place, frame);
    const auto candidates = engine.getElongationPhenomena(
        t0, t1, occulting, source, site, {ElongationPhenomena::Minimal}, step, precision, appliedModel);
    std::vector<OccultationSearchRow<OccultationEventDataLocal>> rows;
    for (const auto& candidate : candidates) {
        const JulianDay<TT> t = std::get<0>(candidate);
        if (!isOccultation(t, site))
            continue;
        const std::vector<EventDate> contacts = getEvent(t, precision, site);
        const Type type = getTypeLocal(contacts, site);
        if (type == Type::None)
            continue;
        std::vector<std::tuple<EclipseEvent, JulianDay<TT>, OccultationEventDataLocal>> events;
        for (const auto& [date, event] : contacts)
            events.emplace_back(event, date, getEventData(date, site));
        // The filter reads the elevations in the event data, so it can run only after they are
        // computed. A row that passes keeps its events below the horizon too.
        if (!isOneEventAboveHorizon(events))
            continue;
        // Taken before `events` is moved into the row.
        const SolarEclipseDurations durations{findDuration(EclipseEvent::U1, EclipseEvent::U4, events),
                                              findDuration(EclipseEvent::P1, EclipseEvent::P4, events)};
        rows.emplace_back(type, std::move(events), durations, physicalData);
    }
    return rows;
}

} // namespace orvel
