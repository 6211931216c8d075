#pragma once
// OutputOccultation, "Occultation": the occultations of the request's target
// (a star or the centre of a body) by the body "occulting" over the request's
// span, one entry per occultation filed under the last row date strictly
// before its greatest phase (an occultation at or before the first row date
// under the first row), with its type and the dates of P1, U1, U2, the
// greatest phase, U3, U4 and P4 (a missing contact shows the column's missing
// cell). The greatest-phase dates become the table's dates of events.
//
// An observer at a position on a body (an observatory code or a celestiodetic
// place) gets the occultations seen from there (observer kinds); any other
// observer the occultations over the whole surface of its body, on that body's
// reference ellipsoid (non-central and central kinds).
//
// Keys, after the common ones:
//  - "occulting" (required string): the occulting body's NAIF number in
//    decimal digits only ("0301" is 301);
//  - "produceGeoJsonLines" (required boolean): whether the structured output
//    computes the visibility lines;
//  - "stepLine" (degrees, 1 by default): the angular step of those lines,
//    refused below 0.01 degree (as the solar eclipse table does: a finer step
//    makes the line search endless);
//  - "stepSearch" (days): the initial step of the search, by default 3.5 days,
//    0.05 day for a satellite target or a satellite other than the Moon as the
//    occulting body; refused when zero, negative or NaN, which would make the
//    candidate scan endless or empty.
//
// Structured output: member "occultation", one object per occultation (see
// OutputOccultationStructured.cpp for the members); over the whole surface
// with "produceGeoJsonLines", the visibility paths and lines of each.
//
// Throws: "'occulting' should be a NAIF identification number" for a text that
// is empty or holds anything but the digits 0-9; std::out_of_range for digits
// beyond 2147483647; the reader's missing-key and type errors; the step
// messages above; "The target cannot be the moon" for the target 301, before any
// search; the search's refusal of a target that is neither a star nor a body
// centre; std::bad_variant_access for a star as observer.

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "orvel/astro/solareclipse/Occultation.h"
#include "orvel/astro/solareclipse/OccultationLines.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/tablegenerator/OutputBase.h"

namespace orvel::tablegenerator {

class OutputOccultation : public OutputObserver {
public:
    OutputOccultation();
    ~OutputOccultation() override;

    using OutputObserver::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;

    using OutputObserver::generateobsStructured;
    void generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                               const Place& target, const Observer& observer, const AppliedModel& models,
                               StructuredWriter& writer) const override;
    /// The same document as for Place(target).
    void generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                               NaifIdBody target, const Observer& observer, const AppliedModel& models,
                               StructuredWriter& writer) const override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// "The target cannot be the moon" for the body 301; every other place passes.
    static void checkParams(const Place& target);
    /// The search step of `target`: "stepSearch" when given, else the engine's default for the pair.
    ScalarQuantity<double, Day> getSearchStep(const Orvel& engine, const Place& target) const;

    /// The names of the nine types, 0 to 8.
    static const std::map<OccultationType, std::string> maptype;

    // ----- the structured output's pieces -----

    /// The object of one occultation over the whole surface; "visibilityPaths" and "visibilityLines" are
    /// null without `lines`, and each also when the map it is made from (the paths, the lines by kind) is
    /// empty.
    ConfigWriter generateJsonOccultation(const FormatStructuredTextJsonOptions& options, const Place& target,
                                         const Occultation<JulianDay<TT>, OccultationEventData>& occultation,
                                         const std::optional<OccultationLines>& lines, Orvel& engine,
                                         const AppliedModel& models) const;
    ConfigWriter generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                                   const std::tuple<JulianDay<TT>, OccultationEventData>& event,
                                   Orvel& engine, const AppliedModel& models) const;
    /// The object of one occultation seen by one observer: no lines.
    ConfigWriter
    generateJsonOccultation(const FormatStructuredTextJsonOptions& options, const Place& target,
                            const Occultation<JulianDay<TT>, OccultationEventDataLocal>& occultation,
                            Orvel& engine, const AppliedModel& models) const;
    ConfigWriter generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                                   const std::tuple<JulianDay<TT>, OccultationEventDataLocal>& event,
                                   Orvel& engine, const AppliedModel& models) const;
    ConfigWriter generateJsonBody(const FormatStructuredTextJsonOptions& options,
                                  const OccultationEventBodyData& body) const;
    ConfigWriter generateJsonCuspAngle(const FormatStructuredTextJsonOptions& options,
                                       const CuspAngle& cusp) const;
    ConfigWriter generateJsonPhysicalData(const FormatStructuredTextJsonOptions& options,
                                          const EclipsePhysicalData& data) const;
    /// {"type": "FeatureCollection", "features": [...]}: one MultiLineString per written line with
    /// polylines, named after its kind ("central", "limitNorth", ...), in key order; then the same per sky
    /// class (Night, Twilight, Daylight), named kind and class joined ("centralNight"). The written lines
    /// are the umbra's central line and the penumbra's eight rise, set, maximum and limit lines.
    static ConfigWriter
    generateJsonLines(const std::map<OccultationLineKey, std::list<EclipsePolyline>>& lines,
                      const std::map<OccultationLightKey, std::list<EclipsePolyline>>& linesByLight);

    double getStepLine() const noexcept { return stepLine_deg; }
    bool getProduceGeoJsonLines() const noexcept { return produceGeoJsonLines; }
    const Place& getOcculting() const noexcept { return occulting; }
    const std::optional<double>& getStepSearch() const noexcept { return stepSearch_days; }

private:
    double stepLine_deg = 1.0;
    bool produceGeoJsonLines = false;
    Place occulting;
    std::string occultingText;
    std::optional<double> stepSearch_days;
};

} // namespace orvel::tablegenerator
