/*
 * Defines the defaulted destructors of the solar eclipse model classes outside their header.
 */
#include "orvel/positions/SolarEclipseModel.h"

namespace orvel {

SolarEclipseModel::~SolarEclipseModel() = default;
SolarEclipseVEXA2021CenterOfMass::~SolarEclipseVEXA2021CenterOfMass() = default;
SolarEclipseVEXA2021CenterOfFigure::~SolarEclipseVEXA2021CenterOfFigure() = default;

} // namespace orvel
