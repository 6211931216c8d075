# Phenomena of 2026 seen from the Earth's centre, by skyfield 1.45 on the
# same DE405 file, in apparent geocentric ecliptic coordinates of date (true
# ecliptic and equinox): conjunctions, quadratures and oppositions with the
# Sun (the longitude difference crossing 0, 90, 270 and 180 degrees;
# skyfield's almanac.oppositions_conjunctions gives times 2 to 17 s away from
# these, so it is not used), stations (the longitude's rate changing
# sign), greatest elongations (maxima of the angular separation from the
# Sun) and the Moon's nodes (its ecliptic latitude changing sign), in UTC.
# Run from the repository root with /usr/bin/python3; output pasted below.
from skyfield.api import load
from skyfield.framelib import ecliptic_frame
from skyfield.jpllib import SpiceKernel
from skyfield.searchlib import find_discrete, find_maxima

ts = load.timescale()
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
earth, sun = eph['earth'], eph['sun']
t0, t1 = ts.utc(2026, 1, 1), ts.utc(2027, 1, 1)


def utc(t):
    return t.utc_strftime('%Y-%m-%d %H:%M:%S.%f')[:-4]


def lonlat(body, t):
    lat, lon, _ = earth.at(t).observe(body).apparent().frame_latlon(ecliptic_frame)
    return lon.degrees, lat.degrees


def report(name, kind, times, values=None):
    for i, t in enumerate(times):
        print(name, kind, utc(t), '' if values is None else '%.4f' % values[i])


for name in ('jupiter barycenter', 'saturn barycenter', 'venus', 'mercury', 'mars'):
    body = eph[name]
    def quadrant(t):
        return ((lonlat(body, t)[0] - lonlat(sun, t)[0]) % 360 // 90).astype(int)
    quadrant.step_days = 5
    times, values = find_discrete(t0, t1, quadrant)
    previous = int(quadrant(t0))
    for t, v in zip(times, values):
        crossed = {(3, 0): 0, (0, 3): 0, (0, 1): 90, (1, 0): 90, (1, 2): 180, (2, 1): 180}.get((previous, int(v)), 270)
        print(name, {0: 'conjunction', 90: 'quadrature', 180: 'opposition', 270: 'quadrature'}[crossed], utc(t))
        previous = int(v)

    def direct(t):
        before, after = lonlat(body, ts.tt_jd(t.tt - 0.01))[0], lonlat(body, ts.tt_jd(t.tt + 0.01))[0]
        return ((after - before + 180) % 360 - 180) > 0
    direct.step_days = 5
    report(name, 'stationary', find_discrete(t0, t1, direct)[0])
    if name in ('venus', 'mercury'):
        def separation(t):
            e = earth.at(t)
            return e.observe(body).apparent().separation_from(e.observe(sun).apparent()).degrees
        separation.step_days = 5
        times, values = find_maxima(t0, t1, separation)
        report(name, 'greatest elongation', times, values)


def north(t):
    return lonlat(eph['moon'], t)[1] > 0
north.step_days = 1
times, values = find_discrete(t0, ts.utc(2026, 3, 1), north)
for t, v in zip(times, values):
    print('moon', 'ascending node' if v else 'descending node', utc(t), '%.4f' % lonlat(eph['moon'], t)[0])

# Output:
# jupiter barycenter opposition 2026-01-10 08:42:10.76
# jupiter barycenter quadrature 2026-04-05 22:22:36.70
# jupiter barycenter conjunction 2026-07-29 12:17:53.50
# jupiter barycenter quadrature 2026-11-18 09:38:36.14
# jupiter barycenter stationary 2026-03-11 03:29:54.47 
# jupiter barycenter stationary 2026-12-13 00:56:36.98 
# saturn barycenter conjunction 2026-03-25 08:55:14.16
# saturn barycenter quadrature 2026-07-06 10:47:02.82
# saturn barycenter opposition 2026-10-04 12:29:13.30
# saturn barycenter quadrature 2026-12-29 23:27:46.17
# saturn barycenter stationary 2026-07-26 19:56:14.26 
# saturn barycenter stationary 2026-12-10 23:31:10.90 
# venus conjunction 2026-01-06 16:36:00.08
# venus conjunction 2026-10-24 03:44:06.92
# venus stationary 2026-10-03 07:15:54.60 
# venus stationary 2026-11-14 00:27:27.58 
# venus greatest elongation 2026-08-15 06:31:33.58 45.8923
# mercury conjunction 2026-01-21 15:48:53.76
# mercury conjunction 2026-03-07 11:01:43.36
# mercury conjunction 2026-05-14 14:24:22.41
# mercury conjunction 2026-07-13 01:25:45.68
# mercury conjunction 2026-08-27 17:03:47.25
# mercury conjunction 2026-11-04 14:24:18.57
# mercury stationary 2026-02-26 06:48:09.86 
# mercury stationary 2026-03-20 19:32:50.15 
# mercury stationary 2026-06-29 17:35:55.08 
# mercury stationary 2026-07-23 22:57:51.35 
# mercury stationary 2026-10-24 07:12:42.20 
# mercury stationary 2026-11-13 15:53:52.39 
# mercury greatest elongation 2026-02-19 17:41:08.59 18.1227
# mercury greatest elongation 2026-04-03 22:33:34.65 27.8195
# mercury greatest elongation 2026-06-15 19:59:50.84 24.5169
# mercury greatest elongation 2026-08-02 08:07:28.50 19.4680
# mercury greatest elongation 2026-10-12 10:03:18.51 25.1607
# mercury greatest elongation 2026-11-20 23:31:17.87 19.6217
# mars conjunction 2026-01-09 11:41:12.34
# mars quadrature 2026-11-19 17:49:00.93
# moon descending node 2026-01-07 11:23:00.07 160.2840
# moon ascending node 2026-01-22 00:02:28.11 339.3450
# moon descending node 2026-02-03 19:18:32.93 159.0334
# moon ascending node 2026-02-18 06:18:46.56 338.9402
