#!/usr/bin/python3
"""Reference values of the gnomonic projection, computed with ERFA.

Rows "tpxes": the standard coordinates (xi, eta) and status that eraTpxes
gives for the direction (plon, plat) about the tangent point (tlon, tlat).
Rows "tpsts": the direction that eraTpsts gives for (xi, eta) about the
tangent point. Directions at a given distance and position angle from the
tangent point are built by spherical trigonometry. Radians; 17 digits.
Run: /usr/bin/python3 gnomonic.py > gnomonic.csv
"""
import math
import erfa
from erfa import ufunc


def offset(lon0, lat0, dist, pa):
    """The direction at angular distance dist and position angle pa (from north through east)."""
    lat = math.asin(math.sin(lat0) * math.cos(dist) + math.cos(lat0) * math.sin(dist) * math.cos(pa))
    lon = lon0 + math.atan2(math.sin(pa) * math.sin(dist) * math.cos(lat0),
                            math.cos(dist) - math.sin(lat0) * math.sin(lat))
    return lon, lat


def tpxes(a, b, a0, b0):
    """eraTpxes with its status (the Python wrapper turns the status into a warning)."""
    xi, eta, status = ufunc.tpxes(a, b, a0, b0)
    return float(xi), float(eta), int(status)


def fmt(*v):
    return ",".join("%.17g" % x for x in v)


print("kind,name,tlon,tlat,plon,plat,xi,eta,status")
# The SOFA test value of eraTpsts and the way back.
lon, lat = erfa.tpsts(0.001, 0.002, 1.0, 0.5)
print("tpsts,sofa," + fmt(1.0, 0.5, lon, lat, 0.001, 0.002, 0))
xi, eta, j = tpxes(lon, lat, 1.0, 0.5)
print("tpxes,sofa back," + fmt(1.0, 0.5, lon, lat, xi, eta, j))
# Distances from the tangent point (1.0, 0.5), position angle 30 deg.
for deg in (45.0, 89.9, 90.0, 100.0):
    plon, plat = offset(1.0, 0.5, math.radians(deg), math.radians(30.0))
    xi, eta, j = tpxes(plon, plat, 1.0, 0.5)
    print("tpxes,%g deg," % deg + fmt(1.0, 0.5, plon, plat, xi, eta, j))
# Exactly 90 deg due east: status 1 with |xi| = 1e6.
plon, plat = offset(1.0, 0.5, math.pi / 2, math.pi / 2)
xi, eta, j = tpxes(plon, plat, 1.0, 0.5)
print("tpxes,90 deg due east," + fmt(1.0, 0.5, plon, plat, xi, eta, j))
# Exactly 90 deg due north of a tangent point on the equator: status 1, xi 0, eta huge.
xi, eta, j = tpxes(0.3, math.pi / 2, 0.3, 0.0)
print("tpxes,due north 90 deg," + fmt(0.3, 0.0, 0.3, math.pi / 2, xi, eta, j))
# An origin point away from the tangent point, and a direction near both.
for name, (plon, plat) in (("origin", (1.01, 0.49)), ("point", (0.98, 0.52))):
    xi, eta, j = tpxes(plon, plat, 1.0, 0.5)
    print("tpxes,%s," % name + fmt(1.0, 0.5, plon, plat, xi, eta, j))
# Back from (1e-3, 0) relative to that origin: eraTpsts of the sum.
xo, eo, _ = tpxes(1.01, 0.49, 1.0, 0.5)
lon, lat = erfa.tpsts(1e-3 + xo, 0.0 + eo, 1.0, 0.5)
print("tpsts,from origin," + fmt(1.0, 0.5, lon, lat, 1e-3, 0.0, 0))
