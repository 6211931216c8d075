#!/usr/bin/python3
"""Expected labels and TT Julian days of table date ranges.

Run with Debian's python3 (python3-erfa):
    /usr/bin/python3 date_sequences.py > date_sequences.csv

Every row is one date of one range:
    id,kind,start,timescale,step,unit,form,bound,index,label,tt1,tt2
kind is Iso8601 (Gregorian) or JulianCalendarDate; form is count (bound =
number of dates) or end (bound = end date text, same kind and scale).

Labels: the start plus i steps with Python's datetime and timedelta, which
know no leap second, exactly as UTC labels step in the tables; the step
values chosen here are whole microseconds, so the labels are exact and the
rounding to the request's decimals changes nothing. Julian-calendar labels
come from the classical integer algorithm (Meeus 1991, ch. 7, without the
Gregorian correction), written here on its own.

TT: eraDtf2d of the label in its scale; UTC then eraUtctai and eraTaitt;
TDB then TT = TDB - eraDtdb(TDB, 0, 0, 0, 0) (the series of the TT-TDB model
the tests use, at the TDB instant).
"""

import datetime as dt
import random
from fractions import Fraction

import erfa

SECONDS = {"Second": 1, "Minute": 60, "Hour": 3600, "Day": 86400}
STEPS = [(1, "Second"), (0.5, "Second"), (7.25, "Second"), (1, "Minute"), (15, "Minute"),
         (1, "Hour"), (1.5, "Hour"), (6, "Hour"), (1, "Day"), (10, "Day"), (365, "Day")]


def fmt_seconds(sec, decimals):
    """sec (a Fraction) with the given decimals, two integer digits."""
    if decimals == 0:
        return "%02d" % int(sec)
    text = "%.*f" % (decimals, float(sec))
    return text.rjust(decimals + 3, "0")


def decimals_of(sec):
    """Fewest decimals (up to 6) that write sec exactly."""
    for d in range(7):
        if (sec * 10 ** d).denominator == 1:
            return d
    raise ValueError(sec)


def label_of(t, decimals):
    sec = Fraction(t.second) + Fraction(t.microsecond, 1000000)
    return "%04d-%02d-%02dT%02d:%02d:%s" % (t.year, t.month, t.day, t.hour, t.minute,
                                            fmt_seconds(sec, decimals))


def step_decimals(value, unit):
    """The decimals a step adds: its fraction with 3 significant digits, and
    what the step in seconds needs in fixed notation (9 decimals at most)."""
    frac = "%.3g" % (abs(value) - int(abs(value)))
    d1 = len(frac.split(".")[1]) if "." in frac else 0
    secs = ("%.9f" % (abs(value) * SECONDS[unit])).rstrip("0")
    d2 = len(secs.split(".")[1]) if "." in secs else 0
    return max(d1, d2)


def tt_of(scale, y, mo, d, h, mi, s):
    if scale == "TT":
        return erfa.dtf2d("TT", y, mo, d, h, mi, s)
    if scale == "UTC":
        u1, u2 = erfa.dtf2d("UTC", y, mo, d, h, mi, s)
        a1, a2 = erfa.utctai(u1, u2)
        return erfa.taitt(a1, a2)
    if scale == "TDB":
        b1, b2 = erfa.dtf2d("TT", y, mo, d, h, mi, s)  # plain calendar arithmetic
        return b1, b2 - erfa.dtdb(b1, b2, 0.0, 0.0, 0.0, 0.0) / 86400.0
    raise ValueError(scale)


def gregorian_rows(rid, start, scale, value, unit, form, bound_n, extra, start_dec):
    step = dt.timedelta(seconds=value * SECONDS[unit])
    if form == "count":
        times = [start + i * step for i in range(bound_n)]
        bound = str(bound_n)
        end_dec = 0
    else:
        end = start + bound_n * step + extra
        end_sec = Fraction(end.second) + Fraction(end.microsecond, 1000000)
        end_dec = decimals_of(end_sec)
        bound = label_of(end, end_dec)
        times = []
        t = start
        while t <= end:
            times.append(t)
            t = start + len(times) * step
    p = max(start_dec, end_dec, step_decimals(value, unit))
    rows = []
    for i, t in enumerate(times):
        sec = t.second + t.microsecond / 1e6
        tt1, tt2 = tt_of(scale, t.year, t.month, t.day, t.hour, t.minute, sec)
        rows.append([rid, "Iso8601", label_of(start, start_dec), scale, repr(float(value)), unit, form, bound, i,
                     label_of(t, p), repr(tt1), repr(tt2)])
    return rows


