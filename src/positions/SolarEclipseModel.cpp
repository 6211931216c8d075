#include "orvel/positions/SolarEclipseModel.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel {

SolarEclipseModel::~SolarEclipseModel() = default;
SolarEclipseVEXA2021CenterOfMass::~SolarEclipseVEXA2021CenterOfMass() = default;
SolarEclipseVEXA2021CenterOfFigure::~SolarEclipseVEXA2021CenterOfFigure() = default;

void SolarEclipseVEXA2021CenterOfFigure::loadConfig(ConfigReader& reader) {
    reader.get("COMCOFMoonVectorName", vectorName_);
}

void SolarEclipseVEXA2021CenterOfFigure::saveConfig(ConfigWriter& writer) const {
    writer.set("COMCOFMoonVectorName", vectorName_);
}

} // namespace orvel
