/*
 * Implements four table outputs that print where a target stands as seen by an observer: longitude
 * and latitude with or without distance, azimuth and elevation, and Cartesian components. The
 * column units are read first, the engine then returns positions for the dates, and a small lambda
 * turns a position into the wanted coordinates in those units. appendPositions receives the
 * positions, the observer and that lambda, so the variants differ mainly in the conversion they
 * pass. originOf gives the zero vector in the observer's frame, which other outputs convert to get
 * a cell of the same kind as their results.
 */
#include "orvel/tablegenerator/positions/OutputObserverPositions.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/Orvel.h"

#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

// The trailing blanks keep this column apart from the next one; kLatitude has none because it is
// used for a last column.
const char* const kLongitude = "%3dd %2dm %5.2fs    ";
const char* const kLatitude = "%+4dd %2dm %5.2fs";

} // namespace

Pos originOf(const Observer& observer) {
    return Pos(Pos::Cartesian(0.0, 0.0, 0.0, UnitSignedDistance(Km{})), observer.frame);
}

// The latitude format is written out here, not taken from kLatitude, because a distance column
// follows and needs the trailing blanks.
OutputPosLonLatDist::OutputPosLonLatDist()
    : OutputObserver({"DMS360", "DMS180", "Km"}, {kLongitude, "%+4dd %2dm %5.2fs    ", "%30.16fN"},
                     {"PosLonLatDist-Longitude", "PosLonLatDist-Latitude", "PosLonLatDist-Distance"}) {}
OutputPosLonLatDist::~OutputPosLonLatDist() = default;

void OutputPosLonLatDist::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                      NaifIdBody target, const Observer& observer, const AppliedModel& models,
                                      VectorResultComputation& result) const {
    const std::array<Unit::eUnit, 3> units = columnUnits<3>(*this);
    const std::vector<Pos> positions = engine.getPos(dates, Place(target), observer, models);
    appendPositions(
        positions, observer, [&](const Pos& p) { return p.convertToLonLatDist(units); }, result);
}

OutputPosLonLat::OutputPosLonLat()
    : OutputObserver({"DMS360", "DMS180"}, {kLongitude, kLatitude},
                     {"PosLonLat-Longitude", "PosLonLat-Latitude"}) {}
OutputPosLonLat::~OutputPosLonLat() = default;

void OutputPosLonLat::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                  const Place& target, const Observer& observer, const AppliedModel& models,
                                  VectorResultComputation& result) const {
    const std::array<Unit::eUnit, 2> units = columnUnits<2>(*this);
    const std::vector<Pos> positions = engine.getPos(dates, target, observer, models);
    appendPositions(
        positions, observer, [&](const Pos& p) { return p.convertToLonLat(units); }, result);
}

OutputPosAzEl::OutputPosAzEl()
    : OutputObserver({"DMS360", "DMS180"}, {kLongitude, kLatitude},
                     {"PosAzEl-Azimuth", "PosAzEl-Elevation"}) {}
OutputPosAzEl::~OutputPosAzEl() = default;

void OutputPosAzEl::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                const Place& target, const Observer& observer, const AppliedModel& models,
                                VectorResultComputation& result) const {
    const std::array<Unit::eUnit, 2> units = columnUnits<2>(*this);
    const std::vector<Pos> positions = engine.getPos(dates, target, observer, models);
    appendPositions(
        positions, observer, [&](const Pos& p) { return p.convertToAzEl(units); }, result);
}

OutputPosCartesian::OutputPosCartesian()
    : OutputObserver({"Km", "Km", "Km"}, {"%18.8fN", "   %18.8fN", "    %18.8fN"},
                     {"PosCartesian-X", "PosCartesian-Y", "PosCartesian-Z"}) {}
OutputPosCartesian::~OutputPosCartesian() = default;

// Loads the base settings first, then rejects unequal units, because vcomputeobs reads one unit
// and applies it to X, Y and Z.
void OutputPosCartesian::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    // Comparing the second and third units with the first is enough to prove the three equal; Km,
    // Km and another unit throws on the second test.
    if (units.at(1) != units.at(0) || units.at(2) != units.at(0))
        throw std::runtime_error("The three units of the output 'PosCartesian' should be the same.");
}

void OutputPosCartesian::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                     NaifIdBody target, const Observer& observer, const AppliedModel& models,
                                     VectorResultComputation& result) const {
    // The first unit stands for the three columns: the defaults are all Km and loadConfig refuses
    // a mix.
    const Unit::eUnit unit = columnUnits<1>(*this)[0];
    const std::vector<Pos> positions = engine.getPos(dates, Place(target), observer, models);
    appendPositions(
        positions, observer, [&](const Pos& p) { return p.convertToCartesian(unit); }, result);
}

} // namespace orvel::tablegenerator
