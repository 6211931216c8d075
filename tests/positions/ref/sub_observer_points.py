#!/usr/bin/python3
"""Sub-observer points (planetocentric longitude and latitude, radians) of
Mars and Jupiter seen from the Earth's centre at two TDB dates each, from the
IAU rotation elements of data/kernels/pck00010.tpc evaluated here by hand
(Jupiter's nutation-precession terms included), with the light time and the
geometric positions of skyfield 1.45 / jplephem on the DE405 file.

The file holds no Jupiter centre (599): its barycentre stands for it, as in
the test's configuration. The point is M(t') (E(t) - P(t')), t' = t - tau the emission date, M =
Rz(W) Rx(90 - dec0) Rz(90 + ra0) from ICRF to the body's frame (Archinal et
al. 2011). The central meridian (System III for Jupiter) is -longitude.
Writes sub-observer-points.csv in the folder above: body, jd_tdb1, jd_tdb2,
lon_rad, lat_rad, and the position angle of the body's north pole (pole at
the observation date, astrometric direction, ICRF north; the classical
atan2(cos d0 sin(a0 - a), sin d0 cos d - cos d0 sin d cos(a0 - a))):
north_pa_rad in [0, 2 pi).

Run: /usr/bin/python3 sub_observer_points.py (from this folder)."""
import math
import os
import numpy as np
from jplephem.spk import SPK

here = os.path.dirname(os.path.abspath(__file__))
kernel = SPK.open(os.path.join(here, '../../../data/ephem/de405_1960_2060.bsp'))
C = 299792.458


def bary(target, jd1, jd2):
    """Barycentric position (km) of a NAIF body through DE405's chain."""
    chain = {399: [(0, 3), (3, 399)], 499: [(0, 4)], 599: [(0, 5)]}[target]
    p = np.zeros(3)
    for c, t in chain:
        p = p + kernel[c, t].compute(jd1, jd2)
    return p


def rz(a):
    c, s = math.cos(a), math.sin(a)
    return np.array([[c, s, 0], [-s, c, 0], [0, 0, 1]])  # rotation of axes


def rx(a):
    c, s = math.cos(a), math.sin(a)
    return np.array([[1, 0, 0], [0, c, s], [0, -s, c]])


def elements(body, d):
    """pck00010 right ascension and declination of the pole and W, degrees, at d days from J2000 TDB."""
    T = d / 36525.0
    if body == 499:
        return 317.68143 - 0.1061 * T, 52.88650 - 0.0609 * T, 176.630 + 350.89198226 * d
    # Jupiter, with the nutation-precession angles Ja..Je of BODY5_NUT_PREC_ANGLES
    angles = [(99.360714, 4850.4046), (175.895369, 1191.9605), (300.323162, 262.5475),
              (114.012305, 6070.2476), (49.511251, 64.3000)]
    J = [math.radians(a + b * T) for a, b in angles]
    ra_terms = [0.000117, 0.000938, 0.001432, 0.000030, 0.002150]
    dec_terms = [0.000050, 0.000404, 0.000617, -0.000013, 0.000926]
    ra = 268.056595 - 0.006499 * T + sum(k * math.sin(j) for k, j in zip(ra_terms, J))
    dec = 64.495303 + 0.002413 * T + sum(k * math.cos(j) for k, j in zip(dec_terms, J))
    return ra, dec, 284.95 + 870.5360000 * d


rows = []
for body in (499, 599):
    for jd1, jd2 in ((2451545.0, 0.3), (2460000.5, 0.125)):
        e = bary(399, jd1, jd2)
        tau = 0.0
        for _ in range(10):
            p = bary(body, jd1, jd2 - tau)
            tau = np.linalg.norm(p - e) / C / 86400.0
        p = bary(body, jd1, jd2 - tau)
        d = (jd1 - 2451545.0) + (jd2 - tau)
        ra, dec, w = elements(body, d)
        m = rz(math.radians(w)) @ rx(math.radians(90 - dec)) @ rz(math.radians(90 + ra))
        v = m @ (e - p)
        u = (p - e) / np.linalg.norm(p - e)
        a, dd = math.atan2(u[1], u[0]), math.asin(u[2])
        a0, d0, _ = [math.radians(x) for x in elements(body, (jd1 - 2451545.0) + jd2)]
        pa = math.atan2(math.cos(d0) * math.sin(a0 - a),
                        math.sin(d0) * math.cos(dd) - math.cos(d0) * math.sin(dd) * math.cos(a0 - a)) % (2 * math.pi)
        rows.append((body, jd1, jd2, math.atan2(v[1], v[0]), math.atan2(v[2], math.hypot(v[0], v[1])), pa))
with open(os.path.join(here, '..', 'sub-observer-points.csv'), 'w') as out:
    out.write('body,jd_tdb1,jd_tdb2,lon_rad,lat_rad,north_pa_rad\n')
    for r in rows:
        out.write('%d,%r,%r,%r,%r,%r\n' % r)
