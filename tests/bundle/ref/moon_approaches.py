# Closest approaches of the Moon to Venus, Mars and Jupiter in 2026: the
# local minima of the angular separation between the apparent geocentric
# places (light time, deflection, aberration) of the Moon and of the
# planet, by skyfield 1.45 on the same DE405 file; times in UTC, separations
# in degrees. The minima are flat (a millionth of a degree over seconds):
# the search returns a cluster of points within some 0.05 s of each other
# for each, printed as their mean. Run from the repository root with /usr/bin/python3; output
# pasted below.
from skyfield.api import load
from skyfield.jpllib import SpiceKernel
from skyfield.searchlib import find_minima

ts = load.timescale()
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
earth = eph['earth']
for name in ('venus', 'mars', 'jupiter barycenter'):
    def separation(t):
        o = earth.at(t)
        return o.observe(eph['moon']).apparent().separation_from(o.observe(eph[name]).apparent()).degrees
    separation.step_days = 0.5
    times, values = find_minima(ts.utc(2026, 1, 1), ts.utc(2026, 4, 1), separation, epsilon=1e-3 / 86400)
    clusters = []
    for t, v in zip(times.tt, values):
        if clusters and t - clusters[-1][0][-1] < 60 / 86400:
            clusters[-1][0].append(t)
        else:
            clusters.append(([t], v))
    for group, v in clusters:
        t = ts.tt_jd(sum(group) / len(group))
        print('%-18s %s %.4f' % (name, t.utc_strftime('%Y-%m-%d %H:%M:%S.%f')[:-4], v))

# Output:
# venus              2026-01-19 02:23:50.76 2.0428
# venus              2026-02-18 07:43:13.23 1.5401
# venus              2026-03-20 08:48:43.26 4.1256
# mars               2026-01-18 15:33:22.57 2.5348
# mars               2026-02-16 18:17:01.05 0.7078
# mars               2026-03-17 20:31:47.85 1.3550
# jupiter barycenter 2026-01-03 23:14:28.02 3.6144
# jupiter barycenter 2026-01-31 03:39:08.79 3.7841
# jupiter barycenter 2026-02-27 07:32:19.57 3.9105
# jupiter barycenter 2026-03-26 13:19:22.53 3.8220
