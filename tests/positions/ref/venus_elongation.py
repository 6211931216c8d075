#!/usr/bin/python3
"""Geocentric apparent elongation of Venus from the Sun at its greatest
elongations of 2020-2023 (dates of the almanacs, taken as TT), computed with
skyfield 1.45 on the DE405 file of data/ephem. Writes venus-elongation.csv
in the folder above: jd_tt1, jd_tt2, elongation in degrees.

Run: /usr/bin/python3 venus_elongation.py (from this folder)."""
import os
from skyfield.api import load
from skyfield.jpllib import SpiceKernel

here = os.path.dirname(os.path.abspath(__file__))
eph = SpiceKernel(os.path.join(here, '../../../data/ephem/de405_1960_2060.bsp'))
ts = load.timescale(builtin=True)
earth, sun, venus = eph[399], eph[10], eph[2]
# (calendar date, hour) of greatest elongation, 2020 to 2023
dates = [(2458933.5, -2.0 / 24), (2459074.5, 0.0), (2459516.5, -3.0 / 24),
         (2459658.5, 0.25), (2460099.5, 0.5 / 24), (2460240.5, 0.0)]
with open(os.path.join(here, '..', 'venus-elongation.csv'), 'w') as out:
    out.write('jd_tt1,jd_tt2,elongation_deg\n')
    for jd1, jd2 in dates:
        t = ts.tt_jd(jd1, jd2)
        e = earth.at(t)
        s = e.observe(sun).apparent()
        v = e.observe(venus).apparent()
        out.write('%r,%r,%r\n' % (jd1, jd2, s.separation_from(v).degrees))
