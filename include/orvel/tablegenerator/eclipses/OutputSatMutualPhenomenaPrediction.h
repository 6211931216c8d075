#pragma once
// OutputSatMutualPhenomenaPrediction: the table "SatMutualPhenomenaPrediction":
// the mutual eclipses and occultations between satellites of the request's
// target planet, seen by the observer, over the span of the table
// (Orvel::getSatMutualPhenomenaPrediction). The pairs come from two lists:
// every satellite a of "listSatellites1" with every other satellite b of
// "listSatellites2", in list order, as (a covered by b) then (b covered by
// a), each ordered pair once however the lists overlap. One row per
// phenomenon, filed under the last row date strictly before its begin date (a
// begin at or before the first row date under the first row); the dates of
// events handed to the table are the greatest dates.
//
// Columns (14): "DateBegin", "DateGreatest", "DateEnd" (YMDhms),
// "EclipsingSatellite" (Integer), "Phenomena" (String: "Eclipse    " or
// "Occultation", padded to the longest kind name), "EclipsedSatellite"
// (Integer), "SubType" (String: "Penumbral", "Partial  ", "Total    ",
// "Annular  "), "DistanceLimbGreatest", "SeparationSatelliteGreatest"
// (Arcsec), "PositionAngleSatelliteGreatest" (Deg360), "ImpactFactor",
// "CombinedMagnitudeBegin", "DeltaCombinedMagnitude", "DropNormalizedFlux"
// (Scalar; the drop in percent).
//
// Structured output: member "satMutualPhenomena", an array of one object per
// phenomenon ("type", "subType" without padding, "mutualPhenomena" true, the
// two bodies, "duration", "impactFactor", "deltaCombinedMagnitude",
// "dropNormalizedFlux" in percent, "countLocalGreatest", "events" with
// "begin", "greatest", "end": "date", "S", "positionAngle",
// "combinedMagnitude", "visibility", "distanceLimb" {"radiusPlanet",
// "angle"}), each value written through mapUnit / mapFormat; a number the
// search could not give (NaN) is written as null.
//
// Throws (std::runtime_error): "ConfigReader::get(): missing key
// 'listSatellites1'" (or 2); a unit of the angle columns that is no unit name
// before any search, one that is no angle unit from Angle::convertTo; the
// base's target and observer errors; the search's failures unchanged (no
// column appended then); "Date of events are already produced by another
// content" after the columns when another output of the table set them.

#include "orvel/phenomena/MutualPhenomena.h"
#include "orvel/tablegenerator/OutputBase.h"

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace orvel::tablegenerator {

class OutputSatMutualPhenomenaPrediction : public OutputObserver {
public:
    OutputSatMutualPhenomenaPrediction();
    ~OutputSatMutualPhenomenaPrediction() override;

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

    /// The NAIF identifiers of one key, in order, unchecked.
    static std::vector<NaifIdBody> loadListSatellites(ConfigReader& reader, const char* key);
    static void saveListSatellites(ConfigWriter& writer, const char* key,
                                   const std::vector<NaifIdBody>& list);
    /// The ordered pairs [covered, covering] searched for two lists, in the order of first appearance.
    static std::vector<std::array<NaifIdBody, 2>> pairsOf(const std::vector<NaifIdBody>& first,
                                                          const std::vector<NaifIdBody>& second);

    /// The search's phenomena for the pairs of the two lists over the span, sorted by begin date.
    std::vector<SatMutualPhenomenaDescription> computePrediction(Orvel& engine, const OutputSpan& span,
                                                                 NaifIdBody target, const Observer& observer,
                                                                 const AppliedModel& models) const;

    /// The phenomenon object of one phenomenon, and the object of one of its three events.
    Json::Value generateJsonPh(const FormatStructuredTextJsonOptions& options,
                               const SatMutualPhenomenaDescription& description, Orvel& engine,
                               const AppliedModel& models) const;
    Json::Value generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                                  const SatMutualPhenomenaEvent& event, Orvel& engine,
                                  const AppliedModel& models) const;

    const std::vector<NaifIdBody>& getListSatellites1() const noexcept { return listSatellites1; }
    const std::vector<NaifIdBody>& getListSatellites2() const noexcept { return listSatellites2; }

private:
    /// Member `name`: the value in the unit of mapUnit[key], or null when it is not finite.
    void setAngle(ConfigWriter& object, const FormatStructuredTextJsonOptions& options, const char* key,
                  const char* name, double radians) const;
    /// Member `name`: `value` printed with mapFormat[key], or null when it is not finite.
    void setNumber(ConfigWriter& object, const FormatStructuredTextJsonOptions& options, const char* key,
                   const char* name, double value) const;

    std::vector<NaifIdBody> listSatellites1;
    std::vector<NaifIdBody> listSatellites2;
    std::map<SatMutualPhenomenaType, std::string> typeNames;
    std::map<SatMutualPhenomenaSubType, std::string> subTypeNames;
    /// The lengths of the longest names, to which the table cells are padded.
    std::size_t typeWidth = 0;
    std::size_t subTypeWidth = 0;
};

} // namespace orvel::tablegenerator
