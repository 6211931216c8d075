#!/usr/bin/python3
# Occultations seen from one site (WGS84, height 0 m), computed
# independently of the library with Skyfield 1.45 on DE405, UT1 = TT - 69.184 s
# (the tests' engine), no polar motion.
#
# - Places: topocentric apparent (observe().apparent(): light time, deflection,
#   aberration), no refraction. Radii from their light-time distances:
#   s = asin(R / d) with the Moon 1737.4, Mars 3396.19, Venus 6051.8 km
#   (pck00010); a star has none.
# - The star: eta Psc, HIP 7097 of hip2.dat (position at 1991.25, proper
#   motion, parallax; no radial velocity).
# - Contacts: P1, P4 where sep = sMoon + sObj, U1, U4 where
#   sep = |sMoon - sObj| (for a star both are sep = sMoon), bracketed on a
#   5-minute grid and refined by brentq; greatest: the least separation.
# - Position angle of the contact point on the Moon's limb, on the fundamental
#   plane: the plane through the Earth's centre perpendicular to the axis k
#   (for a star, the direction of its geocentric astrometric place, with the
#   Moon's astrometric position: light time, no aberration; for a body, the
#   direction of its geocentric apparent place less the Moon's, as vectors in
#   km, the apparent places with their light-time distances); the
#   angle, north (the pole's projection) through east (pole x k), of the
#   observer's geocentric position vector projected on it, seen from the
#   projection of the Moon's geocentric apparent place, all on the true
#   equator of date. (The position angle of the object's centre from the
#   Moon's on the topocentric sky differs from it by up to 0.15 deg in these
#   cases: the two norths are those of directions a lunar parallax apart.)
# - Zenith angle: that angle less the position angle of the observer's
#   projection seen from the Earth's centre.
# - Elevations: airless, of the object and of the Sun, at each contact.
# - An occultation is kept when the object is above the horizon at one of its
#   contacts or its greatest.
# Output: C++ initialiser rows {case, event, TT JD, position angle (deg),
# zenith angle (deg), object elevation (deg), Sun elevation (deg)}, the
# greatest's row carrying the least separation (arcmin) instead of the zenith
# angle; events numbered as the library's (P1 0, U1 1, greatest 5, U4 9, P4 10).
# Run: /usr/bin/python3 occultation_local_skyfield.py > occultation_local_skyfield.out
import math

import numpy as np
from scipy.optimize import brentq, minimize_scalar
from skyfield import framelib
from skyfield.api import Star, load, wgs84
from skyfield.jpllib import SpiceKernel

ts = load.timescale(builtin=True, delta_t=69.184)
eph = SpiceKernel('/work/main/data/ephem/de405_1960_2060.bsp')
earth, moon, sun = eph['earth'], eph['moon'], eph['sun']
TOD = framelib.true_equator_and_equinox_of_date
R_MOON = 1737.4
RAD2MAS = 180.0 / math.pi * 3600e3
eta_psc = Star(ra_hours=0.3991708965 * 12.0 / math.pi, dec_degrees=math.degrees(0.2678352776),
               ra_mas_per_year=27.14, dec_mas_per_year=-2.64, parallax_mas=9.33,
               epoch=2448349.0625)
CASES = [
    # name, object, radius (km), site (lat, lon deg), span of TT Julian days
    ('mars', eph[499], 3396.19, (48.85, 2.35), 2459914.5, 2459928.5),  # Paris, 2022-12-08
    ('venus', eph[299], 6051.8, (48.85, 2.35), 2460251.5, 2460260.5),  # Paris, 2023-11-09
    ('sun', sun, 696000.0, (35.08, -106.65), 2460228.5, 2460236.5),  # Albuquerque, 2023-10-14
    ('etapsc', eta_psc, 0.0, (1.0, 6.0), 2461406.5, 2461771.5),  # the Gulf of Guinea, 2027
]


