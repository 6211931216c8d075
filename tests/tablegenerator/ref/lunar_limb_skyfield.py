# The apparent Moon seen from the Earth's centre at the contacts of the total lunar
# eclipse of 2022-11-08 (the Skyfield contacts of
# tests/astro/solareclipse/ref/lunar_danjon_skyfield.out), Skyfield 1.45 on DE405,
# UT1 - TT fixed at -69.184 s, no polar motion:
#   the longitude and latitude of its direction in the Earth-fixed frame (ITRS);
#   the geodetic point of WGS84 with the apparent Moon at its zenith.
# Output, one row per event P1, U1, U2, greatest, U3, U4, P2: TT Julian day, direction
# longitude, latitude (rad), zenith longitude, latitude (rad).
# Run: /usr/bin/python3 lunar_limb_skyfield.py > lunar_limb_skyfield.out
from skyfield.api import load, wgs84
from skyfield.framelib import itrs
from skyfield.jpllib import SpiceKernel

ts = load.timescale(builtin=True, delta_t=69.184)
eph = SpiceKernel('/work/main/data/ephem/de405_1960_2060.bsp')
earth, moon = eph['earth'], eph['moon']
DATES = [2459891.835736255, 2459891.882233694, 2459891.9290566347, 2459891.958587605,
         2459891.988096729, 2459892.034909101, 2459892.0815097503]
for jd in DATES:
    t = ts.tt_jd(jd)
    m = earth.at(t).observe(moon).apparent()
    lat, lon, _ = m.frame_latlon(itrs)
    g = wgs84.geographic_position_of(m)
    print(f"{{{jd!r}, {lon.radians!r}, {lat.radians!r}, {g.longitude.radians!r}, {g.latitude.radians!r}}},")
