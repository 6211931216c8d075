# The Earth's equinoxes and solstices of 2026 by skyfield 1.45's
# almanac.seasons on the same DE405 file (the Sun's apparent geocentric
# ecliptic longitude of date at 0, 90, 180, 270 degrees), in UTC.
# Run from the repository root with /usr/bin/python3; output pasted below.
from skyfield import almanac
from skyfield.api import load
from skyfield.jpllib import SpiceKernel

ts = load.timescale()
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
times, events = almanac.find_discrete(ts.utc(2026, 1, 1), ts.utc(2027, 1, 1), almanac.seasons(eph))
for t, e in zip(times, events):
    print(almanac.SEASON_EVENTS[e], t.utc_strftime('%Y-%m-%d %H:%M:%S.%f'))

# Output:
# Vernal Equinox 2026-03-20 14:45:57.421844
# Summer Solstice 2026-06-21 08:24:30.320155
# Autumnal Equinox 2026-09-23 00:05:13.141747
# Winter Solstice 2026-12-21 20:50:14.148514
