#include "orvel/tablegenerator/horizon/OutputHeliacalRiseSet.h"

#include <array>
#include <optional>
#include <string>

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/OutputDate.h"

namespace orvel::tablegenerator {

namespace {

// Column of each kind, in the order of HeliacalPhenomena (morning rising, evening rising, morning
// setting, evening setting).
constexpr std::array<std::size_t, 4> kColumnOfKind{0, 2, 1, 3};

} // namespace

OutputHeliacalRiseSet::OutputHeliacalRiseSet()
    : OutputGrab({"YMDhms", "YMDhms", "YMDhms", "YMDhms"}, {},
                 {"Heliacal-Apparent-Morning-Rising", "Heliacal-Apparent-Morning-Setting",
                  "Heliacal-Apparent-Evening-Rising", "Heliacal-Apparent-Evening-Setting"}) {
    setOneFormatPerColumn();
}

OutputHeliacalRiseSet::~OutputHeliacalRiseSet() = default;

void OutputHeliacalRiseSet::loadConfig(ConfigReader& reader) {
    loadConfigGrab(reader);
    std::optional<std::vector<std::string>> givenUnits;
    std::optional<std::vector<std::string>> givenFormats;
    reader.get("unit", givenUnits, "format", givenFormats);
    OutputBase::loadConfig(reader, std::move(givenUnits), std::move(givenFormats));
    // Every cell is a date made with the unit of column 0: a shown column prints it with column 0's
    // format too, whatever its own unit (a "YMDhms" format cannot print a "JD" date).
    if (!formats.at(0).empty())
        for (std::size_t i = 1; i < formats.size(); ++i)
            if (!formats[i].empty()) {
                units.at(i) = units.at(0);
                formats[i] = formats[0];
            }
}

void OutputHeliacalRiseSet::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                        const Place& target, const Observer& observer,
                                        const AppliedModel& models, VectorResultComputation& result) const {
    const OutputDate dateCells(getDateFormat(0), timeScaleInForce);
    const std::vector<JulianDay<TT>> windows = generateGrab(dates);
    std::array<Grabbed, 4> columns;
    if (!windows.empty()) {
        const HeliacalEvents events = engine.getHeliacalRiseSet(std::get<0>(span), std::get<1>(span), target,
                                                                observer, engine, getAccuracy(0), models);
        for (const HeliacalEvent& event : events) {
            const std::size_t c = kColumnOfKind.at(static_cast<std::size_t>(std::get<1>(event)));
            const JulianDay<TT>& t = std::get<0>(event);
            // The search runs to the request's end date, which may lie after the last window.
            if (windowOf(windows, t) >= dates.size())
                continue;
            grabEvent(windows, t, 0, dateCells.compute(t, models), ResultCell(), columns[c]);
        }
    }
    for (Grabbed& column : columns)
        result.emplaceBack(column.dates, dateCells.getInvalidEntry(), column.rows, true);
}

} // namespace orvel::tablegenerator
