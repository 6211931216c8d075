#!/usr/bin/python3
# Airless apparent azimuth and elevation of the Sun, Moon and Mars from a site
# at Paris, computed with skyfield on the DE405 SPK, written to
# ../topocentric-altaz.csv. UT1 = UTC (fixed Delta T = 32.184 s + 37 s of
# TAI-UTC, valid 2017-2036), no polar motion, WGS84 site.
# Run: /usr/bin/python3 topocentric_altaz.py <path of de405_1960_2060.bsp>
import sys
from skyfield.api import load, wgs84

bsp = sys.argv[1] if len(sys.argv) > 1 else '/work/main/data/ephem/de405_1960_2060.bsp'
ts = load.timescale(delta_t=69.184)
eph = load(bsp)
earth = eph[399]
site = earth + wgs84.latlon(48.85, 2.35, elevation_m=35.0)
bodies = {10: eph[10], 301: eph[301], 4: eph[4]}
with open('../topocentric-altaz.csv', 'w') as out:
    out.write('jd_tt1,jd_tt2,body,az_deg,el_deg\n')
    for i in range(12):
        jd1 = 2458849.5 + 30 * i
        jd2 = (0.137 * i + 0.05) % 1.0
        t = ts.tt_jd(jd1, jd2)
        for body, target in bodies.items():
            alt, az, _ = site.at(t).observe(target).apparent().altaz()
            out.write('%r,%r,%d,%r,%r\n' % (jd1, jd2, body, az.degrees, alt.degrees))
