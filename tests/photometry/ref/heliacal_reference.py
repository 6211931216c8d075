#!/usr/bin/python3
# Heliacal risings and settings with the elongation criterion, from skyfield
# 1.45 on the DE405 SPK and scipy's brentq; written to ../heliacal-elongation.csv.
#
# The same definitions as the engine's test, transcribed independently:
# - conjunctions: zeros of the difference of the apparent right ascensions of
#   date (light time, deflection, aberration) of the target and the Sun seen
#   from the Earth's centre; daily scan over [t0 - 367, t1 + 367] (a side
#   lacking a conjunction at or before t0, at or after t1, widened by 367
#   more days, at most ten times), brentq to 1e-9 day;
# - risings and settings of the disk centres of the target and the Sun,
#   site 48.8566 N, 2.3522 E (WGS84), horizon at -R0, R0 the Bennett
#   refraction at the apparent horizon, cot(7.31 / 4.4 deg) arcmin;
# - visible at an instant ("Visibility-Elongation" with 10 degrees, minimal
#   elevation 0, under the same Bennett refraction): the target's apparent
#   (refracted) elevation >= 0 and the Sun's < 0, that is true elevations
#   >= -R0 and < -R0, and the separation of the apparent directions of the
#   target and the Sun seen from the site > 10 degrees;
# - between two consecutive conjunctions c0 < c1, with the horizon events of
#   (c0, c1] merged by date (the Sun first at equal dates):
#   after c0, at each sunrise: the latest target event before it is a rising
#   -> the first visible minute of rising + k min up to the sunrise is the
#   morning rising (0); a setting -> the first visible minute of
#   setting - 1 min, setting is the morning setting (2);
#   before c1, at each sunset (the list's first event excluded): the nearest
#   later target event is a setting -> the last visible minute from the
#   sunset to it is the evening setting (3); a rising -> the last visible of
#   rising, rising + 1 min is the evening rising (1);
#   each kind is kept once per interval (the first found on its side);
# - the two one-minute windows are named by the sky they fall in, from the
#   Sun's local hour angle at the event (west of the meridian: evening): a
#   sight just before a setting in the evening (Mercury and Venus after
#   their superior conjunction) is the evening rising (1), a sight just
#   after a rising in the morning (before it) the morning setting (2);
# - events kept from t0 to t1; UT1 = TT - 69.184 s.
# Columns: body, kind, jd_tt whole, jd_tt fraction.
# Run: /usr/bin/python3 heliacal_reference.py [de405_1960_2060.bsp]
import math, os, sys
import numpy as np
from scipy.optimize import brentq
from skyfield.api import load, wgs84
from skyfield import almanac

bsp = sys.argv[1] if len(sys.argv) > 1 else '/work/main/data/ephem/de405_1960_2060.bsp'
ts = load.timescale(delta_t=69.184)
eph = load(bsp)
earth, sun = eph[399], eph[10]
paris = wgs84.latlon(48.8566, 2.3522)
site = earth + paris
R0 = 1.0 / math.tan(math.radians(7.31 / 4.4)) / 60.0
MINUTE = 1.0 / 1440.0

def ra_diff(body, jd):
    e = earth.at(ts.tt_jd(jd))
    rb = e.observe(body).apparent().radec(epoch='date')[0].radians
    rs = e.observe(sun).apparent().radec(epoch='date')[0].radians
    return (np.asarray(rb - rs) + math.pi) % (2 * math.pi) - math.pi

def conjunctions(body, a, b):
    jds = np.arange(a, b + 0.5, 1.0)
    d = ra_diff(body, jds)
    out = []
    for i in range(len(jds) - 1):
        if d[i] * d[i + 1] < 0 and abs(d[i] - d[i + 1]) < 1.0:
            out.append(brentq(lambda x: float(ra_diff(body, x)), jds[i], jds[i + 1], xtol=1e-9))
    return out

def widened_conjunctions(body, t0, t1):
    a, b = t0 - 367, t1 + 367
    c = conjunctions(body, a, b)
    for _ in range(10):
        before = bool(c) and c[0] <= t0
        after = bool(c) and c[-1] >= t1
        if before and after:
            break
        if not before:
            a -= 367
        if not after:
            b += 367
        c = conjunctions(body, a, b)
    return c

def horizon(body, a, b, rise_kind, set_kind):
    f = almanac.risings_and_settings(eph, body, paris, horizon_degrees=-R0, radius_degrees=0.0)
    f.step_days = 1.0 / 48
    times, ups = almanac.find_discrete(ts.tt_jd(a), ts.tt_jd(b), f)
    return [(t.tt, rise_kind if u else set_kind) for t, u in zip(times, ups)]

