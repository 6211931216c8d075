# References of the occultation tables (Skyfield 1.45 on DE405; observe().apparent():
# light time, deflection, aberration; no refraction).
#  1. Geocentric least separations Moon - target below 3 deg: Mars (499) and Venus (299) in
#     2022-2023, and eta Psc (HIP 7097, hip2.dat at J1991.25, no radial velocity) in 2008.
#     For each: TT Julian day, separation (deg), and the ratio d sin(sep) / (R_earth + R_moon)
#     (d the Moon's geocentric distance): below 1 the shadow of the Moon's limb reaches the
#     Earth, so an occultation is seen somewhere.
#  2. From Paris (2.35 E, 48.85 N, 0 m, WGS84) the occultations of Mars and Venus by the Moon in
#     2022-2023: P1 and P4 (sep = sMoon + sObj, sObj the planet's equatorial apparent radius),
#     with the Sun's and the planet's elevations (deg, airless) at both contacts.
# 3. (argument "star") eta Psc in 2008 from a site in the track of 2008-10-20 (53.66 W, 20.25 S, 0 m,
#    WGS84; Paris sees none that year): P1 and P4 (sep = sMoon), with the Sun's and the star's elevations
#    (deg, airless) at both contacts.
# 4. (argument "cusp") Mars from Paris on 2022-12-08 at P1 and P4: the position angle (deg, from the
#    north through the east) of Mars from the Moon's centre, and that of the Sun (the middle of the bright
#    limb), topocentric apparent places.
# Radii: Moon 1737.4 km, Mars 3396.19 km, Venus 6051.8 km, Earth 6378.137 km.
# Run: /usr/bin/python3 occultation_tables_skyfield.py geocentric > occultation_tables_geocentric.out
#      /usr/bin/python3 occultation_tables_skyfield.py paris > occultation_tables_paris.out
#      /usr/bin/python3 occultation_tables_skyfield.py star > occultation_tables_star.out
#      /usr/bin/python3 occultation_tables_skyfield.py cusp > occultation_tables_cusp.out
import sys
import numpy as np
from scipy.optimize import brentq, minimize_scalar
from skyfield.api import load, wgs84, Star
from skyfield.jpllib import SpiceKernel

# UT1 = TT - 69.184 s, the tests' fixed difference (TimeScale-UT1mTT-FixedDifference): the observer's
# rotation must be the same on both sides (in 2008 the measured 65.7 s would turn the site by 3.5 s).
ts = load.timescale(delta_t=69.184)
eph = SpiceKernel('/work/main/data/ephem/de405_1960_2060.bsp')
earth, moon, sun = eph['earth'], eph['moon'], eph['sun']
R_MOON, R_EARTH = 1737.4, 6378.137
RADII = {499: 3396.19, 299: 6051.8}
MAS = 1.0 / 3600000.0
eta = Star(ra_hours=0.3991708965 * 12 / np.pi, dec_degrees=np.degrees(0.2678352776),
           ra_mas_per_year=27.14, dec_mas_per_year=-2.64, parallax_mas=9.33,
           epoch=2448349.0625)


def sep(obs, target, jd):
    o = obs.at(ts.tt_jd(jd))
    return o.observe(moon).apparent().separation_from(o.observe(target).apparent()).degrees


def minima(obs, target, jd0, jd1, step=0.25):
    grid = np.arange(jd0, jd1, step)
    s = np.array([sep(obs, target, j) for j in grid])
    out = []
    for i in range(1, len(grid) - 1):
        if s[i] <= s[i - 1] and s[i] <= s[i + 1] and s[i] < 3.0:
            # Offsets from the grid point: the bounded method's tolerance is relative to |x|.
            r = minimize_scalar(lambda x: sep(obs, target, grid[i] + x), bounds=(-step, step),
                                method='bounded', options={'xatol': 1e-9})
            out.append((grid[i] + r.x, r.fun))
    return out


