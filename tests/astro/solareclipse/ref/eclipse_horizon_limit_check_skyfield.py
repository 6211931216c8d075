#!/usr/bin/python3
# Independent check of the rise, set, maximum and limit lines of solar
# eclipses, with skyfield 1.45 on the DE405 SPK that the tests read, through
# the functions of solar_eclipse_skyfield.py (same radii, UT1 - TT and WGS84
# ellipsoid; that script's own output is discarded on import).
#
# Input: the points of the line search, one per line
#   jd shadow kind piece jd1 jd2 lon lat
# (shadow 0 umbra, 1 penumbra; kinds as EclipseLineType; radians), written by
# the disabled test EclipseLineRiseSetTest.DISABLED_DumpLines (the penumbral
# limits there without their great-arc links to the horizon lines).
# For every `stride`-th point at its date, with the topocentric apparent
# separation sep of the centres and the apparent radii sM, sS (light time):
# - begin and end on the horizon (kinds 1 to 6): the Sun's airless elevation
#   (deg) and the gap (s) between the date and the local contact of that
#   shadow (the root of sep - (sM + sS), or sep - |sM - sS|, nearest to it);
# - maximum on the horizon (7, 8): the elevation and the gap between the date
#   and the minimum of sep, and of sep - (sM + sS) or sep - |sM - sS|, and how
#   much deeper that minimum is than the value at the date; not at the two
#   ends of a piece, which are snapped onto the ends of the begin line;
# - limits (9, 10): the minimum over time of sep - (sM + sS), or
#   sep - |sM - sS|, as a ground distance (times the Moon's distance, divided
#   by the sine of the Sun's altitude), km. The great-arc links of the
#   penumbral limits are not in the input; points with the Sun below 2 deg
#   are left out, where the division by the sine turns any residual into
#   kilometres.
# Output: per eclipse, shadow and kind, the number of points checked and the
# worst values; pasted into eclipse_horizon_limit_check_skyfield.out (stride
# 20; the umbral limits at single dates, piece 100 of the input, are counted
# with the umbral limits).
# Run: build/tests/astro/solareclipse/test_solareclipse --gtest_also_run_disabled_tests
#        --gtest_filter='*DumpLines' (writes eclipse_lines_points.txt), then
#      /usr/bin/python3 eclipse_horizon_limit_check_skyfield.py eclipse_lines_points.txt [stride]
import contextlib
import io
import math
import os
import sys
from collections import defaultdict
from multiprocessing import Pool

from scipy.optimize import brentq, minimize_scalar
from skyfield.api import wgs84

ARGS = sys.argv[1:]
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.argv = sys.argv[:1]  # the imported script reads its own argument as the SPK
with contextlib.redirect_stdout(io.StringIO()):
    import solar_eclipse_skyfield as ref

A_WGS = ref.A_WGS


def site_of(lon, lat):
    return wgs84.latlon(math.degrees(lat), math.degrees(lon), elevation_m=0.0)


def shadow_fn(site, umbra):
    def f(jd1, jd2):
        sep, sm, ss, _, _ = ref.topo(site, jd1, jd2)
        return sep - (abs(sm - ss) if umbra else sm + ss)
    return f


