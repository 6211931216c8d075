# Apparent magnitudes of the planets seen from the Earth's centre at
# 2026-05-17 12:00 UTC: the Astronomical Almanac's expressions (Hilton 2005,
# as printed in the Almanac since 2013; V(1, alpha) + 5 log10(r delta)),
# evaluated on skyfield 1.45's light-time positions on the same DE405 file:
# r the Sun-body distance at the time the light left the body, delta the
# Earth-body distance, alpha the Sun-body-Earth angle. DE405 has the
# barycentres only for Jupiter, Uranus, Neptune and Pluto, as the tables do.
# Run from the repository root with /usr/bin/python3; output pasted below.
import math

from skyfield.api import load
from skyfield.jpllib import SpiceKernel

ts = load.timescale()
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
t = ts.utc(2026, 5, 17, 12)
earth = eph['earth']

laws = {
    'mercury': lambda a: ((3.02e-6 * a - 0.000488) * a + 0.0498) * a - 0.60,
    'venus': lambda a: ((1.3e-7 * a + 5.7e-5) * a + 0.0103) * a - 4.47,
    'mars': lambda a: 0.016 * a - 1.52,
    'jupiter barycenter': lambda a: 0.005 * a - 9.40,
    'saturn barycenter': None,  # phase only: its magnitude needs the rings' tilt
    'uranus barycenter': lambda a: 0.002 * a - 7.19,
    'neptune barycenter': lambda a: -6.87,
    'pluto barycenter': lambda a: -1.01,
}
for name, law in laws.items():
    body = eph[name]
    obs = earth.at(t).observe(body)
    tb = ts.tt_jd(t.tt - obs.light_time)
    to_sun = eph['sun'].at(tb).position.au - body.at(tb).position.au
    to_earth = -obs.position.au
    r = math.sqrt(sum(a * a for a in to_sun))
    delta = obs.distance().au
    alpha = math.degrees(math.acos(sum(a * b for a, b in zip(to_sun, to_earth)) / (r * delta)))
    k = (1 + math.cos(math.radians(alpha))) / 2
    print('%-20s alpha %8.4f k %.5f r %.6f delta %.6f' % (name, alpha, k, r, delta),
          'V %+.3f' % (law(alpha) + 5 * math.log10(r * delta)) if law else '')

# Output:
# mercury              alpha  11.8988 k 0.98926 r 0.307772 delta 1.310460 V -2.043
# venus                alpha  47.4926 k 0.83784 r 0.718431 delta 1.346954 V -3.910
# mars                 alpha  19.6108 k 0.97100 r 1.400374 delta 2.214582 V +1.251
# jupiter barycenter   alpha   9.0447 k 0.99378 r 5.260738 delta 5.777367 V -1.941
# saturn barycenter    alpha   4.3834 k 0.99854 r 9.476471 delta 10.154534 
# uranus barycenter    alpha   0.2396 k 1.00000 r 19.465874 delta 20.473715 V +5.813
# neptune barycenter   alpha   1.5464 k 0.99982 r 29.881413 delta 30.480782 V +7.927
# pluto barycenter     alpha   1.5226 k 0.99982 r 35.515408 delta 35.139260 V +14.471
