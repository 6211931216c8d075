# Least and greatest Earth-body distances of early 2026 by skyfield 1.45 on
# the same DE405 file: extrema of the geometric distance between the Earth's
# centre and the body's at the same instant, and of the light-time-corrected
# (astrometric) one, in UTC. Run from the repository root with
# /usr/bin/python3; output pasted below.
from skyfield.api import load
from skyfield.jpllib import SpiceKernel
from skyfield.searchlib import find_maxima, find_minima

ts = load.timescale()
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
earth = eph['earth']
for name, t0, t1, unit in (('sun', ts.utc(2026, 1, 1), ts.utc(2026, 8, 1), 'au'),
                           ('moon', ts.utc(2026, 1, 1), ts.utc(2026, 2, 1), 'km')):
    for label, distance in (('geometric', lambda t: getattr((eph[name] - earth).at(t).distance(), unit)),
                            ('astrometric', lambda t: getattr(earth.at(t).observe(eph[name]).distance(), unit))):
        distance.step_days = 1
        for kind, search in (('least', find_minima), ('greatest', find_maxima)):
            for t, d in zip(*search(t0, t1, distance)):
                print(name, label, kind, t.utc_strftime('%Y-%m-%d %H:%M:%S.%f')[:-4], '%.9f' % d)

# Output:
# sun geometric least 2026-01-03 17:15:37.73 0.983302057
# sun geometric greatest 2026-07-06 17:30:38.77 1.016643978
# sun astrometric least 2026-01-03 17:15:46.76 0.983302049
# sun astrometric greatest 2026-07-06 17:30:50.46 1.016643976
# moon geometric least 2026-01-01 21:44:25.44 360347.824303357
# moon geometric least 2026-01-29 21:45:56.88 365870.607341565
# moon geometric greatest 2026-01-13 20:47:04.08 405438.157699881
# moon astrometric least 2026-01-01 21:51:29.06 360360.912628294
# moon astrometric least 2026-01-29 21:54:25.03 365894.242712001
# moon astrometric greatest 2026-01-13 20:52:48.71 405404.811588894
