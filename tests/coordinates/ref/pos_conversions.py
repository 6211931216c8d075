#!/usr/bin/python3
"""Expected values of the position conversions, computed with ERFA (python3-erfa).

Writes pos_conversions.csv. Each row is one random Cartesian vector (km) and
what ERFA gives for it:
  lon_rad, lat_rad, dist_km   eraP2s (longitude atan2(y, x) in (-pi, pi])
  lon360_deg                  eraAnp(lon) in degrees, in [0, 360)
  az_deg, el_deg              the vector read as east, north, up: the azimuth
                              counted from north through east is eraC2s of
                              (north, east, up), wrapped into [0, 360) by eraAnp
  dist_au                     dist_km / (eraDAU / 1000)
  back_x, back_y, back_z      eraS2p(lon, lat, dist): the vector rebuilt from
                              the spherical form
Run: /usr/bin/python3 pos_conversions.py  (fixed seed; the output is stable).
"""
import csv
import math
import random

import erfa

random.seed(20261221)
rows = []
for i in range(200):
    scale = 10.0 ** random.uniform(-3, 10)
    x, y, z = (random.uniform(-1, 1) * scale for _ in range(3))
    if i % 10 == 0:  # some vectors close to the poles and the x axis
        x, y = x * 1e-9, y * 1e-9
    if i % 10 == 1:
        y, z = y * 1e-12, z * 1e-12
    lon, lat, dist = erfa.p2s([x, y, z])
    az, el = erfa.c2s([y, x, z])
    back = erfa.s2p(lon, lat, dist)
    rows.append([x, y, z, lon, lat, dist,
                 math.degrees(erfa.anp(lon)),
                 math.degrees(erfa.anp(az)), math.degrees(el),
                 dist / (erfa.DAU / 1000.0),
                 back[0], back[1], back[2]])

with open("pos_conversions.csv", "w", newline="") as f:
    w = csv.writer(f)
    w.writerow(["x_km", "y_km", "z_km", "lon_rad", "lat_rad", "dist_km", "lon360_deg",
                "az_deg", "el_deg", "dist_au", "back_x_km", "back_y_km", "back_z_km"])
    for r in rows:
        w.writerow([repr(float(v)) for v in r])
