/*
 * Converts dates between time scales and between Julian Day and calendar form, with the TT Julian
 * Day as the hub. The tag argument picks the overload, and the applied models supply the TT-TDB,
 * UT1-TT, TAI-UTC and time zone data where a route needs them. Longer routes are chained from
 * shorter overloads, so a change to one step reaches every route built on it.
 */
#include "orvel/timescale/DateConversion.h"

#include "orvel/engine/AppliedModel.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TAImUTCModel.h"
#include "orvel/timescale/TimeScaleConversion.h"
#include "orvel/timescale/TimeZoneModel.h"
#include "orvel/timescale/UT1mTTModel.h"
#include "orvel/timescale/UTCOffsetDate.h"

namespace orvel {

namespace {

// The converter writes into an existing object, so a date with default fields is built first and
// then overwritten. The scale S stays the same; only the form changes.
template <class S> GregorianCalendarDate<S> toCalendar(const JulianDay<S>& day) {
    GregorianCalendarDate<S> out(GregorianCalendarDateRaw{}, S());
    convertJulianDayToGregorianCalendarDate(day, out);
    return out;
}

template <class S> JulianDay<S> fromCalendar(const GregorianCalendarDate<S>& date) {
    JulianDay<S> out;
    convertGregorianCalendarDateToJulianDay(date, out);
    return out;
}

} // namespace

// The date is already in TT and comes back as it is, without consulting the models.
JulianDay<TT> toJulianDay(const JulianDay<TT>& date, const TT&, const AppliedModel&) {
    return date;
}

// TAI is a constant 32.184 s behind TT, so this step needs no model, unlike TDB and UT1, whose
// distance from TT varies with the date.
JulianDay<TAI> toJulianDay(const JulianDay<TT>& date, const TAI&, const AppliedModel&) {
    return convertTimeScale(date, TAI());
}

JulianDay<TDB> toJulianDay(const JulianDay<TT>& date, const TDB&, const AppliedModel& models) {
    return convertTimeScale(date, TDB(), models.getSafeGeocentricTTmTDB());
}

JulianDay<UT1> toJulianDay(const JulianDay<TT>& date, const UT1&, const AppliedModel& models) {
    return convertTimeScale(date, UT1(), models.getSafeUT1mTT());
}

// TCB is reached through TDB, to which it is tied by a fixed linear relation; the TT-TDB model
// serves the first step only.
JulianDay<TCB> toJulianDay(const JulianDay<TT>& date, const TCB&, const AppliedModel& models) {
    return convertTimeScale(toJulianDay(date, TDB(), models), TCB());
}

GregorianCalendarDate<TAI> toGregorianCalendarDate(const JulianDay<TT>& date, const TAI&,
                                                   const AppliedModel& models) {
    return toCalendar(toJulianDay(date, TAI(), models));
}

GregorianCalendarDate<TDB> toGregorianCalendarDate(const JulianDay<TT>& date, const TDB&,
                                                   const AppliedModel& models) {
    return toCalendar(toJulianDay(date, TDB(), models));
}

GregorianCalendarDate<UT1> toGregorianCalendarDate(const JulianDay<TT>& date, const UT1&,
                                                   const AppliedModel& models) {
    return toCalendar(toJulianDay(date, UT1(), models));
}

GregorianCalendarDate<TCB> toGregorianCalendarDate(const JulianDay<TT>& date, const TCB&,
                                                   const AppliedModel& models) {
    return toCalendar(toJulianDay(date, TCB(), models));
}

// UTC is produced directly in calendar form: a day with a leap second lasts 86401 s, and 23:59:60
// has no unambiguous place in a fraction of an 86400 s day.
GregorianCalendarDate<UTC> toGregorianCalendarDate(const JulianDay<TT>& date, const UTC&,
                                                   const AppliedModel& models) {
    return convertTimeScale(date, UTC(), models.getSafeTAImUTC());
}

// The offset is applied last, to the UTC fields, and may change the day: 23:30 UTC at +01:00 is
// 00:30 on the next date.
GregorianCalendarDate<UTCOffset> toGregorianCalendarDate(const JulianDay<TT>& date, const UTCOffset& offset,
                                                         const AppliedModel& models) {
    return convertTimeScale(toGregorianCalendarDate(date, UTC(), models), offset);
}

// The calendar changes while the date is still in UTC, so a day carried by the offset follows the
// Julian month lengths. Gregorian 2024-03-13 23:30 UTC is Julian 2024-02-29 23:30, and at +01:00
// it becomes Julian 2024-03-01 00:30.
JulianCalendarDate<UTCOffset> toJulianCalendarDate(const JulianDay<TT>& date, const UTCOffset& offset,
                                                   const AppliedModel& models) {
    const GregorianCalendarDate<UTC> utc = toGregorianCalendarDate(date, UTC(), models);
    // The undefined date has no day to carry into the other calendar.
    if (isUndefinedDate(utc.data()))
        return JulianCalendarDate<UTCOffset>(JulianCalendarDateRaw{}, offset);
    return convertTimeScale(JulianCalendarDate<UTC>::fromGregorianCalendarDate(utc), offset);
}

GregorianCalendarDate<LocalTime> toGregorianCalendarDate(const JulianDay<TT>& date, const LocalTime& zone,
                                                         const AppliedModel& models) {
    // The time zone model takes TAI, not UTC, and writes the local date into an object that so far
    // carries only default fields and the zone.
    const JulianDay<TAI> tai = convertTimeScale(date, TAI());
    GregorianCalendarDate<LocalTime> local(nullptr, GregorianCalendarDateRaw{}, zone);
    models.getSafeTimeZone().compute(tai, local);
    return local;
}

JulianDay<TT> toJulianDay(const JulianDay<TDB>& date, const TT&, const AppliedModel& models) {
    return convertTimeScale(date, TT(), models.getSafeGeocentricTTmTDB());
}

JulianDay<TT> toJulianDay(const JulianDay<UT1>& date, const TT&, const AppliedModel& models) {
    return convertTimeScale(date, TT(), models.getSafeUT1mTT());
}

JulianDay<TT> toJulianDay(const GregorianCalendarDate<TT>& date, const TT&, const AppliedModel&) {
    return fromCalendar(date);
}

// The form changes first, still in TT, and the scale second, because the TDB step works on Julian
// Days.
JulianDay<TDB> toJulianDay(const GregorianCalendarDate<TT>& date, const TDB&, const AppliedModel& models) {
    return toJulianDay(fromCalendar(date), TDB(), models);
}

JulianDay<TDB> toJulianDay(const GregorianCalendarDate<TDB>& date, const TDB&, const AppliedModel&) {
    return fromCalendar(date);
}

JulianDay<TT> toJulianDay(const GregorianCalendarDate<TDB>& date, const TT&, const AppliedModel& models) {
    return toJulianDay(fromCalendar(date), TT(), models);
}

JulianDay<UT1> toJulianDay(const GregorianCalendarDate<UT1>& date, const UT1&, const AppliedModel&) {
    return fromCalendar(date);
}

JulianDay<TT> toJulianDay(const GregorianCalendarDate<UT1>& date, const TT&, const AppliedModel& models) {
    return toJulianDay(fromCalendar(date), TT(), models);
}

// UT1 reaches TDB through TT, so both the UT1-TT and the TT-TDB models take part.
JulianDay<TDB> toJulianDay(const GregorianCalendarDate<UT1>& date, const TDB&, const AppliedModel& models) {
    return toJulianDay(toJulianDay(date, TT(), models), TDB(), models);
}

JulianDay<TT> toJulianDay(const GregorianCalendarDate<UTC>& date, const TT&, const AppliedModel& models) {
    return convertTimeScale(date, TT(), models.getSafeTAImUTC());
}

JulianDay<TT> toCompliantJulianDay(const GregorianCalendarDate<UTC>& date, const AppliedModel& models) {
    return toJulianDay(date, TT(), models);
}

JulianDay<TDB> toJulianDay(const GregorianCalendarDate<UTC>& date, const TDB&, const AppliedModel& models) {
    return toJulianDay(toJulianDay(date, TT(), models), TDB(), models);
}

// UTC also goes through TT here, so the result depends on the TAI-UTC model as well as on UT1-TT.
JulianDay<UT1> toJulianDay(const GregorianCalendarDate<UTC>& date, const UT1&, const AppliedModel& models) {
    return toJulianDay(toJulianDay(date, TT(), models), UT1(), models);
}

// The offset is removed first because the TAI-UTC model needs the UTC day: 01:30 at +02:00 is
// 23:30 UTC on the day before, and that day determines the leap seconds.
JulianDay<TT> toJulianDay(const GregorianCalendarDate<UTCOffset>& date, const TT&,
                          const AppliedModel& models) {
    return toJulianDay(convertTimeScale(date, UTC()), TT(), models);
}

// The offset is taken from the date itself, which keeps apart the two passes of an hour repeated
// when clocks go back: 02:30 at +02:00 is 00:30 UTC, while 02:30 at +01:00 is 01:30 UTC.
JulianDay<TT> toJulianDay(const GregorianCalendarDate<LocalTime>& date, const TT&,
                          const AppliedModel& models) {
    return toJulianDay(GregorianCalendarDate<UTCOffset>(date.data(), date.getOffset()), TT(), models);
}

} // namespace orvel
