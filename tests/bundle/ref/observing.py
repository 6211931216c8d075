# Observing quantities from "Valmont, Observatory" (2 20 12 E, 48 50 11 N,
# 60 m, WGS84) at 2026-05-17 12:00 UTC, by skyfield 1.45 on the same DE405
# file with the bundle's UT1 (the EOP series' last UT1-UTC, -0.0192085 s) and
# ERFA: topocentric hour angle and declination of date, apparent ecliptic
# coordinates of date (true ecliptic and equinox), phase angle and
# illuminated fraction, the local apparent sidereal time, the observed zenith
# distance (ERFA's refraction constants for 15 C, 1013.25 hPa, 80 %, 100 um,
# A tan z + B tan^3 z applied to the airless zenith distance), Pickering's
# (2002) air mass of the observed elevation, the parallactic angle of the
# topocentric hour angle and declination, Venus's magnitude by the
# Astronomical Almanac's expression (Hilton 2005) of the phase angle and the
# distances, upper and lower transits, twilights (the Sun's centre at -6,
# -12, -18 deg, airless) and the last new moon.
# Run from the repository root with /usr/bin/python3; output pasted below.
import math

import erfa
from skyfield import almanac
from skyfield.api import load, wgs84
from skyfield.jpllib import SpiceKernel

ut1_utc = -0.0192085
ts = load.timescale(delta_t=32.184 + 37.0 - ut1_utc)
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
lat, lon = 48 + 50 / 60 + 11 / 3600, 2 + 20 / 60 + 12 / 3600
place = wgs84.latlon(lat, lon, elevation_m=60)
site = eph['earth'] + place
t = ts.utc(2026, 5, 17, 12)
earth = eph['earth']


def sexa(deg, hours=False):
    v = abs(deg) / 15 if hours else abs(deg)
    d = int(v)
    m = int((v - d) * 60)
    s = ((v - d) * 60 - m) * 60
    return '%s%d %d %.4f' % ('-' if deg < 0 else '', d, m, s)


refa, refb = erfa.refco(1013.25, 15.0, 0.8, 100.0)
for name in ('sun', 'moon', 'venus', 'mars', 'jupiter barycenter'):
    body = eph[name]
    app = site.at(t).observe(body).apparent()
    ha, dec, _ = app.hadec()
    alt, az, _ = app.altaz()
    lat_e, lon_e, _ = earth.at(t).observe(body).apparent().ecliptic_latlon(epoch='date')
    z = math.radians(90 - alt.degrees)
    zobs = z - (refa * math.tan(z) + refb * math.tan(z) ** 3)
    h = 90 - math.degrees(zobs)
    airmass = 1 / math.sin(math.radians(h + 244 / (165 + 47 * h ** 1.1)))
    q = math.degrees(math.atan2(math.sin(ha.radians),
                                math.tan(math.radians(lat)) * math.cos(dec.radians) -
                                math.sin(dec.radians) * math.cos(ha.radians)))
    print(name, 'HA', sexa(ha.hours * 15, True), 'Dec', sexa(dec.degrees),
          'lon', sexa(lon_e.degrees), 'lat', sexa(lat_e.degrees),
          'zobs %.6f' % math.degrees(zobs), 'airmass %.4f' % airmass, 'q %.4f' % q)
    if name != 'sun':
        # Sun - body - Earth, the body at the time the light left it.
        obs = earth.at(t).observe(body)
        tb = ts.tt_jd(t.tt - obs.light_time)
        to_sun = eph['sun'].at(tb).position.au - body.at(tb).position.au
        to_earth = -obs.position.au
        alpha = math.degrees(math.acos(sum(a * b for a, b in zip(to_sun, to_earth)) /
                                       math.sqrt(sum(a * a for a in to_sun) * sum(b * b for b in to_earth))))
        k = (1 + math.cos(math.radians(alpha))) / 2
        print('   phase %.4f fraction %.5f' % (alpha, k))
        if name == 'venus':
            delta = obs.distance().au
            r = math.sqrt(sum(a * a for a in to_sun))
            print('   magnitude %.3f' % (((1.3e-7 * alpha + 5.7e-5) * alpha + 0.0103) * alpha - 4.47 +
                                          5 * math.log10(r * delta)))

gast = erfa.gst06a(*erfa.utcut1(*erfa.dtf2d('UTC', 2026, 5, 17, 12, 0, 0.0), ut1_utc),
                   *erfa.taitt(*erfa.utctai(*erfa.dtf2d('UTC', 2026, 5, 17, 12, 0, 0.0))))
print('LAST', sexa(math.degrees(erfa.anp(gast + math.radians(lon))), True))

t0, t1 = t, ts.utc(2026, 5, 18, 12)
for name in ('sun', 'moon', 'venus'):
    for tt, upper in zip(*almanac.find_discrete(t0, t1, almanac.meridian_transits(eph, eph[name], place))):
        alt, _, _ = site.at(tt).observe(eph[name]).apparent().altaz()
        print(name, 'upper' if upper else 'lower', tt.utc_strftime('%Y-%m-%d %H:%M:%S.%f'),
              'elevation %.4f' % alt.degrees)
# Levels: 0 night, 1 astronomical, 2 nautical, 3 civil twilight, 4 day.
levels = {(3, 2): 'civil dusk', (2, 1): 'nautical dusk', (1, 0): 'astronomical dusk',
          (0, 1): 'astronomical dawn', (1, 2): 'nautical dawn', (2, 3): 'civil dawn'}
times, values = almanac.find_discrete(t0, t1, almanac.dark_twilight_day(eph, place))
previous = int(almanac.dark_twilight_day(eph, place)(t0))
for tt, v in zip(times, values):
    if (previous, int(v)) in levels:
        _, az, _ = site.at(tt).observe(eph['sun']).apparent().altaz()
        print('sun', levels[(previous, int(v))], tt.utc_strftime('%Y-%m-%d %H:%M:%S.%f'), 'azimuth %.4f' % az.degrees)
    previous = int(v)
tp, yp = almanac.find_discrete(ts.utc(2026, 5, 10), t, almanac.moon_phases(eph))
new = [x for x, y in zip(tp, yp) if y == 0][-1]
print('new moon', new.utc_strftime('%Y-%m-%d %H:%M:%S'), 'age %.5f d' % (t - new))
