# The one-value tables of the shipped bundle at 2026-05-17 12:00 UTC, by
# skyfield 1.45 on the same DE405 file: elongations from the Sun (apparent
# places), light times (skyfield's own light-time iteration), angular
# diameters 2 asin(R/D) with the PCK's equatorial radii and the astrometric
# distance, the Moon's horizontal parallax asin(6378.1366 km / D) with D the
# Moon-to-Earth light-time distance, and the
# equation of time from its definition: Greenwich apparent sidereal time minus
# the Sun's apparent RA of date (true solar hour angle) minus (UT1 - 12 h),
# with skyfield's UT1 (the table takes UT1 = UTC; the two differ by a
# fraction of a second, which moves the equation of time by 0.3% of it).
# Run from the repository root with /usr/bin/python3; output pasted below.
import math
from skyfield.api import load
from skyfield.jpllib import SpiceKernel

ts = load.timescale(builtin=True)
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
t = ts.utc(2026, 5, 17, 12)
earth = eph['earth']
sun_app = earth.at(t).observe(eph['sun']).apparent()
radii = {'sun': 696000.0, 'moon': 1737.4, 'venus': 6051.8}
for name in ('sun', 'moon', 'venus', 'jupiter barycenter'):
    astro = earth.at(t).observe(eph[name])
    line = [name, 'light time %.6f min' % (astro.light_time * 1440.0)]
    if name != 'sun':
        line.append('elongation %.6f deg' % astro.apparent().separation_from(sun_app).degrees)
    if name in radii:
        line.append('diameter %.4f arcsec' % (2 * math.degrees(math.asin(radii[name] / astro.distance().km)) * 3600))
    if name == 'moon':
        # The table's parallax is the Earth's equatorial radius seen from the
        # Moon, the Earth taken where the light that reaches the Moon left it.
        back = eph['moon'].at(t).observe(earth).distance().km
        line.append('parallax %.4f arcsec' % (math.degrees(math.asin(6378.1366 / back)) * 3600))
    print(*line)
ra, _, _ = sun_app.radec(epoch='date')
ut1_h = ((t.ut1 - 0.5) % 1.0) * 24.0
eot_h = (t.gast - ra.hours - (ut1_h - 12.0)) % 24.0
if eot_h > 12:
    eot_h -= 24
# The table prints it as mean minus apparent solar time: the opposite sign.
print('equation of time %.3f s' % (eot_h * 3600.0))

# Output:
# sun light time 8.410677 min diameter 1897.8548 arcsec
# moon light time 0.019907 min elongation 10.733325 deg diameter 2001.5619 arcsec parallax 3674.2553 arcsec
# venus light time 11.202274 min elongation 31.581989 deg diameter 12.3897 arcsec
# jupiter barycenter light time 48.048893 min elongation 54.865031 deg
# equation of time 216.814 s
