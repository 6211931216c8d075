# Saturn's apparent magnitude with its rings, seen from the Earth's centre at
# 2026-05-17 12:00 UTC: skyfield 1.45's transcription of Mallama and Hilton
# (2018) (magnitudelib._saturn_magnitude, with its J2000 pole of Saturn) on
# light-time positions of the same DE405 file: r the Sun-Saturn distance at
# the time the light left Saturn (skyfield's planetary_magnitude would put
# the Sun at the barycentre), delta the Earth-Saturn distance, the phase
# angle, and the planetocentric latitudes of the Sun and the Earth, which set
# the tilt of the rings. DE405 gives Saturn's system barycentre only: the
# planet is taken there, as the table does. Run from the repository root with
# /usr/bin/python3; output pasted below.
import math

from skyfield import magnitudelib
from skyfield.api import load
from skyfield.functions import angle_between, length_of
from skyfield.jpllib import SpiceKernel

ts = load.timescale()
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
t = ts.utc(2026, 5, 17, 12)
saturn = eph['saturn barycenter']
obs = eph['earth'].at(t).observe(saturn)
tb = ts.tt_jd(t.tt - obs.light_time)
sun_to_planet = saturn.at(tb).position.au - eph['sun'].at(tb).position.au
observer_to_planet = obs.position.au
r, delta = length_of(sun_to_planet), length_of(observer_to_planet)
phase = math.degrees(angle_between(sun_to_planet, observer_to_planet))
pole = magnitudelib._SATURN_POLE
sun_lat = math.degrees(angle_between(pole, sun_to_planet)) - 90
earth_lat = math.degrees(angle_between(pole, observer_to_planet)) - 90
print('phase %.4f Sun latitude %+.4f Earth latitude %+.4f V %+.4f' % (
    phase, sun_lat, earth_lat, magnitudelib._saturn_magnitude(r, delta, phase, sun_lat, earth_lat)))

# Output:
# phase 4.3834 Sun latitude -5.6190 Earth latitude -7.7234 V +0.9071