def quantities(obj, radius, t):
    o = SITE.at(t)
    m = o.observe(moon).apparent()
    b = o.observe(obj).apparent()
    sep = m.separation_from(b).radians
    s_m = np.arcsin(R_MOON / m.distance().km)
    s_b = np.arcsin(radius / b.distance().km) if radius > 0 else 0.0 * sep
    return sep, s_m, s_b


def outer(obj, radius):
    def f(jd):
        sep, s_m, s_b = quantities(obj, radius, ts.tt_jd(jd))
        return sep - (s_m + s_b)
    return f


def inner(obj, radius):
    def f(jd):
        sep, s_m, s_b = quantities(obj, radius, ts.tt_jd(jd))
        return sep - abs(s_m - s_b)
    return f


def angles(obj, jd):
    t = ts.tt_jd(jd)
    e = earth.at(t)
    if obj is eta_psc:
        m = np.array(e.observe(moon).frame_xyz(TOD).km)
        b = np.array(e.observe(obj).frame_xyz(TOD).km)
        k = b / np.linalg.norm(b)
    else:
        m = np.array(e.observe(moon).apparent().frame_xyz(TOD).km)
        b = np.array(e.observe(obj).apparent().frame_xyz(TOD).km)
        k = (b - m) / np.linalg.norm(b - m)
    east = np.cross([0.0, 0.0, 1.0], k)
    east /= np.linalg.norm(east)
    north = np.cross(k, east)
    o = np.array(TOPOS.at(t).frame_xyz(TOD).km)
    d = (o - (o @ k) * k) - (m - (m @ k) * k)
    pa = math.degrees(math.atan2(d @ east, d @ north)) % 360.0
    za = (pa - math.degrees(math.atan2(o @ east, o @ north))) % 360.0
    top = SITE.at(t)
    alt_b = top.observe(obj).apparent().altaz()[0].degrees
    alt_s = top.observe(sun).apparent().altaz()[0].degrees
    return pa, za, alt_b, alt_s


def crossings(f, grid, values):
    out = []
    for i in range(len(grid) - 1):
        if (values[i] < 0) != (values[i + 1] < 0):
            out.append(brentq(f, grid[i], grid[i + 1], xtol=1e-11, rtol=1e-15))
    return out


for name, obj, radius, (lat, lon), jd0, jd1 in CASES:
    TOPOS = wgs84.latlon(lat, lon, 0.0)
    SITE = earth + TOPOS
    grid = np.arange(jd0, jd1, 5.0 / 1440.0)
    sep, s_m, s_b = quantities(obj, radius, ts.tt_jd(grid))
    vo = sep - (s_m + s_b)
    vi = sep - np.abs(s_m - s_b)
    fo, fi = outer(obj, radius), inner(obj, radius)
    po = crossings(fo, grid, vo)
    pi = crossings(fi, grid, vi)
    # Pair each entry with the following exit.
    for k in range(0, len(po) - 1, 2):
        p1, p4 = po[k], po[k + 1]
        us = [u for u in pi if p1 <= u <= p4]
        # Offsets from P1: the tolerance of a bounded search is relative to the abscissa.
        g = minimize_scalar(lambda x: quantities(obj, radius, ts.tt_jd(p1 + x))[0], bounds=(0.0, p4 - p1),
                            method='bounded', options={'xatol': 1e-9})
        g.x += p1
        events = [(0, p1)] + ([(1, us[0]), (9, us[1])] if len(us) == 2 else []) + [(10, p4)]
        rows = []
        for ev, jd in events:
            pa, za, alt_b, alt_s = angles(obj, jd)
            rows.append((ev, jd, pa, za, alt_b, alt_s))
        pa, za, alt_b, alt_s = angles(obj, g.x)
        rows.append((5, g.x, pa, math.degrees(g.fun) * 60.0, alt_b, alt_s))
        if max(r[4] for r in rows) <= 0.0:
            continue
        for ev, jd, a, b, c, d in rows:
            print(f'{{"{name}", {ev}, {jd!r}, {a:.6f}, {b:.6f}, {c:.6f}, {d:.6f}}},')
