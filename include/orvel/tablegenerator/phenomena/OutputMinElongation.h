#pragma once
// The least-elongation table, "MinElongation": one row per local minimum,
// over the request's span, of the apparent angular distance between the
// target (any place: body, observatory, surface point, star) and the
// reference body ("reference") seen by the observer. Columns "Date"
// ("YMDhms"), "Body" (the target's number as an integer, or for another
// place its text: a catalogue star's single-word name, else the place's
// printed text), "Phenomena" ("MinimalElongation") and "Elongation" ("Deg",
// any angle unit); no default formats. The event dates are handed to the
// outputs computed "onDatesOfEvents".
//
// Search step (days): "stepSearch" when given; else 0.05 for a planet and one
// of its satellites or two satellites of one planet, 1 for any other pair or a
// target that is not a body. The structured output (member "elongation": one
// object per minimum with "date", "angle", "secondBody" the target,
// "firstBody" the reference; units by "mapUnit", by default "date" Iso8601 and
// "angle" Deg180) always uses the automatic step.
//
// Throws: "reference" missing; a "stepSearch" that is not a positive number
// of days (at load); an unknown unit of "Elongation" before the search, a
// unit that is no angle at the first event; no target (the base's message); a
// second output handing event dates; the search's and the star look-up's
// errors. Nothing is handed after a failure.

#include "orvel/tablegenerator/phenomena/PhenomenaSearches.h"
#include "orvel/tablegenerator/positions/OutputReference.h"

#include <optional>

namespace orvel::tablegenerator {

class OutputMinElongation : public OutputReference, public PhenomenaSearchSource {
public:
    OutputMinElongation();
    ~OutputMinElongation() override;

    /// The common keys and "reference", then "stepSearch".
    void loadConfig(ConfigReader& reader) override;
    /// "stepSearch" only when it was read.
    void saveConfig(ConfigWriter& writer) const override;

    using OutputReference::generateobsStructured;
    using OutputReference::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    void generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                               const Place& target, const Observer& observer, const AppliedModel& models,
                               StructuredWriter& writer) const override;

    /// The events as a JSON array (one object per event) into `out`.
    void generateJson(const FormatStructuredTextJsonOptions& options, Orvel& engine,
                      const AppliedModel& models, const std::vector<ElongationEvent>& events,
                      ConfigWriter& out, const Place& target) const;

    const std::optional<double>& getStepSearch() const noexcept { return stepSearch; }
    /// The step of the table's search for `target` (days).
    double tableStep(const Place& target) const;
    /// The automatic step for `target` (days), that of the structured output.
    double automaticStep(const Place& target) const;

private:
    std::vector<ElongationEvent> search(Orvel& engine, const OutputSpan& span, const Place& target,
                                        const Observer& observer, double step_day,
                                        const AppliedModel& models) const;
    std::optional<double> stepSearch;
};

} // namespace orvel::tablegenerator
