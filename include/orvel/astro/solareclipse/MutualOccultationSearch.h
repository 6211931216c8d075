#pragma once
// MutualOccultationSearch: the occulting satellite in front of the occulted
// one, measured by the two apparent disks in the observer's sky (radians);
// the observer receives the light of both satellites together.

#include "orvel/astro/solareclipse/MutualPhenomenaSearch.h"

namespace orvel {

class MutualOccultationSearch : public MutualPhenomenaSearch {
public:
    MutualOccultationSearch(Orvel& engine, NaifIdBody planet, NaifIdBody occulted, NaifIdBody occulting,
                            Observer observer, ScalarQuantity<double, Second> precision,
                            const AppliedModel& model);

    /// F(t), the combined flux of both satellites over their flux outside the phenomenon.
    double computeObservedNormalizedFlux(const SatMutualPhenomenaDescription& phenomenon,
                                         JulianDay<TT> date) const override;
    /// Minima of the elongation between the two satellites seen from the centre of the observer's body.
    void findGreatestDates(Writer& out, std::array<JulianDay<TT>, 2> interval) const override;
    /// False when the occulted satellite is on the observer's side of the occulting one.
    bool isValid(JulianDay<TT> date) const override;
    /// From the plane position (xi, eta) about the occulting satellite at begin.date and end.date.
    double getImpact(const SatMutualPhenomenaEvent& begin, const SatMutualPhenomenaEvent& end) const override;
    std::tuple<double, double, double> getDistances(const SatMutualPhenomenaEvent& event) const override;
    /// Annular (r < R) or Total when d < |r - R|; else Partial.
    SatMutualPhenomenaSubType computeSubType(const SatMutualPhenomenaEvent& greatest,
                                             const Contacts& contacts) const override;
    double computeDropNormalizedFlux(const SatMutualPhenomenaDescription& phenomenon) const override;

    /// (separation, apparent radius of the occulting, of the occulted satellite), rad, for the observer at t.
    std::tuple<double, double, double> getDistances(JulianDay<TT> date) const;
    double computeDropNormalizedFlux(JulianDay<TT> date) const;
    double getNormalizedFlux(double r, double R, double k) const;
    double getDropNormalizedFlux(double r, double R, double k) const;
};

} // namespace orvel
