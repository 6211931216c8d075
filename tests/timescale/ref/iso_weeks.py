#!/usr/bin/python3
"""Weekdays, ISO weeks and days of the year of the Gregorian calendar, from
Python's datetime (proleptic Gregorian, years 1..9999).

iso_weeks.csv, one row per year: year, weekday of 1 January (0 Monday ..
6 Sunday), ISO weeks in the year, days in the year, and the ISO week numbers
of 1, 2, 3, 4 January and 28, 29, 30, 31 December (the days where the week
number changes year).
iso_dates.csv: 3000 random dates: year, month, day, weekday, ISO week, day
of the year.
Run: /usr/bin/python3 iso_weeks.py (writes both files beside this script).
"""
import datetime
import os
import random

here = os.path.dirname(os.path.abspath(__file__))

with open(os.path.join(here, "iso_weeks.csv"), "w") as out:
    out.write("year,jan1_weekday,weeks,days,w0101,w0102,w0103,w0104,w1228,w1229,w1230,w1231\n")
    for y in range(1, 10000):
        jan1 = datetime.date(y, 1, 1)
        weeks = datetime.date(y, 12, 28).isocalendar()[1]
        days = (datetime.date(y, 12, 31) - jan1).days + 1
        ws = [datetime.date(y, 1, d).isocalendar()[1] for d in (1, 2, 3, 4)]
        ws += [datetime.date(y, 12, d).isocalendar()[1] for d in (28, 29, 30, 31)]
        out.write(",".join(str(v) for v in [y, jan1.weekday(), weeks, days] + ws) + "\n")

rng = random.Random(15)
first = datetime.date(1, 1, 1).toordinal()
last = datetime.date(9999, 12, 31).toordinal()
with open(os.path.join(here, "iso_dates.csv"), "w") as out:
    out.write("year,month,day,weekday,week,dayofyear\n")
    for _ in range(3000):
        d = datetime.date.fromordinal(rng.randint(first, last))
        out.write("%d,%d,%d,%d,%d,%d\n" % (d.year, d.month, d.day, d.weekday(), d.isocalendar()[1],
                                           d.timetuple().tm_yday))
