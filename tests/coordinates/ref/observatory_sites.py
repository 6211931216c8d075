#!/usr/bin/python3
"""Geodetic positions of the sites of fixtures/obscodes.json, with ERFA.

The parallax constants scaled by 6378.137 km give the geocentric point;
eraGc2gde on WGS84 gives longitude, latitude (rad) and height (km).
Run: /usr/bin/python3 observatory_sites.py > observatory_sites.txt
"""
import math
import erfa

A = 6378.137
for code, lon_deg, c, s in (("000", 0.0, 0.62411, 0.77873), ("568", 204.52780, 0.94171, 0.33725)):
    lam = lon_deg * 0.017453292519943295
    xyz = [math.cos(lam) * A * c, math.sin(lam) * A * c, A * s]
    e, p, h = erfa.gc2gde(A, 1.0 / 298.257223563, xyz)
    print("%s %.17g %.17g %.17g" % (code, e, p, h))
