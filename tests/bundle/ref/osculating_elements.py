# Heliocentric osculating elements at 2026-05-17 12:00 UTC (TDB), in the
# ecliptic and equinox of J2000, by skyfield 1.45's elementslib on the same
# DE405 file: geometric position and velocity of the body (Mars, the Jupiter
# system barycentre) relative to the Sun's centre, with GM = GM(Sun) + GM(body)
# of data/kernels/gm_de431.tpc, and then with GM(Sun) alone.
# Run from the repository root with /usr/bin/python3; output pasted below.
from skyfield.api import load
from skyfield.elementslib import osculating_elements_of
from skyfield.framelib import ecliptic_J2000_frame
from skyfield.jpllib import SpiceKernel

ts = load.timescale()
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
t = ts.utc(2026, 5, 17, 12)
gm = {'sun': 132712440041.939400, 'mars': 42828.375214, 'jupiter barycenter': 126712764.800000}
for name in ('mars', 'jupiter barycenter'):
    position = (eph[name] - eph['sun']).at(t)
    for label, mu in (('GM(Sun) + GM(body)', gm['sun'] + gm[name]), ('GM(Sun)', gm['sun'])):
        e = osculating_elements_of(position, ecliptic_J2000_frame.rotation_at(t), mu)
        print(name, label, 'a %.8f AU e %.8f i %.6f w %.6f node %.6f M %.6f' % (
            e.semi_major_axis.au, e.eccentricity, e.inclination.degrees, e.argument_of_periapsis.degrees,
            e.longitude_of_ascending_node.degrees, e.mean_anomaly.degrees))

# Output:
# mars GM(Sun) + GM(body) a 1.52361769 AU e 0.09343759 i 1.847491 w 286.613905 node 49.481130 M 27.363949
# mars GM(Sun) a 1.52361826 AU e 0.09343789 i 1.847491 w 286.614013 node 49.481130 M 27.363842
# jupiter barycenter GM(Sun) + GM(body) a 5.20257071 AU e 0.04825599 i 1.303616 w 273.559452 node 100.518367 M 100.709868
# jupiter barycenter GM(Sun) a 5.20743275 AU e 0.04804645 i 1.303616 w 274.653596 node 100.518367 M 99.614427
