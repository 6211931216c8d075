#pragma once
// ProperDirection: the family of aberration models (the observer's velocity
// relative to the barycentre). Its one model,
// "Aberration-ProperDirection-Relativity1", has no configuration keys. The
// aberration arrives with the positions subsystem; until then the model is a
// registered shell.

#include "orvel/engine/ModelBase.h"

namespace orvel {

class ProperDirection : public ModelBase {
public:
    ~ProperDirection() override;

protected:
    ProperDirection() = default;
};

template <class T> class ProperDirectionChild : public ProperDirection {};

/// "Aberration-ProperDirection-Relativity1".
class ProperDirectionRelativity1 : public ProperDirectionChild<ProperDirectionRelativity1> {
public:
    ~ProperDirectionRelativity1() override;
};

} // namespace orvel
