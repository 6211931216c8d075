#!/usr/bin/python3
# Reference values of the time-scale conversions, from astropy (which calls
# ERFA) and ERFA directly. Run with /usr/bin/python3 from this folder:
#   /usr/bin/python3 timescale_conversions.py
# Writes timescale_fixed.csv (fixed relations and the SOFA TT-TDB) and
# utc_tt.csv (random UTC instants 1960..2030 with their TT Julian days).
import random
import warnings

import erfa
from astropy.time import Time

warnings.simplefilter("ignore")  # dubious-year warnings for 2027 and later

with open("timescale_fixed.csv", "w") as f:
    f.write("kind,in1,in2,out1,out2\n")
    for d1, d2 in [(2451545.0, 0.0), (2443144.0, 0.5003725), (2460000.0, 0.25), (2415020.0, 0.75),
                   (2488070.0, 0.125)]:
        t = Time(d1, d2, format="jd", scale="tt")
        g = t.tcg
        f.write("TT_TCG,%.17g,%.17g,%.17g,%.17g\n" % (d1, d2, g.jd1, g.jd2))
        b = Time(d1, d2, format="jd", scale="tdb").tcb
        f.write("TDB_TCB,%.17g,%.17g,%.17g,%.17g\n" % (d1, d2, b.jd1, b.jd2))
        # TT-TDB of the geocentric series at the TDB instant, seconds.
        f.write("TTmTDB_SOFA,%.17g,%.17g,%.17g,0\n" % (d1, d2, -erfa.dtdb(d1, d2, 0.0, 0.0, 0.0, 0.0)))

random.seed(20261221)
with open("utc_tt.csv", "w") as f:
    f.write("year,month,day,hour,minute,second,tt1,tt2\n")
    for _ in range(200):
        jd = random.uniform(2436934.5, 2462502.5)  # 1960-01-01 .. 2030-01-01
        y, m, d, fr = erfa.jd2cal(jd, 0.0)
        s = fr * 86400.0
        hour = int(s // 3600)
        minute = int((s - hour * 3600) // 60)
        second = round(s - hour * 3600 - minute * 60, 6)
        if second >= 60.0:
            second = 59.999999
        t = Time("%04d-%02d-%02dT%02d:%02d:%09.6f" % (y, m, d, hour, minute, second), scale="utc",
                 precision=9).tt
        f.write("%d,%d,%d,%d,%d,%.6f,%.17g,%.17g\n" % (y, m, d, hour, minute, second, t.jd1, t.jd2))
