#!/usr/bin/python3
# Reference twilight durations computed with skyfield 1.45 on the DE405 SPK,
# UT1 = TT - 69.184 s, WGS84 sites.
# - sunrises/sunsets: risings_and_settings(horizon_degrees=-34', radius
#   16'), the engine's "Refraction-Nautical" with "RiseSet-FixedSize" {"10":
#   16} and the upper limb;
# - dawns and dusks: the transitions of dark_twilight_day (the Sun's centre,
#   unrefracted, at -6, -12, -18 deg);
# - both with step_days = 1/144 (skyfield's 0.25 day misses close pairs).
# Pairing: a sunrise with the last dawn of the level before it, a sunset
# with the first dusk after it, with no sunset (sunrise) in between.
# Output per range: site (0 n60 = 60 N 10 E, 1 n67 = 67 N 20 E, 2 tromso =
# 69.65 N 18.96 E), kind number of the engine (2 CivilDawn,
# 3 NauticalDawn, 4 AstronomicalDawn, 5 CivilDusk, 6 NauticalDusk,
# 7 AstronomicalDusk), TT Julian day (two parts) of the sunrise or sunset,
# duration in minutes; only sunrises/sunsets in [start, end).
# Run: /usr/bin/python3 twilight_durations.py [bsp] > ../twilight-durations.csv
import sys
from skyfield.api import load, wgs84
from skyfield import almanac

bsp = sys.argv[1] if len(sys.argv) > 1 else '/work/main/data/ephem/de405_1960_2060.bsp'
ts = load.timescale(delta_t=69.184)
eph = load(bsp)
sites = {'n60': (60.0, 10.0), 'n67': (67.0, 20.0), 'tromso': (69.65, 18.96)}
ranges = [('n60', (2021, 6, 15), (2021, 6, 27)), ('n60', (2021, 12, 15), (2021, 12, 27)),
          ('n67', (2021, 6, 15), (2021, 6, 27)), ('n67', (2021, 12, 15), (2021, 12, 27)),
          ('tromso', (2021, 11, 20), (2021, 12, 3)), ('tromso', (2022, 1, 8), (2022, 1, 20))]
step = 1.0 / 144.0
print('site,kind,tt1,tt2,minutes')
for name, a, b in ranges:
    topos = wgs84.latlon(*sites[name])
    t0, t1 = ts.tt(*a), ts.tt(*b)
    s0, s1 = ts.tt_jd(t0.tt - 3), ts.tt_jd(t1.tt + 3)
    f = almanac.risings_and_settings(eph, eph['sun'], topos, horizon_degrees=-34.0 / 60.0,
                                     radius_degrees=16.0 / 60.0)
    f.step_days = step
    rs_t, rs_up = almanac.find_discrete(s0, s1, f)
    g = almanac.dark_twilight_day(eph, topos)
    g.step_days = step
    tw_t, tw_v = almanac.find_discrete(s0, s1, g)
    # (tt, kind) with 0 rise, 1 set, levels by value change
    ev = [(t.tt, t, 0 if up else 1) for t, up in zip(rs_t, rs_up)]
    prev = g(s0)
    for t, v in zip(tw_t, tw_v):
        # dark_twilight_day: 0 night, 1 astronomical, 2 nautical, 3 civil, 4 day
        # rising through a level: dawn of that level; 4 (day) is not a twilight
        if v > prev:
            for lvl in range(prev + 1, v + 1):
                if lvl <= 3:
                    ev.append((t.tt, t, {1: 4, 2: 3, 3: 2}[lvl]))
        else:
            for lvl in range(prev, v, -1):
                if lvl <= 3:
                    ev.append((t.tt, t, {1: 7, 2: 6, 3: 5}[lvl]))
        prev = v
    ev.sort(key=lambda e: e[0])
    rows = []
    for level in (2, 3, 4):
        pending = None
        for tt, t, k in reversed(ev):
            if k == 0:
                pending = t
            elif k == level and pending is not None:
                rows.append((pending, level, (pending.tt - tt) * 1440.0))
                pending = None
            elif k == 1:
                pending = None
    for level in (5, 6, 7):
        pending = None
        for tt, t, k in ev:
            if k == 1:
                pending = t
            elif k == level and pending is not None:
                rows.append((pending, level, (tt - pending.tt) * 1440.0))
                pending = None
            elif k == 0:
                pending = None
    rows = [r for r in rows if t0.tt <= r[0].tt < t1.tt]
    rows.sort(key=lambda r: (r[0].tt, r[1]))
    for t, k, m in rows:
        print('%d,%d,%.1f,%.17g,%.6f' % (list(sites).index(name), k, t.whole, t.tt_fraction, m))
