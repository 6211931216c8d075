/*
 * Produces angles that depend on a chosen axis, for a whole body or for one of its rings. Two
 * functions are given at construction, and values picks between them according to whether a ring
 * name is set. The axis travels through the configuration as text and is matched against one table
 * for both reading and writing.
 */
#include "orvel/tablegenerator/positions/OutputAngularAxis.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/units/BuildStringFromKeysMap.h"

#include <map>
#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

// Serves loading, saving and the error text alike, so an axis added here is handled in all three.
// Each axis needs a single name, or saveConfig would write the key more than once.
const std::map<std::string, Axis>& axisNames() {
    static const std::map<std::string, Axis> names{{"Equatorial", Axis::Equatorial},
                                                   {"Polar", Axis::Polar},
                                                   {"MajorEllipsis", Axis::MajorEllipsis},
                                                   {"MinorEllipsis", Axis::MinorEllipsis}};
    return names;
}

} // namespace

// The base class gets an empty function because values does the work with body_ and ringFunction_
// instead.
OutputAngularAxis::OutputAngularAxis(const std::string& name, BodyFunction body, RingFunction ring)
    : OutputAngleObs<NaifIdBody>(name, Function()), axis_(Axis::Equatorial), body_(std::move(body)),
      ringFunction_(std::move(ring)) {}

OutputAngularAxis::~OutputAngularAxis() = default;

void OutputAngularAxis::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    std::optional<std::string> axisName;
    reader.get("axis", axisName, "ring", ring_);
    // Without an axis in the configuration the current one stays, which is Equatorial after
    // construction.
    if (axisName) {
        const auto found = axisNames().find(*axisName);
        if (found == axisNames().end())
            throw std::runtime_error("The value of the key 'axis' for the type: " + type +
                                     ", is unknown. Possible value are " +
                                     buildStringFromKeysMap(axisNames()));
        axis_ = found->second;
    }
}

void OutputAngularAxis::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    for (const auto& [name, axis] : axisNames())
        if (axis == axis_)
            writer.set("axis", name);
    if (ring_)
        writer.set("ring", *ring_);
}

Angles_rad OutputAngularAxis::values(Orvel& engine, const OutputDates& dates, NaifIdBody target,
                                     const Observer& observer, const AppliedModel& models) const {
    // A ring name that is present but empty counts as no ring, so the body function is used.
    if (ring_ && !ring_->empty())
        return ringFunction_(engine, dates, Ring{target, *ring_}, observer, axis_, models);
    return body_(engine, dates, target, observer, axis_, models);
}

} // namespace orvel::tablegenerator
