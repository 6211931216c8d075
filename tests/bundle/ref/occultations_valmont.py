# Occultations of the planets and Pluto by the Moon seen from "Valmont,
# Observatory" (2 20 12 E, 48 50 11 N, 60 m, WGS84) in 2026, by skyfield
# 1.45 on the same DE405 file with the bundle's UT1 (the EOP series' last
# UT1-UTC, -0.0192085 s), apparent topocentric places (no refraction), the
# outer planets at their system barycentres: the first and last contacts P1
# and P4 (separation of the centres = sum of the apparent radii, the Moon
# 1737.4 km, the planets' equatorial radii of pck00010), with the airless
# elevations of the Sun and the planet at both, in degrees. The table keeps
# an occultation when the planet is above the horizon at one of its contacts
# or at greatest; the listing drops one when the Sun stands above -0.1 rad
# (-5.73 deg) at both contacts, or the planet below 0.1 rad (5.73 deg) at
# both. Times UTC. Run from the repository root with /usr/bin/python3; output
# pasted below.
import math

import numpy as np

from scipy.optimize import brentq
from skyfield.api import load, wgs84
from skyfield.jpllib import SpiceKernel

ts = load.timescale(delta_t=32.184 + 37.0 + 0.0192085)
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
site = eph['earth'] + wgs84.latlon(48 + 50 / 60 + 11 / 3600, 2 + 20 / 60 + 12 / 3600, elevation_m=60)
radii = {'mercury': 2439.7, 'venus': 6051.8, 'mars': 3396.19, 'jupiter barycenter': 71492,
         'saturn barycenter': 60268, 'uranus barycenter': 25559, 'neptune barycenter': 24764,
         'pluto barycenter': 1195}


def gap(target, radius, jd):
    o = site.at(ts.tt_jd(jd))
    m, p = o.observe(eph['moon']).apparent(), o.observe(eph[target]).apparent()
    return (m.separation_from(p).radians - np.arcsin(1737.4 / m.distance().km) -
            np.arcsin(radius / p.distance().km))


def elevations(target, jd):
    o = site.at(ts.tt_jd(jd))
    return (o.observe(eph['sun']).apparent().altaz()[0].degrees,
            o.observe(eph[target]).apparent().altaz()[0].degrees)


for name, radius in radii.items():
    # Every 7.2 minutes: no occultation is that short.
    grid = np.arange(ts.utc(2026, 1, 1).tt, ts.utc(2027, 1, 1).tt, 0.005)
    g = gap(name, radius, grid)
    for i in np.nonzero((g[:-1] > 0) & (g[1:] <= 0))[0]:
        p1 = brentq(lambda j: gap(name, radius, j), grid[i], grid[i + 1], xtol=1e-10)
        k = i + 1
        while g[k] <= 0:
            k += 1
        p4 = brentq(lambda j: gap(name, radius, j), grid[k - 1], grid[k], xtol=1e-10)
        (s1, b1), (s4, b4) = elevations(name, p1), elevations(name, p4)
        listed = not (s1 >= -5.7296 and s4 >= -5.7296) and not (b1 <= 5.7296 and b4 <= 5.7296)
        print('%-18s P1 %s P4 %s Sun %+6.1f %+6.1f planet %+6.1f %+6.1f%s' % (
            name, ts.tt_jd(p1).utc_strftime('%Y-%m-%d %H:%M:%S.%f')[:-4],
            ts.tt_jd(p4).utc_strftime('%Y-%m-%d %H:%M:%S.%f')[:-4], s1, s4, b1, b4,
            '' if listed else ' (not listed)'))

# Output:
# venus              P1 2026-09-14 09:27:29.42 P4 2026-09-14 10:35:38.36 Sun  +35.7  +42.0 planet   -0.9   +8.6 (not listed)
# jupiter barycenter P1 2026-09-08 18:36:49.17 P4 2026-09-08 19:11:53.89 Sun   -3.8   -9.3 planet  -11.5  -15.5 (not listed)
# pluto barycenter   P1 2026-01-19 03:33:05.10 P4 2026-01-19 04:17:24.53 Sun  -39.3  -32.1 planet  -44.7  -37.6 (not listed)
