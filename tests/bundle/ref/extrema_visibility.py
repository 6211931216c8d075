# Extrema, rotations and visibility of 2026, by skyfield 1.45 and ERFA on the
# same DE405 file, in UTC:
# - the Moon's and Mercury's greatest apparent geocentric ecliptic latitudes
#   (true ecliptic of date), north and south;
# - extremes of the equation of time, mean minus apparent solar time at
#   Greenwich with UT1 = UTC: UT1 - 12h - (GAST - RA of the apparent Sun),
#   GAST by ERFA gst06a, the Sun's right ascension of date by skyfield;
# - starts of Carrington rotations: the Sun's sub-Earth longitude L0
#   (IAU rotation W = 84.176 + 14.1844 d of pck00010, the Sun at the emission
#   date) passing through 0, numbered by Meeus's mean formula
#   JD = 2398140.2270 + 27.2752316 C;
# - Venus's topocentric apparent elongation from the Sun at Valmont
#   (2 20 12 E, 48 50 11 N, 60 m; UT1 - UTC = -0.0192 s) crossing 10 deg.
# Run from the repository root with /usr/bin/python3; output pasted below.
import math

import erfa
import numpy as np
from skyfield.api import load, wgs84
from skyfield.framelib import ecliptic_frame
from skyfield.jpllib import SpiceKernel
from skyfield.searchlib import find_discrete, find_maxima, find_minima

eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
earth, sun = eph['earth'], eph['sun']


def utc(t):
    return t.utc_strftime('%Y-%m-%d %H:%M:%S.%f')[:-4]


ts = load.timescale(delta_t=32.184 + 37.0)  # UT1 = UTC
t0, t1 = ts.utc(2026, 1, 1), ts.utc(2027, 1, 1)
for name, end in (('moon', ts.utc(2026, 2, 15)), ('mercury', t1)):
    def latitude(t):
        return earth.at(t).observe(eph[name]).apparent().frame_latlon(ecliptic_frame)[0].degrees
    latitude.step_days = 1
    for kind, search in (('max', find_maxima), ('min', find_minima)):
        for t, v in zip(*search(t0, end, latitude)):
            print(name, 'latitude', kind, utc(t), '%+.4f' % v)


def equation_of_time(t):
    ra = earth.at(t).observe(sun).apparent().radec(epoch='date')[0].radians
    out = []
    for tt, u, r in zip(np.atleast_1d(t.tt), np.atleast_1d(t.ut1), np.atleast_1d(ra)):
        gast = erfa.gst06a(u, 0.0, tt, 0.0)
        frac = (u - 0.5) % 1.0 * 86400.0
        ha = (gast - r) % (2 * math.pi) / (2 * math.pi) * 86400.0
        out.append((frac - ha) % 86400.0 - 43200.0)
    return np.array(out)


equation_of_time.step_days = 5
for kind, search in (('max', find_maxima), ('min', find_minima)):
    for t, v in zip(*search(t0, t1, equation_of_time, epsilon=1e-3)):
        print('equation of time', kind, utc(t), '%+.2f' % v)

C = 299792.458


def carrington_l0(t):
    out = []
    for tdb in np.atleast_1d(t.tdb):
        e = eph['earth'].at(ts.tdb_jd(tdb)).position.km
        tau = 0.0
        for _ in range(5):
            s = sun.at(ts.tdb_jd(tdb - tau)).position.km
            tau = np.linalg.norm(s - e) / C / 86400.0
        d = tdb - tau - 2451545.0
        ra, dec, w = math.radians(286.13), math.radians(63.87), math.radians(84.176 + 14.1844000 * d)
        u = e - s
        pole = np.array([math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec)])
        node = np.cross([0, 0, 1], pole)
        node /= np.linalg.norm(node)
        x = math.cos(w) * node + math.sin(w) * np.cross(pole, node)
        y = np.cross(pole, x)
        out.append(math.degrees(math.atan2(np.dot(u, y), np.dot(u, x))) % 360)
    return np.array(out)


def half(t):
    return (carrington_l0(t) // 180).astype(int)


half.step_days = 2
for t, v in zip(*find_discrete(t0, ts.utc(2026, 6, 1), half)):
    if v == 1:  # L0 decreases through 0 into the upper half: a new rotation
        print('carrington', utc(t), 'C %.2f' % ((t.tt - 2398140.2270) / 27.2752316))

ts = load.timescale(delta_t=32.184 + 37.0 + 0.0192085)
place = earth + wgs84.latlon(48 + 50 / 60 + 11 / 3600, 2 + 20 / 60 + 12 / 3600, elevation_m=60)


def visible(t):
    o = place.at(t)
    return o.observe(eph['venus']).apparent().separation_from(o.observe(sun).apparent()).degrees >= 10


visible.step_days = 1
for t, v in zip(*find_discrete(ts.utc(2026, 1, 1), ts.utc(2027, 1, 1), visible)):
    print('venus', 'visible' if v else 'invisible', utc(t))

# Output:
# moon latitude max 2026-01-01 06:43:07.62 +5.0628
# moon latitude max 2026-01-28 12:28:16.98 +5.2035
# moon latitude min 2026-01-14 19:52:33.49 -5.1250
# moon latitude min 2026-02-11 01:48:30.53 -5.2563
# mercury latitude max 2026-03-05 19:03:10.53 +3.6849
# mercury latitude max 2026-06-02 07:49:34.41 +2.1666
# mercury latitude max 2026-08-25 20:07:03.97 +1.7665
# mercury latitude max 2026-11-19 02:41:55.60 +2.3984
# mercury latitude min 2026-01-24 19:32:09.48 -2.0880
# mercury latitude min 2026-04-18 05:02:00.58 -2.6342
# mercury latitude min 2026-07-15 14:39:53.86 -4.9287
# mercury latitude min 2026-10-19 14:09:40.76 -3.1958
# equation of time max 2026-02-11 09:46:12.76 +850.49
# equation of time max 2026-07-26 02:14:08.72 +393.96
# equation of time min 2026-05-13 22:06:48.25 -220.51
# equation of time min 2026-11-03 08:06:09.81 -986.83
# carrington 2026-01-23 17:08:43.52 C 2307.00
# carrington 2026-02-20 01:19:44.71 C 2308.00
# carrington 2026-03-19 09:06:30.29 C 2309.01
# carrington 2026-04-15 15:59:44.96 C 2310.01
# carrington 2026-05-12 21:49:28.39 C 2311.00
# venus visible 2026-02-16 23:01:19.63
# venus invisible 2026-10-19 17:50:50.05
# venus visible 2026-10-29 10:05:31.43
