#include "orvel/positions/SolarEclipseModel.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"

#include <stdexcept>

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

Place SolarEclipseVEXA2021CenterOfMass::getCenterOfMoon() const {
    return Place(NaifIdBody(301));
}

void SolarEclipseVEXA2021CenterOfFigure::finishConfig(Orvel& engine) {
    try {
        centre_ = engine.getCOMCOFVector(vectorName_, 301);
    } catch (const std::runtime_error&) {
        // Reported when an eclipse or occultation asks for the centre.
    }
}

Place SolarEclipseVEXA2021CenterOfFigure::getCenterOfMoon() const {
    if (!centre_)
        throw std::runtime_error(
            "Center of figure of the Moon (" + vectorName_ +
            ") is not available in the ephemeris files : Center Of Mass/center of Figure offset "
            "vector expressed in the body fixed frame of the Moon");
    return *centre_;
}

} // namespace orvel
