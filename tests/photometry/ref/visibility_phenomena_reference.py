#!/usr/bin/python3
# The instants where the elongation of Venus and Mercury from the Sun, seen
# from Paris, crosses 10 degrees, 2020-2025, with skyfield 1.45 on the DE405
# SPK and scipy's brentq (xtol 1e-10 day); written to
# ../visibility-phenomena.csv.
# Elongation: the separation of the apparent directions (light time,
# deflection, aberration; no refraction) of the body and the Sun from the
# WGS84 site 48.8566 N, 2.3522 E; UT1 = TT - 69.184 s. A crossing is labelled
# 0 (StartBeingVisible) when the elongation grows through 10 degrees, 1
# (StartBeingInvisible) when it falls. Brackets from a 0.05-day scan.
# Columns: body, jd_tt whole, jd_tt fraction, kind.
# Run: /usr/bin/python3 visibility_phenomena_reference.py [de405_1960_2060.bsp]
import math, os, sys
from scipy.optimize import brentq
from skyfield.api import load, wgs84

bsp = sys.argv[1] if len(sys.argv) > 1 else '/work/main/data/ephem/de405_1960_2060.bsp'
ts = load.timescale(delta_t=69.184)
eph = load(bsp)
site = eph[399] + wgs84.latlon(48.8566, 2.3522)
sun = eph[10]
t0, t1 = 2458849.5, 2461041.5  # 2020-01-01 .. 2026-01-01 TT
step = 0.05

def elongation(body, jd):
    a = site.at(ts.tt_jd(jd))
    return a.observe(body).apparent().separation_from(a.observe(sun).apparent()).degrees

rows = []
for number in (299, 199):
    body = eph[number]
    n = int(round((t1 - t0) / step))
    jds = [t0 + i * step for i in range(n + 1)]
    a = site.at(ts.tt_jd(jds))
    sep = a.observe(body).apparent().separation_from(a.observe(sun).apparent()).degrees - 10.0
    for i in range(n):
        if sep[i] * sep[i + 1] < 0:
            x = brentq(lambda jd: elongation(body, jd) - 10.0, jds[i], jds[i + 1], xtol=1e-10)
            whole = math.floor(x - 0.5) + 0.5
            rows.append((number, whole, x - whole, 0 if sep[i + 1] > 0 else 1))
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'visibility-phenomena.csv')
with open(out, 'w') as f:
    f.write('body,jd_tt1,jd_tt2,kind\n')
    for r in rows:
        f.write('%d,%r,%r,%d\n' % r)
for number in (299, 199):
    print(number, 'crossings', sum(1 for r in rows if r[0] == number))
