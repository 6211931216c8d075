/*
 * Common ground for tables that file dated events under rows and may filter them by the
 * "grabEvent" options. A derived class calls generateGrab to get the row windows, then grabEvent
 * for each event, which finds the window, applies the filter and appends to a Grabbed. The
 * optional step limits how far from the window start an event may lie, and firstOnly keeps just
 * the event numbered 0.
 */
#include "orvel/tablegenerator/horizon/OutputGrab.h"

#include <cmath>
#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel::tablegenerator {

namespace {

// The grabEvent object of the highest-priority layer that has one.
const Json::Value* findGrabEvent(const ConfigReader& reader) {
    // Layers are searched from last to first and not merged: a step in a lower layer is ignored
    // once a higher one has a grabEvent object. The pointer refers into the reader's layers.
    const std::vector<Json::Value>& layers = reader.getLayers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (it->isObject() && it->isMember("grabEvent"))
            return &(*it)["grabEvent"];
    return nullptr;
}

} // namespace

OutputGrab::~OutputGrab() = default;

std::vector<JulianDay<TT>> OutputGrab::generateGrab(const std::vector<JulianDay<TT>>& dates) const {
    std::vector<JulianDay<TT>> windows;
    if (dates.empty())
        return windows;
    // The closing date lies one step after the last date, else one last interval, else one day.
    // Dates 10, 11, 13 without a step give 10, 11, 13, 15.
    double length_days = 1.0;
    if (grab.step)
        length_days = *grab.step;
    else if (dates.size() >= 2)
        length_days = (dates[dates.size() - 1] - dates[dates.size() - 2]).data();
    const JulianDay<TT>& last = dates.back();
    ensureWellFormated(last.data());
    // Whole days go to date1 and the fraction to date2, which preserves the precision of the
    // two-part date: 1.25 adds 1 and 0.25.
    const double whole = std::floor(length_days);
    windows = dates;
    windows.emplace_back(makeJulianDayRaw(last.date1() + whole, last.date2() + (length_days - whole)), TT());
    return windows;
}

bool OutputGrab::shouldKeepEvent(const JulianDay<TT>& event, const JulianDay<TT>& windowStart,
                                 std::uint64_t ordinal) const {
    // The limit itself is kept: with a step of 0.5 and a window starting at 10, an event at 10.5
    // stays and one at 10.6 goes.
    if (grab.step && (event - windowStart).data() > *grab.step)
        return false;
    if (grab.firstOnly.value_or(false) && ordinal != 0)
        return false;
    return true;
}

std::uint64_t OutputGrab::windowOf(const std::vector<JulianDay<TT>>& windows, const JulianDay<TT>& event) {
    if (windows.empty())
        throw std::out_of_range("An event cannot be filed in a table without dates");
    const std::uint64_t i = findIndexOfTime(windows, event);
    return i == ~std::uint64_t{0} ? 0 : i;
}

bool OutputGrab::grabEvent(const std::vector<JulianDay<TT>>& windows, const JulianDay<TT>& event,
                           std::uint64_t ordinal, const ResultCell& dateCell, ResultCell value,
                           Grabbed& into) const {
    const std::uint64_t i = windowOf(windows, event);
    if (!shouldKeepEvent(event, windows.at(i), ordinal))
        return false;
    // Rows, dates and values are appended together, so one row list can serve two columns. A
    // rejected event has returned earlier and leaves no trace.
    into.rows.push_back(i);
    into.dates.push_back(dateCell);
    into.values.push_back(std::move(value));
    return true;
}

void OutputGrab::loadConfigGrab(ConfigReader& reader) {
    const Json::Value* value = findGrabEvent(reader);
    if (!value)
        return;
    // Run just for its type check, which rejects a grabEvent that is not an object; the decoded
    // value is discarded.
    ConfigReader::decodeWithFunction<bool>(
        *value, [](const Json::Value& v) { return v.isObject(); }, [](const Json::Value&) { return true; },
        "grabEvent", "json object");
    ConfigReader object(*value);
    object >> grab;
}

void OutputGrab::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    loadConfigGrab(reader);
}

void OutputGrab::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    ConfigWriter object;
    object << grab;
    writer.set("grabEvent", object);
}

ConfigWriter& operator<<(ConfigWriter& writer, const OutputGrab::Grab& grab) {
    // Unset options are left out, so loading the saved configuration does not turn them into
    // explicit values.
    if (grab.step)
        writer["step"] = *grab.step;
    if (grab.firstOnly)
        writer["firstOnly"] = *grab.firstOnly;
    return writer;
}

ConfigReader& operator>>(ConfigReader& reader, OutputGrab::Grab& grab) {
    const Json::Value& layer = reader.getLayers().back();
    if (layer.isMember("step")) {
        // Decoding goes through a local, so the option is assigned only after decoding has
        // succeeded.
        double step = 0.0;
        ConfigReader::decode(layer["step"], step, "grabEvent");
        grab.step = step;
    }
    if (layer.isMember("firstOnly")) {
        bool firstOnly = false;
        ConfigReader::decode(layer["firstOnly"], firstOnly, "grabEvent");
        grab.firstOnly = firstOnly;
    }
    return reader;
}

} // namespace orvel::tablegenerator
