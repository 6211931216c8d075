#!/usr/bin/python3
# The extremes of the geocentric ecliptic longitude rate (deg/day) and the
# largest |acceleration| (deg/day^2) of the Sun, the Moon and the planets
# (barycentres beyond Mars) over 1960-2060 on the DE405 SPK, geometric
# positions on the J2000 ecliptic, sampled every 0.05 day (jplephem, numpy
# gradients). The phenomena searches take their bounds on the apparent
# motions from these extremes, widened by a quarter of the largest value
# (src/phenomena/LongitudeRateBounds.cpp).
# Run: /usr/bin/python3 longitude_rates.py [de405_1960_2060.bsp] > longitude_rates.out
import sys

import numpy as np
from jplephem.spk import SPK

bsp = sys.argv[1] if len(sys.argv) > 1 else '../../../data/ephem/de405_1960_2060.bsp'
kernel = SPK.open(bsp)
t = np.arange(2436935.5, 2473458.5, 0.05)


def barycentric(body):
    if body == 10:
        return kernel[0, 10].compute(t)
    if body == 301:
        return kernel[0, 3].compute(t) + kernel[3, 301].compute(t)
    if body in (199, 299, 499):
        return kernel[0, body // 100].compute(t) + kernel[body // 100, body].compute(t)
    return kernel[0, body].compute(t)


earth = kernel[0, 3].compute(t) + kernel[3, 399].compute(t)
eps = np.radians(84381.406 / 3600.0)
print('body,min_rate_deg_per_day,max_rate_deg_per_day,max_abs_acceleration_deg_per_day2')
for body in (10, 199, 299, 499, 5, 6, 7, 8, 9, 301):
    p = barycentric(body) - earth
    x = p[0]
    y = np.cos(eps) * p[1] + np.sin(eps) * p[2]
    lon = np.unwrap(np.arctan2(y, x))
    rate = np.degrees(np.gradient(lon, 0.05))
    acceleration = np.gradient(rate, 0.05)
    print('%d,%.4f,%.4f,%.5f' % (body, rate.min(), rate.max(), np.abs(acceleration).max()))