def visible(body, jds):
    a = site.at(ts.tt_jd(np.asarray(jds)))
    pb, ps = a.observe(body).apparent(), a.observe(sun).apparent()
    h = pb.altaz()[0].degrees
    s = ps.altaz()[0].degrees
    sep = pb.separation_from(ps).degrees
    return (h >= -R0) & (s < -R0) & (sep > 10.0)

def window(body, ta, tb, first):
    # Whole minutes of (tb - ta), with room for the rounding of one-double dates
    # (a window of exactly one minute has two samples).
    n = math.floor((tb - ta) / MINUTE + 1e-6)
    jds = [ta + k * MINUTE for k in range(n + 1)]
    if not jds:
        return None
    v = visible(body, jds)
    idx = np.nonzero(v)[0]
    if len(idx) == 0:
        return None
    return jds[idx[0]] if first else jds[idx[-1]]

SUNRISE, SUNSET, RISE, SET = 0, 1, 2, 3

def interval(body, c0, c1):
    ev = horizon(sun, c0, c1, SUNRISE, SUNSET) + horizon(body, c0, c1, RISE, SET)
    ev.sort(key=lambda e: (e[0], e[1] >= RISE))
    found = {}
    latest = None
    for t, k in ev:
        if k in (RISE, SET):
            latest = (t, k)
        elif k == SUNRISE and latest is not None:
            if latest[1] == RISE and 0 not in found:
                x = window(body, latest[0], t, True)
                if x is not None:
                    found[0] = x
            elif latest[1] == SET and 2 not in found:
                x = window(body, latest[0] - MINUTE, latest[0], True)
                if x is not None:
                    found[2] = x
        if 0 in found and 2 in found:
            break
    nearest = None
    for t, k in reversed(ev[1:]):
        if k in (RISE, SET):
            nearest = (t, k)
        elif k == SUNSET and nearest is not None:
            if nearest[1] == SET and 3 not in found:
                x = window(body, t, nearest[0], False)
                if x is not None:
                    found[3] = x
            elif nearest[1] == RISE and 1 not in found:
                x = window(body, nearest[0], nearest[0] + MINUTE, False)
                if x is not None:
                    found[1] = x
        if 3 in found and 1 in found:
            break
    return [(x, named_by_sky(k, x)) for k, x in found.items()]

def named_by_sky(kind, jd):
    if kind not in (1, 2):
        return kind
    ha = site.at(ts.tt_jd(jd)).observe(sun).apparent().hadec()[0].hours
    evening = ((ha + 12.0) % 24.0 - 12.0) > 0.0
    return 1 if evening else 2

cases = [(299, 2458849.5, 2461041.5),  # Venus 2020-2025
         (199, 2459215.5, 2459580.5),  # Mercury 2021
         (4, 2459215.5, 2460462.5),    # Mars 2021-01-01 .. 2024-06-01
         (5, 2459366.5, 2460097.5)]    # Jupiter 2021-06-01 .. 2023-06-01
rows = []
for number, t0, t1 in cases:
    body = eph[number]
    c = widened_conjunctions(body, t0, t1)
    print(number, 'conjunctions', ' '.join('%.5f' % x for x in c))
    events = []
    for c0, c1 in zip(c[:-1], c[1:]):
        events += interval(body, c0, c1)
    for x, k in sorted(events):
        if t0 <= x <= t1:
            whole = math.floor(x - 0.5) + 0.5
            rows.append((number, k, whole, x - whole))
            print(number, k, '%.6f' % x, ts.tt_jd(x).utc_strftime('%Y-%m-%d %H:%M'))
# The two one-minute windows of Mercury and Venus around the superior
# conjunctions of January 2026 (printed only; the test holds them).
for number, t0, t1 in [(299, 2461050.5, 2461100.5),  # Venus 2026-01-10 .. 2026-03-01
                       (199, 2461020.5, 2461060.5)]:  # Mercury 2025-12-11 .. 2026-01-20
    body = eph[number]
    c = widened_conjunctions(body, t0, t1)
    for c0, c1 in zip(c[:-1], c[1:]):
        for x, k in sorted(interval(body, c0, c1)):
            if t0 <= x <= t1 and k in (1, 2):
                print('2026', number, k, '%.6f' % x, ts.tt_jd(x).utc_strftime('%Y-%m-%d %H:%M'))
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'heliacal-elongation.csv')
with open(out, 'w') as f:
    f.write('body,kind,jd_tt1,jd_tt2\n')
    for r in rows:
        f.write('%d,%d,%r,%r\n' % r)
