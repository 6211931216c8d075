/*
 * Lists the occultations between solar system bodies, taken from two configured lists of NAIF
 * numbers. It supplies the choice of pairs: each occulting body is combined with each occulted
 * one, the events are gathered in one list, and that list is sorted by date.
 */
#include "orvel/tablegenerator/eclipses/OutputListingSSBodiesOccultation.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel::tablegenerator {

OutputListingSSBodiesOccultation::OutputListingSSBodiesOccultation() = default;
OutputListingSSBodiesOccultation::~OutputListingSSBodiesOccultation() = default;

void OutputListingSSBodiesOccultation::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    // Reading into locals leaves both lists unchanged if the read throws.
    std::vector<int> front, hidden;
    reader.get("occulting", front, "occulted", hidden);
    occulting = std::move(front);
    occulted = std::move(hidden);
}

void OutputListingSSBodiesOccultation::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    writer.set("occulting", occulting);
    writer.set("occulted", occulted);
}

void OutputListingSSBodiesOccultation::predictAllTupleOfBodies(Orvel& engine, const OutputSpan& span,
                                                               const Observer& observer,
                                                               const AppliedModel& models, bool withGreatest,
                                                               Results& out) const {
    const ScalarQuantity<double, Second> precision = accuracy;
    // A body cannot hide itself, so equal numbers are skipped: occulting {301, 299} with occulted
    // {299, 499} searches 301-299, 301-499 and 299-499.
    for (const int front : occulting)
        for (const int hidden : occulted)
            if (hidden != front)
                predictSingleTupleOfBodies(engine, span, Place(NaifIdBody(hidden)), Place(NaifIdBody(front)),
                                           observer, precision, models, withGreatest, out);
    // Until here the events are grouped by pair, not by time.
    sortByDate(out);
}

} // namespace orvel::tablegenerator
