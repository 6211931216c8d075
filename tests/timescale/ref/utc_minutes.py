#!/usr/bin/python3
"""Lengths of the last UTC minute of each day at whose end TAI-UTC steps.

Source: the published table of TAI-UTC (USNO tai-utc.dat, IERS Bulletin C),
copied below, with the 1960 row that SOFA's table adds before it: from each date on, TAI-UTC = offset + (MJD - base) * rate
seconds. The last minute of the day before a change lasts 60 s plus the step
of TAI-UTC at that midnight: the new formula minus the old one, both taken at
the MJD of the change. The dates of the table are checked against ERFA's
leap-second table (python3-erfa), which holds the same published data.

utc_minutes.csv: year, month, day of the day that ends with the step, and the
length in seconds of its minute 23:59 (printed with 17 significant digits).
Run: /usr/bin/python3 utc_minutes.py
"""
import datetime
import os

import erfa

here = os.path.dirname(os.path.abspath(__file__))

# (year, month, day, offset s, base MJD, rate s/day)
TABLE = [
    (1960, 1, 1, 1.4178180, 37300, 0.001296),  # first row of the SOFA/ERFA table
    (1961, 1, 1, 1.4228180, 37300, 0.001296), (1961, 8, 1, 1.3728180, 37300, 0.001296),
    (1962, 1, 1, 1.8458580, 37665, 0.0011232), (1963, 11, 1, 1.9458580, 37665, 0.0011232),
    (1964, 1, 1, 3.2401300, 38761, 0.001296), (1964, 4, 1, 3.3401300, 38761, 0.001296),
    (1964, 9, 1, 3.4401300, 38761, 0.001296), (1965, 1, 1, 3.5401300, 38761, 0.001296),
    (1965, 3, 1, 3.6401300, 38761, 0.001296), (1965, 7, 1, 3.7401300, 38761, 0.001296),
    (1965, 9, 1, 3.8401300, 38761, 0.001296), (1966, 1, 1, 4.3131700, 39126, 0.002592),
    (1968, 2, 1, 4.2131700, 39126, 0.002592), (1972, 1, 1, 10.0, 41317, 0.0),
]
LEAP_SECOND_STARTS = [
    (1972, 7, 1), (1973, 1, 1), (1974, 1, 1), (1975, 1, 1), (1976, 1, 1), (1977, 1, 1), (1978, 1, 1),
    (1979, 1, 1), (1980, 1, 1), (1981, 7, 1), (1982, 7, 1), (1983, 7, 1), (1985, 7, 1), (1988, 1, 1),
    (1990, 1, 1), (1991, 1, 1), (1992, 7, 1), (1993, 7, 1), (1994, 7, 1), (1996, 1, 1), (1997, 7, 1),
    (1999, 1, 1), (2006, 1, 1), (2009, 1, 1), (2012, 7, 1), (2015, 7, 1), (2017, 1, 1),
]
offset = 10.0
for y, m, d in LEAP_SECOND_STARTS:
    offset += 1.0
    TABLE.append((y, m, d, offset, 0, 0.0))


def mjd(y, m, d):
    return (datetime.date(y, m, d) - datetime.date(1858, 11, 17)).days


erfa_dates = [(int(r["year"]), int(r["month"])) for r in erfa.leap_seconds.get()]
assert erfa_dates == [(y, m) for y, m, _, _, _, _ in TABLE], "ERFA's table differs from the published one"

with open(os.path.join(here, "utc_minutes.csv"), "w") as out:
    out.write("year,month,day,minute_length_s\n")
    for old, new in zip(TABLE, TABLE[1:]):
        t = mjd(*new[:3])
        step = (new[3] + (t - new[4]) * new[5]) - (old[3] + (t - old[4]) * old[5])
        last = datetime.date(*new[:3]) - datetime.timedelta(days=1)
        out.write("%d,%d,%d,%.17g\n" % (last.year, last.month, last.day, 60.0 + step))
