#pragma once
// HeliacalRiseSet: the family of heliacal rising and setting models. Its one
// model, "HeliacalRiseSet-Gadre2008" (Gadre 2008), has no configuration keys.
// The search arrives with the photometry subsystem; until then the model is
// a registered shell.

#include "orvel/engine/ModelBase.h"

namespace orvel {

class HeliacalRiseSet : public ModelBase {
public:
    ~HeliacalRiseSet() override;

protected:
    HeliacalRiseSet() = default;
};

/// "HeliacalRiseSet-Gadre2008".
class HeliacalRiseSetGadre2008 : public HeliacalRiseSet {
public:
    ~HeliacalRiseSetGadre2008() override;
};

} // namespace orvel
