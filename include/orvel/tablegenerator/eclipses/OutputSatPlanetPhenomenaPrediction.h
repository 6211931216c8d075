#pragma once
// OutputSatPlanetPhenomenaPrediction: the table "SatPhenomenaPrediction": the
// eclipses, occultations, transits and shadow transits of the listed
// satellites with their planet (the request's target), seen by the observer,
// over the span of the table (Orvel::getSatPlanetPhenomenaPrediction). One
// row per phenomenon, filed under the last row date strictly before its
// central instant (an instant at or before the first row date under the first
// row).
//
// Columns (3): "Date" (YMDhms: the central instant itself, not the row date),
// "Satellite" (Integer: the NAIF identifier), "Phenomena" (String: "ECD",
// "ECR", "OCD", "OCR", "TRI", "TRE", "SHI", "SHE").
// Request keys: "satellites" (array of NAIF identifiers, required; passed to
// the search as given) and "details" ("Minimal", the default, or
// "DetailedContact"). The rows are always searched at "Minimal": they need
// only the kind, the satellite and the central instant; "details" sets the
// level of the structured output only.
//
// Structured output: member "satPlanetPhenomena", an array of one object per
// phenomenon ("type", "subType", "mutualPhenomena" false, "eclipsedBody",
// "eclipsingBody", "deltaCombinedMagnitude", "duration", "impactFactor" and
// "dropNormalizedFlux" null, "countLocalGreatest" 1, "events" with "begin",
// "greatest", "end"), each value written through mapUnit / mapFormat; what the
// level does not compute is null, and so is a number the search could not
// give (NaN: a satellite without magnitude constants).
//
// Throws (std::runtime_error): "ConfigReader::get(): missing key 'satellites'";
// "Possible values for 'details' are : [ 'DetailedContact', 'Minimal' ]"; the
// base's target and observer errors; the search's and the date writer's
// failures unchanged (no column appended then).

#include "orvel/phenomena/SatellitePhenomena.h"
#include "orvel/tablegenerator/OutputBase.h"

#include <map>
#include <string>
#include <vector>

namespace orvel::tablegenerator {

class OutputSatPlanetPhenomenaPrediction : public OutputObserver {
public:
    OutputSatPlanetPhenomenaPrediction();
    ~OutputSatPlanetPhenomenaPrediction() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputObserver::vcomputeobs;
    void generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                               NaifIdBody target, const Observer& observer, const AppliedModel& models,
                               StructuredWriter& writer) const override;
    using OutputObserver::generateobsStructured;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// The phenomenon object of one phenomenon at the configured level.
    Json::Value generateJsonPh(const FormatStructuredTextJsonOptions& options,
                               const SatPlanetPhenomenaDescription<JulianDay<TT>>& description, Orvel& engine,
                               const AppliedModel& models) const;
    /// The object of one of its three instants.
    Json::Value generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                                  const SatPlanetPhenomenaEvent<JulianDay<TT>>& event, Orvel& engine,
                                  const AppliedModel& models) const;

    /// The names of the detail levels ("DetailedContact", "Minimal").
    static const std::map<std::string, SatPlanetPhenomenaRequest>& detailNames();

    const std::vector<NaifIdBody>& getSatellites() const noexcept { return satellites; }
    SatPlanetPhenomenaRequest getDetails() const noexcept { return details; }

private:
    /// Member `name`: `value` printed with mapFormat[key]; null when it is not finite.
    void setNumber(ConfigWriter& object, const FormatStructuredTextJsonOptions& options, const char* key,
                   const char* name, double value) const;

    std::vector<NaifIdBody> satellites;
    SatPlanetPhenomenaRequest details = SatPlanetPhenomenaRequest::Minimal;
};

} // namespace orvel::tablegenerator
