#include "orvel/positions/OccultationModel.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel {

OccultationModel::~OccultationModel() = default;
OccultationVEXA2021CenterOfMass::~OccultationVEXA2021CenterOfMass() = default;
OccultationVEXA2021CenterOfFigure::~OccultationVEXA2021CenterOfFigure() = default;

void OccultationVEXA2021CenterOfFigure::loadConfig(ConfigReader& reader) {
    reader.get("COMCOFMoonVectorName", vectorName_);
}

void OccultationVEXA2021CenterOfFigure::saveConfig(ConfigWriter& writer) const {
    writer.set("COMCOFMoonVectorName", vectorName_);
}

} // namespace orvel
