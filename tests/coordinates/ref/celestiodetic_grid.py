#!/usr/bin/python3
"""Reference points of the celestiodetic conversions, computed with ERFA.

For each ellipsoid (the Earth's WGS84, and Mars from its radii 3396.19 and
3376.20 km) and each (longitude, latitude, height) of a grid, writes the
body-fixed point from eraGd2gce and the (longitude, latitude, height) that
eraGc2gde gives back from that point. Units: km and radians; 17 significant
digits. Run: /usr/bin/python3 celestiodetic_grid.py > celestiodetic_grid.csv
"""
import math
import erfa

ELLIPSOIDS = [
    ("WGS84", 6378.137, 1.0 / 298.257223563),
    ("Mars", 3396.19, (3396.19 - 3376.20) / 3396.19),
]
LATS_DEG = [-90.0, -89.9999999, -89.99, -89.0, -80.0, -60.0, -45.0, -30.0, -10.0, -1.0, -1e-4, -1e-8,
            0.0, 1e-8, 1e-4, 1.0, 10.0, 30.0, 45.0, 60.0, 80.0, 89.0, 89.99, 89.9999999, 90.0]
HEIGHTS_KM = [-100.0, -10.0, -1.0, 0.0, 0.001, 1.0, 10.0, 100.0, 1000.0, 1e4, 1e5, 1e6]
LONS_RAD = [0.3, -2.5]

print("body,lon,lat,h,x,y,z,lon_back,lat_back,h_back")
for name, a, f in ELLIPSOIDS:
    for lon in LONS_RAD:
        for lat_deg in LATS_DEG:
            lat = math.radians(lat_deg)
            for h in HEIGHTS_KM:
                xyz = erfa.gd2gce(a, f, lon, lat, h)
                e, p, hb = erfa.gc2gde(a, f, xyz)
                print(",".join([name] + ["%.17g" % v for v in (lon, lat, h, xyz[0], xyz[1], xyz[2], e, p, hb)]))
