#!/usr/bin/python3
# Reference values of the solar eclipse searches, computed independently of
# the library with skyfield 1.45 (Debian python3-skyfield), erfa and scipy on
# the DE405 SPK that the tests read.
#
# - Besselian elements from the geocentric apparent Sun and Moon (light time,
#   deflection, aberration) in the true equator and equinox of date; radii
#   Sun 696000, Moon 1737.4, Earth 6378.1366 km (pck00010); mu = GAST
#   (erfa.gst06a) minus the right ascension of the axis; UT1 = TT - 69.2 s.
#   The distance of the Moon in Earth radii is its light-time distance from
#   the Earth's centre seen from the Moon.
# - Global contacts: the roots of the contact functions of the elements
#   (r^2 - (1 +- L r / m)^2, r^2 = x^2 + (y / rho1)^2, WGS84 eccentricity;
#   x^2 + (y / rho1)^2 - 1 for C1 and C2), bracketed on a one-minute grid and
#   refined by brentq; greatest eclipse: the minimum of the geocentric
#   apparent elongation of the Moon from the Sun.
# - Surface points: the shadow axis (the line through the Moon's apparent
#   place along the axis direction) met with, or tangent to, the WGS84
#   ellipsoid, the Earth turned by GAST (no polar motion).
# - Local contacts: roots of the topocentric apparent separation of the
#   centres minus the sum (or the difference) of the apparent radii (light
#   time only), WGS84 sites; position angle of the Moon's centre from the
#   Sun's on the true equator of date.
# Output: C++ initialiser rows, pasted into ../SolarEclipseReference.inc.
# Run: /usr/bin/python3 solar_eclipse_skyfield.py [de405_1960_2060.bsp] > ../SolarEclipseReference.inc
import math
import sys

import erfa
import numpy as np
from scipy.optimize import brentq
from skyfield.api import load, wgs84
from skyfield import framelib

BSP = sys.argv[1] if len(sys.argv) > 1 else '/work/main/data/ephem/de405_1960_2060.bsp'
UT1MTT = -69.2
RS, RM, RE = 696000.0, 1737.4, 6378.1366
A_WGS, F_WGS = 6378.137, 1.0 / 298.257223563
E2 = 2 * F_WGS - F_WGS * F_WGS

ts = load.timescale(delta_t=-UT1MTT)
eph = load(BSP)
sun, moon, earth = eph['sun'], eph['moon'], eph['earth']
TOD = framelib.true_equator_and_equinox_of_date


def tt(jd1, jd2):
    return ts.tt_jd(jd1, jd2)


def gast(jd1, jd2):
    return erfa.gst06a(jd1, jd2 + UT1MTT / 86400.0, jd1, jd2)


def elements(jd1, jd2):
    t = tt(jd1, jd2)
    S = np.array(earth.at(t).observe(sun).apparent().frame_xyz(TOD).km)
    M = np.array(earth.at(t).observe(moon).apparent().frame_xyz(TOD).km)
    G = np.linalg.norm(S - M)
    sf1, sf2 = (RS + RM) / G, (RS - RM) / G
    tf1 = abs(sf1) / math.sqrt(1 - sf1 * sf1)
    tf2 = -abs(sf2) / math.sqrt(1 - sf2 * sf2)
    u = (M - S) / np.linalg.norm(M - S)
    w = -S / np.linalg.norm(S)
    zkm = np.linalg.norm(S) * float(np.dot(u, w)) - G
    l1 = (zkm + RM / sf1) * tf1 / RE
    l2 = (zkm - RM / sf2) * tf2 / RE
    ax = S - M
    a = math.atan2(ax[1], ax[0])
    d = math.atan2(ax[2], math.hypot(ax[0], ax[1]))
    alpha = math.atan2(M[1], M[0])
    delta = math.atan2(M[2], math.hypot(M[0], M[1]))
    r = moon.at(t).observe(earth).distance().km / RE
    h = alpha - a
    x = r * math.cos(delta) * math.sin(h)
    y = r * (math.sin(delta) * math.cos(d) - math.cos(delta) * math.sin(d) * math.cos(h))
    z = r * (math.sin(delta) * math.sin(d) + math.cos(delta) * math.cos(d) * math.cos(h))
    mu = gast(jd1, jd2) - a
    return dict(x=x, y=y, z=z, d=d, mu=mu, l1=l1, l2=l2, tf1=tf1, tf2=tf2, S=S, M=M)


