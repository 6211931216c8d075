#pragma once
// Transit: the family of transit search models, "Transit-SearchZero" and
// "Transit-Recurrence"; neither has configuration keys. The searches arrive
// with the horizon subsystem; until then the models are registered shells.

#include "orvel/engine/ModelBase.h"

namespace orvel {

class Transit : public ModelBase {
public:
    ~Transit() override;

protected:
    Transit() = default;
};

/// "Transit-SearchZero".
class TransitSearchZero : public Transit {
public:
    ~TransitSearchZero() override;
};

/// "Transit-Recurrence".
class TransitRecurrence : public Transit {
public:
    ~TransitRecurrence() override;
};

} // namespace orvel
