#!/usr/bin/python3
"""Extrema of the equation of time in 2024, mean minus apparent solar time at
Greenwich, with Skyfield 1.45 on DE405 (data/ephem):

    E = (UT1 + 12 h) - (GAST - RA of the apparent Sun, true equator and equinox of date)

reduced into [-12 h, 12 h), in seconds of time. UT1 = TT - 69.184 s (the
tables' "TimeScale-UT1mTT-noUT1mUTC"). Hourly samples, extrema refined by
Brent's method to 1 s. Prints "kind jd_tt E_s"; pasted in
equation_of_time_extrema.out.

Run from the repository root: /usr/bin/python3 tests/tablegenerator/ref/equation_of_time_extrema.py
"""
import numpy as np
from scipy.optimize import minimize_scalar
from skyfield.api import load

ts = load.timescale(builtin=True)
eph = load('data/ephem/de405_1960_2060.bsp')
earth, sun = eph[399], eph[10]


def eot_s(jd_tt):
    t = ts.tt_jd(jd_tt)
    ra, _, _ = earth.at(t).observe(sun).apparent().radec(epoch='date')
    ut1_frac_h = ((np.asarray(jd_tt) - 69.184 / 86400.0 + 0.5) % 1.0) * 24.0
    e_h = (ut1_frac_h + 12.0) - (t.gast - ra.hours)
    return ((e_h + 12.0) % 24.0 - 12.0) * 3600.0


grid = np.arange(2460310.5, 2460676.5 + 1e-9, 1.0 / 24.0)
e = eot_s(grid)
for i in range(1, len(grid) - 1):
    for sign, kind in ((1.0, 'Minimal'), (-1.0, 'Maximal')):
        if sign * e[i] < sign * e[i - 1] and sign * e[i] <= sign * e[i + 1]:
            r = minimize_scalar(lambda x: sign * eot_s(grid[i] + x), bracket=(-1.0 / 24, 0.0, 1.0 / 24),
                                method='brent', options={'xtol': 1.0 / 86400})
            print(f'{kind} {grid[i] + r.x:.6f} {sign * r.fun:.4f}')
