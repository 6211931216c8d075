# Occultations of the planets by the Moon somewhere on the Earth in 2026, by
# skyfield 1.45 on the same DE405 file (observe().apparent(): light time,
# deflection, aberration): the least geocentric separations of the Moon and
# the planet below 1.5 deg (3 deg on the 6-hour grid of the search), their time (UTC) and separation, and the distance
# of the Earth's centre from the line through the Moon along the planet's
# direction, d sin(sep), over the sum of the radii of the Earth (6378.137 km)
# and the Moon (1737.4 km): below 1 the Moon's shadow cone reaches the
# Earth, so the occultation is seen somewhere; below R_earth / (R_earth +
# R_moon) the axis itself meets the Earth (central; the Earth's flattening,
# 21 km at most, decides none of these). The table's greatest
# occultation is the instant of least geocentric separation.
# Run from the repository root with /usr/bin/python3; output pasted below.
import numpy as np

from scipy.optimize import minimize_scalar
from skyfield.api import load
from skyfield.jpllib import SpiceKernel

ts = load.timescale()
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
earth, moon = eph['earth'], eph['moon']


def geometry(target, jd):
    o = earth.at(ts.tt_jd(jd))
    m = o.observe(moon).apparent()
    s = m.separation_from(o.observe(target).apparent()).radians
    return s, m.distance().km * np.sin(s) / (6378.137 + 1737.4)


for name in ('mercury', 'venus', 'mars', 'jupiter barycenter', 'saturn barycenter', 'uranus barycenter',
             'neptune barycenter', 'pluto barycenter'):
    target = eph[name]
    grid = np.arange(ts.utc(2026, 1, 1).tt, ts.utc(2027, 1, 1).tt, 0.25)
    s = np.array([geometry(target, j)[0] for j in grid])
    for i in range(1, len(grid) - 1):
        if s[i] <= s[i - 1] and s[i] <= s[i + 1] and np.degrees(s[i]) < 3:
            r = minimize_scalar(lambda x: geometry(target, grid[i] + x)[0], bounds=(-0.25, 0.25),
                                method='bounded', options={'xatol': 1e-9})
            jd = grid[i] + r.x
            sep, ratio = geometry(target, jd)
            if np.degrees(sep) < 1.5:
                print('%-18s %s sep %.4f deg ratio %.4f%s' % (
                    name, ts.tt_jd(jd).utc_strftime('%Y-%m-%d %H:%M:%S.%f')[:-4], np.degrees(sep), ratio,
                    '' if ratio >= 1 else ' central' if ratio < 6378.137 / (6378.137 + 1737.4) else ' not central'))


# The occulted planets' magnitudes by the Astronomical Almanac's expressions
# (as ref/magnitudes.py) at the listing's first contacts, to the minute: they
# change by less than 0.001 an hour, so the instant needs no more.
laws = {'mercury': lambda a: ((3.02e-6 * a - 0.000488) * a + 0.0498) * a - 0.60,
        'venus': lambda a: ((1.3e-7 * a + 5.7e-5) * a + 0.0103) * a - 4.47,
        'mars': lambda a: 0.016 * a - 1.52, 'jupiter barycenter': lambda a: 0.005 * a - 9.40}
for name, when in (('mercury', (2026, 2, 18, 20, 49)), ('venus', (2026, 6, 17, 18, 17)),
                   ('mars', (2026, 2, 16, 16, 23)), ('jupiter barycenter', (2026, 10, 6, 8, 14))):
    t = ts.utc(*when)
    body_ = eph[name]
    obs = earth.at(t).observe(body_)
    tb = ts.tt_jd(t.tt - obs.light_time)
    to_sun = eph['sun'].at(tb).position.au - body_.at(tb).position.au
    r, delta = np.linalg.norm(to_sun), obs.distance().au
    alpha = np.degrees(np.arccos(np.dot(to_sun, -obs.position.au) / (r * delta)))
    print('%-18s %04d-%02d-%02d %02d:%02d V %+.3f' % ((name,) + when + (laws[name](alpha) + 5 * np.log10(r * delta),)))

# Output:
# mercury            2026-02-18 23:09:44.94 sep 0.1194 deg ratio 0.0974 central
# venus              2026-06-17 20:30:34.00 sep 0.2696 deg ratio 0.2115 central
# venus              2026-09-14 11:34:33.14 sep 0.4803 deg ratio 0.4048 central
# venus              2026-11-07 10:42:50.96 sep 0.9512 deg ratio 0.8017 not central
# mars               2026-02-16 18:17:01.04 sep 0.7078 deg ratio 0.5897 central
# mars               2026-03-17 20:31:47.86 sep 1.3550 deg ratio 1.1026
# mars               2026-10-05 06:11:35.88 sep 1.0899 deg ratio 0.8726 not central
# mars               2026-11-02 13:39:08.83 sep 0.9660 deg ratio 0.7790 central
# jupiter barycenter 2026-08-12 00:12:55.10 sep 1.3436 deg ratio 1.0545
# jupiter barycenter 2026-09-08 18:43:56.38 sep 0.7739 deg ratio 0.6155 central
# jupiter barycenter 2026-10-06 10:23:39.31 sep 0.1581 deg ratio 0.1274 central
# jupiter barycenter 2026-11-02 22:45:57.73 sep 0.4845 deg ratio 0.3921 central
# jupiter barycenter 2026-11-30 08:25:07.49 sep 1.0528 deg ratio 0.8449 not central
# jupiter barycenter 2026-12-27 16:26:11.13 sep 1.3806 deg ratio 1.0884
# pluto barycenter   2026-01-19 04:29:11.51 sep 0.7387 deg ratio 0.6263 central
# pluto barycenter   2026-02-15 14:02:58.05 sep 0.8174 deg ratio 0.6895 central
# pluto barycenter   2026-03-15 00:26:35.23 sep 0.9390 deg ratio 0.7925 not central
# pluto barycenter   2026-04-11 10:11:56.59 sep 1.1789 deg ratio 1.0014
# mercury            2026-02-18 20:49 V -0.658
# venus              2026-06-17 18:17 V -4.020
# mars               2026-02-16 16:23 V +1.163
# jupiter barycenter 2026-10-06 08:14 V -1.894
