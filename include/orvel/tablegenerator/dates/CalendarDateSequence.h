#pragma once
// Evenly stepped calendar dates, and the UTC labels that step across leap seconds.
//
// makeVectorDates (calendar dates in TT, TDB or UT1, Gregorian or Julian
// calendar): the start (and the end) become Julian days of the same scale,
// the Julian-day sequence is built with the step (JulianDaySequence.h) and
// turned back into dates of the start's kind. The step is a fixed length of
// time, not a calendar interval: 1 Day keeps the time of day through month
// ends and leap days of the chosen calendar. The seconds come back unrounded.
//
// makeSequenceRoundedDates (UTC dates, Gregorian or Julian calendar): a UTC
// table steps its labels, not the elapsed time. The labels are read as TAI
// dates with the same fields (every TAI day has 86400 s), stepped in TAI
// Julian days, turned back into TAI dates, rounded at the field with
// round<TAI> (every carry allowed) and relabelled UTC field by field. No
// TAI-UTC offset is applied: the step that holds a leap second lasts one
// second more once the labels are converted to TT, and no label shows
// second 60.
//
// Throws: the unit errors of the run-time forms of JulianDaySequence.h before
// any date is converted (the UTC forms say "makeSequenceRoundedDates supports
// only a floating-point step" for HMS and HM); the out-of-range errors of the
// calendar conversions for a bad start or end (the undefined date as a bad
// hour); its sequence-length and step refusals; and, for UTC,
// "The starting date of a sequence should not be at a leap second" (count
// form) or "The starting or ending date of a sequence should not be at a leap
// second" (end form) for a second of 60 or more, before anything is computed;
// the range error of round for a bad field.

#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianCalendarDate.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/Unit.h"

#include <cstddef>
#include <vector>

namespace orvel {

class AppliedModel;

/// Receives the dates of a calendar sequence one by one (as JulianDaySink
/// does for Julian days): reserve once with the number of dates to come, then
/// add for each date in order, false to end the sequence there.
template <class CD> class CalendarDateSink {
public:
    virtual ~CalendarDateSink() = default;
    virtual void reserve(std::size_t) {}
    virtual bool add(const CD& date) = 0;
};

/// Stores every date it receives at the end of a vector.
template <class CD> class StoringCalendarDateSink : public CalendarDateSink<CD> {
public:
    explicit StoringCalendarDateSink(std::vector<CD>& dates) : dates_(dates) {}
    void reserve(std::size_t n) override { dates_.reserve(dates_.size() + n); }
    bool add(const CD& date) override {
        dates_.push_back(date);
        return true;
    }

private:
    std::vector<CD>& dates_;
};

/// The dates of makeVectorDates (CD in TT, TDB or UT1) or of
/// makeSequenceRoundedDates (CD in UTC, rounded at field to digits) handed to
/// sink instead of stored, with the same checks and errors; B is CD (end
/// form) or int (count form). For TT, TDB and UT1, field and digits are not
/// used: the dates come unrounded.
template <class CD, class B>
void visitCalendarDates(const CD& start, const B& bound, double step, Unit::eUnit unit, char field,
                        int digits, CalendarDateSink<CD>& sink);

/// B is the start's own kind (end form, the end included when reached) or
/// int (count form). S is TT, TDB or UT1.
template <class S, class B>
std::vector<GregorianCalendarDate<S>> makeVectorDates(const GregorianCalendarDate<S>& start, B bound,
                                                      double step, Unit::eUnit unit);
template <class S, class B>
std::vector<JulianCalendarDate<S>> makeVectorDates(const JulianCalendarDate<S>& start, B bound, double step,
                                                   Unit::eUnit unit);

/// The count form of the UTC labels; field and digits as round<TAI>.
/// CD is GregorianCalendarDate<UTC> or JulianCalendarDate<UTC>.
template <class CD>
std::vector<CD> makeSequenceRoundedDates(const CD& start, int count, double step, Unit::eUnit unit,
                                         char field, int digits);
/// The end form: the labels not after end (included when reached).
template <class CD>
std::vector<CD> makeSequenceRoundedDates(const CD& start, const CD& end, double step, Unit::eUnit unit,
                                         char field, int digits);

/// The Julian day in TT of each Julian-calendar date, in order, through the
/// Gregorian date of the same day (S = UT1, UTC, TT, TDB; the time-scale
/// models of models as the Gregorian conversions need them).
template <class S>
std::vector<JulianDay<TT>> toJulianDay(const std::vector<JulianCalendarDate<S>>& dates, const TT&,
                                       const AppliedModel& models);

} // namespace orvel
