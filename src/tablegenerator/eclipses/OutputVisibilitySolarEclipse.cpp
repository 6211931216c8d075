/*
 * Builds a table of solar eclipses with two columns: the date of greatest eclipse and a 1 or 0
 * telling whether the eclipse can be seen from the configured locations. The engine first searches
 * the span for global eclipses, then tests each one against the whole list of locations, so an
 * eclipse gets a single flag and not one per place. Both columns are filed through the same row
 * indices, which tie each eclipse to a requested date.
 */
#include "orvel/tablegenerator/eclipses/OutputVisibilitySolarEclipse.h"

#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/GeneratorBase.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/tablegenerator/eclipses/OutputSolarEclipse.h"

namespace orvel::tablegenerator {

OutputVisibilitySolarEclipse::OutputVisibilitySolarEclipse()
    : OutputObserver({"YMDhms", "Integer"}, {}, {"Date", "Visibility"}) {
    formatGroups = {1, 1};
}

OutputVisibilitySolarEclipse::~OutputVisibilitySolarEclipse() = default;

void OutputVisibilitySolarEclipse::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    reader.get("locations", locations);
}

void OutputVisibilitySolarEclipse::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    writer.set("locations", locations);
}

void OutputVisibilitySolarEclipse::checkParams(NaifIdBody target, const Observer& observer) {
    // 10 is the NAIF id of the Sun. These tests run before the engine is called, so a bad request
    // fails without a search.
    if (target.id != 10)
        throw std::runtime_error("The target must be located the Sun");
    if (observer.place.isPosCelestiodetic())
        throw std::runtime_error("The observer must be located at the center of Earth");
    checkParamsEarthObserver(observer);
}

void OutputVisibilitySolarEclipse::vcomputeobs(Orvel& engine, const OutputDates& dates,
                                               const OutputSpan& span, NaifIdBody target,
                                               const Observer& observer, const AppliedModel& models,
                                               VectorResultComputation& result) const {
    const ScalarQuantity<double, Second> precision = getAccuracy(0);
    checkParams(target, observer);
    const auto& [t0, t1] = span;
    const std::vector<SolarEclipseGlobal> eclipses =
        engine.getSolarEclipse(t0, t1, eclipseTableEllipsoid(), precision, observer.frame, models);
    // The places are built in the observer's frame, the same one passed to the visibility test
    // below.
    std::vector<Observer> places;
    for (const CelestiodeticObserver& location : locations)
        places.push_back(GeneratorBase::getObserver(observer.frame.getName(), location));
    std::vector<bool> visible;
    // Results are appended in eclipse order, so visible[i] belongs to eclipses[i] in the loop
    // below.
    for (const SolarEclipseGlobal& e : eclipses)
        visible.push_back(engine.getSolarEclipseVisibility(e, places, observer.frame, models));

    const OutputDate writer(getDateFormat(0), timeScaleInForce);
    RowIndices rows;
    std::vector<ResultCell> dateCells, flagCells;
    std::vector<JulianDay<TT>> eventDates;
    for (std::size_t i = 0; i < eclipses.size(); ++i) {
        // at() throws if an eclipse carries no Greatest event, rather than filing a made-up date.
        const JulianDay<TT> greatest = std::get<0>(eclipses[i].events.at(EclipseEvent::Greatest));
        eventDates.push_back(greatest);
        // An eclipse not after the first row date goes to the first row (-1 would fail the table).
        const std::uint64_t row = findIndexOfTime(dates, greatest);
        rows.push_back(row == ~std::uint64_t{0} ? 0 : row);
        dateCells.push_back(writer.compute(greatest, models));
        flagCells.emplace_back(std::int32_t{visible[i] ? 1 : 0});
    }
    result.emplaceBack(dateCells, writer.getInvalidEntry(), rows, writer.roundEventDates());
    // The int32 maximum sits where the date column passes its invalid entry; it cannot be confused
    // with a flag of 0 or 1.
    result.emplaceBack(flagCells, ResultCell(std::int32_t{2147483647}), rows, true);
    result.setDateOfEvents(std::move(eventDates));
}

} // namespace orvel::tablegenerator
