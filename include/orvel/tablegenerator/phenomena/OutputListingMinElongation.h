#pragma once
// OutputListingMinElongation: the abstract listing of close approaches between
// pairs of places seen by an observer on the Earth. For each pair the dates of
// least elongation (apparent angular separation) are searched; each approach
// that `filter` accepts becomes one row: "Date", "Body-First", "Body-Second",
// "Magnitude-First", "Magnitude-Second", "Elongation" (default units "YMDhms",
// "String", "String", "Scalar", "Scalar", "Deg360"; no default formats). The
// rows of all pairs, in the order predictAllTupleOfBodies leaves them, are
// placed under the last row date strictly before each (row 0 for an approach
// at or before the first row date) and their dates become the table's dates
// of events.
//
// A derived listing chooses the pairs (predictAllTupleOfBodies) and which
// approaches it keeps (filter). The request must name a target (the table is
// computed in the observer form only) but the target is not used.
//
// Throws: "The observer should be related to the Earth." / "The frame of the
// observer should not be 'LocalCelestiodeticENU'" before anything is
// searched; the search's, the magnitude's (other than "no magnitude model",
// which gives NaN), the unit's and the star look-up's errors; "Date of events
// are already produced by another content" when another output of the table
// handed its dates first. Nothing is handed to the sink before every approach
// is turned into cells.

#include "orvel/phenomena/PhenomenaKinds.h"
#include "orvel/tablegenerator/OutputBase.h"

#include <vector>

namespace orvel::tablegenerator {

class OutputListingMinElongation : public OutputObserver {
public:
    /// One approach.
    struct Result {
        JulianDay<TT> date;                    ///< instant of the least elongation
        std::tuple<Place, Place> places;       ///< the pair (a stellar listing: the star, then the body)
        std::tuple<double, double> magnitudes; ///< apparent magnitudes at `date`; NaN without a model
        double elongation_deg = 0.0;           ///< the least elongation, wrapped into [0, 360)
    };
    using Results = std::vector<Result>;

    OutputListingMinElongation();
    ~OutputListingMinElongation() override;

    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;

    /// Appends the approaches of all pairs, in the order in which they are to be listed.
    virtual void predictAllTupleOfBodies(Orvel& engine, const OutputSpan& span, const Observer& observer,
                                         const AppliedModel& models, Results& out) const = 0;
    /// Whether an approach is listed.
    virtual bool filter(const Result& approach) const = 0;

    /// Searches the least elongations of one pair (1-day step, `precision` as the time tolerance) and
    /// appends the retained approaches.
    void predictSingleTupleOfBodies(Orvel& engine, const OutputSpan& span, const Place& first,
                                    const Place& second, const Observer& observer,
                                    ScalarQuantity<double, Second> precision, const AppliedModel& models,
                                    Results& out) const;
    /// Turns the search's events of one pair into retained approaches (magnitudes at each date).
    void generateResult(Orvel& engine, const Place& first, const Place& second, const Observer& observer,
                        const AppliedModel& models, const std::vector<ElongationEvent>& events,
                        Results& out) const;
    /// Hands the six columns and the dates of events to the sink.
    void generateColumns(Orvel& engine, const OutputDates& dates, const AppliedModel& models,
                         const Results& approaches, VectorResultComputation& result) const;
};

/// The cell text of a place: a catalogue star's single-word name (OutputBase::generateStarNameSingleWord), a
/// body's number in decimal, else the place's printed text.
std::string placeText(Orvel& engine, const Place& place);

} // namespace orvel::tablegenerator
