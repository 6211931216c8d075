#pragma once
// TimeZoneModel: the family of time-zone models.
//
// Its one model, TimeZone_IANA ("TimeScale-TimeZone-IANA"), holds no zone
// data and reads and writes no configuration: every operation that needs a
// zone throws std::runtime_error "Time zone or local calendar dates are not
// available". Dates in local time can still be built, copied and converted
// through the UTC offset they carry.

#include <string>

#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/CalendarDateRaw.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/timescale/LocalCalendarDate.h"
#include "orvel/units/TimeScaleTag.h"

namespace orvel {

class TimeZoneModel : public ModelBase {
public:
    ~TimeZoneModel() override;

    /// Fills `local` (which arrives as the undefined local date carrying the
    /// wanted zone) with the local date, the offset in force and the zone
    /// name at the TAI instant `date`.
    virtual void compute(JulianDay<TAI> date, GregorianCalendarDate<LocalTime>& local) const = 0;
    /// The zone handle of a zone name.
    virtual const void* parseTimeZone(const std::string& name) const = 0;
    /// The local date of the fields `date` in the zone `name`, with its offset.
    virtual GregorianCalendarDate<LocalTime> parseLocalTime(GregorianCalendarDateRaw date,
                                                            const std::string& name) const = 0;
    /// Whether `name` is a known zone; never throws.
    virtual bool isTimeZoneSupported(const std::string& name) const = 0;

protected:
    TimeZoneModel() = default;
};

/// "TimeScale-TimeZone-IANA".
class TimeZone_IANA : public TimeZoneModel {
public:
    ~TimeZone_IANA() override;

    /// Throws the not-available error; `local` is left unchanged.
    void compute(JulianDay<TAI> date, GregorianCalendarDate<LocalTime>& local) const override;
    /// Throws the not-available error.
    const void* parseTimeZone(const std::string& name) const override;
    /// Asks parseTimeZone first, which throws; the fields are not looked at.
    GregorianCalendarDate<LocalTime> parseLocalTime(GregorianCalendarDateRaw date,
                                                    const std::string& name) const override;
    /// False for every name (parseTimeZone throws).
    bool isTimeZoneSupported(const std::string& name) const override;

    /// The one place that throws "Time zone or local calendar dates are not available".
    [[noreturn]] static void throwNotAvailable();
};

} // namespace orvel
