#pragma once
// The table of conjunctions along a planet's equator, "ConjunctionEqPlanet":
// one row per date of the request's span at which the target and the
// reference body ("reference"), projected on the sky around the planet
// ("planet") with axes along its projected equator and pole, have the same
// coordinate along the equator. Columns "Date" (YMDhms), "Body" (the
// target), "Phenomena" ("SuperiorConjunction" when the target is then
// farther towards the projected pole, "InferiorConjunction" otherwise) and
// "Elongation" (default Arcsec): the apparent separation of the two bodies at
// that date with the request's models. The event dates are handed to the
// outputs computed "onDatesOfEvents". The roles of the bodies are not
// checked: the search works on the geometry it is given.
//
// Throws: "reference" or "planet" missing; an unknown unit of "Elongation"
// at load, a unit that is no angle when the column is made; no target or a
// target that is not a body (the base's messages); a second output handing
// event dates; the searches' errors.

#include "orvel/tablegenerator/phenomena/PhenomenaSearches.h"
#include "orvel/tablegenerator/positions/OutputReference.h"

namespace orvel::tablegenerator {

class OutputConjunctionEqPlanet : public OutputReference, public PhenomenaSearchSource {
public:
    OutputConjunctionEqPlanet();
    ~OutputConjunctionEqPlanet() override;

    /// The common keys and "reference", then "planet".
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputReference::vcomputeobs;

    NaifIdBody getPlanet() const noexcept { return planet; }

private:
    /// -2147483648 until loadConfig has read it.
    NaifIdBody planet;
};

} // namespace orvel::tablegenerator