def contact_fn(kind):
    def f(jd1, jd2):
        e = elements(jd1, jd2)
        rho1 = math.sqrt(1 - E2 * math.cos(e['d']) ** 2)
        r2 = e['x'] ** 2 + (e['y'] / rho1) ** 2
        if kind == 'C':
            return r2 - 1
        r, m = math.sqrt(r2), math.hypot(e['x'], e['y'])
        L = {'P+': e['l1'], 'P-': -e['l1'], 'U+': abs(e['l2']), 'U-': -abs(e['l2'])}[kind]
        return r2 - (1 + L * r / m) ** 2
    return f


def roots(f, jd1, g2, side, minutes=240):
    # Roots of f on [g - 4 h, g] (side -1) or [g, g + 4 h] (side +1), the
    # one-minute grid counted from the greatest eclipse g.
    out = []
    prev = None
    for i in range(minutes + 1):
        o = g2 + side * i / 1440.0
        v = f(jd1, o)
        if prev is not None and (prev[1] < 0) != (v < 0):
            lo, hi = sorted((prev[0], o))
            out.append(brentq(lambda q: f(jd1, q), lo, hi, xtol=1e-12, rtol=1e-15))
        prev = (o, v)
    return out


def geo_elongation(jd1, jd2):
    t = tt(jd1, jd2)
    e = earth.at(t)
    return e.observe(moon).apparent().separation_from(e.observe(sun).apparent()).radians


def minimum(f, jd1, lo, hi):
    # Root of the central derivative of f (step 1e-6 day), by brentq.
    h = 1e-6
    return brentq(lambda q: f(jd1, q + h) - f(jd1, q - h), lo, hi, xtol=1e-11, rtol=1e-15)


def tod_to_itrs(v, jd1, jd2):
    g = gast(jd1, jd2)
    c, s = math.cos(g), math.sin(g)
    return np.array([c * v[0] + s * v[1], -s * v[0] + c * v[1], v[2]])


def geodetic(p):
    lon = math.atan2(p[1], p[0])
    b = A_WGS * (1 - F_WGS)
    # Point on the surface: geodetic latitude from the normal.
    lat = math.atan2(p[2] * A_WGS * A_WGS / (b * b), math.hypot(p[0], p[1]))
    return math.degrees(lon), math.degrees(lat)


def axis_point(jd1, jd2, tangent):
    # Where the axis meets the ellipsoid (the near side), or, for a tangent
    # axis, the point of the ellipsoid nearest to it (scaled to a sphere).
    e = elements(jd1, jd2)
    M = tod_to_itrs(e['M'], jd1, jd2)
    u = tod_to_itrs(e['S'] - e['M'], jd1, jd2)
    u /= np.linalg.norm(u)
    k = np.array([1.0, 1.0, 1.0 / (1 - F_WGS)])
    Ms, us = M * k / A_WGS, u * k
    if tangent:
        s = -np.dot(Ms, us) / np.dot(us, us)
        q = Ms + s * us
        q /= np.linalg.norm(q)
    else:
        aa, bb, cc = np.dot(us, us), 2 * np.dot(Ms, us), np.dot(Ms, Ms) - 1
        s = (-bb + math.sqrt(bb * bb - 4 * aa * cc)) / (2 * aa)  # us points to the Sun: the near root
        q = Ms + s * us
    return geodetic(q / k * A_WGS)


def topo(site, jd1, jd2):
    t = tt(jd1, jd2)
    obs = earth + site
    o = obs.at(t)
    s, m = o.observe(sun), o.observe(moon)
    sa, ma = s.apparent(), m.apparent()
    sep = ma.separation_from(sa).radians
    ss = math.asin(RS / s.distance().km)
    sm = math.asin(RM / m.distance().km)
    return sep, sm, ss, sa, ma


def local_fn(site, kind):
    def f(jd1, jd2):
        sep, sm, ss, _, _ = topo(site, jd1, jd2)
        return sep - abs(ss + sm) if kind == 'P' else sep - abs(ss - sm)
    return f


def position_angle(site, jd1, jd2):
    _, _, _, sa, ma = topo(site, jd1, jd2)
    ra1, de1, _ = sa.radec(epoch='date')
    ra2, de2, _ = ma.radec(epoch='date')
    a1, d1, a2, d2 = ra1.radians, de1.radians, ra2.radians, de2.radians
    p = math.atan2(math.sin(a2 - a1) * math.cos(d2),
                   math.cos(d1) * math.sin(d2) - math.sin(d1) * math.cos(d2) * math.cos(a2 - a1))
    return math.degrees(p) % 360.0


