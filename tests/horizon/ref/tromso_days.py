#!/usr/bin/python3
# Per day at Tromso (69.65 N, 18.96 E), whether the threshold (airless
# apparent elevation + 34' refraction + limb) stays above zero all day (1),
# below all day (-1), or crosses it (0), by a minute scan with skyfield 1.45 on
# the DE405 SPK (UT1 = TT - 69.184 s). Days run from 0 h TT. Sun: upper limb
# (16'), midnight sun 2021-05-10..07-31 and polar night 2021-11-20..2022-01-20;
# Moon: centre, January 2025.
# Run: /usr/bin/python3 tromso_days.py [de405_1960_2060.bsp]
import sys
import numpy as np
from skyfield.api import load, wgs84

bsp = sys.argv[1] if len(sys.argv) > 1 else '/work/main/data/ephem/de405_1960_2060.bsp'
ts = load.timescale(delta_t=69.184)
eph = load(bsp)
site = eph[399] + wgs84.latlon(69.65, 18.96)

def classify(body, offset_deg, jd_start, days):
    rows = []
    for d in range(days):
        jd = jd_start + d
        t = ts.tt_jd(jd + np.arange(1441) / 1440.0)
        alt = site.at(t).observe(body).apparent().altaz()[0].degrees + offset_deg
        rows.append((jd, 1 if (alt > 0).all() else (-1 if (alt <= 0).all() else 0)))
    return rows

with open('../tromso-days.csv', 'w') as out:
    out.write('jd_tt,body,state\n')
    for body, number, offset, start, days in ((eph[10], 10, 50 / 60.0, 2459344.5, 83),
                                              (eph[10], 10, 50 / 60.0, 2459538.5, 62),
                                              (eph[301], 301, 34 / 60.0, 2460676.5, 31)):
        for jd, state in classify(body, offset, start, days):
            out.write('%r,%d,%d\n' % (jd, number, state))
