# Skyfield's own lunar eclipse search (eclipselib, Skyfield 1.45) on DE405,
# 1961-01-01 to 2059-01-01 UTC. eclipselib enlarges the shadow by 2 %
# (1.02 x (0.99834 pi_m + pi_s +- s_s)) and neglects the Moon's light time:
# its types and maxima are compared with ours within the tolerances of the
# test, not to the last digit.
# Output: one row per eclipse: TT Julian day of the greatest eclipse, type
# (0 penumbral, 1 partial, 2 total), penumbral and umbral magnitudes
# (s_m + R - D) / (2 s_m) from eclipselib's own radii and distance.
# Run: /usr/bin/python3 lunar_eclipselib.py > lunar_eclipselib.out
from skyfield import eclipselib
from skyfield.api import load
from skyfield.jpllib import SpiceKernel

ts = load.timescale(builtin=True)
eph = SpiceKernel('/work/main/data/ephem/de405_1960_2060.bsp')
t0 = ts.utc(1961, 1, 1)
t1 = ts.utc(2059, 1, 1)
t, y, details = eclipselib.lunar_eclipses(t0, t1, eph)
d = details['closest_approach_radians']
s = details['moon_radius_radians']
pen = (details['penumbra_radius_radians'] + s - d) / (2 * s)
umb = (details['umbra_radius_radians'] + s - d) / (2 * s)
for i in range(len(t)):
    print(f"{{{t[i].tt!r}, {int(y[i])}, {pen[i]!r}, {umb[i]!r}}},  // {t[i].utc_strftime('%Y-%m-%d')}")
