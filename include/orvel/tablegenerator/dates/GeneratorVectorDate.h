#pragma once
// GeneratorVectorDate: the dates of a table's rows from the date part of its
// request, every date in TT.
//
// A request dates its rows by a set of date texts or by a range (start, step,
// and a number of dates or an end date). The texts are Julian days ("JD") or
// Gregorian ("GregorianCalendarDate", "Iso8601", "GregorianDate": six blank-
// separated numbers) or Julian-calendar ("JulianCalendarDate") dates, in TT,
// TDB, UT1 or UTC (also "UTC+hh:mm", "UTC-hh:mm" and "LocalTime:<zone>" for
// calendar dates). The kind and the scale select one of eleven operations
// ("JD+TT" .. "JulianCalendarDate+UTC"); there is none for TAI, TCG, TCB nor
// for Julian days in UTC.
//
// The table computation makes one generator per table: getVectorDates for the
// rows, then getVectorBoundDates per output, which reads the request's texts
// again in the output's time scale and gives the (first, end) bounds of the
// output's event searches. A generator holds mutable state and is used by one
// thread at a time.
//
// Fields:
// - firstDayHours: the hours of the dates of the first day of the last
//   calendar range built (emptied at the start of every range; sets leave it);
// - precisionSecond: the decimals of seconds to which a calendar range is
//   rounded, raised by its date texts and its step while the range is built
//   and back at 0 afterwards.
//
// Every refusal is an exception of a standard kind with the messages below;
// nothing is caught, no partial result is returned. Refusals of the range
// itself, in order of checking: "Unknown unit date (getVectorDates): <unit>"
// (logic error); "start and stop date should be in the same timescale (<a>,
// <b>)"; "start and stop date should have the same unit (gregorian date or
// julian day)"; "JD is not supported in UTC"; "orvel does not support this
// timescale <scale> with the calendar system <unit>" (logic error); a step
// that is not finite, or with an end date not strictly positive (it would
// never end); more than 10,000,000 dates (also for a set of more texts, before
// any is read); and, after the sequence, "The end date must be after the
// start date or the number of step must be positive ".

#include "orvel/tablegenerator/ConfigDate.h"
#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianCalendarDate.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace orvel {
class AppliedModel;
template <class CD> class CalendarDateSink;
} // namespace orvel

namespace orvel::tablegenerator {

class GeneratorVectorDate {
public:
    using Dates = std::vector<JulianDay<TT>>;
    /// (dates, first date, end date), all in TT.
    using BoundDates = std::tuple<Dates, JulianDay<TT>, JulianDay<TT>>;
    /// (dates, end date) of one range operation, in TT.
    using RangeDates = std::pair<Dates, JulianDay<TT>>;
    using End = RangeDate::End;

    std::vector<std::int32_t> firstDayHours;
    std::int32_t precisionSecond = 0;

    // ----- request level ------------------------------------------------------

    /// The rows of a table: a range or a set. startHour replaces the time of
    /// day of a calendar range's start and end ("h m s" text).
    Dates getVectorDates(const ConfigDate& dates, const AppliedModel& models,
                         std::optional<std::string> startHour = std::nullopt);
    /// The dates of one output: the request's texts read in timescale, with
    /// the bounds (for a set, its first and last dates).
    BoundDates getVectorBoundDates(const ConfigDate& dates, const std::string& timescale,
                                   const AppliedModel& models,
                                   std::optional<std::string> startHour = std::nullopt);
    /// The range dispatch; the end date is the last date built for a count or
    /// a monthly reset, otherwise the given end date in TT.
    BoundDates getVectorBoundDates(const StartDate& start, const Step& step, const End& end,
                                   const AppliedModel& models,
                                   std::optional<std::string> startHour = std::nullopt);
    Dates getVectorDates(const StartDate& start, const Step& step, const End& end, const AppliedModel& models,
                         std::optional<std::string> startHour = std::nullopt);
    /// The set dispatch: one date per text, in the order of the texts. A set of
    /// more texts than a range may hold dates is refused before any text is read,
    /// with the message of a range of that many dates.
    Dates getVectorDates(const SetDate& set, const AppliedModel& models,
                         std::optional<std::string> startHour = std::nullopt);
    /// One date text in TT: the range from start to start by 1 Day.
    JulianDay<TT> getDate(const StartDate& start, const AppliedModel& models);

    // ----- per kind and scale ------------------------------------------------

