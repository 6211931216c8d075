// GeneratorVectorDate: calendar dates by a step, rounded to the request's
// decimals of seconds, and the monthly reset.

#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"

#include "orvel/tablegenerator/dates/CalendarDateSequence.h"
#include "orvel/timescale/RoundCalendarDate.h"
#include "orvel/units/Unit.h"

#include "tablegenerator/dates/DateKinds.h"

#include <algorithm>

namespace orvel::tablegenerator {

namespace {

template <class CD> void roundSeconds(std::vector<CD>& dates, int digits) {
    for (CD& date : dates)
        date = round(date, 'Y', 's', digits);
}

// The start's day of month and time of day in the given year and month.
template <class CD> CD resetDate(const CD& start, int year, int month) {
    auto raw = start.data();
    raw.year = year;
    raw.month = month;
    return CD(raw, start.template cunit<0>());
}

// The first position from k on whose month number differs from month.
template <class CD> std::size_t findMonthChange(const std::vector<CD>& dates, std::size_t k, int month) {
    return static_cast<std::size_t>(std::find_if(dates.begin() + static_cast<std::ptrdiff_t>(k), dates.end(),
                                                 [month](const CD& d) { return d.data().month != month; }) -
                                    dates.begin());
}

} // namespace

template <class CD>
std::vector<CD> GeneratorVectorDate::getCalendarDates(const CD& start, const Step& step, int count) const {
    const Unit::eUnit unit = Unit::getUnitFromName(step.unit);
    if constexpr (internal::isUTCKind<CD>) {
        return makeSequenceRoundedDates(start, count, step.value, unit, 's', precisionSecond);
    } else {
        std::vector<CD> dates = makeVectorDates(start, count, step.value, unit);
        roundSeconds(dates, precisionSecond);
        return dates;
    }
}

template <class CD>
std::vector<CD> GeneratorVectorDate::getCalendarDates(const CD& start, const Step& step,
                                                      const CD& end) const {
    const Unit::eUnit unit = Unit::getUnitFromName(step.unit);
    if constexpr (internal::isUTCKind<CD>) {
        return makeSequenceRoundedDates(start, end, step.value, unit, 's', precisionSecond);
    } else {
        std::vector<CD> dates = makeVectorDates(start, end, step.value, unit);
        roundSeconds(dates, precisionSecond);
        return dates;
    }
}

template <class CD>
void GeneratorVectorDate::makeDatesResetEachMonthEndDate(std::vector<CD>& dates, const Step& step,
                                                         const CD& end) const {
    if (dates.empty())
        return;
    const CD start = dates.front();
    int month = start.data().month;
    std::size_t k = 0;
    for (;;) {
        k = findMonthChange(dates, k, month);
        if (k == dates.size())
            return;
        const CD changed = dates[k];
        month = changed.data().month;
        dates.erase(dates.begin() + static_cast<std::ptrdiff_t>(k), dates.end());
        if (end < changed)
            return;
        const std::vector<CD> more =
            getCalendarDates(resetDate(start, changed.data().year, month), step, end);
        dates.insert(dates.end(), more.begin(), more.end());
    }
}

template <class CD>
void GeneratorVectorDate::makeDatesResetEachMonthCountStep(std::vector<CD>& dates, const Step& step,
                                                           int count) const {
    if (dates.empty() || count == 0)
        return;
    const CD start = dates.front();
    int year = start.data().year;
    int month = start.data().month;
    std::size_t k = 0;
    for (;;) {
        const std::size_t changed = findMonthChange(dates, k, month);
        if (changed < dates.size()) {
            year = dates[changed].data().year;
            month = dates[changed].data().month;
            dates.erase(dates.begin() + static_cast<std::ptrdiff_t>(changed), dates.end());
        }
        const std::size_t n = dates.size();
        if (static_cast<std::int64_t>(n) >= count)
            return;
        const std::vector<CD> more =
            getCalendarDates(resetDate(start, year, month), step, count - static_cast<int>(n));
        dates.insert(dates.end(), more.begin(), more.end());
        k = n;
    }
}

#define ORVEL_CALENDAR_STEPPING(CD)                                                                          \
    template std::vector<CD> GeneratorVectorDate::getCalendarDates(const CD&, const Step&, int) const;       \
    template std::vector<CD> GeneratorVectorDate::getCalendarDates(const CD&, const Step&, const CD&) const; \
    template void GeneratorVectorDate::makeDatesResetEachMonthEndDate(std::vector<CD>&, const Step&,         \
                                                                      const CD&) const;                      \
    template void GeneratorVectorDate::makeDatesResetEachMonthCountStep(std::vector<CD>&, const Step&, int)  \
        const;

ORVEL_FOR_EACH_CALENDAR_KIND(ORVEL_CALENDAR_STEPPING)

} // namespace orvel::tablegenerator
