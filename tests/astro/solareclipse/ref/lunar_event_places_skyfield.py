# The places of the Sun and the Moon at the contacts of the total lunar eclipse of
# 2022-11-08 (dates of lunar_danjon_skyfield.out), Skyfield 1.45 on DE405, UT1 - TT
# fixed at -69.184 s, no polar motion:
#   apparent right ascension and declination of date (true equator and equinox);
#   the geodetic point of WGS84 with the apparent Moon at its zenith;
#   the position angle of the Moon's centre seen from the shadow axis (the antisolar
#   point), north through east, from vectors: atan2(m . east, m . north) with
#   east = pole x axis and north = axis x east, all in the true equator of date.
# Output: TT Julian day, Sun RA, Dec, Moon RA, Dec, zenith longitude, latitude (rad),
# position angle of the Moon's centre (deg, [0, 360)).
# Run: /usr/bin/python3 lunar_event_places_skyfield.py > lunar_event_places_skyfield.out
import math
from skyfield.api import load, wgs84
from skyfield.jpllib import SpiceKernel
import numpy as np

ts = load.timescale(builtin=True, delta_t=69.184)
eph = SpiceKernel('/work/main/data/ephem/de405_1960_2060.bsp')
earth, moon, sun = eph['earth'], eph['moon'], eph['sun']
DATES = [2459891.835736255, 2459891.882233694, 2459891.9290566347, 2459891.958587605,
         2459891.988096729, 2459892.034909101, 2459892.0815097503]
for jd in DATES:
    t = ts.tt_jd(jd)
    e = earth.at(t)
    m = e.observe(moon).apparent()
    s = e.observe(sun).apparent()
    ra_s, dec_s, _ = s.radec('date')
    ra_m, dec_m, _ = m.radec('date')
    g = wgs84.geographic_position_of(m)
    def unit(ra, dec):
        return np.array([math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec)])
    axis = -unit(ra_s.radians, dec_s.radians)
    east = np.cross([0.0, 0.0, 1.0], axis)
    east /= np.linalg.norm(east)
    north = np.cross(axis, east)
    mv = unit(ra_m.radians, dec_m.radians)
    pa = math.degrees(math.atan2(mv @ east, mv @ north)) % 360.0
    print(f"{{{jd!r}, {ra_s.radians!r}, {dec_s.radians!r}, {ra_m.radians!r}, {dec_m.radians!r}, "
          f"{g.longitude.radians!r}, {g.latitude.radians!r}, {pa!r}}},")
