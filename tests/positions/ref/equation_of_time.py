#!/usr/bin/python3
"""Equation of time (mean minus apparent solar time) at a few dates, computed
independently of this library: Greenwich apparent sidereal time by ERFA's
eraGst06a (pyerfa 2.0.0.1) with UT1 taken equal to UTC, and the Sun's
geocentric apparent right ascension of date by skyfield 1.45 on the DE405
file of data/ephem. E = alpha - GAST + 2 pi F - pi (F the fraction of the
UT1 day), wrapped into [-pi, pi). Writes equation-of-time.csv in the folder
above: jd_tt1, jd_tt2, E in seconds of time.

Run: /usr/bin/python3 equation_of_time.py (from this folder)."""
import math
import os
import erfa
from skyfield.api import load
from skyfield.jpllib import SpiceKernel

here = os.path.dirname(os.path.abspath(__file__))
eph = SpiceKernel(os.path.join(here, '../../../data/ephem/de405_1960_2060.bsp'))
ts = load.timescale(builtin=True)
earth, sun = eph[399], eph[10]
# UTC calendar dates (year, month, day, hour)
dates = [(2026, 11, 3, 0), (2026, 2, 11, 12), (2024, 7, 26, 6), (2025, 4, 15, 18),
         (2025, 12, 25, 0), (2030, 9, 1, 21), (1975, 5, 14, 3)]
with open(os.path.join(here, '..', 'equation-of-time.csv'), 'w') as out:
    out.write('jd_tt1,jd_tt2,eot_s\n')
    for y, m, d, h in dates:
        u1, u2 = erfa.dtf2d('UTC', y, m, d, h, 0, 0.0)
        a1, a2 = erfa.utctai(u1, u2)
        t1, t2 = erfa.taitt(a1, a2)
        gast = erfa.gst06a(u1, u2, t1, t2)
        t = ts.tt_jd(t1, t2)
        ra, dec, dist = earth.at(t).observe(sun).apparent().radec(epoch='date')
        x = (u1 - 0.5 - math.floor(u1 - 0.5)) + u2
        f = x - math.floor(x)
        e = (2 * math.pi * f - math.pi) - (gast - ra.radians)
        e = (e + math.pi) % (2 * math.pi) - math.pi
        out.write('%r,%r,%r\n' % (t1, t2, e * 86400 / (2 * math.pi)))
