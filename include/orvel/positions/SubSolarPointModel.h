#pragma once
// SubSolarPointModel: the family of sub-solar point models. Its one model,
// "SubSolarPoint-Center", has no configuration keys. The computation arrives
// with the positions subsystem; until then the model is a registered shell.

#include "orvel/engine/ModelBase.h"

namespace orvel {

class SubSolarPointModel : public ModelBase {
public:
    ~SubSolarPointModel() override;

protected:
    SubSolarPointModel() = default;
};

template <class T> class SubSolarPointModelChild : public SubSolarPointModel {};

/// "SubSolarPoint-Center".
class SubSolarPointCenter : public SubSolarPointModelChild<SubSolarPointCenter> {
public:
    ~SubSolarPointCenter() override;
};

} // namespace orvel
