#!/usr/bin/python3
# Heliacal events of Mercury and Venus in 2026 seen from Valmont (48 50 11 N,
# 2 20 12 E, as the bundle's first-run place), by the skyfield transcription
# of tests/photometry/ref/heliacal_reference.py (elongation criterion, 10
# degrees; the two one-minute windows named by the Sun's hour angle): its
# definitions are loaded and only the site and the span change.
# Kinds: 0 morning rising, 1 evening rising, 2 morning setting, 3 evening setting.
# Run: /usr/bin/python3 heliacal_inner.py
import math, os

here = os.path.dirname(os.path.abspath(__file__))
source = open(os.path.join(here, '..', '..', 'photometry', 'ref', 'heliacal_reference.py')).read()
ns = {'__file__': '/dev/null/x'}
exec(source[:source.index('cases = [')], ns)
from skyfield.api import wgs84
valmont = wgs84.latlon(48 + 50 / 60 + 11 / 3600, 2 + 20 / 60 + 12 / 3600)
ns['paris'] = valmont
ns['site'] = ns['earth'] + valmont
ts, eph = ns['ts'], ns['eph']
t0, t1 = 2461041.5, 2461405.5  # 2026-01-01 .. 2026-12-31 TT
for number in (199, 299):
    c = ns['widened_conjunctions'](eph[number], t0, t1)
    events = []
    for c0, c1 in zip(c[:-1], c[1:]):
        events += ns['interval'](eph[number], c0, c1)
    for x, k in sorted(events):
        if t0 <= x <= t1:
            print(number, k, '%.6f' % x, ts.tt_jd(x).utc_strftime('%Y-%m-%d %H:%M:%S'))
# Output (2026-12-27):
# 199 2 2461044.800987 2026-01-04 07:12:16
# 199 1 2461076.237961 2026-02-04 17:41:31
# 199 3 2461101.277417 2026-03-01 18:38:20
# 199 0 2461101.772808 2026-03-02 06:31:41
# 199 0 2461112.731638 2026-03-13 05:32:24
# 199 2 2461165.674933 2026-05-05 04:10:45
# 199 1 2461184.361438 2026-05-23 20:39:19
# 199 3 2461228.334590 2026-07-06 20:00:39
# 199 0 2461240.658014 2026-07-19 03:46:23
# 199 2 2461269.655729 2026-08-17 03:43:06
# 199 1 2461292.279393 2026-09-08 18:41:10
# 199 3 2461344.198766 2026-10-30 16:45:04
# 199 0 2461353.747375 2026-11-09 05:55:04
# 199 2 2461388.785420 2026-12-14 06:49:51
# 299 1 2461089.253233 2026-02-17 18:03:30
# 299 3 2461321.220046 2026-10-07 17:15:43
# 299 0 2461343.750035 2026-10-30 05:58:54
