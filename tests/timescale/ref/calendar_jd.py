#!/usr/bin/python3
"""Gregorian calendar dates and two-part Julian days, from ERFA
(python3-erfa: eraCal2jd, eraJd2cal) with exact rational arithmetic for the
time of day.

gregorian_to_jd.csv: year, month, day, hour, minute, second (a double written
with 17 significant digits), and the expected Julian day as (whole day,
fraction): the exact value 2400000.5 + MJD + seconds of day / 86400, its
fraction rounded once to the nearest double.
jd_to_gregorian.csv: a two-part Julian day (whole day, fraction, both exact
doubles) and its Gregorian year, month, day from eraJd2cal and the exact
seconds since 0h of that day (rounded once); days within 1e-6 s of a
midnight are left out (the midnight cases are tested as properties).
Run: /usr/bin/python3 calendar_jd.py
"""
import math
import os
import random
from fractions import Fraction

import erfa

here = os.path.dirname(os.path.abspath(__file__))
rng = random.Random(2103)


def jd0h(y, m, d):
    djm0, djm = erfa.cal2jd(y, m, d)
    return Fraction(djm0) + Fraction(djm)


with open(os.path.join(here, "gregorian_to_jd.csv"), "w") as out:
    out.write("year,month,day,hour,minute,second,jd_whole,jd_fraction\n")
    for i in range(2000):
        y = rng.randint(-4799, 9999) if i % 2 else rng.randint(1800, 2200)
        m = rng.randint(1, 12)
        d = rng.randint(1, 28 if m == 2 else 30)
        h, mi = rng.randint(0, 23), rng.randint(0, 59)
        s = rng.choice([0.0, float(rng.randint(0, 59)), round(rng.uniform(0, 60), 3), rng.uniform(0, 60)])
        if s >= 60.0:
            s = 59.5
        jd = jd0h(y, m, d) + (Fraction(h * 3600 + mi * 60) + Fraction(s)) / 86400
        whole = math.floor(jd)
        out.write("%d,%d,%d,%d,%d,%r,%d,%r\n" % (y, m, d, h, mi, s, whole, float(jd - whole)))

with open(os.path.join(here, "jd_to_gregorian.csv"), "w") as out:
    out.write("jd_whole,jd_fraction,year,month,day,seconds_of_day\n")
    n = 0
    while n < 2000:
        whole = float(rng.randint(-31738, 5373484) if n % 2 else rng.randint(2378497, 2524594))
        frac = rng.random()
        y, m, d, _ = erfa.jd2cal(whole, frac)
        sod = (Fraction(whole) + Fraction(frac) - jd0h(int(y), int(m), int(d))) * 86400
        if sod < Fraction(1, 10**6) or sod > 86400 - Fraction(1, 10**6):
            continue
        out.write("%d,%r,%d,%d,%d,%r\n" % (whole, frac, y, m, d, float(sod)))
        n += 1
