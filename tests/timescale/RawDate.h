#pragma once
// Raw calendar dates from their six fields, for the calendar tests.

#include "orvel/timescale/CalendarDateRaw.h"

namespace orvel::test {

/// The record of kind Raw (Gregorian unless named) holding the given fields.
template <class Raw = GregorianCalendarDateRaw>
Raw date(int y, int mo, int d, int h = 0, int mi = 0, double s = 0.0) {
    Raw r;
    r.year = y;
    r.month = mo;
    r.day = d;
    r.hour = h;
    r.minute = mi;
    r.second = s;
    return r;
}

} // namespace orvel::test
