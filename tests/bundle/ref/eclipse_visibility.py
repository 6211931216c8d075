# Whether the solar eclipses of 2026 reach Paris, New York, Tokyo and Sydney,
# by skyfield 1.45 on the same DE405 file with the bundle's UT1 (the EOP
# series' last UT1-UTC, -0.0192085 s): the apparent topocentric disks of the
# Sun and the Moon (IAU radii 696000 km and 1737.4 km) overlap at some
# instant of the day of the eclipse, with the Sun above the horizon or not
# (geometric overlap, the Earth's body ignored), and with the Sun's centre
# above the airless horizon. The least value of separation - (rS + rM) is
# printed in arcseconds (negative: the disks overlap). Run from the
# repository root with /usr/bin/python3; output pasted below.
import math

import numpy as np

from skyfield.api import load, wgs84
from skyfield.jpllib import SpiceKernel

ts = load.timescale(delta_t=32.184 + 37.0 + 0.0192085)
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
places = {'Paris': (48.8566, 2.3522, 35), 'New York': (40.7128, -74.0060, 10),
          'Tokyo': (35.6895, 139.6917, 40), 'Sydney': (-33.8688, 151.2093, 58)}
arcsec = 180 * 3600 / math.pi
for day in ((2026, 2, 17), (2026, 8, 12)):
    t = ts.utc(*day, 0, np.arange(0, 24 * 60, 0.25))
    for name, (lat, lon, h) in places.items():
        site = eph['earth'] + wgs84.latlon(lat, lon, elevation_m=h)
        o = site.at(t)
        sun, moon = o.observe(eph['sun']).apparent(), o.observe(eph['moon']).apparent()
        gap = (sun.separation_from(moon).radians - np.arcsin(696000 / sun.distance().km) -
               np.arcsin(1737.4 / moon.distance().km)) * arcsec
        up = sun.altaz()[0].degrees > 0
        print('%d-%02d-%02d %-9s least gap %9.1f" overlap %d overlap with the Sun up %d' % (
            *day, name, gap.min(), (gap < 0).any(), (up & (gap < 0)).any()))

# Output:
# 2026-02-17 Paris     least gap    3692.8" overlap 0 overlap with the Sun up 0
# 2026-02-17 New York  least gap    4510.6" overlap 0 overlap with the Sun up 0
# 2026-02-17 Tokyo     least gap    2103.2" overlap 0 overlap with the Sun up 0
# 2026-02-17 Sydney    least gap   -1287.9" overlap 1 overlap with the Sun up 0
# 2026-08-12 Paris     least gap   -1763.1" overlap 1 overlap with the Sun up 1
# 2026-08-12 New York  least gap    -352.3" overlap 1 overlap with the Sun up 1
# 2026-08-12 Tokyo     least gap    -614.3" overlap 1 overlap with the Sun up 0
# 2026-08-12 Sydney    least gap    3318.1" overlap 0 overlap with the Sun up 0
