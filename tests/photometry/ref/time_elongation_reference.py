#!/usr/bin/python3
# "Visibility-Time" and the elongation rule for every day of 2021 at Paris,
# Venus and Mercury, with skyfield 1.45 on the DE405 SPK; written to
# ../time-elongation-2021.csv.
#
# Definitions shared with the engine's test (those of the horizon tests):
# - Sun: rising/setting of the upper limb with R = 34' ("Refraction-Nautical")
#   and a radius of 16' ("RiseSet-FixedSize" {"10": 16}); target: its centre
#   with R = 34';
# - day i: the interval (t, t + 1] with t = JD(TT) 2459215.5 + i (0h TT);
#   the delay d = 15 min; test instants: the day's one sunset + d and its
#   one sunrise - d; visible when at one instant the Sun's and the target's
#   geometric apparent elevations (no refraction) are < 0 and > 0;
# - elongation rule: the separation of the apparent (astrometric + deflection
#   + aberration) directions of target and Sun seen from Paris at t, > 10 deg;
# - UT1 = TT - 69.184 s, WGS84 site (48.8566 N, 2.3522 E).
# A row whose deciding elevation (time rule: the target's at each instant
# and the Sun's) or elongation lies within 0.01 deg of its limit gets -1.
# Columns: body, jd_tt, time rule (0/1/-1), elongation rule (0/1/-1).
# Run: /usr/bin/python3 time_elongation_reference.py [de405_1960_2060.bsp]
import os, sys
from skyfield.api import load, wgs84
from skyfield import almanac

bsp = sys.argv[1] if len(sys.argv) > 1 else '/work/main/data/ephem/de405_1960_2060.bsp'
ts = load.timescale(delta_t=69.184)
eph = load(bsp)
sun, earth = eph[10], eph[399]
paris = wgs84.latlon(48.8566, 2.3522)
site = earth + paris
t0 = 2459215.5
days = 365
delay = 15.0 / 1440.0

def events(body, horizon, radius):
    f = almanac.risings_and_settings(eph, body, paris, horizon_degrees=horizon, radius_degrees=radius)
    f.step_days = 1.0 / 144
    times, ups = almanac.find_discrete(ts.tt_jd(t0 - 1), ts.tt_jd(t0 + days + 2), f)
    return [(t.tt, bool(u)) for t, u in zip(times, ups)]

sun_events = events(sun, -34.0 / 60.0, 16.0 / 60.0)

def elevation(body, jd):
    alt, _, _ = site.at(ts.tt_jd(jd)).observe(body).apparent().altaz()
    return alt.degrees

rows = []
for number in (299, 199):
    body = eph[number]
    tev = events(body, -34.0 / 60.0, 0.0)
    for i in range(days):
        t = t0 + i
        inside = [e for e in sun_events if t < e[0] <= t + 1]
        sets = [e[0] for e in inside if not e[1]]
        rises = [e[0] for e in inside if e[1]]
        assert len(sets) == 1 and len(rises) == 1
        assert any(t < e[0] <= t + 1 for e in tev)  # the target rises or sets every day here
        instants = [sets[0] + delay, rises[0] - delay]
        visible, close = False, False
        for x in instants:
            h, s = elevation(body, x), elevation(sun, x)
            close = close or abs(h) < 0.01 or abs(s) < 0.01
            visible = visible or (s < 0 and h > 0)
        time_rule = -1 if close else int(visible)
        a = site.at(ts.tt_jd(t))
        sep = a.observe(body).apparent().separation_from(a.observe(sun).apparent()).degrees
        elong_rule = -1 if abs(sep - 10.0) < 0.01 else int(sep > 10.0)
        rows.append((number, t, time_rule, elong_rule))

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'time-elongation-2021.csv')
with open(out, 'w') as f:
    f.write('body,jd_tt,time_rule,elongation_rule\n')
    for r in rows:
        f.write('%d,%r,%d,%d\n' % r)
for number in (299, 199):
    sel = [r for r in rows if r[0] == number]
    print(number, 'time visible', sum(r[2] == 1 for r in sel), 'excluded', sum(r[2] == -1 for r in sel),
          '| elongation visible', sum(r[3] == 1 for r in sel), 'excluded', sum(r[3] == -1 for r in sel))
