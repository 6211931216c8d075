#pragma once
// The calendar tables: one integer per row date from its calendar date in the
// output's time scale.
//
// OutputCalendarBase takes the Gregorian date of every row date in the time
// scale in force ("TT" with no model; "UTC" with the TAI-UTC model;
// "UTC+hh:mm"/"UTC-hh:mm" at that offset; "LocalTime:<zone>" through the
// time-zone model) and asks eval for the number; the column has one integer
// cell per row date, missing-value cell 2147483647, rounded flag true.
//  - OutputDayOfWeek ("DayOfWeek", format " %1dN"): 0 Monday .. 6 Sunday;
//  - OutputDayOfYear ("DayOfYear", format " %3dN"): 1 for 1 January .. 366.
// Both ignore a body target and refuse any other target (the base's messages).
//
// Throws: std::runtime_error "<timescale> is not supported with <type>" for
// any other scale, before any date is read; the UTC-offset,
// time-zone and missing-model errors of the conversions; eval handed another
// kind of date: std::logic_error "OutputDayOfWeek get an unknown calendar
// date" (or OutputDayOfYear).

#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/timescale/Date.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvel::tablegenerator {

class OutputCalendarBase : public OutputBase {
public:
    OutputCalendarBase(std::string unit, std::string format, std::string name);
    ~OutputCalendarBase() override;

    void vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const AppliedModel& models,
                  VectorResultComputation& result) const override;

    /// The calendar number of one Gregorian date in TT, UTC, at a UTC offset or in local time.
    virtual std::int32_t eval(const Date& date) const = 0;

    /// eval of the Gregorian date of each row date in the scale carried by `scale` (UTC, a UTCOffset or
    /// a LocalTime zone), in order.
    template <class S>
    std::vector<std::int32_t> evalCalendarDateTscale(const OutputDates& dates, const AppliedModel& models,
                                                     const S& scale) const;
};

class OutputDayOfWeek : public OutputCalendarBase {
public:
    OutputDayOfWeek();
    ~OutputDayOfWeek() override;
    std::int32_t eval(const Date& date) const override;
};

class OutputDayOfYear : public OutputCalendarBase {
public:
    OutputDayOfYear();
    ~OutputDayOfYear() override;
    std::int32_t eval(const Date& date) const override;
};

} // namespace orvel::tablegenerator
