#pragma once
// LightDeflection: the family of light-deflection models (the bending of
// light by the Sun). Its one model, "Aberration-LightDeflection-Relativity1",
// has no configuration keys. The deflection arrives with the positions
// subsystem; until then the model is a registered shell.

#include "orvel/engine/ModelBase.h"

namespace orvel {

class LightDeflection : public ModelBase {
public:
    ~LightDeflection() override;

protected:
    LightDeflection() = default;
};

template <class T> class LightDeflectionChild : public LightDeflection {};

/// "Aberration-LightDeflection-Relativity1".
class LightDeflectionRelativity1 : public LightDeflectionChild<LightDeflectionRelativity1> {
public:
    ~LightDeflectionRelativity1() override;
};

} // namespace orvel
