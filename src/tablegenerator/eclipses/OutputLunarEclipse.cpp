#include "orvel/tablegenerator/eclipses/OutputLunarEclipse.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "orvel/astro/solareclipse/LunarEclipse.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/tablegenerator/VectorResultComputation.h"
#include "orvel/timescale/ElapsedTime.h"

namespace orvel::tablegenerator {

namespace {

constexpr int kColumnCount = 22;
constexpr int kFirstDateColumn = 7;
constexpr int kEventCount = 7;
constexpr int kPhaseCount = 3;

} // namespace

OutputLunarEclipse::OutputLunarEclipse()
    : OutputObserver({"String",  "Scalar", "Deg",     "Deg",    "Minute",  "Minute", "Minute",  "YMDhms",
                      "Integer", "YMDhms", "Integer", "YMDhms", "Integer", "YMDhms", "Integer", "YMDhms",
                      "Integer", "YMDhms", "Integer", "YMDhms", "Integer", "Integer"},
                     {},
                     {"Type",
                      "Magnitude",
                      "Penumbral-Radius",
                      "Umbral-Radius",
                      "Penumbral-PhaseDuration",
                      "Partial-PhaseDuration",
                      "Total-PhaseDuration",
                      "P1-Date",
                      "P1-Visibility",
                      "U1-Date",
                      "U1-Visibility",
                      "U2-Date",
                      "U2-Visibility",
                      "Greatest-Date",
                      "Greatest-Visibility",
                      "U3-Date",
                      "U3-Visibility",
                      "U4-Date",
                      "U4-Visibility",
                      "P2-Date",
                      "P2-Visibility",
                      "Visibility"}),
      stepLine(makeAngle(1.0, Unit::Id::Deg)) {
    formatGroups.assign(kColumnCount, 1);
}

OutputLunarEclipse::~OutputLunarEclipse() = default;

void OutputLunarEclipse::checkParams(NaifIdBody target, const Observer& observer) {
    if (target != NaifIdBody(301))
        throw std::runtime_error("The target must be located the Moon");
    checkParamsEarthObserver(observer);
}

void OutputLunarEclipse::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                     NaifIdBody target, const Observer& observer, const AppliedModel& models,
                                     VectorResultComputation& result) const {
    const Unit::eUnit penumbralUnit = Unit::getUnitFromName(units.at(2));
    const Unit::eUnit umbralUnit = Unit::getUnitFromName(units.at(3));
    for (int c = 4; c < 4 + kPhaseCount; ++c)
        if (units.at(c) != "Minute")
            throw std::runtime_error(
                "Unit for the duration of the phases of the eclipse should be expressed in minutes");
    checkParams(target, observer);
    const AppliedModel airless = models.selectAirlessModels();
    const Observer visibilityObserver(observer.place, Frame(LocalCelestiodeticENU{}));
    const Place moon(NaifIdBody(301));
    const ScalarQuantity<double, Second> precision = accuracy;

    const std::vector<LunarEclipse<JulianDay<TT>>> eclipses =
        engine.getLunarEclipse(std::get<0>(span), std::get<1>(span), precision, observer.frame, models);

    std::vector<OutputDate> dateWriters;
    for (int e = 0; e < kEventCount; ++e)
        dateWriters.emplace_back(getDateFormat(kFirstDateColumn + 2 * e), timeScaleInForce);

    RowIndices rows;
    std::array<std::vector<ResultCell>, kColumnCount> cells;
    for (const LunarEclipse<JulianDay<TT>>& eclipse : eclipses) {
        const auto& greatest = eclipse.events.at(LunarEclipseEvent::maximumEclipse);
        // A greatest eclipse at or before the first row date goes under the first row.
        const std::uint64_t row = findIndexOfTime(dates, std::get<0>(greatest));
        rows.push_back(row == ~std::uint64_t{0} ? 0 : row);
        cells[0].emplace_back(lunarEclipseTypeText(eclipse.type));
        cells[1].emplace_back(eclipse.characteristics.magnitude);
        const LunarEclipseEventData& data = std::get<1>(greatest);
        cells[2].emplace_back(Angle(data.penumbralRadius).convertTo(penumbralUnit));
        cells[3].emplace_back(Angle(data.umbralRadius).convertTo(umbralUnit));
        for (int p = 0; p < kPhaseCount; ++p) {
            const auto it = eclipse.phaseDurations.find(static_cast<LunarEclipsePhase>(p));
            const double minutes = it == eclipse.phaseDurations.end()
                                       ? std::numeric_limits<double>::quiet_NaN()
                                       : it->second.data();
            cells[4 + p].emplace_back(makeElapsedTime(minutes, Unit::Id::Minute));
        }
        for (int e = 0; e < kEventCount; ++e) {
            const auto it = eclipse.events.find(static_cast<LunarEclipseEvent>(e));
            const int column = kFirstDateColumn + 2 * e;
            if (it == eclipse.events.end()) {
                cells[column].push_back(dateWriters[e].getInvalidEntry());
                cells[column + 1].emplace_back(std::int32_t{0});
                continue;
            }
            const JulianDay<TT>& t = std::get<0>(it->second);
            cells[column].push_back(dateWriters[e].compute(t, models));
            PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> azEl;
            engine.getPos(t, moon, visibilityObserver, airless, azEl);
            cells[column + 1].emplace_back(std::int32_t{azEl.lat() >= 0.0 ? 1 : 0});
        }
        const std::vector<JulianDay<TT>> window{
            std::get<0>(eclipse.events.at(LunarEclipseEvent::beginPenumbralEclipse)),
            std::get<0>(eclipse.events.at(LunarEclipseEvent::endPenumbralEclipse))};
        const std::vector<RiseSetStatus<JulianDay<TT>>> statuses = engine.getRiseSet(
            window, moon, visibilityObserver, {RiseSetPhenomena::Rise, RiseSetPhenomena::Set},
            RiseSetDisk::Center, precision, models);
        if (statuses.empty())
            throw std::runtime_error("The phenomena has not been computed for the class RiseSetStatus");
        const RiseSetStatus<JulianDay<TT>>& status = statuses.front();
        const ElevationStatus& horizon = status.getElevationStatus(RiseSetElevation::Horizon);
        const bool visible = horizon.alwaysAbove || status.hasPhenomena(RiseSetPhenomena::Rise) ||
                             status.hasPhenomena(RiseSetPhenomena::Set);
        cells[21].emplace_back(std::int32_t{visible ? 1 : 0});
    }

    result.emplaceBackString(cells[0], rows);
    result.emplaceBackScalar<double>(cells[1], rows);
    result.emplaceBackAngle(cells[2], penumbralUnit, rows);
    result.emplaceBackAngle(cells[3], umbralUnit, rows);
    for (int p = 0; p < kPhaseCount; ++p)
        result.emplaceBackElapsedTime(cells[4 + p], Unit::Id::Minute, rows);
    for (int e = 0; e < kEventCount; ++e) {
        const int column = kFirstDateColumn + 2 * e;
        result.emplaceBack(cells[column], dateWriters[e].getInvalidEntry(), rows, false);
        result.emplaceBackScalar<std::int32_t>(cells[column + 1], rows);
    }
    result.emplaceBackScalar<std::int32_t>(cells[21], rows);
}

} // namespace orvel::tablegenerator
