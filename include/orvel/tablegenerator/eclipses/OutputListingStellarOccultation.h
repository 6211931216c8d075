#pragma once
// OutputListingStellarOccultation ("ListingStellarOccultation"): the
// occultations of the named catalogue stars by the bodies of "occulting".
//
// Keys (required, besides the common ones; "accuracy", 1 s by default, is the
// searches' time tolerance):
//  - "occulting": array of NAIF identifiers, paired with each star in order;
//  - "magnitudeLimit": a star is a candidate when its name catalogue records
//    a magnitude at most this value; read only when "occulting" was found.
// The stars come in the order of the name catalogues; a star without position
// data is skipped. The rows are sorted by P1, stably (equal dates keep the
// order star by star, then body by body).
//
// Throws: the reader's missing-key and type errors ("occulting" first);
// computing: those of OutputListingOccultation and, without a star catalogue
// provider, "No available provider  (DataManager::getProvider)".

#include <vector>

#include "orvel/tablegenerator/eclipses/OutputListingOccultation.h"

namespace orvel::tablegenerator {

class OutputListingStellarOccultation : public OutputListingOccultation {
public:
    OutputListingStellarOccultation();
    ~OutputListingStellarOccultation() override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;
    void predictAllTupleOfBodies(Orvel& engine, const OutputSpan& span, const Observer& observer,
                                 const AppliedModel& models, bool withGreatest, Results& out) const override;

    const std::vector<int>& getOcculting() const noexcept { return occulting; }
    double getMagnitudeLimit() const noexcept { return magnitudeLimit; }

private:
    std::vector<int> occulting;
    double magnitudeLimit = 0.0;
};

} // namespace orvel::tablegenerator
