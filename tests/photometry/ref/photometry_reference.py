#!/usr/bin/python3
"""Reference values of the phase-angle and magnitude tests, on the DE405 file
of data/ephem (the Jupiter and Saturn centres are their barycentres: the file
holds none of their satellites).

1. Phase angles seen from the Earth's centre, computed independently:
   - light time only (jplephem, TT -> TDB by ERFA's dtdb as the engine's
     geocentric model): the target at the emission date t_e = t - tau (tau
     iterated to 1e-16 day), the Sun at t_e - tau2 seen from the target;
     i = angle between target->Earth and target->Sun;
   - with aberration and deflection: Skyfield 1.45 apparent vectors
     earth.at(t).observe(target).apparent() and, from the target at t_e,
     target.at(t_e).observe(sun).apparent().
   (Not Skyfield's phase_angle(), which takes the Sun at the reception date.)
   Skyfield's apparent() cannot stand at a deflecting body (Saturn's
   barycentre deflects its own light at distance 0): no apparent value
   (nan) for Saturn.
2. "Magnitude-AstronomicalAlmanac-2013": the published polynomials P(alpha)
   + 5 log10(r Delta), evaluated on chosen (Delta, r, alpha) rows (km, deg).
3. Skyfield's planetary_magnitude (Mallama & Hilton 2018) end to end, 200
   dates from 2000 to 2024, against the engine's AA2013 magnitudes.
4. Skyfield's _saturn_magnitude(r, Delta, alpha, sun_sub_lat, earth_sub_lat)
   on chosen rows, and planetary_magnitude of Saturn at three dates.

Run: /usr/bin/python3 photometry_reference.py > photometry_reference.txt
"""
import math
import os

import erfa
import numpy as np
from jplephem.spk import SPK
from skyfield.api import load, load_file
from skyfield.magnitudelib import _saturn_magnitude, planetary_magnitude

here = os.path.dirname(os.path.abspath(__file__))
bsp = os.path.join(here, '../../../data/ephem/de405_1960_2060.bsp')
kernel = SPK.open(bsp)
C = 299792.458
AU_KM = 1.495978707e8

CHAINS = {10: [(0, 10)], 399: [(0, 3), (3, 399)], 301: [(0, 3), (3, 301)], 199: [(0, 1), (1, 199)],
          299: [(0, 2), (2, 299)], 499: [(0, 4), (4, 499)], 599: [(0, 5)], 699: [(0, 6)]}


def bary(body, jd1, jd2):
    p = np.zeros(3)
    for c, t in CHAINS[body]:
        p = p + kernel[c, t].compute(jd1, jd2)
    return p


def tdb_of_tt(tt1, tt2):
    return tt1, tt2 + erfa.dtdb(tt1, tt2, 0.0, 0.0, 0.0, 0.0) / 86400.0


def light_time(target, observer_pos, jd1, jd2):
    """Days; the target emits at (jd1, jd2) - tau and the light reaches observer_pos at (jd1, jd2)."""
    tau = 0.0
    for _ in range(50):
        new = np.linalg.norm(bary(target, jd1, jd2 - tau) - observer_pos) / C / 86400.0
        if abs(new - tau) < 1e-17:
            break
        tau = new
    return new


def angle(u, v):
    return math.atan2(np.linalg.norm(np.cross(u, v)), np.dot(u, v))


def phase_light_time(target, tt1, tt2):
    d1, d2 = tdb_of_tt(tt1, tt2)
    e = bary(399, d1, d2)
    tau = light_time(target, e, d1, d2)
    pt = bary(target, d1, d2 - tau)
    tau2 = light_time(10, pt, d1, d2 - tau)
    ps = bary(10, d1, d2 - tau - tau2)
    return angle(e - pt, ps - pt)


ts = load.timescale(builtin=True)
eph = load_file(bsp)
NAMES = {301: 'moon', 199: 'mercury', 299: 'venus', 499: 'mars', 599: 'jupiter barycenter',
         699: 'saturn barycenter', 799: 'uranus barycenter', 899: 'neptune barycenter'}


def phase_apparent(target, tt1, tt2):
    t = ts.tt_jd(tt1, tt2)
    body = eph[NAMES[target]]
    ast = eph['earth'].at(t).observe(body)
    ot = ast.apparent().position.km
    te = ts.tdb_jd(t.whole, t.tdb_fraction - ast.light_time)
    st = body.at(te).observe(eph['sun']).apparent().position.km
    return angle(-ot, st)


print('# 1. phase angles (rad) from the Earth centre: body, tt1, tt2, light time only, apparent')
DATES = [(2451545.0, 0.0), (2455000.0, 0.25), (2458000.0, 0.5), (2460000.0, 0.75), (2447000.0, 0.1)]
for body in (301, 199, 299, 499, 699):
    for tt1, tt2 in DATES:
        apparent = phase_apparent(body, tt1, tt2) if body != 699 else float('nan')
        print('{%d, %.1f, %.2f, %.17g, %.17g},' % (body, tt1, tt2, phase_light_time(body, tt1, tt2), apparent))

