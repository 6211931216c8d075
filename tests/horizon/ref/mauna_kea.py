#!/usr/bin/python3
# Sunrises and sunsets of the Sun's centre at Mauna Kea (19.8207 N,
# 155.4681 W, 4205 m) in March 2021 with skyfield 1.45 on the DE405 SPK
# (UT1 = TT - 69.184 s), for the horizontal refraction of each integrated
# model given by its independent reference (integrated_refraction.py):
# Hohenkerk-1985, palRefro at 4205 m with the model's defaults at the
# observer: 1928.1636"; VEXA2021-Numerical, SciPy DOP853 on its equations:
# 1307.6627". Written to ../mauna-kea-2021-03.csv (model 0 Hohenkerk,
# 1 numerical; kind 0 rise, 1 set).
# Run: /usr/bin/python3 mauna_kea.py [de405_1960_2060.bsp]
import sys
from skyfield.api import load, wgs84
from skyfield import almanac

bsp = sys.argv[1] if len(sys.argv) > 1 else '/work/main/data/ephem/de405_1960_2060.bsp'
ts = load.timescale(delta_t=69.184)
eph = load(bsp)
topos = wgs84.latlon(19.8207, -155.4681, elevation_m=4205.0)
with open('../mauna-kea-2021-03.csv', 'w') as out:
    out.write('jd_tt1,jd_tt2,model,kind,az_deg\n')
    for model, r_arcsec in ((0, 1928.1636), (1, 1307.6627)):
        f = almanac.risings_and_settings(eph, eph[10], topos, horizon_degrees=-r_arcsec / 3600.0)
        times, ups = almanac.find_discrete(ts.tt_jd(2459274.5), ts.tt_jd(2459305.5), f)
        for t, up in zip(times, ups):
            az = (eph[399] + topos).at(t).observe(eph[10]).apparent().altaz()[1].degrees
            out.write('%r,%r,%d,%d,%r\n' % (t.whole, t.tt_fraction, model, 0 if up else 1, az))
