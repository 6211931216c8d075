#!/usr/bin/python3
# The occultations of Mars (2022-12-08) and of eta Psc (HIP 7097 of hip2.dat;
# 2007-2011 and 2026-2030) by the Moon over the whole Earth, computed
# independently of the library with Skyfield 1.45 on DE405, UT1 = TT - 69.184 s,
# ERFA's GAST (gst06a), no polar motion, WGS84.
#
# - Besselian elements of the triple (the object, the Moon, the Earth) from
#   the geocentric apparent places (light time, deflection, aberration) on the
#   true equator and equinox of date. Mars: the cones of its radius 3396.19 km
#   and the Moon's 1737.4 km (pck00010), axis along Mars less the Moon (as
#   vectors in km); the Moon's distance in Earth radii is its light-time
#   distance from the Earth's centre seen from the Moon. The star: a cylinder
#   of the Moon's radius (l1 = -l2 = 1737.4 / 6378.1366, no cone) along the
#   star's astrometric direction, the Moon at its astrometric position (light
#   time, no aberration: observe() without apparent(); no deflection either,
#   which moves eta Psc by less than 0.01" here), its distance the length of
#   that position. mu = GAST - a.
# - The star's places are also checked against the topocentric separation of
#   the two seen from where each contact P1 is seen: the Moon's limb is on the
#   star within 0.01" for astrometric places (the geometry of the elements),
#   within 0.11" for apparent ones (an apparent radius asin(R / d) ignores the
#   scale that aberration gives the apparent disc); the rows {TT JD of the
#   greatest, astrometric, apparent gap (arcsec)} follow the contacts, as
#   comments.
# - Greatest occultation: the least geocentric apparent separation of the two.
# - Contacts: roots of r^2 - (1 + L r / m)^2 with r^2 = x^2 + (y / rho1)^2, m^2 =
#   x^2 + y^2, L = l1 (P1, P4), |l2| (U1, U4) or -|l2| (U2, U3), and of
#   r^2 - 1 (C1, C2), on a one-minute grid in the 4 hours before or after the
#   greatest, refined by brentq; the root nearest the greatest.
# - Where each is seen: the Earth scaled to a unit sphere (z by 1 / (1 - f));
#   for a contact, the point of the sphere's outline (seen along the axis)
#   nearest the axis; for the greatest of a central one, where the axis meets
#   the sphere on the object's side; back on WGS84, the Earth turned by GAST.
# Output: C++ initialiser rows {TT JD of the greatest, event, TT JD, longitude,
# latitude (deg)}, events numbered as the library's (P1 0, U1 1, C1 2, U2 3,
# greatest 5, U3 7, C2 8, U4 9, P4 10); the greatest's location only for a
# central occultation (NaN otherwise).
# Run: /usr/bin/python3 occultation_global_skyfield.py > occultation_global_skyfield.out
import math

import erfa
import numpy as np
from scipy.optimize import brentq, minimize_scalar
from skyfield import framelib
from skyfield.api import Star, load, wgs84
from skyfield.jpllib import SpiceKernel

UT1MTT = -69.184
ts = load.timescale(builtin=True, delta_t=-UT1MTT)
eph = SpiceKernel('/work/main/data/ephem/de405_1960_2060.bsp')
earth, moon = eph['earth'], eph['moon']
TOD = framelib.true_equator_and_equinox_of_date
RM, RE = 1737.4, 6378.1366
A_WGS, F_WGS = 6378.137, 1.0 / 298.257223563
E2 = 2 * F_WGS - F_WGS * F_WGS
eta_psc = Star(ra_hours=0.3991708965 * 12.0 / math.pi, dec_degrees=math.degrees(0.2678352776),
               ra_mas_per_year=27.14, dec_mas_per_year=-2.64, parallax_mas=9.33,
               epoch=2448349.0625)
CASES = [
    # object, radius (km, 0 for a star), span of TT Julian days
    (eph[499], 3396.19, 2459914.5, 2459928.5),
    (eta_psc, 0.0, 2454101.5, 2455927.5),
    (eta_psc, 0.0, 2461041.5, 2462867.5),
]


def elements(obj, radius, jd):
    t = ts.tt_jd(jd)
    e = earth.at(t)
    if radius > 0:
        M = np.array(e.observe(moon).apparent().frame_xyz(TOD).km)
        B = np.array(e.observe(obj).apparent().frame_xyz(TOD).km)
        r = moon.at(t).observe(earth).distance().km / RE
    else:
        M = np.array(e.observe(moon).frame_xyz(TOD).km)
        B = np.array(e.observe(obj).frame_xyz(TOD).km)
        r = np.linalg.norm(M) / RE
    if radius > 0:
        G = np.linalg.norm(B - M)
        sf1, sf2 = (radius + RM) / G, (radius - RM) / G
        tf1 = abs(sf1) / math.sqrt(1 - sf1 * sf1)
        tf2 = -abs(sf2) / math.sqrt(1 - sf2 * sf2)
        u = (M - B) / np.linalg.norm(M - B)
        w = -B / np.linalg.norm(B)
        zkm = np.linalg.norm(B) * float(np.dot(u, w)) - G
        l1 = (zkm + RM / sf1) * tf1 / RE
        l2 = (zkm - RM / sf2) * tf2 / RE
        ax = B - M
    else:
        l1, l2 = RM / RE, -RM / RE
        ax = B
    a = math.atan2(ax[1], ax[0])
    d = math.atan2(ax[2], math.hypot(ax[0], ax[1]))
    alpha = math.atan2(M[1], M[0])
    delta = math.atan2(M[2], math.hypot(M[0], M[1]))
    h = alpha - a
    x = r * math.cos(delta) * math.sin(h)
    y = r * (math.sin(delta) * math.cos(d) - math.cos(delta) * math.sin(d) * math.cos(h))
    return dict(x=x, y=y, d=d, l1=l1, l2=l2, M=M, ax=ax / np.linalg.norm(ax))


