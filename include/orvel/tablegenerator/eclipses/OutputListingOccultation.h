#pragma once
// OutputListingOccultation: the abstract listing of the occultations of pairs
// (occulted, occulting) seen by an observer related to the Earth, one row per
// occultation: "P1-Date" (YMDhms), "Occulting" (String: the NAIF number),
// "Occulted" (String: a catalogue star's one-word name, a body's NAIF number)
// and "Magnitude-Occulted" (Scalar: the occulted object's magnitude at P1,
// NaN when none is known). No default formats: a request gives four.
//
// A derived listing forms its pairs (predictAllTupleOfBodies) and calls
// predictSingleTupleOfBodies for each, which searches the pair over the whole
// span: for an observer at a position on the Earth the occultations seen from
// there, without those seen only in daylight or low in the sky (eraseIfSunUp);
// for any other observer the occultations over the whole WGS84 Earth,
// unfiltered. The results are listed by P1, stably (equal dates keep the
// order of the pairs), each under the last row date strictly before its P1
// (at or before the first row date: the first row); the P1 dates become the
// table's dates of events. An occultation without P1 (a slow occulter near
// its station) is placed by its greatest phase and shows the missing P1 cell.
//
// Structured output: member "occultation", one object per row: "date",
// "duration" (P1 to P4), "bodiesElongation" (at the greatest phase),
// "occulting" {"body", "illuminatedFraction", "solarElongation"} and
// "occulted" {"body", "name" for a named star, "magnitude": a plain number,
// null when none is known}. Unit keys "date", "bodiesElongation",
// "solarElongation", "illuminatedFraction", "duration".
//
// Throws: "The observer should be related to the Earth." / "The frame of the
// observer should not be 'LocalCelestiodeticENU'" before any search; the
// searches' errors; "Date of events are already produced by another content".

#include <algorithm>
#include <cmath>
#include <vector>

#include "orvel/astro/solareclipse/Occultation.h"
#include "orvel/tablegenerator/OutputBase.h"

namespace orvel::tablegenerator {

class OutputListingOccultation : public OutputObserver {
public:
    /// One listed occultation.
    struct Result {
        JulianDay<TT> date; ///< P1; the greatest phase when the occultation has no P1
        bool hasP1 = true;  ///< whether `date` is P1
        Place occulted;
        Place occulting;
        double magnitude = std::nan("");         ///< of the occulted object at P1 (NaN: none known)
        double illuminatedFraction = 1.0;        ///< of the occulting body at the greatest phase
        ScalarQuantity<double, Minute> duration; ///< P1 to P4
        ScalarQuantity<double, DegreeRaw<8>> solarElongation;  ///< of the occulting body, greatest phase
        ScalarQuantity<double, DegreeRaw<8>> bodiesElongation; ///< between the two, greatest phase
    };
    using Results = std::vector<Result>;

    OutputListingOccultation();
    ~OutputListingOccultation() override;

    using OutputObserver::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputObserver::generateobsStructured;
    void generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                               const Place& target, const Observer& observer, const AppliedModel& models,
                               StructuredWriter& writer) const override;

    /// Fills `out` (empty on entry) with the results of every pair, in row order. `withGreatest`: whether
    /// the fields taken at the greatest phase (those of the structured output) are computed; without it
    /// they are left unset.
    virtual void predictAllTupleOfBodies(Orvel& engine, const OutputSpan& span, const Observer& observer,
                                         const AppliedModel& models, bool withGreatest,
                                         Results& out) const = 0;

    /// Appends the kept occultations of `occulted` by `occulting` over the span, in the search's order.
    /// Over the whole Earth only the circumstances the results read are computed: the magnitude at P1,
    /// and with `withGreatest` those of the greatest phase.
    void predictSingleTupleOfBodies(Orvel& engine, const OutputSpan& span, const Place& occulted,
                                    const Place& occulting, const Observer& observer,
                                    ScalarQuantity<double, Second> precision, const AppliedModel& models,
                                    bool withGreatest, Results& out) const;
    /// The result of one occultation of the pair.
    template <class Data>
    static Result makeResult(const Occultation<JulianDay<TT>, Data>& occultation, const Place& occulted,
                             const Place& occulting);
    /// Hands the four columns and the dates of events to the sink.
    void generateColumns(Orvel& engine, const OutputDates& dates, const AppliedModel& models,
                         const Results& results, VectorResultComputation& result) const;
    /// The JSON array of the results.
    void generateJson(const FormatStructuredTextJsonOptions& options, Orvel& engine,
                      const AppliedModel& models, const Results& results, ConfigWriter& writer) const;

    /// Removes, keeping the order of the others, the occultations whose contacts P1 and P4 all have the
    /// Sun at -0.1 rad of elevation or higher, or all have the occulted object at 0.1 rad or lower
    /// (airless elevations; a NaN elevation meets neither). An occultation that lacks one of the two
    /// contacts is judged on the one it has, on its greatest phase when it has neither.
    template <class Data>
    static void eraseIfSunUp(std::vector<Occultation<JulianDay<TT>, Data>>& occultations);

    /// Sorts by date (whole day, then fraction), equal dates keeping their order.
    static void sortByDate(Results& results);
};

template <class Data>
void OutputListingOccultation::eraseIfSunUp(std::vector<Occultation<JulianDay<TT>, Data>>& occultations) {
    constexpr double kSunUp_rad = -0.1;
    constexpr double kLow_rad = 0.1;
    const auto judged = [](const Occultation<JulianDay<TT>, Data>& o) {
        std::vector<const Data*> contacts;
        for (const EclipseEvent event : {EclipseEvent::P1, EclipseEvent::P4}) {
            const auto it = o.events.find(event);
            if (it != o.events.end())
                contacts.push_back(&std::get<1>(it->second));
        }
        if (contacts.empty())
            contacts.push_back(&std::get<1>(o.events.at(EclipseEvent::Greatest)));
        const bool sunUp = std::all_of(contacts.begin(), contacts.end(),
                                       [&](const Data* d) { return d->sun.azEl.lat() >= kSunUp_rad; });
        const bool low = std::all_of(contacts.begin(), contacts.end(),
                                     [&](const Data* d) { return d->occultedBody.azEl.lat() <= kLow_rad; });
        return sunUp || low;
    };
    occultations.erase(std::remove_if(occultations.begin(), occultations.end(), judged), occultations.end());
}

template <class Data>
OutputListingOccultation::Result
OutputListingOccultation::makeResult(const Occultation<JulianDay<TT>, Data>& occultation,
                                     const Place& occulted, const Place& occulting) {
    Result r;
    r.occulted = occulted;
    r.occulting = occulting;
    const auto& greatest = occultation.events.at(EclipseEvent::Greatest);
    const auto p1 = occultation.events.find(EclipseEvent::P1);
    r.hasP1 = p1 != occultation.events.end();
    r.date = std::get<0>(r.hasP1 ? p1->second : greatest);
    if (r.hasP1 && std::get<1>(p1->second).occultedBody.magnitude)
        r.magnitude = *std::get<1>(p1->second).occultedBody.magnitude;
    const Data& atGreatest = std::get<1>(greatest);
    r.illuminatedFraction = atGreatest.occultingBody.illuminatedFraction;
    r.solarElongation = atGreatest.occultingBody.solarElongation;
    r.bodiesElongation = atGreatest.bodiesElongation;
    r.duration = occultation.durations.penumbral;
    return r;
}

} // namespace orvel::tablegenerator