def ratio(jd, s_deg):
    d = earth.at(ts.tt_jd(jd)).observe(moon).distance().km
    return d * np.sin(np.radians(s_deg)) / (R_EARTH + R_MOON)


if sys.argv[1] == "geocentric":
  print("// target, TT JD, separation (deg), ratio")
  for target, name, jd0, jd1 in [(eph[499], 499, 2459580.5, 2460310.5), (eph[299], 299, 2459580.5, 2460310.5),
                               (eta, 7097, 2454466.5, 2454832.5)]:
    for jd, s in minima(earth, target, jd0, jd1):
        print(f"{{{name}, {jd!r}, {s!r}, {ratio(jd, s)!r}}},")
  sys.exit(0)

paris = earth + wgs84.latlon(48.85, 2.35, elevation_m=0.0)


def radius_deg(obs, target, jd, km):
    return np.degrees(np.arcsin(km / obs.at(ts.tt_jd(jd)).observe(target).distance().km))


def gap(obs, target, km, jd):
    return sep(obs, target, jd) - radius_deg(obs, moon, jd, R_MOON) - radius_deg(obs, target, jd, km)


def elevation(obs, target, jd):
    alt, _, _ = obs.at(ts.tt_jd(jd)).observe(target).apparent().altaz()
    return alt.degrees


def position_angle(obs, centre, other, jd):
    o = obs.at(ts.tt_jd(jd))
    ra1, dec1, _ = o.observe(centre).apparent().radec('date')
    ra2, dec2, _ = o.observe(other).apparent().radec('date')
    a1, d1, a2, d2 = ra1.radians, dec1.radians, ra2.radians, dec2.radians
    return np.degrees(np.arctan2(np.cos(d2) * np.sin(a2 - a1),
                                 np.sin(d2) * np.cos(d1) - np.cos(d2) * np.sin(d1) * np.cos(a2 - a1))) % 360.0


if sys.argv[1] == "cusp":
  print("// contact TT JD, position angle of Mars, of the Sun (deg)")
  for jd in (2459921.7125113443, 2459921.752873721):
    print(f"{{{jd!r}, {position_angle(paris, moon, eph[499], jd)!r}, {position_angle(paris, moon, sun, jd)!r}}},")
  sys.exit(0)

if sys.argv[1] == "star":
  print("// target, P1 TT JD, P4 TT JD, Sun elevation at P1, at P4, star elevation at P1, at P4")
  site = earth + wgs84.latlon(-20.25, -53.66, elevation_m=0.0)
  for jd, s in minima(site, eta, 2454466.5, 2454832.5):
    f = lambda x: sep(site, eta, x) - radius_deg(site, moon, x, R_MOON)
    if f(jd) >= 0.0:
      continue
    p1 = brentq(f, jd - 0.2, jd, xtol=1e-10)
    p4 = brentq(f, jd, jd + 0.2, xtol=1e-10)
    print(f"{{7097, {p1!r}, {p4!r}, {elevation(site, sun, p1)!r}, {elevation(site, sun, p4)!r}, "
          f"{elevation(site, eta, p1)!r}, {elevation(site, eta, p4)!r}}},")
  sys.exit(0)

print("// target, P1 TT JD, P4 TT JD, Sun elevation at P1, at P4, target elevation at P1, at P4")
for code in (499, 299):
    target = eph[code]
    for jd, s in minima(paris, target, 2459580.5, 2460310.5):
        if gap(paris, target, RADII[code], jd) >= 0.0:
            continue
        f = lambda x: gap(paris, target, RADII[code], x)
        p1 = brentq(f, jd - 0.2, jd, xtol=1e-10)
        p4 = brentq(f, jd, jd + 0.2, xtol=1e-10)
        print(f"{{{code}, {p1!r}, {p4!r}, {elevation(paris, sun, p1)!r}, {elevation(paris, sun, p4)!r}, "
              f"{elevation(paris, target, p1)!r}, {elevation(paris, target, p4)!r}}},")
