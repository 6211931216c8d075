/*
 * Moves Gregorian and Julian calendar dates between UTC and a fixed offset from it, and compares
 * offset dates by the moment they name. A conversion reads the offset from the tag, shiftedClock
 * adds it to the minute field in whole minutes, and normalizeMinuteCalendarDate carries minutes
 * into hours and hours into days. The comparisons convert both sides to UTC first, so they rest on
 * the same path.
 */
#include "orvel/timescale/UTCOffsetDate.h"

#include "orvel/timescale/CalendarDateHelper.h"

namespace orvel {

namespace {

// Floor division and the matching remainder in [0, d).
long long floorDiv(long long x, long long d) {
    long long q = x / d;
    // C++ division truncates towards zero, so a negative inexact quotient is one too high: -90 /
    // 60 gives -1, which becomes -2 and leaves a remainder of 30.
    if ((x % d) != 0 && ((x < 0) != (d < 0)))
        --q;
    return q;
}

// The date with its clock moved by `minutes`, retagged, then normalised.
template <class Target, class Source, class Tag>
Target shiftedClock(const Source& date, int offset_s, const Tag& tag) {
    const auto raw = date.data();
    // This test comes before the arithmetic, so that the fields of an undefined date are not
    // shifted as if they were ordinary numbers.
    if (isUndefinedDate(raw))
        return Target(decltype(raw){}, tag);
    if (offset_s == 0)
        return Target(raw, tag);
    auto moved = raw;
    // The offset in whole minutes, truncated; the sum kept in range.
    const long long minute = static_cast<long long>(raw.minute) + offset_s / 60;
    moved.minute = static_cast<int>(minute);
    if (minute != moved.minute) { // beyond the int range: carry the hours first
        moved.minute = static_cast<int>(minute - floorDiv(minute, 60) * 60);
        moved.hour = static_cast<int>(raw.hour + floorDiv(minute, 60));
    }
    // With 23:30 and an offset of 5400 s the minute field is 120 here, and normalising turns it
    // into 01:00 of the next day.
    return normalizeMinuteCalendarDate(Target(moved, tag));
}

} // namespace

template <class D> D normalizeMinuteCalendarDate(D date) {
    auto raw = date.data();
    if (isUndefinedDate(raw))
        return date;
    // Minutes into hours, then hours into days (arithmetic, not loops, so a
    // large field takes no long walk).
    const long long hours = static_cast<long long>(raw.hour) + floorDiv(raw.minute, 60);
    // The hours were taken from the old minute field above, so it may be overwritten only now.
    // With hour 0 and minute -30 the carry is -1 hour and the minute becomes 30; the hour then
    // becomes 23 and days is -1.
    raw.minute = static_cast<int>(static_cast<long long>(raw.minute) - floorDiv(raw.minute, 60) * 60);
    long long days = floorDiv(hours, 24);
    raw.hour = static_cast<int>(hours - days * 24);
    const int hour = raw.hour;
    const int minute = raw.minute;
    const double second = raw.second;
    D stepped(raw, date.template cunit<0>());
    // The calendar is stepped one day at a time, so month and year ends are left to the date type,
    // and the cost grows with the number of days. The saved clock is written back afterwards.
    for (; days > 0; --days)
        stepped = stepped.getNextDay();
    for (; days < 0; ++days)
        stepped = stepped.getPreviousDay();
    auto out = stepped.data();
    out.hour = hour;
    out.minute = minute;
    out.second = second;
    return D(out, date.template cunit<0>());
}

template GregorianCalendarDate<UTC> normalizeMinuteCalendarDate(GregorianCalendarDate<UTC>);
template GregorianCalendarDate<UTCOffset> normalizeMinuteCalendarDate(GregorianCalendarDate<UTCOffset>);
template JulianCalendarDate<UTC> normalizeMinuteCalendarDate(JulianCalendarDate<UTC>);
template JulianCalendarDate<UTCOffset> normalizeMinuteCalendarDate(JulianCalendarDate<UTCOffset>);

GregorianCalendarDate<UTC> convertTimeScale(const GregorianCalendarDate<UTCOffset>& date, const UTC&) {
    // The offset is local time minus UTC, hence the minus sign: 01:00 at +3600 s is 00:00 UTC.
    return shiftedClock<GregorianCalendarDate<UTC>>(date, -date.cunit<0>().offset, UTC());
}

JulianCalendarDate<UTC> convertTimeScale(const JulianCalendarDate<UTCOffset>& date, const UTC&) {
    return shiftedClock<JulianCalendarDate<UTC>>(date, -date.cunit<0>().offset, UTC());
}

GregorianCalendarDate<UTCOffset> convertTimeScale(const GregorianCalendarDate<UTC>& date,
                                                  const UTCOffset& offset) {
    return shiftedClock<GregorianCalendarDate<UTCOffset>>(date, offset.offset, offset);
}

JulianCalendarDate<UTCOffset> convertTimeScale(const JulianCalendarDate<UTC>& date, const UTCOffset& offset) {
    return shiftedClock<JulianCalendarDate<UTCOffset>>(date, offset.offset, offset);
}

bool operator==(const GregorianCalendarDate<UTCOffset>& a, const GregorianCalendarDate<UTCOffset>& b) {
    // 12:00 at +7200 s and 10:00 at offset 0 compare equal, since both become 10:00 UTC.
    return internal::CalendarDateHelper<GregorianCalendarDateRaw>::cmpeq(convertTimeScale(a, UTC()).data(),
                                                                         convertTimeScale(b, UTC()).data());
}

bool operator<(const GregorianCalendarDate<UTCOffset>& a, const GregorianCalendarDate<UTCOffset>& b) {
    return internal::CalendarDateHelper<GregorianCalendarDateRaw>::cmplt(convertTimeScale(a, UTC()).data(),
                                                                         convertTimeScale(b, UTC()).data());
}

bool operator==(const JulianCalendarDate<UTCOffset>& a, const JulianCalendarDate<UTCOffset>& b) {
    return internal::CalendarDateHelper<JulianCalendarDateRaw>::cmpeq(convertTimeScale(a, UTC()).data(),
                                                                      convertTimeScale(b, UTC()).data());
}

bool operator<(const JulianCalendarDate<UTCOffset>& a, const JulianCalendarDate<UTCOffset>& b) {
    return internal::CalendarDateHelper<JulianCalendarDateRaw>::cmplt(convertTimeScale(a, UTC()).data(),
                                                                      convertTimeScale(b, UTC()).data());
}

} // namespace orvel
