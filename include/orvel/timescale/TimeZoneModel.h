#pragma once
// TimeZoneModel: the family of time-zone models.
//
// Its one model, TimeZone_IANA ("TimeScale-TimeZone-IANA"), holds no zone
// data and reads and writes no configuration: every operation that needs a
// zone throws std::runtime_error "Time zone or local calendar dates are not
// available".

#include <string>

#include "orvel/engine/ModelBase.h"

namespace orvel {

class TimeZoneModel : public ModelBase {
public:
    ~TimeZoneModel() override;

    /// The zone handle of a zone name.
    virtual const void* parseTimeZone(const std::string& name) const = 0;
    /// Whether `name` is a known zone; never throws.
    virtual bool isTimeZoneSupported(const std::string& name) const = 0;

protected:
    TimeZoneModel() = default;
};

/// "TimeScale-TimeZone-IANA".
class TimeZone_IANA : public TimeZoneModel {
public:
    ~TimeZone_IANA() override;

    /// Throws the not-available error.
    const void* parseTimeZone(const std::string& name) const override;
    /// False for every name (parseTimeZone throws).
    bool isTimeZoneSupported(const std::string& name) const override;

    /// The one place that throws "Time zone or local calendar dates are not available".
    [[noreturn]] static void throwNotAvailable();
};

} // namespace orvel
