# Apparent geocentric right ascension and declination of date and distance of
# the Sun and the Moon at 2026-05-17 12:00 UTC, by skyfield 1.45 on the same
# DE405 file, for the shipped "apparent geocentric position" tables, and
# their astrometric (light time only) rectangular coordinates in AU.
# Run from the repository root with /usr/bin/python3; output pasted below.
from skyfield.api import load
from skyfield.jpllib import SpiceKernel

ts = load.timescale(builtin=True)
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
t = ts.utc(2026, 5, 17, 12)
earth = eph['earth']
for name in ('sun', 'moon'):
    ra, dec, d = earth.at(t).observe(eph[name]).apparent().radec(epoch='date')
    h, m, s = ra.hms()
    sign, dd, dm, ds = dec.signed_dms()
    print(name, '%d %d %.4f' % (h, m, s), '%+d %d %.4f' % (sign * dd, dm, ds), '%.13f AU' % d.au, '%.6f km' % d.km)
    print(name, 'astrometric', ['%.10f' % v for v in earth.at(t).observe(eph[name]).position.au])

# Output:
# sun 3 37 11.9538 +19 23 42.9074 1.0112941642812 AU 151287453.627808 km
# sun astrometric ['0.5620034090', '0.7713974533', '0.3343860403']
# moon 4 13 3.9717 +26 15 15.5098 0.0023936586250 AU 358086.233482 km
# moon astrometric ['0.0009795363', '0.0019116292', '0.0010563068']
