#!/usr/bin/python3
# UTC dates through TT to TDB and TCB with astropy (ERFA's series at the
# geocentre for TDB-TT). Run from this folder:
#   /usr/bin/python3 date_chains.py   -> date_chains.csv
# Note: astropy adds TDB-TT evaluated at the TT instant without iterating;
# the difference from an inverted series is below 1e-12 s.
import warnings

from astropy.time import Time

warnings.simplefilter("ignore")

dates = ["1972-01-01T00:00:00", "1999-12-31T23:59:59.5", "2016-12-31T23:59:60.5", "2020-06-01T00:00:00",
         "2024-02-29T12:34:56.789", "2035-07-14T06:00:00"]
with open("date_chains.csv", "w") as f:
    f.write("year,month,day,hour,minute,second,tt1,tt2,tdb1,tdb2,tcb1,tcb2\n")
    for s in dates:
        t = Time(s, scale="utc", precision=9)
        ymd, hms = s.split("T")
        y, mo, d = (int(x) for x in ymd.split("-"))
        h, mi, sec = hms.split(":")
        f.write("%d,%d,%d,%d,%d,%s,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n" %
                (y, mo, d, int(h), int(mi), sec, t.tt.jd1, t.tt.jd2, t.tdb.jd1, t.tdb.jd2, t.tcb.jd1, t.tcb.jd2))
