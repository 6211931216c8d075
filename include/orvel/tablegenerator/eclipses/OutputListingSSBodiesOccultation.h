#pragma once
// OutputListingSSBodiesOccultation ("ListingSSBodiesOccultation"): the
// occultations of the bodies of "occulted" by the bodies of "occulting".
//
// Keys (required, besides the common ones; "accuracy", 1 s by default, is the
// searches' time tolerance): "occulting" and "occulted", arrays of NAIF
// identifiers. The pairs are searched occulting body by occulting body, each
// against the occulted bodies in order; a body listed in both is not paired
// with itself (a body never occults itself: such a search would only scan a
// constant zero elongation). The rows are sorted by P1, stably (equal dates
// keep the order of the pairs).
//
// Throws: the reader's missing-key and type errors ("occulting" first);
// computing: those of OutputListingOccultation.

#include <vector>

#include "orvel/tablegenerator/eclipses/OutputListingOccultation.h"

namespace orvel::tablegenerator {

class OutputListingSSBodiesOccultation : public OutputListingOccultation {
public:
    OutputListingSSBodiesOccultation();
    ~OutputListingSSBodiesOccultation() override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;
    void predictAllTupleOfBodies(Orvel& engine, const OutputSpan& span, const Observer& observer,
                                 const AppliedModel& models, bool withGreatest, Results& out) const override;

    const std::vector<int>& getOcculting() const noexcept { return occulting; }
    const std::vector<int>& getOcculted() const noexcept { return occulted; }

private:
    std::vector<int> occulted;
    std::vector<int> occulting;
};

} // namespace orvel::tablegenerator
