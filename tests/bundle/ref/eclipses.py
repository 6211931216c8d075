# Eclipses of 2026 by skyfield 1.45 on the same DE405 file, in UTC:
# - lunar eclipses by eclipselib.lunar_eclipses: time of greatest eclipse,
#   kind, umbral magnitude (umbra radius + Moon radius - least distance of
#   the centres, over the Moon's diameter) and the umbra's radius;
# - the solar eclipse of 2026-08-12 from "Valmont, Observatory" (2 20 12 E,
#   48 50 11 N, 60 m), with the bundle's UT1 (the EOP series' last UT1-UTC,
#   -0.0192085 s): the apparent topocentric centres of the Sun and the Moon,
#   their apparent radii from the IAU radii (696000 km; 1737.4 km), the first
#   and last contacts (separation = sum of the radii) and the greatest
#   eclipse (least separation) with its magnitude (rS + rM - s) / (2 rS).
# Run from the repository root with /usr/bin/python3; output pasted below.
import math

import numpy as np

from skyfield import eclipselib
from skyfield.api import load, wgs84
from skyfield.jpllib import SpiceKernel
from skyfield.searchlib import find_discrete, find_minima

ts = load.timescale(delta_t=32.184 + 37.0 + 0.0192085)
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
times, kinds, details = eclipselib.lunar_eclipses(ts.utc(2026, 1, 1), ts.utc(2027, 1, 1), eph)
for i, t in enumerate(times):
    d = {k: v[i] for k, v in details.items()}
    magnitude = (d['umbra_radius_radians'] + d['moon_radius_radians'] - d['closest_approach_radians']) / (
        2 * d['moon_radius_radians'])
    print('lunar', t.utc_strftime('%Y-%m-%d %H:%M:%S.%f')[:-4], eclipselib.LUNAR_ECLIPSES[kinds[i]],
          'umbral magnitude %.4f umbra radius %.4f deg' % (magnitude, math.degrees(d['umbra_radius_radians'])))

site = eph['earth'] + wgs84.latlon(48 + 50 / 60 + 11 / 3600, 2 + 20 / 60 + 12 / 3600, elevation_m=60)


def disks(t):
    o = site.at(t)
    sun, moon = o.observe(eph['sun']).apparent(), o.observe(eph['moon']).apparent()
    rs = np.arcsin(696000 / sun.distance().km)
    rm = np.arcsin(1737.4 / moon.distance().km)
    return sun.separation_from(moon).radians, rs, rm


def overlapping(t):
    s, rs, rm = disks(t)
    return s < rs + rm
overlapping.step_days = 0.01
t0, t1 = ts.utc(2026, 8, 12, 12), ts.utc(2026, 8, 12, 23)
for t, v in zip(*find_discrete(t0, t1, overlapping)):
    print('solar', 'first contact' if v else 'last contact', t.utc_strftime('%Y-%m-%d %H:%M:%S.%f')[:-4])


def separation(t):
    return disks(t)[0]
separation.step_days = 0.01
for t, _ in zip(*find_minima(t0, t1, separation)):
    s, rs, rm = disks(t)
    print('solar greatest', t.utc_strftime('%Y-%m-%d %H:%M:%S.%f')[:-4], 'magnitude %.4f' % ((rs + rm - s) / (2 * rs)))

# Output:
# lunar 2026-03-03 11:33:41.84 Total umbral magnitude 1.1545 umbra radius 0.7007 deg
# lunar 2026-08-28 04:12:53.77 Partial umbral magnitude 0.9336 umbra radius 0.6863 deg
# solar first contact 2026-08-12 17:22:18.07
# solar last contact 2026-08-12 19:09:29.34
# solar greatest 2026-08-12 18:17:23.33 magnitude 0.9311