def sun_altitude(site, jd1, jd2):
    t = tt(jd1, jd2)
    alt, _, _ = (earth + site).at(t).observe(sun).apparent().altaz()
    return alt.degrees


print('// Generated by ref/solar_eclipse_skyfield.py; do not edit by hand.')
print('// Elements: jd1, jd2 (TT), x, y, z, d (rad), mu (rad), l1, l2, tanF1, tanF2.')
print('#define ORVEL_ELEMENT_ROWS \\')
epochs = [(2457987.0, 0.25), (2460409.0, 0.25), (2460409.0, 0.1875), (2459867.0, 0.4791666666666667),
          (2460232.0, 0.25), (2459700.0, 0.375), (2451545.0, 0.0)]
for jd1, jd2 in epochs:
    e = elements(jd1, jd2)
    print('    {%.1f, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g}, \\' %
          (jd1, jd2, e['x'], e['y'], e['z'], e['d'], e['mu'], e['l1'], e['l2'], e['tf1'], e['tf2']))
print('')

# Global contacts: (jd1, greatest jd2 guess) for 2017-08-21 and 2024-04-08.
print('// Global contacts: event, jd1, jd2 (TT); event 5 is the elongation minimum.')
print('#define ORVEL_GLOBAL_CONTACT_ROWS \\')
points = []
for jd1, guess in [(2457987.0, 0.268), (2460409.0, 0.262)]:
    g = minimum(geo_elongation, jd1, guess - 0.02, guess + 0.02)
    print('    {5, %.1f, %.17g}, \\' % (jd1, g))
    for ev, kind, side in [(0, 'P+', -1), (1, 'U+', -1), (2, 'C', -1), (3, 'U-', -1), (4, 'P-', -1),
                           (6, 'P-', 1), (7, 'U-', 1), (8, 'C', 1), (9, 'U+', 1), (10, 'P+', 1)]:
        rs = roots(contact_fn(kind), jd1, g, side)
        if rs:
            r = min(rs, key=lambda q: abs(q - g))
            print('    {%d, %.1f, %.17g}, \\' % (ev, jd1, r))
            if ev in (2, 8):
                points.append((ev, jd1, r, axis_point(jd1, r, True)))
    points.append((5, jd1, g, axis_point(jd1, g, False)))
print('')
print('// Surface points: event, jd1, jd2 (TT), longitude, latitude (deg, WGS84).')
print('#define ORVEL_SURFACE_POINT_ROWS \\')
for ev, jd1, jd2, (lon, lat) in points:
    print('    {%d, %.1f, %.17g, %.12f, %.12f}, \\' % (ev, jd1, jd2, lon, lat))
print('')

# Local contacts: Dallas 2024-04-08, Paris 2026-08-12.
print('// Local contacts: site, event, jd1, jd2 (TT), position angle (deg), Sun altitude (deg, airless).')
print('#define ORVEL_LOCAL_CONTACT_ROWS \\')
sites = [(0, wgs84.latlon(32.78, -96.80, elevation_m=150.0), 2460409.0, 0.262),
         (1, wgs84.latlon(48.85, 2.35, elevation_m=0.0), 2461265.0, 0.25)]
summary = []
for sid, site, jd1, guess in sites:
    g = minimum(lambda a, b: topo(site, a, b)[0], jd1, guess - 0.06, guess + 0.06)
    sep, sm, ss, _, _ = topo(site, jd1, g)
    total = sm > ss
    print('    {%d, 5, %.1f, %.17g, 0.0, %.12f}, \\' % (sid, jd1, g, sun_altitude(site, jd1, g)))
    for ev, kind, side in [(0, 'P', -1), (1, 'U', -1), (9, 'U', 1), (10, 'P', 1)]:
        rs = roots(local_fn(site, kind), jd1, g, side)
        if rs:
            r = min(rs, key=lambda q: abs(q - g))
            p = position_angle(site, jd1, r)
            if total and ev in (1, 9):
                p = (p + 180.0) % 360.0
            print('    {%d, %d, %.1f, %.17g, %.12f, %.12f}, \\' % (sid, ev, jd1, r, p, sun_altitude(site, jd1, r)))
    mag = sm / ss if abs(sep) < abs(ss - sm) else (sm + ss - sep) / (2 * ss)
    summary.append((sid, mag))
print('')
print('// Local magnitudes at the greatest eclipse: site, magnitude.')
print('#define ORVEL_LOCAL_MAGNITUDE_ROWS \\')
for sid, mag in summary:
    print('    {%d, %.15f}, \\' % (sid, mag))
print('')
