#!/usr/bin/python3
"""Dates of the proleptic Julian calendar, their Julian day numbers, weekdays
and Gregorian equivalents.

The day number comes from the integer formula of Fliegel and Van Flandern
(1968) in its Julian-calendar form (Richards 2013):
    JDN = 367 Y - (7 (Y + 5001 + (M - 9) / 7)) / 4 + (275 M) / 9 + D + 1729777
(divisions truncated towards zero), an algorithm independent of the one the library uses (Meeus). It is checked
against the published examples of Meeus (1991) before the table is written.
The Gregorian date of the same day is that of eraJd2cal (python3-erfa) at the
day's noon; the weekday is JDN mod 7 (0 Monday).

julian_calendar.csv: year, month, day, JDN (the Julian day at 0h is JDN - 0.5),
weekday, Gregorian year, month, day.
Run: /usr/bin/python3 julian_calendar.py
"""
import os
import random

import erfa

here = os.path.dirname(os.path.abspath(__file__))


def tdiv(a, b):
    """Integer division truncated towards zero, as in the published formula."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def jdn(y, m, d):
    return 367 * y - tdiv(7 * (y + 5001 + tdiv(m - 9, 7)), 4) + tdiv(275 * m, 9) + d + 1729777


def leap(y):
    return y % 4 == 0


def month_days(y, m):
    return [31, 29 if leap(y) else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1]


# Meeus, Astronomical Algorithms, chapter 7 (Julian calendar examples).
assert jdn(333, 1, 27) == 1842713
assert abs(jdn(-584, 5, 28) - 0.5 + 0.63 - 1507900.13) < 1e-9
assert jdn(-4712, 1, 1) == 0
assert jdn(1582, 10, 4) == 2299160

# The formula counts every day once: consecutive days of the whole range
# -4712..9999 have consecutive numbers.
expected = 0
for y in range(-4712, 10000):
    for m in range(1, 13):
        for d in range(1, month_days(y, m) + 1):
            assert jdn(y, m, d) == expected, (y, m, d)
            expected += 1

rng = random.Random(2102)
rows = [(-4712, 1, 1), (-4712, 2, 29), (-1, 12, 31), (0, 1, 1), (0, 2, 29), (1, 1, 1), (1582, 10, 4),
        (1582, 10, 5), (1900, 2, 29), (2000, 2, 29), (9999, 12, 31)]
while len(rows) < 2000:
    y = rng.randint(-4712, 9999)
    m = rng.randint(1, 12)
    rows.append((y, m, rng.randint(1, month_days(y, m))))

with open(os.path.join(here, "julian_calendar.csv"), "w") as out:
    out.write("year,month,day,jdn,weekday,greg_year,greg_month,greg_day\n")
    for y, m, d in rows:
        n = jdn(y, m, d)
        gy, gm, gd, _ = erfa.jd2cal(float(n), 0.0)
        out.write("%d,%d,%d,%d,%d,%d,%d,%d\n" % (y, m, d, n, n % 7, gy, gm, gd))
