#!/usr/bin/python3
"""Reference values of the position tables, computed with skyfield 1.45,
pyerfa and astropy 5.2.1 on the DE405 file of data/ephem (never with this
project's code). UT1 = UTC (fixed Delta T = 32.184 s + 37 s of TAI-UTC, as
the model "TimeScale-UT1mTT-noUT1mUTC" in 2017-2036), no polar motion, WGS84
site at Paris (2.35 E, 48.85 N, 35 m). Writes, in this folder:

sky-plane.csv: the Moon about the Sun from the Earth's centre around the
  eclipse of 2024-04-08 (18:18 UTC, one row a minute): apparent places
  (ICRS axes), eraTpxes(Moon, Sun) -> xi, eta (rad), the plain differences of
  RA and Dec (rad, RA difference taken in (-pi, pi]) of the Moon minus the Sun.
observer-quantities.csv: per TT date and body, the light time to the
  Earth's centre (s, skyfield's observe), the parallactic angle at Paris
  (eraHd2pa of the geocentric apparent place of date, HA = GAST + lambda -
  RA, geodetic latitude), the local hour angle and declination of the
  topocentric apparent place of date (skyfield hadec(), rad), the Earth's
  centre seen from the body's centre (astrometric distance, km) and the
  body seen from the Earth's centre (astrometric distance, km).
jupiter-distance.csv: Jupiter (its barycentre, as the tests' configuration
  stands it for the centre) seen from the Earth's centre at the TDB dates of
  tests/positions/sub-observer-points.csv: astrometric distance (km).
constellations.csv: daily at 0h TT in 2024, Sun, Moon and planets
  (barycentres 1 to 9): astropy's get_constellation of the apparent
  geocentric direction (ICRS axes), rows kept only when the four directions
  1 arcmin away (north, south, east, west) give the same constellation.

Run: /usr/bin/python3 position_tables.py (from this folder)."""
import math
import os

import erfa
import numpy as np
from astropy.coordinates import SkyCoord, get_constellation
import astropy.units as u
from skyfield.api import load, wgs84

here = os.path.dirname(os.path.abspath(__file__))
eph = load(os.path.join(here, '../../../data/ephem/de405_1960_2060.bsp'))
ts = load.timescale(delta_t=69.184)
earth = eph[399]
lat_deg, lon_deg = 48.85, 2.35
paris = earth + wgs84.latlon(lat_deg, lon_deg, elevation_m=35.0)


def radec(apparent):
    ra, dec, _ = apparent.radec()
    return ra.radians, dec.radians


with open(os.path.join(here, 'sky-plane.csv'), 'w') as out:
    out.write('jd_tt1,jd_tt2,xi_rad,eta_rad,dra_rad,ddec_rad\n')
    for k in range(-2, 3):
        t = ts.utc(2024, 4, 8, 18, 18 + k)
        e = earth.at(t)
        a, b = radec(e.observe(eph[301]).apparent())
        a0, b0 = radec(e.observe(eph[10]).apparent())
        xi, eta = erfa.tpxes(a, b, a0, b0)  # the status is not returned
        dra = math.remainder(a - a0, 2 * math.pi)
        out.write('%r,%r,%r,%r,%r,%r\n' % (t.whole, t.tt_fraction, xi, eta, dra, b - b0))

with open(os.path.join(here, 'observer-quantities.csv'), 'w') as out:
    out.write('jd_tt1,jd_tt2,body,light_time_s,parallactic_rad,ha_rad,dec_rad,earth_from_body_km,'
              'body_from_earth_km\n')
    for i in range(8):
        jd1, jd2 = 2460310.5 + 41 * i, (0.173 * i + 0.31) % 1.0
        t = ts.tt_jd(jd1, jd2)
        for body in (10, 301, 4, 5):
            target = eph[body]
            seen = earth.at(t).observe(target)
            ra, dec, _ = seen.apparent().radec(epoch='date')
            ha = t.gast / 24 * 2 * math.pi + math.radians(lon_deg) - ra.radians
            pa = erfa.hd2pa(ha, dec.radians, math.radians(lat_deg))
            lha, ldec, _ = paris.at(t).observe(target).apparent().hadec()
            back = target.at(t).observe(earth).distance().km
            out.write('%r,%r,%d,%r,%r,%r,%r,%r,%r\n' % (jd1, jd2, body, seen.light_time * 86400.0, pa,
                                                      lha.radians, ldec.radians, back, seen.distance().km))

with open(os.path.join(here, 'jupiter-distance.csv'), 'w') as out:
    out.write('jd_tdb1,jd_tdb2,distance_km\n')
    for jd1, jd2 in ((2451545.0, 0.3), (2460000.5, 0.125)):
        t = ts.tdb_jd(jd1, jd2)
        out.write('%r,%r,%r\n' % (jd1, jd2, earth.at(t).observe(eph[5]).distance().km))

with open(os.path.join(here, 'constellations.csv'), 'w') as out:
    out.write('body,day_of_2024,constellation\n')
    arcmin = 1.0 / 60.0
    for body in (10, 301, 1, 2, 4, 5, 6, 7, 8, 9):
        for day in range(366):
            t = ts.tt_jd(2460310.5 + day)
            ra, dec = radec(earth.at(t).observe(eph[body]).apparent())
            ra_deg, dec_deg = math.degrees(ra), math.degrees(dec)
            step = arcmin / max(math.cos(dec), 1e-6)
            ras = [ra_deg, ra_deg + step, ra_deg - step, ra_deg, ra_deg]
            decs = [dec_deg, dec_deg, dec_deg, dec_deg + arcmin, dec_deg - arcmin]
            names = get_constellation(SkyCoord(ras * u.deg, decs * u.deg, frame='icrs'), short_name=True)
            if len(set(names)) == 1:
                out.write('%d,%d,%s\n' % (body, day, names[0]))
