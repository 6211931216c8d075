#!/usr/bin/python3
"""Least elongations of the Moon (301) from the Sun (10) seen from the Earth's
centre in 2024 (TT), with Skyfield 1.45 on DE405 (data/ephem): apparent places
(light time, deflection, aberration), a minimum bracketed on an hourly grid
and refined by Brent's method to 1e-4 s. Prints "jd_tt elongation_deg";
pasted in moon_sun_min_elongation.out.

Run from the repository root: /usr/bin/python3 tests/tablegenerator/ref/moon_sun_min_elongation.py
"""
import numpy as np
from scipy.optimize import minimize_scalar
from skyfield.api import load

ts = load.timescale(builtin=True)
eph = load('data/ephem/de405_1960_2060.bsp')
earth, moon, sun = eph[399], eph[301], eph[10]


def separation_deg(jd):
    e = earth.at(ts.tt_jd(jd))
    return e.observe(moon).apparent().separation_from(e.observe(sun).apparent()).degrees


grid = np.arange(2460310.5, 2460676.5 + 1e-9, 1.0 / 24.0)
s = separation_deg(grid)
for i in range(1, len(grid) - 1):
    if s[i] < s[i - 1] and s[i] <= s[i + 1]:
        r = minimize_scalar(lambda x: separation_deg(grid[i] + x), bracket=(-1.0 / 24, 0.0, 1.0 / 24),
                            method='brent', options={'xtol': 1e-4 / 86400})
        print(f'{grid[i] + r.x:.8f} {r.fun:.8f}')
