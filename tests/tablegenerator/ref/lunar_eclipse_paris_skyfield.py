# The Moon seen from Paris (WGS84 48.8566 N, 2.3522 E, 0 m) at the events of the
# lunar eclipses of 2021-2025 (TT dates of
# tests/astro/solareclipse/ref/lunar_danjon_skyfield.out), Skyfield 1.45 on DE405,
# UT1 - TT fixed at -69.184 s: the airless apparent elevation of the Moon's centre
# at each event, and its largest value over [P1, P2] sampled every minute.
# Output, one row per eclipse: greatest eclipse (TT JD), the elevations (deg) at
# P1, U1, U2, greatest, U3, U4, P2 (kNaN for an event the eclipse lacks), the
# largest elevation between P1 and P2 (deg).
# Run: /usr/bin/python3 lunar_eclipse_paris_skyfield.py > lunar_eclipse_paris_skyfield.out
import math
import os
import numpy as np
from skyfield.api import load, wgs84
from skyfield.jpllib import SpiceKernel

HERE = os.path.dirname(os.path.abspath(__file__))
ts = load.timescale(builtin=True, delta_t=69.184)
eph = SpiceKernel('/work/main/data/ephem/de405_1960_2060.bsp')
paris = eph['earth'] + wgs84.latlon(48.8566, 2.3522, elevation_m=0.0)
moon = eph['moon']


def elevations(jds):
    alt, _, _ = paris.at(ts.tt_jd(np.asarray(jds))).observe(moon).apparent().altaz()
    return alt.degrees


src = os.path.join(HERE, '../../astro/solareclipse/ref/lunar_danjon_skyfield.out')
for line in open(src):
    body = line.split('{', 2)[2].split('}')[0]
    events = [float('nan') if x.strip() == 'kNaN' else float(x) for x in body.split(',')]
    if not 2459215.5 <= events[3] < 2460980.5:
        continue
    at = [e if e == e else events[3] for e in events]
    elev = elevations(at)
    samples = np.arange(events[0], events[6], 1.0 / 1440.0)
    highest = max(elevations(samples).max(), elevations([events[6]])[0])
    cells = ', '.join('kNaN' if events[i] != events[i] else repr(float(elev[i])) for i in range(7))
    print(f"{{{events[3]!r}, {{{cells}}}, {float(highest)!r}}},")
