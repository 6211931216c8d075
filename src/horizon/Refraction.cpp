#include "orvel/horizon/Refraction.h"

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel {

ConfigReader& operator>>(ConfigReader& reader, RefractionConfigData& data) {
    reader.get("maxIteration", data.maxIteration, "tolerance", data.tolerance_arcsec);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const RefractionConfigData& data) {
    writer.set("maxIteration", data.maxIteration);
    internal::setRealParameter(writer, "tolerance", data.tolerance_arcsec);
    return writer;
}

Refraction::~Refraction() = default;

void Refraction::loadConfig(ConfigReader& reader) {
    reader >> config_;
}
void Refraction::saveConfig(ConfigWriter& writer) const {
    writer << config_;
}

} // namespace orvel
