#pragma once
// AirMass: the family of air-mass models. Its one model,
// "AirMass-Pickering2002" (Pickering 2002), has no configuration keys. The
// computation arrives with the positions subsystem; until then the model is
// a registered shell.

#include "orvel/engine/ModelBase.h"

namespace orvel {

class AirMass : public ModelBase {
public:
    ~AirMass() override;

protected:
    AirMass() = default;
};

/// "AirMass-Pickering2002".
class AirMassPickering2002 : public AirMass {
public:
    ~AirMassPickering2002() override;
};

} // namespace orvel
