// Conjunctions of two satellites along their planet's projected equator:
// zero crossings of the difference of their tangent-plane coordinates,
// rotated so that the second axis points to the planet's projected north pole.
#include <cmath>

#include "PhenomenaSearch.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/coordinates/ProjTan.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/phenomena/PhenomenaStatusRules.h"
#include "positions/SeenFromItself.h"

namespace orvel {

// Both directions are taken for the same date, observer and models, and the satellite is projected
// on the plane tangent at the planet, which is therefore the origin. The axes are then turned by
// the position angle of the planet's north pole.
template <class JD>
TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>>
Orvel::getPosSatTanPlaneEqPlanet(JD t, NaifIdBody satellite, NaifIdBody planet, Observer observer,
                                 const AppliedModel& models) {
    PosDirLonLatRad planetDirection;
    PosDirLonLatRad satelliteDirection;
    getPos(t, Place(planet), observer, models, planetDirection);
    getPos(t, Place(satellite), observer, models, satelliteDirection);
    const PlaneCartesianRad q = ProjTan::toPlaneCartesian(planetDirection, satelliteDirection);
    const double p = getNorthPolePositionAngle(t, planet, observer, models).data();
    const double c = std::cos(p);
    const double s = std::sin(p);
    // A pole seen along (sin p, cos p) lands on (0, 1), so the second coordinate grows towards it
    // and the first runs along the projected equator.
    return TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>>(
        q.first() * c - q.second() * s, q.first() * s + q.second() * c);
}
// The template is defined in this source file, so a date type used from another one needs its own
// instantiation here.
template TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>>
Orvel::getPosSatTanPlaneEqPlanet(JulianDay<TT>, NaifIdBody, NaifIdBody, Observer, const AppliedModel&);

std::vector<ConjunctionEvent> Orvel::getConjunctionPhenomenaEqPlanet(JulianDay<TT> t0, JulianDay<TT> t1,
                                                                     NaifIdBody first, NaifIdBody second,
                                                                     NaifIdBody planet, Observer observer,
                                                                     ScalarQuantity<double, Second> precision,
                                                                     const AppliedModel& models) {
    using internal::Deg180Value;
    const char* search = "conjunctions in the planet's equator";
    // The pairings are refused before the first sample is taken: a body has no direction from
    // itself, two equal satellites would differ by zero at every date, and a satellite equal to
    // the planet would stay at the origin.
    for (const NaifIdBody body : {first, second, planet})
        internal::refuseSeenFromItself(Place(body), observer, search);
    internal::refuseAgainstItself(Place(first), Place(second), "second body", search);
    for (const NaifIdBody body : {first, second})
        internal::refuseAgainstItself(Place(body), Place(planet), "planet", search);
    const AppliedModel airless = models.selectAirlessModels();
    const std::function<Deg180Value(JulianDay<TT>)> h = [&](JulianDay<TT> t) {
        const auto a = getPosSatTanPlaneEqPlanet(t, first, planet, observer, airless);
        const auto b = getPosSatTanPlaneEqPlanet(t, second, planet, observer, airless);
        // The difference along the equator is brought to degrees in the range of half a turn
        // either way, the form in which the status rule for longitudes takes its two samples.
        return Deg180Value(normalizeAngle((a.first() - b.first()) * internal::kRadToDeg, {-180.0, 180.0}));
    };
    const std::function<int(Deg180Value, Deg180Value)> status = [](Deg180Value a, Deg180Value b) {
        return internal::checkSoughtlongitude(a.data(), b.data());
    };
    // Satellites move fast across the disk: a short step keeps both samples
    // of a crossing within the status rule's bracket.
    const std::vector<JulianDay<TT>> dates =
        internal::getEventSoughtLongitudeFcn(t0, t1, precision, *this, internal::Days(0.01), status, h);
    std::vector<ConjunctionEvent> events;
    events.reserve(dates.size());
    for (const JulianDay<TT>& t : dates) {
        // The search returns dates only, so both positions are computed again, with the same
        // airless models that placed the crossing.
        const auto a = getPosSatTanPlaneEqPlanet(t, first, planet, observer, airless);
        const auto b = getPosSatTanPlaneEqPlanet(t, second, planet, observer, airless);
        // The kind tells which satellite is further towards the projected north pole, not which is
        // nearer to the observer: Superior when it is the first. Equal values count as Inferior.
        events.emplace_back(t, a.second() > b.second() ? ConjunctionPhenomena::Superior
                                                       : ConjunctionPhenomena::Inferior);
    }
    return events;
}

} // namespace orvel
