// Destructors of the position models that hold no configuration.
#include "orvel/positions/AirMass.h"
#include "orvel/positions/EquationOfTime.h"
#include "orvel/positions/SubSolarPointModel.h"

namespace orvel {

SubSolarPointModel::~SubSolarPointModel() = default;
SubSolarPointCenter::~SubSolarPointCenter() = default;
AirMass::~AirMass() = default;
AirMassPickering2002::~AirMassPickering2002() = default;
EquationOfTime::~EquationOfTime() = default;
EquationOfTimeHughes1989::~EquationOfTimeHughes1989() = default;

} // namespace orvel
