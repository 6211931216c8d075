# The Moon and Venus relative to the Sun at 2026-05-17 12:00 UTC, from
# skyfield 1.45's apparent geocentric places of date (true equator and
# equinox) on the same DE405 file: the gnomonic coordinates on the plane
# tangent to the sky at the Sun, their distance (arcsec) and position angle
# (from north through east), the coordinates themselves (xi towards
# increasing right ascension, eta towards north), and the plain differences
# of right ascension and declination (arcsec). Run from the repository root with
# /usr/bin/python3; output pasted below.
import math

from skyfield.api import load
from skyfield.jpllib import SpiceKernel

ts = load.timescale()
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
t = ts.utc(2026, 5, 17, 12)
earth = eph['earth'].at(t)
ra0, dec0, _ = earth.observe(eph['sun']).apparent().radec(epoch='date')
a0, d0 = ra0.radians, dec0.radians
arcsec = 180 * 3600 / math.pi
for name in ('moon', 'venus'):
    ra, dec, _ = earth.observe(eph[name]).apparent().radec(epoch='date')
    a, d = ra.radians, dec.radians
    cosc = math.sin(d0) * math.sin(d) + math.cos(d0) * math.cos(d) * math.cos(a - a0)
    xi = math.cos(d) * math.sin(a - a0) / cosc
    eta = (math.cos(d0) * math.sin(d) - math.sin(d0) * math.cos(d) * math.cos(a - a0)) / cosc
    print(name, 'distance %.3f" position angle %.4f deg dRA %.3f" dDec %.3f" xi %.3f" eta %.3f"' % (
        math.hypot(xi, eta) * arcsec, math.degrees(math.atan2(xi, eta)) % 360, (a - a0) * arcsec, (d - d0) * arcsec,
        xi * arcsec, eta * arcsec))

# Output:
# moon distance 39098.408" position angle 48.6387 deg dRA 32280.269" dDec 24692.602" xi 29345.602" eta 25836.431"
# venus distance 126805.590" position angle 73.6218 deg dRA 121182.432" dDec 20080.591" xi 121659.994" eta 35756.170"
