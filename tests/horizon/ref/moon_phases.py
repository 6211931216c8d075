#!/usr/bin/python3
# Reference lunar phases 2000-2030 computed with skyfield 1.45
# (almanac.moon_phases: the Moon's minus the Sun's apparent geocentric
# longitude on the ecliptic of date) on the DE405 SPK, UT1 = TT - 69.184 s.
# The engine measures the longitudes in the orbit plane of the Earth-Moon
# barycentre: over 2020-2025 the two give the same instants within 0.083 s.
# Output: phase number of the engine (0 new moon, 1 first quarter, 2 full
# moon, 3 last quarter), TT Julian day in two parts.
# Run: /usr/bin/python3 moon_phases.py [de405_1960_2060.bsp] > ../moon-phases-2000-2030.csv
import sys
from skyfield.api import load
from skyfield import almanac

bsp = sys.argv[1] if len(sys.argv) > 1 else '/work/main/data/ephem/de405_1960_2060.bsp'
ts = load.timescale(delta_t=69.184)
eph = load(bsp)
t0 = ts.tt(2000, 1, 1)
t1 = ts.tt(2030, 12, 31)
times, phases = almanac.find_discrete(t0, t1, almanac.moon_phases(eph))
print('phase,tt1,tt2')
for t, p in zip(times, phases):
    print('%d,%.1f,%.17g' % (p, t.whole, t.tt_fraction))
