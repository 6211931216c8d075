#!/usr/bin/python3
"""The four 2024 extrema of the equation of time (mean minus apparent solar
time), computed independently of this library with the definition of
tests/positions/ref/equation_of_time.py: Greenwich apparent sidereal time by
ERFA's eraGst06a (pyerfa), the Sun's geocentric apparent right ascension of
date by skyfield 1.45 on the DE405 file of data/ephem, E = (2 pi F - pi) -
(GAST - alpha), F the fraction of the UT1 day, wrapped into [-pi, pi). UT1 is
TT - 69.184 s, as in the phenomena tests' engine.

Each extremum: hourly samples over +-4 days of its rough date, then the
minimum of -E (maximum) or of E (minimum) by scipy's bounded Brent search to
1e-7 day. Near an extremum E moves by ~1e-7 s in a minute, far above the
1e-11 s of double rounding, so the date is good to a few seconds.

Run: /usr/bin/python3 equation_of_time_extrema.py > equation_of_time_extrema.out"""
import math
import os

import erfa
import numpy as np
from scipy.optimize import minimize_scalar
from skyfield.api import load
from skyfield.jpllib import SpiceKernel

here = os.path.dirname(os.path.abspath(__file__))
eph = SpiceKernel(os.path.join(here, '../../../data/ephem/de405_1960_2060.bsp'))
ts = load.timescale(builtin=True)
earth, sun = eph[399], eph[10]
UT1_MINUS_TT_DAYS = -69.184 / 86400.0
BASE = 2460310.5  # 2024-01-01 0h TT; dates are BASE + x


def eot_rad(x):
    t1, t2 = BASE, x
    u1, u2 = t1, t2 + UT1_MINUS_TT_DAYS
    gast = erfa.gst06a(u1, u2, t1, t2)
    ra, _, _ = earth.at(ts.tt_jd(t1, t2)).observe(sun).apparent().radec(epoch='date')
    y = (u1 - 0.5 - math.floor(u1 - 0.5)) + u2
    f = y - math.floor(y)
    e = (2 * math.pi * f - math.pi) - (gast - ra.radians)
    return (e + math.pi) % (2 * math.pi) - math.pi


# rough dates (days after BASE) and kind: +1 maximum, -1 minimum
rough = [(41.0, +1), (134.0, -1), (207.0, +1), (307.0, -1)]
for x0, sign in rough:
    xs = np.arange(x0 - 4.0, x0 + 4.0 + 1e-9, 1.0 / 24.0)
    vs = np.array([sign * eot_rad(x) for x in xs])
    j = int(np.argmax(vs))
    r = minimize_scalar(lambda x: -sign * eot_rad(x), bounds=(xs[j - 1], xs[j + 1]), method='bounded',
                        options={'xatol': 1e-7})
    jd = BASE + r.x
    tt = ts.tt_jd(BASE, r.x)
    print('%s TT_JD=%.9f %s UTC E=%.6f min = %.12e rad' % ('max' if sign > 0 else 'min', jd,
          tt.utc_strftime('%Y-%m-%d %H:%M:%S'), eot_rad(r.x) * 1440 / (2 * math.pi), eot_rad(r.x)))
