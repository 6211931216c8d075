#pragma once
// MutualEclipseSearch: the shadow of the eclipsing satellite on the eclipsed
// one, measured on the eclipsed satellite's fundamental plane (lengths in its
// radii); the observer sees each configuration one light time later.

#include "orvel/astro/solareclipse/MutualPhenomenaSearch.h"

namespace orvel {

class MutualEclipseSearch : public MutualPhenomenaSearch {
public:
    MutualEclipseSearch(Orvel& engine, NaifIdBody planet, NaifIdBody eclipsed, NaifIdBody eclipsing,
                        Observer observer, ScalarQuantity<double, Second> precision,
                        const AppliedModel& model);

    /// 1 - the drop at the date t less the light time from the eclipsed satellite.
    double computeObservedNormalizedFlux(const SatMutualPhenomenaDescription& phenomenon,
                                         JulianDay<TT> date) const override;
    /// Minima of the elongation between the Sun and the eclipsing satellite seen from the eclipsed one.
    void findGreatestDates(Writer& out, std::array<JulianDay<TT>, 2> interval) const override;
    bool isValid(JulianDay<TT> date) const override;
    /// From the shadow axis (x, y) at the two dates at the satellites.
    double getImpact(const SatMutualPhenomenaEvent& begin, const SatMutualPhenomenaEvent& end) const override;
    /// (m, l2, 1) at the event's date at the satellites.
    std::tuple<double, double, double> getDistances(const SatMutualPhenomenaEvent& event) const override;
    /// Penumbral without U1; else Annular (l2 < 1) or Total when m < |l2 - 1|; else Partial.
    SatMutualPhenomenaSubType computeSubType(const SatMutualPhenomenaEvent& greatest,
                                             const Contacts& contacts) const override;
    double computeDropNormalizedFlux(const SatMutualPhenomenaDescription& phenomenon) const override;
    /// The ten-ring drop of the eclipsed satellite's own light at a date at the satellites.
    double computeDropNormalizedFlux(JulianDay<TT> dateAtSatellites, SatMutualPhenomenaSubType subType) const;
};

} // namespace orvel
