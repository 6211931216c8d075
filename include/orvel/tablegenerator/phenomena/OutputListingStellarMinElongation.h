#pragma once
// OutputListingStellarMinElongation ("ListingStellarMinElongation"): the close
// approaches of the named catalogue stars to the bodies of "bodies".
//
// Keys (all required, besides the common ones; "accuracy", 1 s by default, is
// the search's time tolerance, whatever the date format):
//  - "bodies": array of NAIF identifiers searched against every star, in order;
//  - "magnitudeLimits": array of magnitudes;
//  - "thresoldElongations": array of elongations in degrees, one per limit,
//    held wrapped into [0, 360) (-1 is 359) and saved as read.
// The stars are the name records brighter than the largest limit, in the order
// the name catalogues give them; a star without position data is skipped. An
// approach is listed when, for some index i, the star's magnitude is below
// magnitudeLimits[i] and the elongation below the wrapped threshold i, both
// strictly (a NaN magnitude never passes; the body's magnitude plays no part).
// The approaches of all pairs are listed in date order.
//
// Throws (loadConfig): the common keys' errors, the reader's missing-key and
// type errors, "the array 'thresoldElongations' and 'magnitudeLimits' should
// have the same size."; computing: those of OutputListingMinElongation and,
// without a star catalogue provider, "No available provider
// (DataManager::getProvider)".

#include "orvel/tablegenerator/phenomena/OutputListingMinElongation.h"

#include <utility>
#include <vector>

namespace orvel::tablegenerator {

class OutputListingStellarMinElongation : public OutputListingMinElongation {
public:
    OutputListingStellarMinElongation();
    ~OutputListingStellarMinElongation() override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    void predictAllTupleOfBodies(Orvel& engine, const OutputSpan& span, const Observer& observer,
                                 const AppliedModel& models, Results& out) const override;
    bool filter(const Result& approach) const override;

    const std::vector<int>& getBodies() const noexcept { return bodies; }
    /// (magnitude limit, threshold in degrees wrapped into [0, 360)), one per index.
    const std::vector<std::pair<double, double>>& getLimitPairs() const noexcept { return limitPairs; }

private:
    std::vector<int> bodies;
    std::vector<double> magnitudeLimits;
    std::vector<double> thresoldElongations;
    std::vector<std::pair<double, double>> limitPairs;
};

} // namespace orvel::tablegenerator
