#pragma once
// The visibility tables.
//
// "VisibilityPhenomena" (OutputVisibilityPhenomena): one row per crossing, over
// the request's span, of the target body's apparent elongation from the Sun
// through "elongationCriterion" (degrees, required, held in [-180, 180)):
// "StartBeingVisible" or "StartBeingInvisible" in the shared columns "Date",
// "Body", "Phenomena". Searched every 0.1 day to the accuracy of "Date"; the
// crossings' dates are handed to the outputs computed "onDatesOfEvents".
//
// "Visibility" (OutputVisibility): one cell per row date, 1 when the target
// (any place, stars included) is visible and 0 otherwise ("Integer", "%dN"),
// by the time-delay rule when "delayCriterion" (minutes) is given, by the
// elongation rule when "elongationCriterion" (degrees) is, else by the
// Visibility model of the models. Hands no dates of events.
//
// Throws: "VisibilityPhenomena" without "elongationCriterion", the reader's
// missing-key message; "Visibility" with both criteria, "Only one criterion in
// the visibility should be set : 'delayCriterion' or 'elongationCriterion' "
// (before the common keys are read); "Visibility" without criterion and
// without a Visibility model, "A Visibility model should be provided."; no
// target, the base's message; the searches' and rules' errors (nothing handed).

#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/tablegenerator/phenomena/PhenomenaSearches.h"

#include <optional>

namespace orvel::tablegenerator {

class OutputVisibilityPhenomena : public OutputObserver, public PhenomenaSearchSource {
public:
    OutputVisibilityPhenomena();
    ~OutputVisibilityPhenomena() override;

    /// The common keys, then "elongationCriterion" (degrees), brought into [-180, 180).
    void loadConfig(ConfigReader& reader) override;
    /// "elongationCriterion" always, as held.
    void saveConfig(ConfigWriter& writer) const override;

    using OutputObserver::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;

    double getElongationCriterion_deg() const noexcept { return elongationCriterion_deg; }

private:
    double elongationCriterion_deg;
};

class OutputVisibility : public OutputObserver {
public:
    OutputVisibility();
    ~OutputVisibility() override;

    /// "delayCriterion" or "elongationCriterion" (never both), then the common keys.
    void loadConfig(ConfigReader& reader) override;
    /// The common keys, then the criterion that was read.
    void saveConfig(ConfigWriter& writer) const override;

    using OutputObserver::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;

    const std::optional<double>& getDelayCriterion_min() const noexcept { return delayCriterion_min; }
    const std::optional<double>& getElongationCriterion_deg() const noexcept {
        return elongationCriterion_deg;
    }

private:
    std::optional<double> delayCriterion_min;
    std::optional<double> elongationCriterion_deg;
};

} // namespace orvel::tablegenerator
