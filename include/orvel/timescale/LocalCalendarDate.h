#pragma once
// GregorianCalendarDate<LocalTime>: a Gregorian date and time of day in the
// local time of a time zone.
//
// Beside the six fields and the LocalTime tag (the zone handle of the
// time-zone model, not owned) it holds the UTC offset in force at that date
// and the zone's name (owned, copied with the date). It has no Julian-
// calendar counterpart. Construction checks nothing; the calendar rules are
// those of the Gregorian dates of the other scales.

#include "orvel/timescale/CalendarDateHelper.h"
#include "orvel/timescale/CalendarDateRaw.h"
#include "orvel/timescale/GregorianCalendar.h"
#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"

#include <string>
#include <tuple>
#include <utility>

namespace orvel {

template <>
class GregorianCalendarDate<LocalTime>
    : public Quantity<std::tuple<GregorianCalendarDateRaw>, QuantityUnit<LocalTime>> {
    using Base = Quantity<std::tuple<GregorianCalendarDateRaw>, QuantityUnit<LocalTime>>;
    using Helper = internal::CalendarDateHelper<GregorianCalendarDateRaw>;

public:
    /// The undefined date, no zone, the offset not set, an empty name.
    GregorianCalendarDate()
        : Base(Tuple<GregorianCalendarDateRaw>(GregorianCalendarDateRaw{}), QuantityUnit<LocalTime>()) {}
    /// The fields and the zone; the offset not set and the name empty. The
    /// first argument only selects this constructor.
    GregorianCalendarDate(void*, const GregorianCalendarDateRaw& date, const LocalTime& zone)
        : Base(Tuple<GregorianCalendarDateRaw>(date), QuantityUnit<LocalTime>(zone)) {}
    /// The four parts stored unchanged.
    GregorianCalendarDate(const GregorianCalendarDateRaw& date, const LocalTime& zone,
                          const UTCOffset& offset, std::string name)
        : Base(Tuple<GregorianCalendarDateRaw>(date), QuantityUnit<LocalTime>(zone)), offset_(offset),
          zoneName_(std::move(name)) {}

    GregorianCalendarDateRaw data() const { return this->template cvalue<0>(); }
    LocalTime getZone() const { return this->template cunit<0>(); }
    /// The UTC offset in force at this local date (not set when unknown).
    const UTCOffset& getOffset() const { return offset_; }
    const std::string& getZoneName() const { return zoneName_; }

    /// The Gregorian month lengths (the UTC date's rules).
    static int getDaysInMonth(int year, int month) { return internal::gregorianDaysInMonth(year, month); }
    static int getDaysInYear(int year) { return Helper::getDaysInYear(year, &getDaysInMonth); }
    static int getWeeksInYear(int year) { return internal::gregorianWeeksInYear(year); }

    /// 00:00:00 of the next or previous local day; zone, offset and name are
    /// copied unchanged, even across a change of the zone's offset.
    GregorianCalendarDate getNextDay() const {
        return GregorianCalendarDate(Helper::getNextDay(data(), &getDaysInMonth), getZone(), offset_,
                                     zoneName_);
    }
    GregorianCalendarDate getPreviousDay() const {
        return GregorianCalendarDate(Helper::getPreviousDay(data(), &getDaysInMonth), getZone(), offset_,
                                     zoneName_);
    }

    /// 0 = Monday .. 6 = Sunday, day of the year 1..366, ISO week 1..53 of
    /// the local year, month and day.
    int getDayOfWeek() const {
        const GregorianCalendarDateRaw r = data();
        return internal::gregorianDayOfWeek(r.year, r.month, r.day);
    }
    int getDayOfYear() const {
        const GregorianCalendarDateRaw r = data();
        return internal::gregorianDayOfYear(r.year, r.month, r.day);
    }
    int getWeekOfYear() const {
        const GregorianCalendarDateRaw r = data();
        return internal::gregorianWeekOfYear(r.year, r.month, r.day);
    }

private:
    UTCOffset offset_;
    std::string zoneName_;
};

} // namespace orvel
