/*
 * Produces the listing of occultations, either as four table columns or as a structured document.
 * Both entry points check the observer, let predictAllTupleOfBodies choose the pairs of bodies,
 * and then format the collected results. That method calls back predictSingleTupleOfBodies for a
 * pair, which appends to the shared result list, and finishes with sortByDate. The formatting
 * steps keep the order they are given, so the sort must come before them.
 */
#include "orvel/tablegenerator/eclipses/OutputListingOccultation.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "orvel/astro/solareclipse/OccultationSearch.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/tablegenerator/eclipses/OutputSolarEclipse.h"
#include "orvel/tablegenerator/phenomena/EventTable.h"
#include "orvel/tablegenerator/phenomena/OutputListingMinElongation.h"
#include "orvel/timescale/ElapsedTime.h"

namespace orvel::tablegenerator {

// The unit list and the title list run in parallel, one entry per column, and generateColumns must
// add its columns in this same order.
OutputListingOccultation::OutputListingOccultation()
    : OutputObserver({"YMDhms", "String", "String", "Scalar"}, {},
                     {"P1-Date", "Occulting", "Occulted", "Magnitude-Occulted"}) {
    formatGroups = {1, 1, 1, 1};
    // Units of the structured output, keyed by the quantity names that generateJson passes for its
    // members.
    mapUnit = {{"date", "Iso8601"},
               {"bodiesElongation", "Arcmin"},
               {"solarElongation", "Deg360"},
               {"illuminatedFraction", "Scalar"},
               {"duration", "Minute"}};
}

OutputListingOccultation::~OutputListingOccultation() = default;

void OutputListingOccultation::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                           const Place&, const Observer& observer, const AppliedModel& models,
                                           VectorResultComputation& result) const {
    checkParamsEarthObserver(observer);
    Results results;
    // The columns show nothing of the greatest phase, so false spares the search from describing
    // it.
    predictAllTupleOfBodies(engine, span, observer, models, false, results);
    generateColumns(engine, dates, models, results, result);
}

void OutputListingOccultation::generateobsStructured(Orvel& engine, const OutputDates&,
                                                     const OutputSpan& span, const Place&,
                                                     const Observer& observer, const AppliedModel& models,
                                                     StructuredWriter& writer) const {
    checkParamsEarthObserver(observer);
    Results results;
    predictAllTupleOfBodies(engine, span, observer, models, true, results);
    ConfigWriter array;
    generateJson(writer.options, engine, models, results, array);
    // generateJson turns its writer into the list itself, so the list is set under a key of a
    // temporary holder and the resulting node is assigned to the document.
    ConfigWriter holder;
    holder.set("occultation", array);
    writer.document["occultation"] = holder["occultation"];
}

// Searches one pair over the span and appends its events to out without clearing or sorting it, so
// that a caller can gather many pairs and sort once. An observer at a celestiodetic position gets
// the local circumstances of that site; otherwise the search runs on the eclipse table ellipsoid.
// The occulted body comes before the occulting one in the parameters, and swapping them would
// search for the opposite event.
void OutputListingOccultation::predictSingleTupleOfBodies(Orvel& engine, const OutputSpan& span,
                                                          const Place& occulted, const Place& occulting,
                                                          const Observer& observer,
                                                          ScalarQuantity<double, Second> precision,
                                                          const AppliedModel& models, bool withGreatest,
                                                          Results& out) const {
    const ScalarQuantity<double, Day> step = engine.getOccultationDefaultInitialStep(occulted, occulting);
    const auto& [t0, t1] = span;
    if (observer.place.isPosCelestiodetic()) {
        std::vector<Occultation<JulianDay<TT>, OccultationEventDataLocal>> seen = engine.getOccultation(
            t0, t1, occulted, occulting, observer, step, precision, observer.frame, models);
        // Filtering has to happen before the rows are built, so that the events removed here do
        // not reach out.
        eraseIfSunUp(seen);
        for (const auto& o : seen)
            out.push_back(makeResult(o, occulted, occulting));
        return;
    }
    // Of the circumstances, a row reads the magnitude at P1, seen from the Earth's centre (no site and its
    // Earth rotation needed: it is taken alone), and the structured output those of the greatest phase.
    std::vector<EclipseEvent> described;
    if (withGreatest)
        described.push_back(EclipseEvent::Greatest);
    // Only the magnitude at P1 uses the airless models; the search below keeps the models as they
    // were given.
    const AppliedModel airless = models.selectAirlessModels();
    for (const auto& o : engine.getOccultation(t0, t1, occulted, occulting, eclipseTableEllipsoid(), step,
                                               precision, observer.frame, models, described)) {
        // The date of the result is the P1 instant only when hasP1 is set, so the magnitude is
        // computed under that condition; without P1 it stays as makeResult left it.
        Result r = makeResult(o, occulted, occulting);
        if (r.hasP1) {
            const std::optional<double> m =
                OccultationSearch::magnitudeFromEarth(engine, r.date, occulted, airless);
            // NaN marks a magnitude that could not be obtained, and generateJson tests for it to
            // write null.
            r.magnitude = m ? *m : std::nan("");
        }
        out.push_back(std::move(r));
    }
}

