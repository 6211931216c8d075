"""Mars stations and lunar nodes on DE405 with Skyfield 1.45 (TT Julian days).

Run: /usr/bin/python3 stations_nodes_skyfield.py /path/to/de405_1960_2060.bsp
Stations: sign changes of the two-minute change of Mars' apparent longitude
on the true ecliptic of date, seen from the geocentre. Lunar nodes: sign
changes of the geometric z of the Moon (no light time, no aberration) in the
true ecliptic of date. Both refined by find_discrete to 1 ms.
"""
import sys

import numpy as np
from skyfield import almanac
from skyfield.api import load
from skyfield.framelib import ecliptic_frame

eph = load(sys.argv[1] if len(sys.argv) > 1 else "de405_1960_2060.bsp")
ts = load.timescale(builtin=True)
earth, mars, moon = eph["earth"], eph["mars"], eph["moon"]


def rate_positive(t):
    minute = 1.0 / 1440.0
    a = earth.at(ts.tt_jd(t.tt - minute)).observe(mars).apparent().frame_latlon(ecliptic_frame)[1].degrees
    b = earth.at(ts.tt_jd(t.tt + minute)).observe(mars).apparent().frame_latlon(ecliptic_frame)[1].degrees
    return (((b - a + 180.0) % 360.0 - 180.0) > 0).astype(int)


rate_positive.step_days = 5
times, kinds = almanac.find_discrete(ts.tt_jd(2459853.5), ts.tt_jd(2460006.5), rate_positive)
for t, k in zip(times, kinds):
    print(f"mars station {'direct' if k else 'retrograde'} TT_JD={t.tt!r}")


def moon_north(t):
    xyz = (moon - earth).at(t).frame_xyz(ecliptic_frame).km
    return (xyz[2] > 0).astype(int)


moon_north.step_days = 1
times, kinds = almanac.find_discrete(ts.tt_jd(2460310.5), ts.tt_jd(2460370.5), moon_north)
for t, k in zip(times, kinds):
    print(f"moon {'ascending' if k else 'descending'} node TT_JD={t.tt!r}")
