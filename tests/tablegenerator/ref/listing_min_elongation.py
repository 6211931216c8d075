#!/usr/bin/python3
"""Least elongations of the Moon (301) and Mars (499) from the named stars of
fixtures/star-names-iau2022.txt that the Hipparcos extract holds, seen from the
Earth's centre in 2024 (TT), with Skyfield 1.45 on DE405 (data/ephem).

Positions: Skyfield's apparent places (light time, deflection, aberration); the
stars from hip2.dat (epoch J1991.25, proper motion, parallax, no radial
velocity). A minimum is bracketed on an hourly grid and refined by Brent's
method to 1e-4 s. Prints "star body jd_tt elongation_deg" for every minimum
below 12 degrees; the output is pasted in listing_min_elongation.out.

Run from the repository root: /usr/bin/python3 tests/tablegenerator/ref/listing_min_elongation.py
"""
import numpy as np
from scipy.optimize import minimize_scalar
from skyfield.api import load, Star
from skyfield.units import Angle

ts = load.timescale(builtin=True)
eph = load('data/ephem/de405_1960_2060.bsp')
earth = eph[399]
bodies = {301: eph[301], 499: eph[4]}

names = {}
for line in open('tests/tablegenerator/fixtures/star-names-iau2022.txt'):
    if line.startswith('#') or not line.strip():
        continue
    names[int(line[90:96])] = line[18:36].strip()

stars = {}
for line in open('data/stars/hip2.dat'):
    hip = int(line[0:6])
    if hip in names:
        stars[hip] = Star(ra=Angle(radians=float(line[15:28])), dec=Angle(radians=float(line[29:42])),
                          ra_mas_per_year=float(line[51:59]), dec_mas_per_year=float(line[60:68]),
                          parallax_mas=float(line[43:50]), epoch=ts.J(1991.25).tt)

t0, t1 = ts.tt(2024, 1, 1).tt, ts.tt(2025, 1, 1).tt


def separation_deg(jd, star, body):
    t = ts.tt_jd(jd)
    e = earth.at(t)
    return e.observe(body).apparent().separation_from(e.observe(star).apparent()).degrees


rows = []
grid = np.arange(t0, t1 + 1e-9, 1.0 / 24.0)
for hip, star in sorted(stars.items()):
    for number, body in bodies.items():
        s = separation_deg(grid, star, body)
        for i in range(1, len(grid) - 1):
            if s[i] < s[i - 1] and s[i] <= s[i + 1]:
                r = minimize_scalar(lambda x: separation_deg(grid[i] + x, star, body),
                                    bracket=(-1.0 / 24, 0.0, 1.0 / 24), method='brent',
                                    options={'xtol': 1e-4 / 86400})
                if r.fun < 12.0:
                    rows.append((grid[i] + r.x, names[hip], number, r.fun))
for jd, name, number, angle in sorted(rows):
    print(f'{name} {number} {jd:.8f} {angle:.8f}')
