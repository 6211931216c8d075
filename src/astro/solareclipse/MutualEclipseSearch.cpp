/*
 * Finds and describes eclipses of one body by another, supplying the steps that the shared search
 * calls: candidate dates, a validity test, the contact geometry and the loss of light. The
 * geometry comes from the shadow described by bessel and is evaluated at dates taken at the
 * satellites. Only the observed flux starts from an observer's date, which is first moved back by
 * the light time. The sub-type has to be known before the flux drop is computed, because the drop
 * formula takes it.
 */
#include "orvel/astro/solareclipse/MutualEclipseSearch.h"

#include <algorithm>
#include <cmath>

#include "orvel/engine/Orvel.h"

namespace orvel {

// NAIF body 10 is the Sun, the light source here; the eclipsing body casts the shadow and the
// eclipsed one receives it.
MutualEclipseSearch::MutualEclipseSearch(Orvel& engine_, NaifIdBody planet_, NaifIdBody eclipsed,
                                         NaifIdBody eclipsing, Observer observer_,
                                         ScalarQuantity<double, Second> precision_,
                                         const AppliedModel& model_)
    : MutualPhenomenaSearch(engine_, planet_, eclipsed, eclipsing, std::move(observer_), precision_, model_,
                            BesselPlaneEclipse(engine_, Place(NaifIdBody(10)), Place(eclipsing), eclipsed,
                                               false, engine_.getCelestiodeticFrameProperty(eclipsed),
                                               Frame(BodyFixed{}), model_),
                            SatMutualPhenomenaType::Eclipse) {}

double MutualEclipseSearch::computeObservedNormalizedFlux(const SatMutualPhenomenaDescription& phenomenon,
                                                          JulianDay<TT> date) const {
    const JulianDay<TT> atSatellites =
        date + ScalarQuantity<double, Day>(-lightTimeToObserver(date, covered, true).data());
    return 1.0 - computeDropNormalizedFlux(atSatellites, phenomenon.subType);
}

void MutualEclipseSearch::findGreatestDates(Writer& out, std::array<JulianDay<TT>, 2> interval) const {
    // Seen from the eclipsed body, the eclipsing one is nearest to the Sun around the deepest
    // eclipse, so the minima of that angle are the candidates.
    addElongationMinima(out, interval, NaifIdBody(10), covering, covered);
}

bool MutualEclipseSearch::isValid(JulianDay<TT> date) const {
    return bessel.isEclipse(date);
}

double MutualEclipseSearch::getImpact(const SatMutualPhenomenaEvent& begin,
                                      const SatMutualPhenomenaEvent& end) const {
    const BesselPlaneEclipse::BesselianElements b = bessel.computeBesselianElements(begin.dateAtSatellites);
    const BesselPlaneEclipse::BesselianElements e = bessel.computeBesselianElements(end.dateAtSatellites);
    // Half the chord between the two contacts; with both contacts equally far from the axis,
    // Pythagoras gives the closest approach as a fraction of that distance. Contacts at (-0.8,
    // 0.6) and (0.8, 0.6) give h = 0.8, pb2 = 1 and an impact of 0.6. The absolute value keeps
    // rounding from sending a negative number to the root.
    const double h = std::hypot(b.x - e.x, b.y - e.y) / 2.0;
    const double pb2 = b.x * b.x + b.y * b.y;
    return std::sqrt(std::abs(h * h - pb2) / pb2);
}

std::tuple<double, double, double>
MutualEclipseSearch::getDistances(const SatMutualPhenomenaEvent& event) const {
    const auto [elements, aux] = bessel.computeElements(event.dateAtSatellites);
    // Same order as for occultations: distance, covering radius, covered radius. Here the unit of
    // length is the radius of the eclipsed body, hence 1.0.
    return {aux.m, elements.l2, 1.0};
}

SatMutualPhenomenaSubType MutualEclipseSearch::computeSubType(const SatMutualPhenomenaEvent& greatest,
                                                              const Contacts& contacts) const {
    const bool umbra =
        std::any_of(contacts.begin(), contacts.end(), [](const std::tuple<JulianDay<TT>, EclipseEvent>& c) {
            return std::get<1>(c) == EclipseEvent::U1;
        });
    if (!umbra)
        return SatMutualPhenomenaSubType::Penumbral;
    const auto [elements, aux] = bessel.computeElements(greatest.dateAtSatellites);
    // One disc lies wholly inside the other when the distance is below the difference of radii.
    // With l2 = 0.7 and m = 0.2, 0.2 < 0.3 gives Annular; l2 = 1.4 gives Total; m = 0.5 with l2 =
    // 0.7 stays Partial.
    if (aux.m < std::abs(elements.l2 - 1.0))
        return elements.l2 < 1.0 ? SatMutualPhenomenaSubType::Annular : SatMutualPhenomenaSubType::Total;
    return SatMutualPhenomenaSubType::Partial;
}

double MutualEclipseSearch::computeDropNormalizedFlux(const SatMutualPhenomenaDescription& phenomenon) const {
    return computeDropNormalizedFlux(phenomenon.greatest.dateAtSatellites, phenomenon.subType);
}

double MutualEclipseSearch::computeDropNormalizedFlux(JulianDay<TT> dateAtSatellites,
                                                      SatMutualPhenomenaSubType subType) const {
    const auto [elements, aux] = bessel.computeElements(dateAtSatellites);
    return internal::eclipseDropNormalizedFlux(aux.m, elements.l1, elements.l2, subType);
}

} // namespace orvel
