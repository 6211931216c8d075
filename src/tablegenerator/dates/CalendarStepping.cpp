// GeneratorVectorDate: calendar dates by a step, rounded to the request's
// decimals of seconds, and the monthly reset.

#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"

#include "orvel/tablegenerator/dates/CalendarDateSequence.h"
#include "orvel/timescale/RoundCalendarDate.h"
#include "orvel/units/Unit.h"

#include "tablegenerator/dates/DateKinds.h"

#include <cstdint>
#include <optional>

namespace orvel::tablegenerator {

namespace {

// The start's day of month and time of day in the given year and month.
template <class CD> CD resetDate(const CD& start, int year, int month) {
    auto raw = start.data();
    raw.year = year;
    raw.month = month;
    return CD(raw, start.template cunit<0>());
}

// Rounds every date to the request's decimals of seconds before handing it on.
template <class CD> class RoundingSink : public CalendarDateSink<CD> {
public:
    RoundingSink(CalendarDateSink<CD>& sink, int digits) : sink_(sink), digits_(digits) {}
    void reserve(std::size_t n) override { sink_.reserve(n); }
    bool add(const CD& date) override { return sink_.add(round(date, 'Y', 's', digits_)); }

private:
    CalendarDateSink<CD>& sink_;
    int digits_;
};

// Hands on the dates of one month of a monthly reset; the first date of
// another month ends the month and is kept as the start of the next one.
template <class CD> class MonthSink : public CalendarDateSink<CD> {
public:
    MonthSink(CalendarDateSink<CD>& sink, int month) : sink_(sink), month_(month) {}
    void reserve(std::size_t n) override { sink_.reserve(n); }
    bool add(const CD& date) override {
        if (date.data().month != month_) {
            changed = date;
            return false;
        }
        ++handed;
        if (!sink_.add(date)) {
            stopped = true;
            return false;
        }
        return true;
    }

    std::optional<CD> changed; // the first date of another month
    std::int64_t handed = 0;
    bool stopped = false; // the receiving sink ended the sequence

private:
    CalendarDateSink<CD>& sink_;
    int month_;
};

// The bound of the dates still to come in the next month: a count shrinks by
// the dates already handed on, an end date stays.
int remainingBound(int count, std::int64_t handed) {
    return static_cast<int>(count - handed);
}
template <class CD> const CD& remainingBound(const CD& end, std::int64_t) {
    return end;
}

// Whether the reset goes on into the month that begins with `changed`: a count
// not yet reached, or an end date not before it.
bool goesOn(int count, std::int64_t handed, const void*) {
    return handed < count;
}
template <class CD> bool goesOn(const CD& end, std::int64_t, const CD* changed) {
    return !(end < *changed);
}

} // namespace

template <class CD, class B>
void GeneratorVectorDate::visitCalendarDates(const CD& start, const Step& step, const B& bound,
                                             CalendarDateSink<CD>& sink) const {
    const Unit::eUnit unit = Unit::getUnitFromName(step.unit);
    if constexpr (internal::isUTCKind<CD>) {
        orvel::visitCalendarDates(start, bound, step.value, unit, 's', precisionSecond, sink);
    } else {
        RoundingSink<CD> rounding(sink, precisionSecond);
        orvel::visitCalendarDates(start, bound, step.value, unit, 's', precisionSecond, rounding);
    }
}

template <class CD, class B>
void GeneratorVectorDate::visitDatesResetEachMonth(const CD& start, const Step& step, const B& bound,
                                                   CalendarDateSink<CD>& sink) const {
    // Each month runs from the start's day and time of day in that month until
    // the sequence meets the next month, whose first date restarts it.
    CD monthStart = start;
    int month = start.data().month;
    std::int64_t handed = 0;
    for (;;) {
        MonthSink<CD> inMonth(sink, month);
        visitCalendarDates(monthStart, step, remainingBound(bound, handed), inMonth);
        handed += inMonth.handed;
        if (inMonth.stopped || !inMonth.changed || !goesOn(bound, handed, &*inMonth.changed))
            return;
        month = inMonth.changed->data().month;
        monthStart = resetDate(start, inMonth.changed->data().year, month);
    }
}

template <class CD>
std::vector<CD> GeneratorVectorDate::getCalendarDates(const CD& start, const Step& step, int count) const {
    std::vector<CD> dates;
    StoringCalendarDateSink<CD> sink(dates);
    visitCalendarDates(start, step, count, sink);
    return dates;
}

template <class CD>
std::vector<CD> GeneratorVectorDate::getCalendarDates(const CD& start, const Step& step,
                                                      const CD& end) const {
    std::vector<CD> dates;
    StoringCalendarDateSink<CD> sink(dates);
    visitCalendarDates(start, step, end, sink);
    return dates;
}

template <class CD>
void GeneratorVectorDate::makeDatesResetEachMonthEndDate(std::vector<CD>& dates, const Step& step,
                                                         const CD& end) const {
    if (dates.empty())
        return;
    const CD start = dates.front();
    dates.clear();
    StoringCalendarDateSink<CD> sink(dates);
    visitDatesResetEachMonth(start, step, end, sink);
}

template <class CD>
void GeneratorVectorDate::makeDatesResetEachMonthCountStep(std::vector<CD>& dates, const Step& step,
                                                           int count) const {
    if (dates.empty() || count == 0)
        return;
    const CD start = dates.front();
    dates.clear();
    StoringCalendarDateSink<CD> sink(dates);
    visitDatesResetEachMonth(start, step, count, sink);
}

#define ORVEL_CALENDAR_STEPPING(CD)                                                                          \
    template void GeneratorVectorDate::visitCalendarDates(const CD&, const Step&, const int&,                \
                                                          CalendarDateSink<CD>&) const;                      \
    template void GeneratorVectorDate::visitCalendarDates(const CD&, const Step&, const CD&,                 \
                                                          CalendarDateSink<CD>&) const;                      \
    template void GeneratorVectorDate::visitDatesResetEachMonth(const CD&, const Step&, const int&,          \
                                                                CalendarDateSink<CD>&) const;                \
    template void GeneratorVectorDate::visitDatesResetEachMonth(const CD&, const Step&, const CD&,           \
                                                                CalendarDateSink<CD>&) const;                \
    template std::vector<CD> GeneratorVectorDate::getCalendarDates(const CD&, const Step&, int) const;       \
    template std::vector<CD> GeneratorVectorDate::getCalendarDates(const CD&, const Step&, const CD&) const; \
    template void GeneratorVectorDate::makeDatesResetEachMonthEndDate(std::vector<CD>&, const Step&,         \
                                                                      const CD&) const;                      \
    template void GeneratorVectorDate::makeDatesResetEachMonthCountStep(std::vector<CD>&, const Step&, int)  \
        const;

ORVEL_FOR_EACH_CALENDAR_KIND(ORVEL_CALENDAR_STEPPING)

} // namespace orvel::tablegenerator