# ----- Julian calendar, closed form ------------------------------------------

def julian_to_jd(y, m, d):
    """JD at 0h of a Julian-calendar day."""
    if m <= 2:
        y, m = y - 1, m + 12
    return int(365.25 * (y + 4716)) + int(30.6001 * (m + 1)) + d - 1524.5


def jd_to_julian(jd):
    """Julian-calendar day holding jd (jd >= 0)."""
    z = int(jd + 0.5)
    b = z + 1524
    c = int((b - 122.1) / 365.25)
    d = int(365.25 * c)
    e = int((b - d) / 30.6001)
    day = b - d - int(30.6001 * e)
    month = e - 1 if e < 14 else e - 13
    year = c - 4716 if month > 2 else c - 4715
    return year, month, day


def julian_rows(rid, y, mo, d, h, step_days, count):
    rows = []
    start = "%04d-%02d-%02dT%02d:00:00" % (y, mo, d, h)
    for i in range(count):
        jd0 = julian_to_jd(y, mo, d) + i * step_days
        yy, mm, dd = jd_to_julian(jd0)
        label = "%04d-%02d-%02dT%02d:00:00" % (yy, mm, dd, h)
        tt1, tt2 = jd0, h / 24.0
        rows.append([rid, "JulianCalendarDate", start, "TT", repr(float(step_days)), "Day", "count", str(count), i,
                     label, repr(tt1), repr(tt2)])
    return rows


def main():
    assert julian_to_jd(1582, 10, 5) == 2299160.5
    assert julian_to_jd(2000, 1, 1) == 2451557.5
    assert jd_to_julian(julian_to_jd(1900, 2, 29)) == (1900, 2, 29)

    rng = random.Random(20261226)
    rows = []
    rid = 0
    # Seeded ranges, 1960-2059, every step, both forms, three scales.
    for n in range(260):
        start = dt.datetime(rng.randint(1960, 2059), rng.randint(1, 12), rng.randint(1, 28),
                            rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59))
        start_dec = 0
        if rng.random() < 0.25:
            start = start + dt.timedelta(milliseconds=rng.choice([250, 500, 125]))
            start_dec = decimals_of(Fraction(start.microsecond, 1000000))
        value, unit = STEPS[n % len(STEPS)]
        scale = ("TT", "UTC", "TDB")[n % 3]
        form = "count" if rng.random() < 0.5 else "end"
        step = dt.timedelta(seconds=value * SECONDS[unit])
        extra = dt.timedelta(0) if rng.random() < 0.5 else dt.timedelta(seconds=int(step.total_seconds() // 2))
        rows += gregorian_rows(rid, start, scale, value, unit, form, rng.randint(1, 5), extra, start_dec)
        rid += 1
    # Month ends, by whole days and hours.
    for y, mo, d in [(2023, 1, 31), (2023, 2, 28), (2024, 1, 31), (2024, 2, 28), (2100, 1, 31), (2100, 2, 28),
                     (2023, 12, 31), (2024, 12, 31)]:
        for value, unit in [(1, "Day"), (6, "Hour")]:
            for form in ("count", "end"):
                rows += gregorian_rows(rid, dt.datetime(y, mo, d, 12, 0, 0), ("TT", "UTC")[rid % 2], value, unit,
                                       form, 4, dt.timedelta(0), 0)
                rid += 1
    # Across leap seconds, UTC.
    for y, mo, d in [(1972, 6, 30), (2012, 6, 30), (2015, 6, 30), (2016, 12, 31)]:
        for value, unit, before in [(1, "Second", 3), (0.25, "Second", 1), (1, "Hour", 7200)]:
            for form in ("count", "end"):
                start = dt.datetime(y, mo, d, 23, 59, 59) - dt.timedelta(seconds=before - 1)
                rows += gregorian_rows(rid, start, "UTC", value, unit, form, 6, dt.timedelta(0), 0)
                rid += 1
    # Julian calendar.
    for y, mo, d, h, step_days, count in [(1582, 10, 1, 0, 1, 6), (1900, 2, 27, 12, 1, 4), (1999, 12, 30, 6, 1, 4),
                                          (2100, 2, 28, 0, 1, 2), (1600, 1, 1, 18, 365, 5)]:
        rows += julian_rows(rid, y, mo, d, h, step_days, count)
        rid += 1

    print("id,kind,start,timescale,step,unit,form,bound,index,label,tt1,tt2")
    for row in rows:
        print(",".join(str(x) for x in row))


if __name__ == "__main__":
    main()
