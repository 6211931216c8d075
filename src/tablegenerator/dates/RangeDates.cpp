// GeneratorVectorDate: the dates of a range or a set in one date kind and
// time scale, converted to TT.

#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"

#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/dates/CalendarDateSequence.h"
#include "orvel/tablegenerator/dates/DateTexts.h"
#include "orvel/tablegenerator/dates/JulianDaySequence.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/units/Unit.h"

#include "tablegenerator/dates/DateKinds.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace orvel::tablegenerator {

namespace {

template <class S> JulianDay<S> readJulianDay(const std::string& text) {
    double day = 0.0, fraction = 0.0;
    parseJulianDay(text, day, fraction);
    return JulianDay<S>(makeJulianDayRaw(day, fraction), S());
}

// The Julian day in TT of one date of a calendar range: a Julian-calendar
// date through the Gregorian date of the same day.
template <class CD> JulianDay<TT> toTT(const CD& date, const AppliedModel& models) {
    if constexpr (internal::isJulianCalendarKind<CD>)
        return toJulianDay(date.toGregorianCalendarDate(), TT(), models);
    else
        return toJulianDay(date, TT(), models);
}

// Converts each date to TT and stores it.
template <class CD> class ToTTSink : public CalendarDateSink<CD> {
public:
    ToTTSink(GeneratorVectorDate::Dates& dates, const AppliedModel& models)
        : dates_(dates), models_(models) {}
    void reserve(std::size_t n) override { dates_.reserve(dates_.size() + n); }
    bool add(const CD& date) override {
        dates_.push_back(toTT(date, models_));
        return true;
    }

private:
    GeneratorVectorDate::Dates& dates_;
    const AppliedModel& models_;
};

// Passes the dates of a range on, keeping what the range operations report of
// them: their number, the last one, and the hours of the first day (the hour
// of the first date, then of each next date while its day of month is the
// first date's).
template <class CD> class RangeTracker : public CalendarDateSink<CD> {
public:
    explicit RangeTracker(CalendarDateSink<CD>& sink) : sink_(sink) {}
    void reserve(std::size_t n) override { sink_.reserve(n); }
    bool add(const CD& date) override {
        if (count == 0)
            firstDay_ = date.data().day;
        if (inFirstDay_ && date.data().day == firstDay_)
            hours.push_back(date.data().hour);
        else
            inFirstDay_ = false;
        ++count;
        last = date;
        return sink_.add(date);
    }

    std::size_t count = 0;
    CD last;
    std::vector<std::int32_t> hours;

private:
    CalendarDateSink<CD>& sink_;
    int firstDay_ = 0;
    bool inFirstDay_ = true;
};

// The decimals of seconds a step in its unit needs, written in fixed notation
// with at most nine decimals: 0.00001 Day is 0.864 s, three decimals.
std::string stepSecondsText(double value, const std::string& unit) {
    double secondsPerUnit = 0.0;
    if (unit == "Day")
        secondsPerUnit = 86400.0;
    else if (unit == "Hour")
        secondsPerUnit = 3600.0;
    else if (unit == "Minute")
        secondsPerUnit = 60.0;
    else if (unit == "Second")
        secondsPerUnit = 1.0;
    const double seconds = std::fabs(value) * secondsPerUnit;
    if (!std::isfinite(seconds))
        return {};
    std::ostringstream text;
    text << std::fixed << std::setprecision(9) << seconds;
    std::string s = text.str();
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    return s;
}

} // namespace

template <class S>
GeneratorVectorDate::RangeDates GeneratorVectorDate::getVectorBoundDatesJulianDays(
    const StartDate& start, const Step& step, const End& end, const AppliedModel& models,
    std::optional<std::string> startHour) { // NOLINT(performance-unnecessary-value-param)
    if (startHour)
        throw std::runtime_error("startHour should not be set with JulianDay");
    if (step.resetEachMonth)
        throw std::runtime_error("resetEachMonth should not be set with JulianDay");
    const JulianDay<S> first = readJulianDay<S>(start.value);
    std::vector<JulianDay<S>> dates;
    JulianDay<S> last;
    if (const StartDate* endDate = std::get_if<StartDate>(&end)) {
        last = readJulianDay<S>(endDate->value);
        dates = makeVectorDates(first, last, step.value, Unit::getUnitFromName(step.unit));
    } else {
        dates =
            makeVectorDates(first, std::get<std::int32_t>(end), step.value, Unit::getUnitFromName(step.unit));
        if (!dates.empty())
            last = dates.back();
    }
    RangeDates result;
    if constexpr (std::is_same_v<S, TT>) {
        // Already TT: the sequence is the result, without a copy.
        result.first = std::move(dates);
    } else {
        result.first.reserve(dates.size());
        for (const JulianDay<S>& date : dates)
            result.first.push_back(toJulianDay(date, TT(), models));
    }
    result.second = toJulianDay(last, TT(), models);
    return result;
}

