#pragma once
// EquationOfTime: the family of equation-of-time models. Its one model,
// "EquationOfTime-Hughes1989" (Hughes 1989), has no configuration keys. The
// computation arrives with the positions subsystem; until then the model is
// a registered shell.

#include "orvel/engine/ModelBase.h"

namespace orvel {

class EquationOfTime : public ModelBase {
public:
    ~EquationOfTime() override;

protected:
    EquationOfTime() = default;
};

template <class T> class EquationOfTimeChild : public EquationOfTime {};

/// "EquationOfTime-Hughes1989".
class EquationOfTimeHughes1989 : public EquationOfTimeChild<EquationOfTimeHughes1989> {
public:
    ~EquationOfTimeHughes1989() override;
};

} // namespace orvel
