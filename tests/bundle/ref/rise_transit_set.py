# Rising, upper transit and setting from "Valmont, Observatory" (2 20 12 E,
# 48 50 11 N, 60 m) after 2026-05-17 12:00 UTC, by skyfield 1.45 on the same
# DE405 file, with the bundle's UT1 (the EOP series' last UT1-UTC, -0.0192085
# s): the Sun's upper limb (its apparent radius that day, 948.93", half the
# angular diameter of ref/quantities.py, as the table takes it) at 34' of
# refraction, and the Moon's upper transit with its airless elevation.
# Run from the repository root with /usr/bin/python3; output pasted below.
from skyfield import almanac
from skyfield.api import load, wgs84
from skyfield.jpllib import SpiceKernel

ts = load.timescale(delta_t=32.184 + 37.0 + 0.0192085)
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
place = wgs84.latlon(48 + 50 / 60 + 11 / 3600, 2 + 20 / 60 + 12 / 3600, elevation_m=60)
site = eph['earth'] + place
t0, t1 = ts.utc(2026, 5, 17, 12), ts.utc(2026, 5, 18, 12)
f = almanac.risings_and_settings(eph, eph['sun'], place, horizon_degrees=-34 / 60, radius_degrees=948.93 / 3600)
for t, rising in zip(*almanac.find_discrete(t0, t1, f)):
    print('sun', 'rising' if rising else 'setting', t.utc_strftime('%Y-%m-%d %H:%M:%S.%f'))
for body in ('sun', 'moon'):
    for t, upper in zip(*almanac.find_discrete(t0, t1, almanac.meridian_transits(eph, eph[body], place))):
        if upper:
            alt, _, _ = site.at(t).observe(eph[body]).apparent().altaz()
            print(body, 'transit', t.utc_strftime('%Y-%m-%d %H:%M:%S.%f'), 'elevation %.4f' % alt.degrees)

# Output:
# sun setting 2026-05-17 19:28:17.419077
# sun rising 2026-05-18 04:05:22.239773
# sun transit 2026-05-18 11:47:04.720453 elevation 60.7767
# moon transit 2026-05-17 12:23:57.088296 elevation 67.0689
