# Physical ephemerides at 2026-05-17 12:00 UTC (TDB = TT + 0.0012 s) seen
# from the Earth's centre, by hand from the IAU rotation elements of
# data/kernels/pck00010.tpc (Archinal et al. 2011) on jplephem's DE405
# positions, light time only (astrometric directions):
# - Mars: sub-Earth and sub-solar planetocentric longitude and latitude, the
#   position angle of the north pole (ICRF north) and the planetocentric
#   longitude of the Sun Ls (from Mars's vernal equinox, the ascending node
#   of its orbit on its equator);
# - the Sun: P (position angle of its north pole) and the sub-Earth point
#   (L0, B0).
# M = Rz(W) Rx(90 - dec0) Rz(90 + ra0) turns ICRF into the body's frame; the
# body at the emission date t' = t - tau, the Sun seen from Mars at
# t' - tau' likewise. Run with /usr/bin/python3 from the repository root;
# output pasted below.
import math

import erfa
import numpy as np
from jplephem.spk import SPK

kernel = SPK.open('data/ephem/de405_1960_2060.bsp')
C = 299792.458
jd1, jd2 = erfa.taitt(*erfa.utctai(*erfa.dtf2d('UTC', 2026, 5, 17, 12, 0, 0.0)))
jd2 += 0.0012023 / 86400  # TDB - TT at the geocentre (ref/time_differences.py)


def bary(target, t2):
    chain = {399: [(0, 3), (3, 399)], 499: [(0, 4)], 10: [(0, 10)]}[target]
    return sum(kernel[c, t].compute(jd1, t2) for c, t in chain)


def rz(a):
    c, s = math.cos(a), math.sin(a)
    return np.array([[c, s, 0], [-s, c, 0], [0, 0, 1]])


def rx(a):
    c, s = math.cos(a), math.sin(a)
    return np.array([[1, 0, 0], [0, c, s], [0, -s, c]])


def elements(body, d):
    T = d / 36525.0
    if body == 499:
        return 317.68143 - 0.1061 * T, 52.88650 - 0.0609 * T, 176.630 + 350.89198226 * d
    return 286.13, 63.87, 84.176 + 14.1844000 * d


def emitted(body, receiver, t2):
    tau = 0.0
    for _ in range(10):
        p = bary(body, t2 - tau)
        tau = np.linalg.norm(p - receiver) / C / 86400.0
    return bary(body, t2 - tau), t2 - tau


def lonlat(v):
    return math.degrees(math.atan2(v[1], v[0])) % 360, math.degrees(math.atan2(v[2], math.hypot(v[0], v[1])))


e = bary(399, jd2)
for body in (499, 10):
    p, tb = emitted(body, e, jd2)
    d = (jd1 - 2451545.0) + tb
    ra, dec, w = elements(body, d)
    m = rz(math.radians(w)) @ rx(math.radians(90 - dec)) @ rz(math.radians(90 + ra))
    u = (p - e) / np.linalg.norm(p - e)
    a, dd = math.atan2(u[1], u[0]), math.asin(u[2])
    a0, d0, _ = [math.radians(x) for x in elements(body, (jd1 - 2451545.0) + jd2)]
    pa = math.degrees(math.atan2(math.cos(d0) * math.sin(a0 - a),
                                 math.sin(d0) * math.cos(dd) - math.cos(d0) * math.sin(dd) * math.cos(a0 - a)))
    print(body, 'sub-Earth lon %.4f lat %.4f' % lonlat(m @ (e - p)), 'pole PA %.4f' % pa)
    if body == 499:
        s, _ = emitted(10, p, tb)
        print(body, 'sub-solar lon %.4f lat %.4f' % lonlat(m @ (s - p)))
        # Ls: the Sun's direction from Mars in the orbit plane, from the ascending node of the orbit on the
        # equator (the vernal equinox), counted in the direction of motion.
        r = p - bary(10, tb)
        v = (bary(499, tb + 1e-3) - bary(10, tb + 1e-3) - bary(499, tb - 1e-3) + bary(10, tb - 1e-3)) / 2e-3
        n = np.cross(r, v)
        n /= np.linalg.norm(n)
        pole = m[2]
        equinox = np.cross(pole, n)
        equinox /= np.linalg.norm(equinox)
        sun = -r / np.linalg.norm(r)
        print(body, 'Ls %.4f' % (math.degrees(math.atan2(np.dot(np.cross(equinox, sun), n), np.dot(equinox, sun))) % 360))

# Output:
# 499 sub-Earth lon 254.5309 lat -20.6858 pole PA -37.0835
# 499 sub-solar lon 233.6600 lat -24.4053
# 499 Ls 283.9277
# 10 sub-Earth lon 299.2884 lat -2.4152 pole PA -20.3850
