#include "orvel/positions/LightTimeTravel.h"

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel {

LightTimeTravel::~LightTimeTravel() = default;
LightTimeTravelNewton::~LightTimeTravelNewton() = default;

ConfigReader& operator>>(ConfigReader& reader, LightTimeTravelNewtonConfigData& data) {
    reader.get("maxIteration", data.maxIteration, "tolerance", data.tolerance_days);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const LightTimeTravelNewtonConfigData& data) {
    writer.set("maxIteration", data.maxIteration);
    internal::setRealParameter(writer, "tolerance", data.tolerance_days);
    return writer;
}

void LightTimeTravelNewton::loadConfig(ConfigReader& reader) {
    reader >> config_;
}
void LightTimeTravelNewton::saveConfig(ConfigWriter& writer) const {
    writer << config_;
}

} // namespace orvel
