/*
 * Lists the closest approaches between pairs of places, with both magnitudes and the elongation.
 * vcomputeobs checks the observer and lets predictAllTupleOfBodies choose the pairs; each pair
 * goes through predictSingleTupleOfBodies and generateResult, which append to one shared list.
 * generateResult keeps only what filter accepts, and generateColumns turns the finished list into
 * the table. OutputListingStellarMinElongation supplies the choice of pairs and the filter.
 */
#include "orvel/tablegenerator/phenomena/OutputListingMinElongation.h"

#include "orvel/engine/Orvel.h"
#include "orvel/engine/RuntimeError.h"
#include "orvel/tablegenerator/phenomena/EventTable.h"
#include "orvel/units/NormalizeAngle.h"

#include <cmath>
#include <limits>
#include <string>

namespace orvel::tablegenerator {

OutputListingMinElongation::OutputListingMinElongation()
    : OutputObserver(
          {"YMDhms", "String", "String", "Scalar", "Scalar", "Deg360"}, {},
          {"Date", "Body-First", "Body-Second", "Magnitude-First", "Magnitude-Second", "Elongation"}) {
    formatGroups = {1, 1, 1, 1, 1, 1};
}

OutputListingMinElongation::~OutputListingMinElongation() = default;

// The target place is left unnamed because it plays no part: the pairs come from
// predictAllTupleOfBodies alone.
void OutputListingMinElongation::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                             const Place&, const Observer& observer,
                                             const AppliedModel& models,
                                             VectorResultComputation& result) const {
    checkParamsEarthObserver(observer);
    Results approaches;
    predictAllTupleOfBodies(engine, span, observer, models, approaches);
    generateColumns(engine, dates, models, approaches, result);
}

// Results are appended to out, so calls for successive pairs accumulate, grouped by pair and not
// by date. A caller that wants the whole list in time order has to sort it afterwards.
void OutputListingMinElongation::predictSingleTupleOfBodies(Orvel& engine, const OutputSpan& span,
                                                            const Place& first, const Place& second,
                                                            const Observer& observer,
                                                            ScalarQuantity<double, Second> precision,
                                                            const AppliedModel& models, Results& out) const {
    // The step is fixed at one day for every pair, while the precision comes from the caller in
    // seconds.
    const std::vector<ElongationEvent> events = engine.getElongationPhenomena(
        std::get<0>(span), std::get<1>(span), first, second, observer, {ElongationPhenomena::Minimal},
        ScalarQuantity<double, Day>(1.0), precision, models);
    generateResult(engine, first, second, observer, models, events, out);
}

namespace {

// The apparent magnitude, NaN when no magnitude model applies to the place; every other failure passes.
double magnitudeOrNaN(Orvel& engine, const JulianDay<TT>& date, const Place& place, const Observer& observer,
                      const AppliedModel& models) {
    try {
        return engine.getAppMagnitude(date, place, observer, models);
    } catch (const RuntimeError& error) {
        // The bare rethrow passes the original exception on with its own type and code.
        if (error.code() != RuntimeError::Code::MagnitudeNotComputable)
            throw;
        return std::numeric_limits<double>::quiet_NaN();
    }
}

} // namespace

void OutputListingMinElongation::generateResult(Orvel& engine, const Place& first, const Place& second,
                                                const Observer& observer, const AppliedModel& models,
                                                const std::vector<ElongationEvent>& events,
                                                Results& out) const {
    for (const ElongationEvent& event : events) {
        Result approach;
        approach.date = std::get<0>(event);
        approach.places = {first, second};
        approach.magnitudes = {magnitudeOrNaN(engine, approach.date, first, observer, models),
                               magnitudeOrNaN(engine, approach.date, second, observer, models)};
        approach.elongation_deg = normalizeAngle(std::get<2>(event).data(), {0.0, 360.0});
        // The filter reads the magnitudes and the elongation, so the approach must be complete
        // before this call. The move is fine because the approach is not used again.
        if (filter(approach))
            out.push_back(std::move(approach));
    }
}

// Stars are written by name and bodies by number, so body 599 gives "599"; other kinds of place
// use their own text.
std::string placeText(Orvel& engine, const Place& place) {
    if (const StarId* star = std::get_if<StarId>(&place.value))
        return OutputBase::generateStarNameSingleWord(engine, *star);
    if (const NaifIdBody* body = std::get_if<NaifIdBody>(&place.value))
        return std::to_string(body->id);
    return place.toString();
}

void OutputListingMinElongation::generateColumns(Orvel& engine, const OutputDates& dates,
                                                 const AppliedModel& models, const Results& approaches,
                                                 VectorResultComputation& result) const {
    const Unit::eUnit elongationUnit = columnUnit(*this, 5);
    // With no approaches the list stays empty, and fileEvents still adds all six columns, without
    // cells.
    std::vector<TableEvent> events;
    events.reserve(approaches.size());
    // The date is kept apart from the cells, so the five cells stand for columns 1 to 5 of the
    // constructor, in that order.
    for (const Result& approach : approaches)
        events.push_back(
            {approach.date,
             {ResultCell(placeText(engine, std::get<0>(approach.places))),
              ResultCell(placeText(engine, std::get<1>(approach.places))),
              ResultCell(std::get<0>(approach.magnitudes)), ResultCell(std::get<1>(approach.magnitudes)),
              angleCell(approach.elongation_deg, Unit::Id::Deg360, elongationUnit)}});
    // The fillers follow the same order as the cells above: two texts, two magnitudes, one angle.
    // A new column needs a cell, a filler and an entry in the constructor lists, because
    // fileEvents throws when the counts of cells and fillers differ.
    const EventColumns columns{
        {missingText(), missingText(), missingDouble(), missingDouble(), missingAngle(elongationUnit)},
        true,
        {}};
    fileEvents(*this, columns, dates, events, models, result);
}

} // namespace orvel::tablegenerator
