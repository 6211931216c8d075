/*
 * Tabulates risings and settings and, on request, the dawns and dusks of the three twilights, each
 * as a date and an azimuth. The constructor declares the full set of columns, and loadConfig cuts
 * it to the first four when twilight is off. vcomputeobs then searches the kinds whose date column
 * is shown, collects events per kind through grabEvent, and adds a pair of columns for each kind
 * considered.
 */
#include "orvel/tablegenerator/horizon/OutputRiseSet.h"

#include <optional>
#include <string>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/tablegenerator/horizon/OutputRTS.h"
#include "orvel/units/Angle.h"

namespace orvel::tablegenerator {

namespace {

// Date and azimuth for Rising and Setting. This works because those two kinds come first in
// columnNames.
constexpr std::size_t kWithoutTwilight = 4;

std::vector<std::string> columnNames() {
    std::vector<std::string> names;
    // Kind k occupies columns 2k and 2k+1, so CivilDawn, at position 2, has 4 and 5. vcomputeobs
    // relies on this layout when it looks up formats, so the order must agree with the values of
    // RiseSetPhenomena.
    for (const char* kind : {"Rising", "Setting", "CivilDawn", "NauticalDawn", "AstronomicalDawn",
                             "CivilDusk", "NauticalDusk", "AstronomicalDusk"}) {
        names.push_back(std::string(kind) + "-Date");
        names.push_back(std::string(kind) + "-Azimuth");
    }
    return names;
}

std::vector<std::string> columnUnits() {
    std::vector<std::string> units;
    // Eight kinds, one pass for each name in columnNames; the two lists must stay equal in length.
    for (int i = 0; i < 8; ++i) {
        units.emplace_back("YMDhms");
        units.emplace_back("Deg360");
    }
    return units;
}

void cutTo(std::optional<std::vector<std::string>>& list, std::size_t columns) {
    // Only a list written for the full table is cut: with 16 columns, 16 entries become 4, while a
    // list of 4 or 5 is passed on unchanged.
    if (list && list->size() == columns)
        list->resize(kWithoutTwilight);
}

} // namespace

OutputRiseSet::OutputRiseSet() : OutputGrab(columnUnits(), {}, columnNames()) {
    setOneFormatPerColumn();
}

OutputRiseSet::~OutputRiseSet() = default;

void OutputRiseSet::loadConfig(ConfigReader& reader) {
    loadConfigGrab(reader);
    std::optional<std::vector<std::string>> givenUnits;
    std::optional<std::vector<std::string>> givenFormats;
    // Twilight is read ahead of the base configuration because it decides how many columns the
    // given units and formats have to fit.
    reader.get("twilight", twilight, "unit", givenUnits, "format", givenFormats);
    if (!twilight) {
        // Taken before the resizing below, since cutTo must compare against the uncut column
        // count.
        const std::size_t columns = units.size();
        cutTo(givenUnits, columns);
        cutTo(givenFormats, columns);
        // The size tests make this a pure cut, since resize on a shorter list would pad it with
        // empty strings. Loading again after a cut changes nothing here.
        if (units.size() > kWithoutTwilight)
            units.resize(kWithoutTwilight);
        if (names.size() > kWithoutTwilight)
            names.resize(kWithoutTwilight);
        if (formats.size() > kWithoutTwilight)
            formats.resize(kWithoutTwilight);
        setOneFormatPerColumn();
    }
    diskLocation = OutputRTS::loadConfigDiskLocation(reader);
    // The lists are handed over already trimmed, so the base does not read the uncut ones from the
    // configuration.
    OutputBase::loadConfig(reader, std::move(givenUnits), std::move(givenFormats));
}

void OutputRiseSet::saveConfig(ConfigWriter& writer) const {
    OutputGrab::saveConfig(writer);
    writer.set("twilight", twilight);
    OutputRTS::saveConfigDiskLocation(writer, diskLocation);
}

void OutputRiseSet::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                const Place& target, const Observer& observer, const AppliedModel& models,
                                VectorResultComputation& result) const {
    const Unit::eUnit azimuthUnit = Unit::getUnitFromName(units.at(1));
    std::vector<RiseSetPhenomena> considered{RiseSetPhenomena::Rise, RiseSetPhenomena::Set};
    if (twilight)
        considered = RiseSetStatus<JulianDay<TT>>::getAllPhenomena();
    std::vector<RiseSetPhenomena> searched;
    // The date format decides whether a kind is searched: kind 1 looks at formats[2].
    for (RiseSetPhenomena kind : considered)
        if (!formats.at(2 * static_cast<std::size_t>(kind)).empty())
            searched.push_back(kind);
    const std::vector<JulianDay<TT>> windows = generateGrab(dates);
    const OutputDate dateCells(getDateFormat(0), timeScaleInForce);
    // One entry per kind considered, searched or not, so a hidden kind still gets its two columns
    // and later ones keep their position.
    std::vector<Grabbed> columns(considered.size());
    if (!windows.empty() && !searched.empty()) {
        const std::vector<RiseSetStatus<JulianDay<TT>>> statuses =
            engine.getRiseSet(windows, target, observer, searched, diskLocation, getAccuracy(0), models);
        for (const auto& status : statuses)
            for (std::size_t j = 0; j < considered.size(); ++j) {
                if (!status.hasPhenomena(considered[j]))
                    continue;
                // Ordinals restart for each status and kind, so firstOnly can keep one rising and
                // one setting from the same status.
                std::uint64_t n = 0;
                for (const auto& event : status.getPhenomena(considered[j])) {
                    const JulianDay<TT>& t = std::get<0>(event);
                    grabEvent(windows, t, n++, dateCells.compute(t, models),
                              ResultCell(
                                  makeAngle(std::get<2>(event).data(), Unit::Id::Rad).convertTo(azimuthUnit)),
                              columns[j]);
                }
            }
    }
    // Adds date then azimuth for each kind, the order of columnNames. Without twilight, two kinds
    // give the four columns left by loadConfig.
    for (Grabbed& column : columns) {
        result.emplaceBack(column.dates, dateCells.getInvalidEntry(), column.rows, true);
        result.emplaceBackAngle(column.values, azimuthUnit, column.rows);
    }
}

} // namespace orvel::tablegenerator
