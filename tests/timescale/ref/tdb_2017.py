#!/usr/bin/python3
# TDB-TT of ERFA's geocentric series at TT 2017-01-01 00:01:09.184
# (UTC 2017-01-01 0h), evaluated at the TDB instant. Run from this folder:
#   /usr/bin/python3 tdb_2017.py > tdb_2017.out
import erfa

tt1, tt2 = 2457754.0, 0.5 + 69.184 / 86400.0
d = erfa.dtdb(tt1, tt2, 0.0, 0.0, 0.0, 0.0)
d = erfa.dtdb(tt1, tt2 + d / 86400.0, 0.0, 0.0, 0.0, 0.0)
print("%.17g" % d)
