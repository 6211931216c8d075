/*
 * Defines out of line the defaulted destructors of the occultation model and its two variants.
 */
#include "orvel/positions/OccultationModel.h"

namespace orvel {

OccultationModel::~OccultationModel() = default;
OccultationVEXA2021CenterOfMass::~OccultationVEXA2021CenterOfMass() = default;
OccultationVEXA2021CenterOfFigure::~OccultationVEXA2021CenterOfFigure() = default;

} // namespace orvel
