# The least apparent separation of the Moon and Mars seen from the Earth's centre on
# 2022-12-08 (Skyfield 1.45, DE405; observe().apparent(): light time, deflection,
# aberration), found to 1e-9 day as an offset from a guess.
# Output: TT Julian day of the minimum, the separation (deg).
# Run: /usr/bin/python3 occultation_mars_skyfield.py > occultation_mars_skyfield.out
from scipy.optimize import minimize_scalar
from skyfield.api import load
from skyfield.jpllib import SpiceKernel

ts = load.timescale(builtin=True)
eph = SpiceKernel('/work/main/data/ephem/de405_1960_2060.bsp')
earth, moon, mars = eph['earth'], eph['moon'], eph[499]
GUESS = 2459921.677


def separation(x):
    e = earth.at(ts.tt_jd(GUESS + x))
    return e.observe(moon).apparent().separation_from(e.observe(mars).apparent()).degrees


r = minimize_scalar(separation, bounds=(-0.1, 0.1), method='bounded', options={'xatol': 1e-9})
print(f"{GUESS + r.x!r}, {separation(r.x)!r}")
