/*
 * Tabulates how long the dawn and dusk twilights of the Sun last, in six elapsed-time columns. One
 * engine call covers the whole span of windows for the kinds whose column has a format, and its
 * events are then sorted into columns by kind and into rows by window. Kinds, units, formats and
 * names are matched by position, so they must keep the same order. The disk location read by
 * loadConfig goes into that call.
 */
#include "orvel/tablegenerator/horizon/OutputTwilightDuration.h"

#include <array>
#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/horizon/OutputRTS.h"
#include "orvel/timescale/ElapsedTime.h"

namespace orvel::tablegenerator {

namespace {

// Morning from the longest twilight to the shortest, evening back again.
const std::array<RiseSetPhenomena, 6> kColumnKinds{
    RiseSetPhenomena::AstronomicalDawn, RiseSetPhenomena::NauticalDawn, RiseSetPhenomena::CivilDawn,
    RiseSetPhenomena::CivilDusk,        RiseSetPhenomena::NauticalDusk, RiseSetPhenomena::AstronomicalDusk};

} // namespace

OutputTwilightDuration::OutputTwilightDuration()
    : OutputGrab({"Minute", "Minute", "Minute", "Minute", "Minute", "Minute"}, {},
                 {"TwilightDuration-AstronomicalDawn", "TwilightDuration-NauticalDawn",
                  "TwilightDuration-CivilDawn", "TwilightDuration-CivilDusk", "TwilightDuration-NauticalDusk",
                  "TwilightDuration-AstronomicalDusk"}) {
    setOneFormatPerColumn();
}

OutputTwilightDuration::~OutputTwilightDuration() = default;

void OutputTwilightDuration::loadConfig(ConfigReader& reader) {
    OutputGrab::loadConfig(reader);
    diskLocation = OutputRTS::loadConfigDiskLocation(reader);
}

void OutputTwilightDuration::saveConfig(ConfigWriter& writer) const {
    OutputGrab::saveConfig(writer);
    OutputRTS::saveConfigDiskLocation(writer, diskLocation);
}

void OutputTwilightDuration::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                         NaifIdBody target, const Observer& observer,
                                         const AppliedModel& models, VectorResultComputation& result) const {
    if (target != NaifIdBody(10))
        throw std::runtime_error("Twilight could be only computed for the Sun");
    std::vector<RiseSetPhenomena> kinds;
    std::array<Unit::eUnit, 6> columnUnits{};
    for (std::size_t n = 0; n < kColumnKinds.size(); ++n) {
        // An empty format switches a column off: its kind is not requested and its cells stay
        // empty. The unit is resolved regardless, because the column is emitted all the same.
        if (!formats.at(n).empty())
            kinds.push_back(kColumnKinds[n]);
        columnUnits[n] = Unit::getUnitFromName(units.at(n));
    }
    const std::vector<JulianDay<TT>> windows = generateGrab(dates);
    TwilightDurationEvents durations;
    // front() and back() need a non-empty list, so this test must come before them.
    if (!windows.empty() && !kinds.empty())
        durations = engine.getTwilightDuration(windows.front(), windows.back(), observer, kinds, diskLocation,
                                               getAccuracy(0), models);
    for (std::size_t n = 0; n < kColumnKinds.size(); ++n) {
        RowIndices rows;
        std::vector<ResultCell> cells;
        if (!formats.at(n).empty())
            for (const TwilightDurationEvent& d : durations) {
                // The returned list can mix all requested kinds, so each column picks out its own.
                if (std::get<1>(d) != kColumnKinds[n])
                    continue;
                const JulianDay<TT>& t = std::get<0>(d);
                const std::uint64_t i = windowOf(windows, t);
                // The search ran in one piece from the first window to the last, so each event is
                // still tested against the date of its own row.
                if (!shouldKeepEvent(t, dates.at(i), 0))
                    continue;
                rows.push_back(i);
                cells.emplace_back(
                    makeElapsedTime(std::get<2>(d).data(), Unit::Id::Minute).convertTo(columnUnits[n]));
            }
        // Emitted even when empty, so that column positions keep matching the names and formats.
        result.emplaceBackElapsedTime(cells, columnUnits[n], rows);
    }
}

} // namespace orvel::tablegenerator
