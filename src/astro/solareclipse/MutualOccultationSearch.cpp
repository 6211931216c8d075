/*
 * Finds and describes occultations of one body by another as the observer sees them, supplying the
 * geometry that the shared search calls. Distances and radii are apparent angles on the observer's
 * sky, so they are evaluated at the observer's date, and no shadow cone enters the sub-type or the
 * flux. From the distance and the two radii comes the share of the covered disc still seen, which
 * is combined with both albedos into a flux. The Bessel geometry serves to validate candidates and
 * to find contacts.
 */
#include "orvel/astro/solareclipse/MutualOccultationSearch.h"

#include <cmath>

#include "orvel/coordinates/ProjTan.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"

namespace orvel {

// The occulted body stands in for the light source and the observer's body receives the shadow.
// observer_ is copied, not moved, because the neighbouring argument also reads it and the order in
// which arguments are evaluated is not fixed.
MutualOccultationSearch::MutualOccultationSearch(Orvel& engine_, NaifIdBody planet_, NaifIdBody occulted,
                                                 NaifIdBody occulting, Observer observer_,
                                                 ScalarQuantity<double, Second> precision_,
                                                 const AppliedModel& model_)
    : MutualPhenomenaSearch(
          engine_, planet_, occulted, occulting, observer_, precision_, model_,
          BesselPlaneEclipse(engine_, Place(occulted), Place(occulting), observer_.place.getNaifIdBody(),
                             true, engine_.getCelestiodeticFrameProperty(observer_.place.getNaifIdBody()),
                             Frame(BodyFixed{}), model_),
          SatMutualPhenomenaType::Occultation) {}

// The date is already the observer's, so no light time is removed, and the sub-type is not needed.
double MutualOccultationSearch::computeObservedNormalizedFlux(const SatMutualPhenomenaDescription&,
                                                              JulianDay<TT> date) const {
    const auto [d, r, R] = getDistances(date);
    return getNormalizedFlux(r, R, computeK2(d, r, R));
}

void MutualOccultationSearch::findGreatestDates(Writer& out, std::array<JulianDay<TT>, 2> interval) const {
    addElongationMinima(out, interval, covered, covering, observer.place.getNaifIdBody());
}

bool MutualOccultationSearch::isValid(JulianDay<TT> date) const {
    // The angle below is measured at the occulting body, so the date is moved back to when the
    // light seen at the given date left it.
    const JulianDay<TT> atOcculting =
        date + ScalarQuantity<double, Day>(-lightTimeToObserver(date, covering, true).data());
    const double angle =
        engine
            .getElongation(atOcculting, Place(covered), Place(observer.place.getNaifIdBody()),
                           Observer(covering, Frame(BCRF{})), model)
            .data();
    // Seen from the occulting body, the occulted one and the observer must lie on opposite sides,
    // at least 90 degrees apart (pi/2 radians). With the occulting body at distance 5 and the
    // occulted one at 6 the angle is near 180 degrees; with the distances exchanged it is near 0,
    // and the candidate is refused because the roles are reversed.
    if (angle < 1.5707963267948966)
        return false;
    return bessel.isEclipse(date);
}

double MutualOccultationSearch::getImpact(const SatMutualPhenomenaEvent& begin,
                                          const SatMutualPhenomenaEvent& end) const {
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>> b;
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>> e;
    engine.getPosPlane(begin.date, covered, covering, observer, ProjTan(), model, b);
    engine.getPosPlane(end.date, covered, covering, observer, ProjTan(), model, e);
    const double bx = b.first(), by = b.second();
    const double ex = e.first(), ey = e.second();
    // Half the chord across the sky between the contacts, both taken relative to the covered
    // body's partner in the same tangent plane. Contacts at (-4, 3) and (4, 3) in any small unit
    // give h = 4, pb2 = 25 and an impact of sqrt(9 / 25) = 0.6, so the unit cancels.
    const double h = std::hypot(bx - ex, by - ey) / 2.0;
    const double pb2 = bx * bx + by * by;
    return std::sqrt(std::abs(h * h - pb2) / pb2);
}

std::tuple<double, double, double>
MutualOccultationSearch::getDistances(const SatMutualPhenomenaEvent& event) const {
    return getDistances(event.date);
}

// Returns the separation, the radius of the covering body and the radius of the covered one, all
// in radians. Callers unpack by position, so exchanging the radii would turn Total into Annular.
std::tuple<double, double, double> MutualOccultationSearch::getDistances(JulianDay<TT> date) const {
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneDistAz<double, Radian, Radian>> plane;
    engine.getPosPlane(date, covered, covering, observer, ProjTan(), model, plane);
    const double r =
        engine.getAppAngularRadius(date, Place(covering), observer, Axis::Equatorial, model).data();
    const double R =
        engine.getAppAngularRadius(date, Place(covered), observer, Axis::Equatorial, model).data();
    return {plane.first(), r, R};
}

SatMutualPhenomenaSubType MutualOccultationSearch::computeSubType(const SatMutualPhenomenaEvent& greatest,
                                                                  const Contacts&) const {
    const auto [d, r, R] = getDistances(greatest);
    // With r = 0.3, R = 0.5 and d = 0.1 the covering disc fits inside the covered one and leaves a
    // ring: Annular. Exchanging the radii hides the covered disc: Total. Equal radii can only give
    // Partial, as d is never below zero.
    if (d < std::abs(r - R))
        return r < R ? SatMutualPhenomenaSubType::Annular : SatMutualPhenomenaSubType::Total;
    return SatMutualPhenomenaSubType::Partial;
}

double
MutualOccultationSearch::computeDropNormalizedFlux(const SatMutualPhenomenaDescription& phenomenon) const {
    return computeDropNormalizedFlux(phenomenon.greatest.date);
}

double MutualOccultationSearch::computeDropNormalizedFlux(JulianDay<TT> date) const {
    const auto [d, r, R] = getDistances(date);
    return getDropNormalizedFlux(r, R, computeK2(d, r, R));
}

// k comes from computeK2; the albedos weigh the two discs, since both bodies contribute light
// during an occultation.
double MutualOccultationSearch::getNormalizedFlux(double r, double R, double k) const {
    return internal::occultationNormalizedFlux(r, R, k, albedoCovered, albedoCovering);
}

double MutualOccultationSearch::getDropNormalizedFlux(double r, double R, double k) const {
    return 1.0 - getNormalizedFlux(r, R, k);
}

} // namespace orvel
