/*
 * Outputs the position of a target relative to a reference body on the sky, as tangent-plane X and
 * Y, as distance and azimuth in that plane, or as differences of longitude and latitude. The two
 * plane outputs get projected positions from planePositions and share appendPlane, which converts
 * them and also the plane origin. The third asks the engine for angular differences without
 * passing a projection and converts the pair of angles itself. The reference body comes from the
 * OutputReference base, so it must be set before computing.
 */
#include "orvel/tablegenerator/positions/OutputSkyPlane.h"

#include "orvel/coordinates/ProjTan.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/positions/OutputObserverPositions.h"

#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

const char* const kFormat = " %.03fN";

// Fixes the projection to ProjTan for both plane outputs, so their coordinates describe the same
// plane.
std::vector<Pos> planePositions(Orvel& engine, const OutputDates& dates, NaifIdBody target,
                                NaifIdBody reference, const Observer& observer, const AppliedModel& models) {
    const ProjTan projection;
    return engine.getPosPlane(dates, target, reference, observer, projection, models);
}

/// The plane origin (0, 0) rad in the observer's frame.
Pos planeOrigin(const Observer& observer) {
    return Pos(
        TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>>(0.0, 0.0),
        observer.frame);
}

// The extra cell comes from planeOrigin and passes through the same convert as the positions, so
// it has their coordinate type and units.
template <class Convert>
void appendPlane(const std::vector<Pos>& positions, const Observer& observer, Convert convert,
                 VectorResultComputation& result) {
    std::vector<ResultCell> cells;
    cells.reserve(positions.size());
    for (const Pos& p : positions)
        cells.emplace_back(convert(p));
    result.emplaceBack(cells, ResultCell(convert(planeOrigin(observer))), std::nullopt, true);
}

} // namespace

OutputPosPlaneCartesian::OutputPosPlaneCartesian()
    : OutputReference({"Arcsec", "Arcsec"}, {kFormat, kFormat},
                      {"PosPlaneCartesian-X", "PosPlaneCartesian-Y"}) {}
OutputPosPlaneCartesian::~OutputPosPlaneCartesian() = default;

// Reads the base settings and the reference before the unit check; X and Y must agree because
// vcomputeobs converts both with the first unit.
void OutputPosPlaneCartesian::loadConfig(ConfigReader& reader) {
    OutputReference::loadConfig(reader);
    if (units.at(1) != units.at(0))
        throw std::runtime_error("The two units of the output 'PosPlaneCartesian' should be the same.");
}

void OutputPosPlaneCartesian::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                          NaifIdBody target, const Observer& observer,
                                          const AppliedModel& models, VectorResultComputation& result) const {
    const Unit::eUnit unit = columnUnits<1>(*this)[0];
    const std::vector<Pos> positions = planePositions(engine, dates, target, reference, observer, models);
    appendPlane(
        positions, observer, [unit](const Pos& p) { return p.convertToPlaneCartesian(unit); }, result);
}

// Distance and azimuth have separate units, Arcsec and Deg by default, so there is no equal-units
// check here and both are read at computation.
OutputPosPlaneDistAz::OutputPosPlaneDistAz()
    : OutputReference({"Arcsec", "Deg"}, {kFormat, kFormat},
                      {"PosPlaneDistAz-Distance", "PosPlaneDistAz-Azimuth"}) {}
OutputPosPlaneDistAz::~OutputPosPlaneDistAz() = default;

void OutputPosPlaneDistAz::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                       NaifIdBody target, const Observer& observer,
                                       const AppliedModel& models, VectorResultComputation& result) const {
    const std::array<Unit::eUnit, 2> units = columnUnits<2>(*this);
    const std::vector<Pos> positions = planePositions(engine, dates, target, reference, observer, models);
    appendPlane(
        positions, observer, [&units](const Pos& p) { return p.convertToPlaneDistAz(units); }, result);
}

OutputPosDiffDeltaLonLat::OutputPosDiffDeltaLonLat()
    : OutputReference({"Arcsec", "Arcsec"}, {kFormat, kFormat},
                      {"PosDiffDelta-Longitude", "PosDiffDelta-Latitude"}) {}
OutputPosDiffDeltaLonLat::~OutputPosDiffDeltaLonLat() = default;

void OutputPosDiffDeltaLonLat::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                           NaifIdBody target, const Observer& observer,
                                           const AppliedModel& models,
                                           VectorResultComputation& result) const {
    const std::array<Unit::eUnit, 2> units = columnUnits<2>(*this);
    const auto differences = engine.getPosDiffDelta(dates, Place(target), Place(reference), observer, models);
    std::vector<ResultCell> cells;
    cells.reserve(differences.size());
    // The differences are in radians and the two angles are converted separately, so longitude may
    // be in one unit and latitude in another; 0.001 rad is about 206.265 in Arcsec.
    for (const auto& d : differences)
        cells.emplace_back(makeDiffLonLat(makeAngle(d.first(), Unit::Id::Rad).convertTo(units[0]),
                                          makeAngle(d.second(), Unit::Id::Rad).convertTo(units[1])));
    result.emplaceBackDiffLonLat(cells, units[0], units[1], std::nullopt);
}

} // namespace orvel::tablegenerator