def check(row):
    jd, shadow, kind, end, jd1, jd2, lon, lat = row
    site = site_of(lon, lat)
    umbra = shadow == 0
    alt = ref.sun_altitude(site, jd1, jd2)
    if kind <= 6:
        f = shadow_fn(site, umbra)
        h = 120.0 / 86400.0
        lo, hi = jd2 - h, jd2 + h
        # The contact nearest to the date: scan, then refine. The small umbra of a hybrid eclipse may pass
        # a place on the horizon in a few seconds: 2 s steps there.
        dx = (2.0 if umbra else 10.0) / 86400.0
        best = None
        prev = (lo, f(jd1, lo))
        x = lo
        while x < hi:
            x = min(x + dx, hi)
            v = f(jd1, x)
            if (prev[1] < 0) != (v < 0):
                r = brentq(lambda q: f(jd1, q), prev[0], x, xtol=1e-10)
                if best is None or abs(r - jd2) < abs(best - jd2):
                    best = r
            prev = (x, v)
        gap = abs(best - jd2) * 86400.0 if best is not None else float('inf')
        # At the two ends of a piece the begin and end lines meet: the contact there is a grazing one,
        # a double root whose date no small residual fixes, so only the elevation is checked.
        return (jd, shadow, kind, abs(alt), 0.0 if end else gap, 0.0, 0.0)
    if kind <= 8:
        if end:
            # The ends of a maximum line are snapped onto the begin line: only the elevation is checked.
            return (jd, shadow, kind, abs(alt), 0.0, 0.0, 0.0)
        m = minimize_scalar(lambda q: ref.topo(site, jd1, q)[0], bounds=(jd2 - 600 / 86400.0, jd2 + 600 / 86400.0),
                            method='bounded', options={'xatol': 0.05 / 86400.0})
        # Greatest eclipse as the deepest immersion in the shadow: the smallest sep - (sM + sS), or
        # sep - |sM - sS|. On the horizon the place moves towards or away from the Moon, whose radius sM
        # then changes fast enough to part that minimum from the smallest sep by many seconds.
        f = shadow_fn(site, umbra)
        d = minimize_scalar(lambda q: f(jd1, q), bounds=(jd2 - 600 / 86400.0, jd2 + 600 / 86400.0),
                            method='bounded', options={'xatol': 0.05 / 86400.0})
        # How much deeper the minimum is than the immersion at the date, as a distance at the Moon (km):
        # a flat minimum far from the axis leaves its date loose.
        depth = (f(jd1, jd2) - d.fun) * ref.topo(site, jd1, jd2)[4].distance().km
        return (jd, shadow, kind, abs(alt), abs(m.x - jd2) * 86400.0, abs(d.x - jd2) * 86400.0, depth)
    if alt < 2.0:
        return None
    f = shadow_fn(site, umbra)
    m = minimize_scalar(lambda q: f(jd1, q), bounds=(jd2 - 900 / 86400.0, jd2 + 900 / 86400.0),
                        method='bounded', options={'xatol': 0.02 / 86400.0})
    moon = ref.earth + site
    t = ref.tt(jd1, m.x)
    dist = moon.at(t).observe(ref.moon).distance().km
    km = abs(m.fun) * dist / math.sin(math.radians(ref.sun_altitude(site, jd1, m.x)))
    return (jd, shadow, kind, km, abs(m.x - jd2) * 86400.0, 0.0, 0.0)


def main():
    path = ARGS[0]
    stride = int(ARGS[1]) if len(ARGS) > 1 else 10
    pieces = defaultdict(list)
    for line in open(path):
        jd, shadow, kind, piece, jd1, jd2, lon, lat = line.split()
        pieces[(float(jd), int(shadow), int(kind), int(piece))].append(
            (float(jd1), float(jd2), float(lon), float(lat)))
    rows = []
    for (jd, shadow, kind, _), pts in sorted(pieces.items()):
        if kind == 0:
            continue
        for k, p in enumerate(pts):
            if k % stride == 0 or k == len(pts) - 1:
                rows.append((jd, shadow, kind, k in (0, len(pts) - 1)) + p)
    with Pool(6) as pool:
        results = [r for r in pool.map(check, rows, chunksize=4) if r is not None]
    worst = defaultdict(lambda: [0, 0.0, 0.0, 0.0, 0.0])
    for jd, shadow, kind, a, b, c, e in results:
        w = worst[(jd, shadow, kind)]
        w[0] += 1
        w[1] = max(w[1], a)
        w[2] = max(w[2], b)
        w[3] = max(w[3], c)
        w[4] = max(w[4], e)
    print('# jd shadow kind points, then the worst values:')
    print('#   kinds 1-6: |elevation| (deg), contact gap (s, not at the ends of a piece)')
    print('#   kinds 7-8: |elevation| (deg), gap to the smallest sep (s), gap to the smallest sep - (sM + sS)')
    print('#     or sep - |sM - sS| (s), how much deeper that minimum is than at the date (km at the Moon),')
    print('#     not at the ends of a piece')
    print('#   kinds 9-10: ground distance (km), date of the smallest residual less the date (s)')
    for key in sorted(worst):
        n, a, b, c, e = worst[key]
        print('%.1f %d %2d %4d %10.5f %10.3f %10.3f %10.4f' % (key + (n, a, b, c, e)))


if __name__ == '__main__':
    main()
