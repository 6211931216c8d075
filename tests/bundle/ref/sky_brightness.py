# The brightness of the sky at the zenith of "Valmont, Observatory"
# (2 20 12 E, 48 50 11 N, 60 m, WGS84) by Schaefer's (1993) model with the
# 2022.0 parameters (relative humidity 0.5, no city light, the 1993 night
# sky), on 2026-05-17 at 12:00 and 18:00 UTC and 2026-05-18 at 00:00 UTC.
# The model's formulas are those of the photometry tests' own transcription
# (tests/photometry/ref/schaefer_reference.py, read from there); its inputs
# come from skyfield 1.45 on the same DE405 file with the bundle's UT1 (the
# EOP series' last UT1-UTC, -0.0192085 s): the airless topocentric
# elevations of the Sun and the Moon, the Sun's apparent right ascension of
# date, and Pickering's (2002) air mass at the zenith. The Moon's magnitude is
# Allen's (1976) law at its phase angle: the Moon's term is below 1e-6 of the
# sky at these dates (a thin crescent by day or in twilight, then set), so
# the law makes no difference. Prints B in nanolamberts and in magnitudes
# per square arcsecond, (20.7233 - ln(B / 34.08)) / 0.92104.
# Run from the repository root with /usr/bin/python3; output pasted below.
import contextlib
import io
import math

from skyfield.api import load, wgs84
from skyfield.jpllib import SpiceKernel

source = open('tests/photometry/ref/schaefer_reference.py').read().split('\nCONFIGS = [')[0]
with contextlib.redirect_stdout(io.StringIO()):
    exec(source)

ut1_utc = -0.0192085
ts = load.timescale(delta_t=32.184 + 37.0 - ut1_utc)
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
lat, lon, height_m = 48 + 50 / 60 + 11 / 3600, 2 + 20 / 60 + 12 / 3600, 60.0
site = eph['earth'] + wgs84.latlon(lat, lon, elevation_m=height_m)
airmass = 1 / math.sin(math.radians(90 + 244 / (165 + 47 * 90 ** 1.1)))
for day, hour in ((17, 12), (17, 18), (18, 0)):
    t = ts.utc(2026, 5, day, hour)
    sun = site.at(t).observe(eph['sun']).apparent()
    moon = site.at(t).observe(eph['moon']).apparent()
    hS = sun.altaz()[0].degrees
    hM = moon.altaz()[0].degrees
    alpha = sun.radec(epoch='date')[0].radians
    phase = 180 - moon.separation_from(sun).degrees  # near enough for the Moon
    mM = -12.73 + 0.026 * abs(phase) + 4e-9 * phase ** 4
    parts = model(dict(lat=lat, height_m=height_m, alpha=alpha, RH=0.5, Z=0.0, X=airmass, hS=hS,
                       rhoS=90 - hS, hM=hM, rhoM=90 - hM, mM=mM, bCity=0.0, night=0))
    B, moonlight = parts[12], parts[9]
    print('2026-05-%02d %02d:00 hS %+8.4f hM %+8.4f B %.6e nL (Moon %.2e) %.4f mag/arcsec2' % (
        day, hour, hS, hM, B, moonlight, (20.7233 - math.log(B / 34.08)) / 0.92104))

# Output:
# 2026-05-17 12:00 hS +60.4422 hM +66.5805 B 1.734770e+09 nL (Moon 4.49e+00) 3.2332 mag/arcsec2
# 2026-05-17 18:00 hS +12.4508 hM +25.1111 B 2.891099e+08 nL (Moon 1.41e+00) 5.1786 mag/arcsec2
# 2026-05-18 00:00 hS -21.5985 hM -13.8176 B 1.265141e+02 nL (Moon 0.00e+00) 21.0758 mag/arcsec2
