/*
 * Lists the occultations of stars by the configured solar system bodies. The stars come from the
 * engine's name data for the configured magnitude limit, and each one with position data is
 * searched against each body. The events are gathered in one list and sorted by date at the end.
 */
#include "orvel/tablegenerator/eclipses/OutputListingStellarOccultation.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"

namespace orvel::tablegenerator {

OutputListingStellarOccultation::OutputListingStellarOccultation() = default;
OutputListingStellarOccultation::~OutputListingStellarOccultation() = default;

void OutputListingStellarOccultation::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    // Both settings are read into locals first, so a read that throws leaves the members as they
    // were.
    std::vector<int> bodies;
    double limit = 0.0;
    reader.get("occulting", bodies, "magnitudeLimit", limit);
    occulting = std::move(bodies);
    magnitudeLimit = limit;
}

void OutputListingStellarOccultation::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    writer.set("occulting", occulting);
    writer.set("magnitudeLimit", magnitudeLimit);
}

void OutputListingStellarOccultation::predictAllTupleOfBodies(Orvel& engine, const OutputSpan& span,
                                                              const Observer& observer,
                                                              const AppliedModel& models, bool withGreatest,
                                                              Results& out) const {
    const ScalarQuantity<double, Second> precision = accuracy;
    for (const StarNameData& star : engine.getStarNameData(magnitudeLimit)) {
        // A star can have a name entry but no position data; it is left out before a place is
        // built from its identifier.
        if (!engine.getStarPosData(star.id))
            continue;
        const Place occulted(star.id);
        for (const int body : occulting)
            predictSingleTupleOfBodies(engine, span, occulted, Place(NaifIdBody(body)), observer, precision,
                                       models, withGreatest, out);
    }
    // The loops group the events by star and then by body, so the list needs sorting by date as a
    // whole.
    sortByDate(out);
}

} // namespace orvel::tablegenerator
