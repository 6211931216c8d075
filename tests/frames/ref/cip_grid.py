#!/usr/bin/python3
"""Error of the CIP X, Y (eraXy06) and of s + XY/2 (eraS06) interpolated by a
Lagrange polynomial through equally spaced nodes, against the series at the
date, over 1000 random TT dates of 1960-2060, for several steps and orders.

The library keeps X, Y and s + XY/2 on a 12-hour grid of order 8 (the nodes
k * 0.5 day from J2000, 4 on each side of the date's interval): its bound in
tests/frames is 0.1 microarcsecond per matrix element.

Run: /usr/bin/python3 cip_grid.py (python3-erfa, numpy).
"""
import erfa
import numpy as np

rng = np.random.default_rng(1)
UAS = 180.0 / np.pi * 3.6e9  # microarcseconds per radian


def run(step, order, n=1000):
    t = rng.uniform(2436934.5 - 2451545.0, 2469807.5 - 2451545.0, n)  # days from J2000
    first = np.floor(t / step) - (order // 2 - 1)
    err = np.zeros((n, 3))
    for i, (ti, f) in enumerate(zip(t, first)):
        nodes = (f + np.arange(order)) * step
        X, Y = erfa.xy06(2451545.0, nodes)
        S = erfa.s06(2451545.0, nodes, X, Y) + X * Y / 2
        w = np.array([np.prod([(ti - nodes[m]) / (nodes[j] - nodes[m]) for m in range(order) if m != j])
                      for j in range(order)])
        Xd, Yd = erfa.xy06(2451545.0, ti)
        Sd = erfa.s06(2451545.0, ti, Xd, Yd) + Xd * Yd / 2
        err[i] = [w @ X - Xd, w @ Y - Yd, w @ S - Sd]
    m = np.max(np.abs(err), axis=0) * UAS
    print("step %.4g d, order %2d: max X %.4f, Y %.4f, s+XY/2 %.4f microarcsecond" % (step, order, *m))


for step, order in [(1, 10), (1, 12), (0.5, 8), (0.5, 10), (0.25, 6)]:
    run(step, order)

# Output (python3-erfa 2.0, numpy 1.24):
# step 1 d, order 10: max X 0.7522, Y 0.8864, s+XY/2 0.0000 microarcsecond
# step 1 d, order 12: max X 0.2673, Y 0.3068, s+XY/2 0.0000 microarcsecond
# step 0.5 d, order  8: max X 0.0181, Y 0.0200, s+XY/2 0.0000 microarcsecond
# step 0.5 d, order 10: max X 0.0013, Y 0.0012, s+XY/2 0.0000 microarcsecond
# step 0.25 d, order  6: max X 0.0058, Y 0.0070, s+XY/2 0.0000 microarcsecond
