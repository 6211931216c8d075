# The tables that need UT1, at 2026-05-17 12:00 UTC, as the shipped bundle
# configures them: the EOP C04 series ends on 2022-11-29 and its last
# UT1-TT is held after it, so UT1 = UTC - 0.0192085 s (no leap second since).
# Sidereal times and the Earth rotation angle by ERFA (IAU 2006/2000A);
# airless azimuth and elevation of the Sun and the Moon from "Valmont,
# Observatory" (2 20 12 E, 48 50 11 N, 60 m, WGS84) by skyfield 1.45 on the
# same DE405 file with that UT1 (a fixed TT - UT1) and no polar motion.
# Run from the repository root with /usr/bin/python3; output pasted below.
import erfa
from skyfield.api import load, wgs84
from skyfield.jpllib import SpiceKernel

ut1_utc = -0.0192085
tai_utc = 37.0
tt_ut1 = 32.184 + tai_utc - ut1_utc

utc1, utc2 = erfa.dtf2d('UTC', 2026, 5, 17, 12, 0, 0.0)
tai1, tai2 = erfa.utctai(utc1, utc2)
tt1, tt2 = erfa.taitt(tai1, tai2)
u1, u2 = erfa.utcut1(utc1, utc2, ut1_utc)


def hms(rad):
    sign, (h, m, s, f) = erfa.a2tf(4, erfa.anp(rad))
    return '%d %d %d.%04d' % (h, m, s, f)


def dms(rad):
    sign, (d, m, s, f) = erfa.a2af(4, erfa.anp(rad))
    return '%d %d %d.%04d' % (d, m, s, f)


print('GMST', hms(erfa.gmst06(u1, u2, tt1, tt2)), 'GAST', hms(erfa.gst06a(u1, u2, tt1, tt2)),
      'ERA', dms(erfa.era00(u1, u2)))

ts = load.timescale(delta_t=tt_ut1)
eph = SpiceKernel('data/ephem/de405_1960_2060.bsp')
t = ts.tt_jd(tt1 + tt2)
site = eph['earth'] + wgs84.latlon(48 + 50 / 60 + 11 / 3600, 2 + 20 / 60 + 12 / 3600, elevation_m=60)
for name in ('sun', 'moon'):
    alt, az, _ = site.at(t).observe(eph[name]).apparent().altaz()
    print(name, 'azimuth %.6f deg elevation %.6f deg' % (az.degrees, alt.degrees))

# Output:
# GMST 3 40 48.3908 GAST 3 40 48.7477 ERA 54 51 49.3534
# sun azimuth 186.204140 deg elevation 60.442213 deg
# moon azimuth 166.767447 deg elevation 66.580459 deg
