/*
 * Outputs a point on a body, found for the observer or for the Sun, as planetocentric,
 * celestiodetic or planetographic coordinates. OutputSubPoint combines two stored functions:
 * position_ finds the points for the dates, and converter_ changes a point to the chosen
 * coordinates and units. checkInSubPoint registers the three coordinate variants of one position
 * function with the factory. N is the number of columns, two for planetocentric and three for the
 * others, and must match the unit array of the converter.
 */
#include "orvel/tablegenerator/positions/OutputSubPoint.h"

#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/TableGeneratorFactory.h"
#include "orvel/tablegenerator/positions/OutputObserverPositions.h"

#include <memory>

namespace orvel::tablegenerator {

namespace {

// Trims the full list to the column count: n = 2 keeps DMS360 and DMS180 and drops Km. A value
// above 3 would add empty names.
std::vector<std::string> subPointUnits(std::size_t n) {
    std::vector<std::string> units{"DMS360", "DMS180", "Km"};
    units.resize(n);
    return units;
}

std::vector<std::string> subPointFormats(std::size_t n) {
    std::vector<std::string> formats{"%3dd %2dm %5.2fs    ", "%+4dd %2dm %5.2fs", ""};
    formats.resize(n);
    return formats;
}

std::vector<std::string> subPointNames(const std::string& key, std::size_t n) {
    std::vector<std::string> names{key + "-Longitude", key + "-Latitude", key + "-Distance"};
    names.resize(n);
    return names;
}

// Engine and body are ignored; they are in the signature so that this function has the same shape
// as the two converters below.
Pos planetocentric(Orvel&, NaifIdBody, Pos p, std::array<Unit::eUnit, 2> units) {
    return p.convertToLonLat(units);
}

// Two steps share one name: the engine call turns the point into celestiodetic coordinates for the
// given body, then the Pos method applies the units.
Pos celestiodetic(Orvel& engine, NaifIdBody body, Pos p, std::array<Unit::eUnit, 3> units) {
    return engine.convertToCelestiodetic(p, body).convertToCelestiodetic(units);
}

Pos planetographic(Orvel& engine, NaifIdBody body, Pos p, std::array<Unit::eUnit, 3> units) {
    return engine.convertToPlanetographic(p, body).convertToPlanetographic(units);
}

} // namespace

template <std::size_t N>
OutputSubPoint<N>::OutputSubPoint(std::string key, SubPointFunction position, Converter converter)
    : OutputObserver(subPointUnits(N), subPointFormats(N), subPointNames(key, N)),
      position_(std::move(position)), converter_(std::move(converter)) {}

template <std::size_t N> OutputSubPoint<N>::~OutputSubPoint() = default;

template <std::size_t N>
void OutputSubPoint<N>::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                    NaifIdBody target, const Observer& observer, const AppliedModel& models,
                                    VectorResultComputation& result) const {
    const std::array<Unit::eUnit, N> units = columnUnits<N>(*this);
    const std::vector<Pos> points = position_(engine, dates, target, observer, models);
    std::vector<ResultCell> cells;
    cells.reserve(points.size());
    for (const Pos& p : points)
        cells.emplace_back(converter_(engine, target, p, units));
    // The origin of the observer's frame goes through the same converter, so this cell has the
    // coordinates and units of the others.
    ResultCell invalid(converter_(engine, target, originOf(observer), units));
    result.emplaceBack(cells, std::move(invalid), std::nullopt, true);
}

template class OutputSubPoint<2>;
template class OutputSubPoint<3>;

std::vector<Pos> subObserverPoints(Orvel& engine, const OutputDates& dates, NaifIdBody body,
                                   Observer observer, AppliedModel models) {
    return engine.getSubObserverPoint(dates, body, observer, models);
}

std::vector<Pos> subSolarPoints(Orvel& engine, const OutputDates& dates, NaifIdBody body, Observer observer,
                                AppliedModel models) {
    return engine.getSubSolarPoint(dates, body, observer, models);
}

// The built name is both the factory key and the column prefix: a name "X" gives the key
// XPlanetocentric and the column XPlanetocentric-Longitude.
void checkInSubPoint(TableGeneratorFactory& factory, const std::string& name,
                     const SubPointFunction& position) {
    const std::string centric = name + "Planetocentric";
    // The lambda keeps copies of the name and function, since it may run after this call has
    // returned and its reference parameters are gone.
    factory.checkIn(centric, [centric, position] {
        return std::shared_ptr<OutputBase>(
            std::make_shared<OutputSubPoint<2>>(centric, position, &planetocentric));
    });
    const std::string detic = name + "Celestiodetic";
    factory.checkIn(detic, [detic, position] {
        return std::shared_ptr<OutputBase>(
            std::make_shared<OutputSubPoint<3>>(detic, position, &celestiodetic));
    });
    const std::string graphic = name + "Planetographic";
    factory.checkIn(graphic, [graphic, position] {
        return std::shared_ptr<OutputBase>(
            std::make_shared<OutputSubPoint<3>>(graphic, position, &planetographic));
    });
}

} // namespace orvel::tablegenerator
