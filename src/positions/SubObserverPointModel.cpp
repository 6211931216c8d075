/*
 * Defines the destructors of the sub-observer point models and the configuration input and output
 * of the surface variant. loadConfig and saveConfig hand config_ to the two stream operators,
 * which carry the iteration limit and the tolerance, so a setting added to the data needs handling
 * in both.
 */
#include "orvel/positions/SubObserverPointModel.h"

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/ParameterRange.h"

namespace orvel {

SubObserverPointModel::~SubObserverPointModel() = default;
SubObserverPointCenter::~SubObserverPointCenter() = default;
SubObserverPointSurface::~SubObserverPointSurface() = default;

ConfigReader& operator>>(ConfigReader& reader, SubObserverPointSurfaceConfigData& data) {
    internal::readIterationSettings(reader, data.maxIteration, data.tolerance_days);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const SubObserverPointSurfaceConfigData& data) {
    writer.set("maxIteration", data.maxIteration);
    internal::setRealParameter(writer, "tolerance", data.tolerance_days);
    return writer;
}

void SubObserverPointSurface::loadConfig(ConfigReader& reader) {
    reader >> config_;
}
void SubObserverPointSurface::saveConfig(ConfigWriter& writer) const {
    writer << config_;
}

} // namespace orvel
