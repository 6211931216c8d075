#!/usr/bin/python3
# Reference values of TT-TDB at the geocentre from ERFA's eraDtdb (python3-erfa),
# for the engine's TT-TDB model tests. Prints C++ table rows:
#   {tdb1, tdb2, TT-TDB at that TDB instant (s), tt1, tt2, TT-TDB at that TT instant (s)}
# The TT-instant value is the fixed point of f = -dtdb(TT - f/86400), iterated
# here independently until it no longer changes.
import erfa

def ttmtdb_at_tdb(d1, d2):
    return -erfa.dtdb(d1, d2, 0.0, 0.0, 0.0, 0.0)

def ttmtdb_at_tt(d1, d2):
    f = 0.0
    for _ in range(50):
        g = ttmtdb_at_tdb(d1, d2 - f / 86400.0)
        if g == f:
            break
        f = g
    return f

for d1, d2 in [(2451545.0, 0.0), (2451545.0, 0.25), (2458849.0, 0.5), (2415020.0, 0.125), (2488070.0, 0.75)]:
    print("{%r, %r, %.17g, %r, %r, %.17g}," % (d1, d2, ttmtdb_at_tdb(d1, d2), d1, d2, ttmtdb_at_tt(d1, d2)))