template <class CD>
CD GeneratorVectorDate::visitRangeCalendarDates(const StartDate& start, const Step& step, const End& end,
                                                std::optional<std::string> startHour,
                                                const AppliedModel& models, CalendarDateSink<CD>& sink) {
    const CD first = getStartDate<CD>(models, start, startHour);
    const bool reset = step.resetEachMonth.value_or(false);
    // The step's own decimals: its fraction printed with three significant
    // digits, and never fewer than the step in seconds needs, so that a step
    // below the last typed decimal still gives distinct labels.
    std::ostringstream fraction;
    fraction << std::setprecision(3) << (std::fabs(step.value) - std::floor(std::fabs(step.value)));
    computePrecisionSecond(fraction.str());
    computePrecisionSecond(stepSecondsText(step.value, step.unit));

    RangeTracker<CD> tracked(sink);
    CD last;
    if (const StartDate* endDate = std::get_if<StartDate>(&end)) {
        last = getStartDate<CD>(models, *endDate, startHour);
        if (reset) {
            visitDatesResetEachMonth(first, step, last, tracked);
            last = tracked.last;
        } else {
            visitCalendarDates(first, step, last, tracked);
        }
    } else {
        const int count = std::get<std::int32_t>(end);
        if (reset)
            visitDatesResetEachMonth(first, step, count, tracked);
        else
            visitCalendarDates(first, step, count, tracked);
        last = tracked.last;
    }
    precisionSecond = 0;
    firstDayHours.insert(firstDayHours.end(), tracked.hours.begin(), tracked.hours.end());
    if (tracked.count == 0)
        last = CD();
    return last;
}

template <class CD>
std::pair<std::vector<CD>, CD>
GeneratorVectorDate::getProcessedCalendarDates(const StartDate& start, const Step& step, const End& end,
                                               std::optional<std::string> startHour,
                                               const AppliedModel& models) {
    std::vector<CD> dates;
    StoringCalendarDateSink<CD> sink(dates);
    CD last = visitRangeCalendarDates(start, step, end, std::move(startHour), models, sink);
    return {std::move(dates), last};
}

template <class CD>
GeneratorVectorDate::RangeDates
GeneratorVectorDate::getVectorBoundDatesCalendarDate(const StartDate& start, const Step& step, const End& end,
                                                     const AppliedModel& models,
                                                     std::optional<std::string> startHour) {
    // Each date goes to TT as soon as it is made: only the TT dates are held.
    RangeDates result;
    ToTTSink<CD> sink(result.first, models);
    const CD last = visitRangeCalendarDates(start, step, end, std::move(startHour), models, sink);
    if (result.first.empty())
        return {Dates(), JulianDay<TT>()};
    result.second = toTT(last, models);
    return result;
}

template <class S>
GeneratorVectorDate::Dates GeneratorVectorDate::getVectorDatesJulianDays(const SetDate& set,
                                                                         const AppliedModel& models) {
    Dates dates;
    dates.reserve(set.value.size());
    for (const std::string& text : set.value)
        dates.push_back(toJulianDay(readJulianDay<S>(text), TT(), models));
    return dates;
}

template <class CD>
GeneratorVectorDate::Dates GeneratorVectorDate::getVectorDatesCalendarDate(const SetDate& set,
                                                                           const AppliedModel& models) {
    Dates dates;
    ToTTSink<CD> sink(dates, models);
    visitSetCalendarDates(set, models, sink);
    return dates;
}

#define ORVEL_JULIAN_DAY_RANGES(S)                                                                           \
    template GeneratorVectorDate::RangeDates GeneratorVectorDate::getVectorBoundDatesJulianDays<S>(          \
        const StartDate&, const Step&, const End&, const AppliedModel&, std::optional<std::string>);         \
    template GeneratorVectorDate::Dates GeneratorVectorDate::getVectorDatesJulianDays<S>(                    \
        const SetDate&, const AppliedModel&);
#define ORVEL_CALENDAR_RANGES(CD)                                                                            \
    template CD GeneratorVectorDate::visitRangeCalendarDates<CD>(                                            \
        const StartDate&, const Step&, const End&, std::optional<std::string>, const AppliedModel&,          \
        CalendarDateSink<CD>&);                                                                              \
    template std::pair<std::vector<CD>, CD> GeneratorVectorDate::getProcessedCalendarDates<CD>(              \
        const StartDate&, const Step&, const End&, std::optional<std::string>, const AppliedModel&);         \
    template GeneratorVectorDate::RangeDates GeneratorVectorDate::getVectorBoundDatesCalendarDate<CD>(       \
        const StartDate&, const Step&, const End&, const AppliedModel&, std::optional<std::string>);         \
    template GeneratorVectorDate::Dates GeneratorVectorDate::getVectorDatesCalendarDate<CD>(                 \
        const SetDate&, const AppliedModel&);

ORVEL_JULIAN_DAY_RANGES(TT)
ORVEL_JULIAN_DAY_RANGES(TDB)
ORVEL_JULIAN_DAY_RANGES(UT1)
ORVEL_FOR_EACH_CALENDAR_KIND(ORVEL_CALENDAR_RANGES)

} // namespace orvel::tablegenerator
