# Earth orientation at 2026-05-17 12:00 UTC (TT = UTC + 69.184 s) by ERFA,
# IAU 2006/2000A: nutation (nut06a), equation of the equinoxes (ee06a, as
# seconds of time), equation of the origins (eo06a, as seconds of time), the
# CIP's X, Y and the CIO locator s (xys06a), in arcseconds; the row's date in
# TDB (dtdb at the geocentre) and UT1 (the EOP series' last UT1-UTC,
# -0.0192085 s). Run with /usr/bin/python3; output pasted below.
import math

import erfa

utc1, utc2 = erfa.dtf2d('UTC', 2026, 5, 17, 12, 0, 0.0)
tt1, tt2 = erfa.taitt(*erfa.utctai(utc1, utc2))
arcsec = 180 * 3600 / math.pi
seconds = 86400 / (2 * math.pi)
dpsi, deps = erfa.nut06a(tt1, tt2)
print('dpsi %.5f" deps %.5f"' % (dpsi * arcsec, deps * arcsec))
print('EE %.5f s EO %.5f s' % (erfa.ee06a(tt1, tt2) * seconds, erfa.eo06a(tt1, tt2) * seconds))
x, y, s = erfa.xys06a(tt1, tt2)
print('X %.5f" Y %.5f" s %.7f"' % (x * arcsec, y * arcsec, s * arcsec))
u1, u2 = erfa.utcut1(utc1, utc2, -0.0192085)
print('TDB - TT %.7f s' % erfa.dtdb(tt1, tt2, (u1 + u2 + 0.5) % 1.0, 0.0, 0.0, 0.0),
      'UT1', erfa.d2dtf('UT1', 4, u1, u2))

# Output:
# dpsi 5.83643" deps 7.97072"
# EE 0.35692 s EO -81.45749 s
# X 530.89823" Y 6.38466" s -0.0073251"
# TDB - TT 0.0012023 s UT1 (2026, 5, 17, (11, 59, 59, 9808))