def contact_fn(obj, radius, kind):
    def f(jd):
        e = elements(obj, radius, jd)
        rho1 = math.sqrt(1 - E2 * math.cos(e['d']) ** 2)
        r2 = e['x'] ** 2 + (e['y'] / rho1) ** 2
        if kind == 'C':
            return r2 - 1
        r, m = math.sqrt(r2), math.hypot(e['x'], e['y'])
        L = {'P': e['l1'], 'U+': abs(e['l2']), 'U-': -abs(e['l2'])}[kind]
        return r2 - (1 + L * r / m) ** 2
    return f


def roots(f, g, side):
    out = []
    prev = None
    for i in range(241):
        o = g + side * i / 1440.0
        v = f(o)
        if prev is not None and (prev[1] < 0) != (v < 0):
            lo, hi = sorted((prev[0], o))
            out.append(brentq(f, lo, hi, xtol=1e-11, rtol=1e-15))
        prev = (o, v)
    return out


def separation(obj, jd):
    e = earth.at(ts.tt_jd(jd))
    return e.observe(moon).apparent().separation_from(e.observe(obj).apparent()).radians


def tod_to_itrs(v, jd):
    g = erfa.gst06a(math.floor(jd), jd - math.floor(jd) + UT1MTT / 86400.0, math.floor(jd),
                    jd - math.floor(jd))
    c, s = math.cos(g), math.sin(g)
    return np.array([c * v[0] + s * v[1], -s * v[0] + c * v[1], v[2]])


def surface_point(obj, radius, jd, tangent):
    e = elements(obj, radius, jd)
    M = tod_to_itrs(e['M'], jd)
    u = tod_to_itrs(e['ax'], jd)
    k = np.array([1.0, 1.0, 1.0 / (1 - F_WGS)])
    Ms, us = M * k / A_WGS, u * k
    if tangent:
        s = -np.dot(Ms, us) / np.dot(us, us)
        q = Ms + s * us
        q /= np.linalg.norm(q)
    else:
        aa, bb, cc = np.dot(us, us), 2 * np.dot(Ms, us), np.dot(Ms, Ms) - 1
        disc = bb * bb - 4 * aa * cc
        if disc < 0:
            return float('nan'), float('nan')
        q = Ms + (-bb + math.sqrt(disc)) / (2 * aa) * us
    p = q / k * A_WGS
    b = A_WGS * (1 - F_WGS)
    lon = math.atan2(p[1], p[0])
    lat = math.atan2(p[2] * A_WGS * A_WGS / (b * b), math.hypot(p[0], p[1]))
    return math.degrees(lon), math.degrees(lat)


def limb_gap(obj, jd, lon, lat):
    # The Moon's limb less the star, seen from (lon, lat): astrometric, apparent (arcsec).
    o = (earth + wgs84.latlon(lat, lon, 0.0)).at(ts.tt_jd(jd))
    m, b = o.observe(moon), o.observe(obj)
    s_m = math.asin(RM / m.distance().km)
    return ((m.separation_from(b).radians - s_m) / ARCSEC,
            (m.apparent().separation_from(b.apparent()).radians - s_m) / ARCSEC)


ARCSEC = math.pi / 648000.0
gaps = []


def fmt(x):
    return 'kNaN' if math.isnan(x) else f'{x:.6f}'


for obj, radius, jd0, jd1 in CASES:
    grid = np.arange(jd0, jd1, 1.0 / 24.0)
    e = earth.at(ts.tt_jd(grid))
    sep = e.observe(moon).apparent().separation_from(e.observe(obj).apparent()).radians
    for i in range(1, len(grid) - 1):
        if not (sep[i] <= sep[i - 1] and sep[i] < sep[i + 1] and sep[i] < math.radians(1.6)):
            continue
        lo = grid[i - 1]
        m = minimize_scalar(lambda x: separation(obj, lo + x), bounds=(0.0, 2.0 / 24.0), method='bounded',
                            options={'xatol': 1e-10})
        g = lo + m.x
        found = []
        for ev, kind, side in [(0, 'P', -1), (1, 'U+', -1), (2, 'C', -1), (3, 'U-', -1), (7, 'U-', 1),
                               (8, 'C', 1), (9, 'U+', 1), (10, 'P', 1)]:
            rs = roots(contact_fn(obj, radius, kind), g, side)
            if rs:
                found.append((ev, min(rs, key=lambda q: abs(q - g))))
        if not found:
            continue
        central = any(ev == 2 for ev, _ in found)
        lon, lat = surface_point(obj, radius, g, False) if central else (float('nan'), float('nan'))
        print(f'{{{g!r}, 5, {g!r}, {fmt(lon)}, {fmt(lat)}}},')
        for ev, jd in found:
            if ev in (3, 7):
                lon, lat = float('nan'), float('nan')  # an inner contact is not placed here
            else:
                lon, lat = surface_point(obj, radius, jd, True)
            print(f'{{{g!r}, {ev}, {jd!r}, {fmt(lon)}, {fmt(lat)}}},')
            if ev == 0 and radius == 0.0:
                gaps.append((g,) + limb_gap(obj, jd, lon, lat))
for g, astrometric, apparent in gaps:
    print(f'// {g!r} {astrometric:+.4f} {apparent:+.4f}')
