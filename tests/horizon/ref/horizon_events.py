#!/usr/bin/python3
# Reference risings, settings, twilights and meridian transits computed with
# skyfield 1.45 on the DE405 SPK, written beside the horizon tests.
#
# Definitions shared with the engine's tests:
# - threshold = unrefracted apparent elevation + R(90 deg) + limb L, found by
#   find_discrete over risings_and_settings(horizon_degrees=-R,
#   radius_degrees=L): the Sun with R = 34' ("Refraction-Nautical") and
#   L = 16' ("RiseSet-FixedSize" {"10": 16}, UpperLimb), the Moon with its
#   centre and R = 34'; twilights: the Sun's centre at -6, -12, -18 deg;
# - transits: meridian_transits (hour angle 0 and 12 h);
# - UT1 = TT - 69.184 s (fixed Delta T, the engine's
#   "TimeScale-UT1mTT-FixedDifference" -69.184), no polar motion, WGS84 site.
# skyfield samples every 0.25 day by default and then misses close pairs at
# high latitude (Tromso 2021-07-20..30: 1 of the 9 sunrises/sunsets; January
# 2025: 26 of the 32 moonrises/sets); those searches use step_days = 1/144.
# Output: kind numbers of the engine (0 Rise, 1 Set, 2 CivilDawn,
# 3 NauticalDawn, 4 AstronomicalDawn, 5 CivilDusk, 6 NauticalDusk,
# 7 AstronomicalDusk; transits 0 upper, 1 lower), TT Julian days in two parts,
# azimuth (deg, from north through east) or airless elevation (deg).
# Run: /usr/bin/python3 horizon_events.py [de405_1960_2060.bsp]
import sys
from skyfield.api import load, wgs84
from skyfield import almanac

bsp = sys.argv[1] if len(sys.argv) > 1 else '/work/main/data/ephem/de405_1960_2060.bsp'
ts = load.timescale(delta_t=69.184)
eph = load(bsp)
sun, moon, earth = eph[10], eph[301], eph[399]
paris = wgs84.latlon(48.8566, 2.3522)
tromso = wgs84.latlon(69.65, 18.96)

def split(jd):
    whole = float(int(jd - 0.5)) + 0.5
    return whole, jd - whole

def events(topos, body, t0, t1, horizon, radius, kinds, step=None):
    f = almanac.risings_and_settings(eph, body, topos, horizon_degrees=horizon, radius_degrees=radius)
    if step is not None:
        f.step_days = step
    times, ups = almanac.find_discrete(t0, t1, f)
    rows = []
    for t, up in zip(times, ups):
        alt, az, _ = (earth + topos).at(t).observe(body).apparent().altaz()
        rows.append((t.whole, t.tt_fraction, kinds[0] if up else kinds[1], az.degrees))
    return rows

def transits(topos, body, t0, t1):
    f = almanac.meridian_transits(eph, body, topos)
    times, kinds = almanac.find_discrete(t0, t1, f)
    rows = []
    for t, k in zip(times, kinds):
        alt, az, _ = (earth + topos).at(t).observe(body).apparent().altaz()
        rows.append((t.whole, t.tt_fraction, 0 if k == 1 else 1, alt.degrees))
    return rows

def write(name, header, rows):
    with open(name, 'w') as out:
        out.write(header + '\n')
        for r in sorted(rows, key=lambda r: (r[0], r[1])):
            out.write(','.join(repr(float(x)) if isinstance(x, float) else str(x) for x in r) + '\n')

y0, y1 = ts.tt_jd(2459215.5), ts.tt_jd(2459580.5)  # 2021-01-01 .. 2022-01-01 TT
rows = []
for body, number in ((sun, 10), (moon, 301)):
    limb = 16.0 / 60.0 if number == 10 else 0.0
    rows += [(a, b, number, k, az) for a, b, k, az in events(paris, body, y0, y1, -34.0 / 60.0, limb, (0, 1))]
# Near the solstice the nautical and astronomical dusk and dawn lie closer
# than 0.25 day (skyfield then finds 318 and 276 of each): 1/144 day.
for depression, kinds in ((6, (2, 5)), (12, (3, 6)), (18, (4, 7))):
    rows += [(a, b, 10, k, az) for a, b, k, az in events(paris, sun, y0, y1, -depression, 0.0, kinds, 1.0 / 144)]
write('../paris-2021-events.csv', 'jd_tt1,jd_tt2,body,kind,az_deg', rows)

rows = []
for body, number in ((sun, 10), (moon, 301)):
    rows += [(a, b, number, k, el) for a, b, k, el in transits(paris, body, y0, y1)]
write('../paris-2021-transits.csv', 'jd_tt1,jd_tt2,body,kind,el_deg', rows)

rows = [(a, b, 10, k, az) for a, b, k, az in
        events(tromso, sun, ts.tt_jd(2459415.5), ts.tt_jd(2459426.5), -34.0 / 60.0, 16.0 / 60.0, (0, 1), 1.0 / 144)]
rows += [(a, b, 301, k, az) for a, b, k, az in
         events(tromso, moon, ts.tt_jd(2460676.5), ts.tt_jd(2460707.5), -34.0 / 60.0, 0.0, (0, 1), 1.0 / 144)]
write('../tromso-close-pairs.csv', 'jd_tt1,jd_tt2,body,kind,az_deg', rows)
# skyfield's own default step on the same spans, for the record:
coarse_sun = events(tromso, sun, ts.tt_jd(2459415.5), ts.tt_jd(2459426.5), -34.0 / 60.0, 16.0 / 60.0, (0, 1))
coarse_moon = events(tromso, moon, ts.tt_jd(2460676.5), ts.tt_jd(2460707.5), -34.0 / 60.0, 0.0, (0, 1))
print('Tromso, step 0.25 d: %d sunrises/sets (2021-07-20..30), %d moonrises/sets (2025-01)'
      % (len(coarse_sun), len(coarse_moon)))

# North Pole 2021: the one sunrise and the one sunset.
pole = wgs84.latlon(90.0, 0.0)
write('../north-pole-2021.csv', 'jd_tt1,jd_tt2,body,kind,az_deg',
      [(a, b, 10, k, az) for a, b, k, az in events(pole, sun, y0, y1, -34.0 / 60.0, 16.0 / 60.0, (0, 1))])
