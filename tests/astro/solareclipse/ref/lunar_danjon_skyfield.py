# Lunar eclipses under Danjon's rule on Skyfield 1.45 apparent places (DE405):
# the shadow quantities of our search computed independently.
#   D   = pi - separation of the apparent Moon and Sun seen from the Earth's centre
#         (observe().apparent(): light time, deflection, aberration);
#   s   = asin(R / d), d the light-time distance (R: 1737.4 km, 696000 km of pck00010);
#   p   = asin(6378.1366 / d'), d' the light-time distance of the Earth seen from the body;
#   R_u = k p_m + p_s - s_s, R_p = k p_m + p_s + s_s, k = 1.0100812041988512.
# The greatest eclipse is the maximum of the separation (to 1e-8 day); the contacts the zeros of
# D - s_m - R_p (P1, P2), D - s_m - R_u (U1, U4), D + s_m - R_u (U2, U3), solved to
# 1e-8 day (1 ms) as offsets from the greatest eclipse. Type by the strict rules: total D < R_u - s_m, partial
# D < R_u + s_m, penumbral D < R_p + s_m, total penumbral when also R_p - R_u > 2 s_m
# and R_p > s_m + D. Magnitude (s_m + R - D) / (2 s_m), R = R_p for the penumbral types.
# Output, one row per eclipse: type (1 penumbral, 2 partial, 3 total, 4 total penumbral),
# magnitude, the TT Julian days of P1, U1, U2, greatest, U3, U4, P2 (nan when absent).
# Run: /usr/bin/python3 lunar_danjon_skyfield.py > lunar_danjon_skyfield.out
import math
from scipy.optimize import brentq, minimize_scalar
from skyfield.api import load
from skyfield.jpllib import SpiceKernel

ts = load.timescale(builtin=True)
eph = SpiceKernel('/work/main/data/ephem/de405_1960_2060.bsp')
earth, moon, sun = eph['earth'], eph['moon'], eph['sun']
K = 1.0100812041988512
A_EARTH, R_MOON, R_SUN = 6378.1366, 1737.4, 696000.0


def quantities(jd):
    t = ts.tt_jd(jd)
    e = earth.at(t)
    m = e.observe(moon)
    s = e.observe(sun)
    d = math.pi - m.apparent().separation_from(s.apparent()).radians
    sm = math.asin(R_MOON / m.distance().km)
    ss = math.asin(R_SUN / s.distance().km)
    pm = K * math.asin(A_EARTH / moon.at(t).observe(earth).distance().km)
    ps = math.asin(A_EARTH / sun.at(t).observe(earth).distance().km)
    return d, sm, ss, pm + ps - ss, pm + ps + ss


def contact(kind, jd):
    d, sm, ss, ru, rp = quantities(jd)
    return {'P': d - sm - rp, 'U': d - sm - ru, 'T': d + sm - ru}[kind]


# Full moons near the dates asked (TT), refined as maxima of the separation: 2006-03-14,
# 2021-2025, and three where the 2 % rule gives another type or magnitude (1988-03-03,
# 2015-04-04, 2042-09-29).
NEAR = [2447224.2, 2453809.0, 2457117.0, 2459361.0, 2459538.0, 2459715.0, 2459892.0, 2460070.0,
        2460246.0, 2460395.0, 2460572.0, 2460749.0, 2460926.0, 2467156.9]
for guess in NEAR:
    # Minimised over the offset from the guess: the solver's relative tolerance would
    # otherwise act on the whole Julian day (0.04 day).
    r = minimize_scalar(lambda x: quantities(guess + x)[0], bounds=(-1.5, 1.5),
                        method='bounded', options={'xatol': 1e-8})
    tg = guess + r.x
    d, sm, ss, ru, rp = quantities(tg)
    if d < ru - sm:
        typ = 3
    elif d < ru + sm:
        typ = 2
    elif d < rp + sm:
        typ = 4 if (rp - ru > 2 * sm and rp > sm + d) else 1
    else:
        continue
    mag = (sm + (rp if typ in (1, 4) else ru) - d) / (2 * sm)
    ev = {}
    for name, kind, need in (('P', 'P', 1), ('U', 'U', 2), ('T', 'T', 3)):
        if (typ in (1, 4) and need > 1) or (typ == 2 and need > 2):
            continue
        ev[name] = (tg + brentq(lambda x: contact(kind, tg + x), -4 / 24, 0.0, xtol=1e-8, rtol=1e-12),
                    tg + brentq(lambda x: contact(kind, tg + x), 0.0, 4 / 24, xtol=1e-8, rtol=1e-12))
    nan = float('nan')
    row = [ev.get('P', (nan, nan))[0], ev.get('U', (nan, nan))[0], ev.get('T', (nan, nan))[0], tg,
           ev.get('T', (nan, nan))[1], ev.get('U', (nan, nan))[1], ev.get('P', (nan, nan))[1]]
    date = ts.tt_jd(tg).utc_strftime('%Y-%m-%d')
    print(f"{{{typ}, {mag!r}, {{" + ", ".join(repr(x) if x == x else 'kNaN' for x in row) + f"}}}},  // {date}")
