#pragma once
// TimeZoneModel: the family of time-zone models.
//
// Its one model, TimeZone_IANA ("TimeScale-TimeZone-IANA"), holds no zone
// data and reads and writes no configuration.

#include "orvel/engine/ModelBase.h"

namespace orvel {

class TimeZoneModel : public ModelBase {
public:
    ~TimeZoneModel() override;

protected:
    TimeZoneModel() = default;
};

/// "TimeScale-TimeZone-IANA".
class TimeZone_IANA : public TimeZoneModel {
public:
    ~TimeZone_IANA() override;
};

} // namespace orvel
