# Equatorial horizontal parallaxes of the Moon and the Sun on DE405:
# asin(a / d), a = 6378.1366 km (BODY399_RADII of pck00010), d the
# light-time-corrected distance of the Earth's centre seen from the body's
# centre (Skyfield observe(), barycentric observer).
# Run: python3 parallax_skyfield.py > parallax_skyfield.out
import math
from skyfield.api import load
from skyfield.jpllib import SpiceKernel

ts = load.timescale(builtin=True)
eph = SpiceKernel('/work/main/data/ephem/de405_1960_2060.bsp')
earth = eph['earth']
bodies = {301: eph['moon'], 10: eph['sun']}
A_KM = 6378.1366
for jd in (2451545.0, 2459360.9743, 2462000.25):
    t = ts.tt_jd(jd)
    for naif, body in bodies.items():
        d = body.at(t).observe(earth).distance().km
        print(f"{{{naif}, {jd!r}, {math.asin(A_KM / d)!r}}},")