// Fills parallel vectors, one entry per result in each, so that index i means the same event in
// the cells, the rows and the event dates. Skipping a push for one result would shift the values
// of the later events.
void OutputListingOccultation::generateColumns(Orvel& engine, const OutputDates& dates,
                                               const AppliedModel& models, const Results& results,
                                               VectorResultComputation& result) const {
    const OutputDate dateWriter(getDateFormat(0), timeScaleInForce);
    RowIndices rows;
    std::vector<ResultCell> p1Cells, occultingCells, occultedCells, magnitudeCells;
    std::vector<JulianDay<TT>> eventDates;
    for (const Result& r : results) {
        eventDates.push_back(r.date);
        rows.push_back(eventRow(dates, r.date));
        // An event without P1 still keeps its row and its entry in the event dates; only the
        // printed date becomes the invalid entry.
        p1Cells.push_back(r.hasP1 ? dateWriter.compute(r.date, models) : dateWriter.getInvalidEntry());
        // The column is declared as "String", so the NAIF number of the occulting body is written
        // as text, such as "301" for the Moon.
        occultingCells.emplace_back(std::to_string(r.occulting.getNaifIdBody().id));
        occultedCells.emplace_back(placeText(engine, r.occulted));
        magnitudeCells.emplace_back(r.magnitude);
    }
    // The four columns share the same rows vector, and the order of these calls fixes their
    // position under the titles.
    result.emplaceBack(p1Cells, dateWriter.getInvalidEntry(), rows, dateWriter.roundEventDates());
    result.emplaceBackString(occultingCells, rows);
    result.emplaceBackString(occultedCells, rows);
    result.emplaceBack(magnitudeCells, missingDouble(), rows, true);
    result.setDateOfEvents(std::move(eventDates));
}

// Makes the writer a list with one object per result, in the order of the results; with no results
// the list is empty.
void OutputListingOccultation::generateJson(const FormatStructuredTextJsonOptions& options, Orvel& engine,
                                            const AppliedModel& models, const Results& results,
                                            ConfigWriter& writer) const {
    std::vector<ConfigWriter> objects;
    for (const Result& r : results) {
        ConfigWriter object;
        // The member is written as null when there is no P1, so "date" is present in each object.
        if (r.hasP1)
            generateJsonDate(object, options, "date", "date", r.date, engine, models);
        else
            object.setNull("date");
        // The stored number is labelled as minutes without conversion: 2.5 goes in as 2.5 minutes.
        // The two elongations below are labelled as degrees in the same way.
        generateJsonElapsedTime(object, options, "duration", "duration",
                                makeElapsedTime(r.duration.data(), Unit::Id::Minute));
        generateJsonAngle(object, options, "bodiesElongation", "bodiesElongation",
                          makeAngle(r.bodiesElongation.data(), Unit::Id::Deg360));
        ConfigWriter occulting;
        occulting.set("body", static_cast<int>(r.occulting.getNaifIdBody().id));
        FormatStructuredData::set(occulting, options, "illuminatedFraction",
                                  mapFormat.at("illuminatedFraction"), r.illuminatedFraction);
        generateJsonAngle(occulting, options, "solarElongation", "solarElongation",
                          makeAngle(r.solarElongation.data(), Unit::Id::Deg360));
        object.set("occulting", occulting);
        ConfigWriter occulted;
        // The occulted place can be a star as well as a solar system body, so it is not written as
        // a bare NAIF number like the occulting one.
        generateBodyWithName(engine, r.occulted, occulted);
        // JSON has no NaN: an unknown magnitude is null.
        if (std::isnan(r.magnitude))
            occulted.setNull("magnitude");
        else
            occulted.set("magnitude", r.magnitude);
        object.set("occulted", occulted);
        objects.push_back(std::move(object));
    }
    writer.set(objects);
}

// Orders by the first part of the two-part Julian date and looks at the second only on a tie:
// (2460000.5, 0.25) comes before (2460000.5, 0.75). This is time order as long as the dates are
// split in the same way. The sort is stable, so events with equal dates stay in the order in which
// their pairs were searched.
void OutputListingOccultation::sortByDate(Results& results) {
    std::stable_sort(results.begin(), results.end(), [](const Result& a, const Result& b) {
        return a.date.date1() < b.date.date1() ||
               (a.date.date1() == b.date.date1() && a.date.date2() < b.date.date2());
    });
}

} // namespace orvel::tablegenerator