    /// Julian days in S = TT, TDB, UT1. Refuses a start hour ("startHour should
    /// not be set with JulianDay") and any "resetEachMonth" ("resetEachMonth
    /// should not be set with JulianDay"), in this order.
    template <class S>
    RangeDates getVectorBoundDatesJulianDays(const StartDate& start, const Step& step, const End& end,
                                             const AppliedModel& models,
                                             std::optional<std::string> startHour);
    /// Calendar dates, CD = Gregorian or Julian calendar in TT, TDB, UT1, UTC.
    template <class CD>
    RangeDates getVectorBoundDatesCalendarDate(const StartDate& start, const Step& step, const End& end,
                                               const AppliedModel& models,
                                               std::optional<std::string> startHour);
    /// The UTC calendar dates of a UTC range and its end date in UTC
    /// (undefined when there is no date); CD in UTC.
    template <class CD>
    std::pair<std::vector<CD>, CD>
    getProcessedCalendarDates(const StartDate& start, const Step& step, const End& end,
                              std::optional<std::string> startHour, const AppliedModel& models);
    /// The dates of getProcessedCalendarDates (any calendar kind) handed to sink
    /// one by one, so that none need be stored; returns the end date (undefined
    /// when there is no date). Raises and resets precisionSecond and fills
    /// firstDayHours as the range operations do.
    template <class CD>
    CD visitRangeCalendarDates(const StartDate& start, const Step& step, const End& end,
                               std::optional<std::string> startHour, const AppliedModel& models,
                               CalendarDateSink<CD>& sink);
    template <class S> Dates getVectorDatesJulianDays(const SetDate& set, const AppliedModel& models);
    template <class CD> Dates getVectorDatesCalendarDate(const SetDate& set, const AppliedModel& models);

    // ----- date texts --------------------------------------------------------

    /// Six blank-separated numbers: "'<text>'  is not a valid gregorian date :
    /// YYYY MM DD hh mm ss.ssss"; a field beyond 32 bits: std::out_of_range "stoi".
    static void parseSpacedGregorianCalendarDate(const std::string& text, int& year, int& month, int& day,
                                                 int& hour, int& minute, std::string& seconds);
    /// The spaced form for the unit "GregorianDate", ISO 8601 for any other.
    static void parseDate(const StartDate& date, int& year, int& month, int& day, int& hour, int& minute,
                          std::string& seconds);
    /// "UTC+hh:mm" or "UTC-hh:mm", no range check (UTC+99:99 is 99 h 99 min):
    /// "'<text>' is not a valid UTC offset : UTC+hh:mm or UTC-hh:mm".
    static UTCOffset parseUTCOffset(const std::string& text);
    /// Raises precisionSecond to the decimals of a seconds text (the
    /// characters after its first "." up to a blank).
    void computePrecisionSecond(const std::string& seconds);

    // ----- set and start dates -----------------------------------------------

    /// One date per text of the set, in order, of kind CD. The UTC kinds read
    /// the set's time scale as a start date does (an offset is taken off; a
    /// local time asks the zone model, with its failure), hence the models.
    template <class CD>
    std::vector<CD> getProcessedCalendarDates(const SetDate& set, const AppliedModel& models) const;
    /// The same dates handed to sink one by one, so that none need be stored.
    template <class CD>
    void visitSetCalendarDates(const SetDate& set, const AppliedModel& models,
                               CalendarDateSink<CD>& sink) const;
    /// The date of a start or end text of kind CD, its time of day replaced by
    /// startHour when given; raises precisionSecond by its seconds text.
    template <class CD>
    CD getStartDate(const AppliedModel& models, const StartDate& date, std::optional<std::string> startHour);

    // ----- calendar stepping --------------------------------------------------

    /// The dates of getCalendarDates (B = int for the count form, CD for the end
    /// form) handed to sink one by one.
    template <class CD, class B>
    void visitCalendarDates(const CD& start, const Step& step, const B& bound,
                            CalendarDateSink<CD>& sink) const;
    /// The dates of the monthly reset from start (B as above) handed to sink.
    template <class CD, class B>
    void visitDatesResetEachMonth(const CD& start, const Step& step, const B& bound,
                                  CalendarDateSink<CD>& sink) const;

    /// start + i * step, i = 0 .. count - 1, seconds rounded to precisionSecond.
    template <class CD> std::vector<CD> getCalendarDates(const CD& start, const Step& step, int count) const;
    /// start + i * step not after end (included when reached), rounded likewise.
    template <class CD>
    std::vector<CD> getCalendarDates(const CD& start, const Step& step, const CD& end) const;
    /// Starts the sequence again in every month at the start's day and time of
    /// day, up to end. A day the month lacks fails as the calendar conversion.
    /// dates is the sequence that getCalendarDates built from its first date
    /// (the reset is built anew from that date).
    template <class CD>
    void makeDatesResetEachMonthEndDate(std::vector<CD>& dates, const Step& step, const CD& end) const;
    /// The same, keeping exactly count dates.
    template <class CD>
    void makeDatesResetEachMonthCountStep(std::vector<CD>& dates, const Step& step, int count) const;
};

} // namespace orvel::tablegenerator
