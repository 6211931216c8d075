#pragma once
// TAImUTCModel: the family of TAI-UTC models (leap seconds).
//
// Converts TAI instants to UTC calendar dates and back, and gives the length
// of a UTC minute. Its one model, TAImUTC_SOFA ("TimeScale-TAImUTC-SOFA"),
// has no configuration keys: its section is {}.
//
// The computing operations arrive with the time-scale conversions; until
// then the model is a registered, configurable shell.

#include "orvel/engine/ModelBase.h"

namespace orvel {

class TAImUTCModel : public ModelBase {
public:
    ~TAImUTCModel() override;

protected:
    TAImUTCModel() = default;
};

/// Forwards the family's operations to the non-virtual members of T.
template <class T> class TAImUTCModelChild : public TAImUTCModel {};

/// "TimeScale-TAImUTC-SOFA": the leap-second table and calendar routines of ERFA.
class TAImUTC_SOFA : public TAImUTCModelChild<TAImUTC_SOFA> {
public:
    ~TAImUTC_SOFA() override;
};

} // namespace orvel