print('# 2. AA2013 laws: body, delta_km, r_km, alpha_deg, magnitude')
P = {199: [-0.6, 0.0498, -0.000488, 3.02e-6], 399: [-3.87, 0.013, 0.000019, 4.8e-7], 499: [-1.52, 0.016],
     599: [-9.4, 0.005], 699: [-8.88, 0.044], 799: [-7.19, 0.002], 899: [-6.87], 999: [-1.01],
     501: [-1.68, 0.046, -0.001], 502: [-1.41, 0.0312, -0.00125], 503: [-2.09, 0.0323, -0.00066],
     504: [-1.05, 0.078, -0.00274]}


def aa2013(body, delta_km, r_km, a):
    if body in (299, 2):
        p = (-4.47 + 0.0103 * a + 5.7e-5 * a ** 2 + 1.3e-7 * a ** 3) if 0 <= a <= 163.6 else 0.98 - 0.0102 * a
    else:
        p = sum(c * a ** i for i, c in enumerate(P[body % 100 * 100 + 99 if body < 10 else body]))
    return p + 5 * math.log10(delta_km / AU_KM * r_km / AU_KM)


ROWS = [(199, 1.3e8, 6.0e7, 95.0), (1, 1.3e8, 6.0e7, 95.0), (299, 2.5e8, 1.08e8, 12.0),
        (2, 4.3e7, 1.08e8, 163.6), (299, 4.3e7, 1.08e8, 163.7), (299, 4.1e7, 1.08e8, 175.0),
        (399, 1.0e8, 1.5e8, 60.0), (499, 1.0e8, 2.3e8, 40.0), (599, 6.3e8, 7.8e8, 11.0),
        (699, 1.3e9, 1.4e9, 6.0), (799, 2.8e9, 2.9e9, 3.0), (899, 4.4e9, 4.5e9, 1.9),
        (999, 5.0e9, 5.1e9, 1.5), (501, 6.3e8, 7.8e8, 10.0), (502, 6.3e8, 7.8e8, 10.0),
        (503, 6.3e8, 7.8e8, 10.0), (504, 6.3e8, 7.8e8, 10.0)]
for body, d, r, a in ROWS:
    print('{%d, %.17g, %.17g, %.17g, %.17g},' % (body, d, r, a, aa2013(body, d, r, a)))

print('# 3. planetary_magnitude, 200 dates 2000-2024: written to ../planetary-magnitudes.csv')
out = open(os.path.join(here, '../planetary-magnitudes.csv'), 'w')
out.write('body,jd_tt,magnitude\n')
JD0, JD1 = 2451545.0, 2451545.0 + 24 * 365.25
for body in (199, 299, 499, 599, 799, 899):
    mags = []
    for i in range(200):
        jd = JD0 + (JD1 - JD0) * i / 199.0
        t = ts.tt_jd(math.floor(jd), jd - math.floor(jd))
        mags.append((jd, float(planetary_magnitude(eph['earth'].at(t).observe(eph[NAMES[body]])))))
    for jd, m in mags:
        out.write('%d,%.17g,%.17g\n' % (body, jd, m))
out.close()

print('# 4a. _saturn_magnitude: r_au, delta_au, alpha_deg, sun_sub_lat_deg, earth_sub_lat_deg, magnitude')
SAT = [(9.5, 8.6, 2.5, 26.0, 26.9), (9.5, 10.4, 5.9, 26.8, 27.1), (9.6, 8.7, 0.3, -2.0, 1.5),
       (10.0, 9.5, 6.3, -12.0, -11.5), (9.8, 10.6, 3.0, 5.0, 0.0), (9.5, 9.0, 4.0, 27.2, 27.1)]
for r, d, a, ls, le in SAT:
    print('{%.17g, %.17g, %.17g, %.17g, %.17g, %.17g},' % (r, d, a, ls, le,
                                                          float(_saturn_magnitude(r, d, a, ls, le))))
print('# alpha > 6.5 gives', float(_saturn_magnitude(9.5, 9.0, 6.6, 10.0, 10.0)))

print('# 4b. planetary_magnitude of Saturn: tt1, tt2, magnitude')
for tt1, tt2 in [(2460765.0, 0.5), (2458035.0, 0.5), (2458380.0, 0.5)]:
    t = ts.tt_jd(tt1, tt2)
    print('{%.1f, %.1f, %.17g},' % (tt1, tt2, float(planetary_magnitude(eph['earth'].at(t).observe(
        eph['saturn barycenter'])))))
