#!/usr/bin/python3
"""Reference values of the time-scale, CIP and nutation tables (pyerfa).

Run from this folder: python3 time_scales.py. Its output is pasted into
TimeTablesTest.cpp. Inputs:
- TT rows every 0.25 s from 2017-01-01T00:01:07.184 TT (2016-12-31T23:59:59 UTC), 12 rows;
- the 40 dates of shared/reference/ut1-tt.csv (UTC midnights, UT1-TT from astropy and the C04 file),
  converted to TT with eraUtctai/eraTaitt and written as one-text Julian days (9 decimals).
TT-TDB is -eraDtdb(TDB, 0, 0, 0, 0), the TDB found by fixed-point iteration at the TT date.
"""
import csv
import erfa

def tdb_of_tt(t1, t2):
    f = 0.0
    for _ in range(6):
        f = erfa.dtdb(t1, t2 + f / 86400.0, 0.0, 0.0, 0.0, 0.0)  # TDB-TT at TDB
    return t1, t2 + f / 86400.0, -f

print("// part 1: TT rows across the leap second: UTC label (3 decimals), TAI, TDB, TCB as JD fractions of 2457754.5")
base1, base2 = erfa.cal2jd(2017, 1, 1)
for k in range(12):
    s = 67.184 + 0.25 * k
    t1, t2 = base1, base2 + s / 86400.0
    a1, a2 = erfa.tttai(t1, t2)
    u1, u2 = erfa.taiutc(a1, a2)
    y, m, d, f = erfa.d2dtf("UTC", 3, u1, u2)
    label = "%04d-%02d-%02dT%02d:%02d:%02d.%03d" % (y, m, d, f[0], f[1], f[2], f[3])
    b1, b2, _ = tdb_of_tt(t1, t2)
    c1, c2 = erfa.tdbtcb(b1, b2)
    print('{"%s", %.17g, %.17g, %.17g, %.17g, %.17g},' % (label, (t1 - 2457754.5) + t2, (a1 - 2457754.5) + a2,
                                                       (b1 - 2457754.5) + b2, (c1 - 2457754.5) + c2, s))

print("// part 2: the dates of ut1-tt.csv: TT JD text, TT-UT1 (s), TT-TDB (s)")
with open("../../../../../shared/reference/ut1-tt.csv") as f:
    for row in csv.DictReader(f):
        a1, a2 = erfa.utctai(float(row["jd_utc1"]), float(row["jd_utc2"]))
        t1, t2 = erfa.taitt(a1, a2)
        text = "%.9f" % (t1 + t2)
        # the table reads the text: evaluate at that date
        tt1 = float(text.split(".")[0]); tt2 = float("0." + text.split(".")[1])
        _, _, ttmtdb = tdb_of_tt(tt1, tt2)
        print('{"%s", %.17g, %.17g},' % (text, -float(row["ut1_tt_s"]), ttmtdb))

print("// part 3: CIP X, Y, s and dpsi, deps (arcsec) at 2024-01-01 TT and 2451545.0 + 3652.5 k")
AS = 206264.80624709636
for jd in [2460310.5, 2436934.5, 2451545.0, 2455197.5, 2469807.5]:
    # 2006A: the series X, Y (eraXy06) with s = eraS06 of them, as the Earth model computes them; eraXys06a
    # (X, Y from the matrix) differs from them by up to 1.3 µas at 1960 and 2049.
    x, y = erfa.xy06(jd, 0.0)
    s = erfa.s06(jd, 0.0, x, y)
    p6, e6 = erfa.nut06a(jd, 0.0)
    x0, y0, s0 = erfa.xys00a(jd, 0.0)
    p0, e0 = erfa.nut00a(jd, 0.0)
    xb, yb, sb = erfa.xys00b(jd, 0.0)
    pb, eb = erfa.nut00b(jd, 0.0)
    print("{%.1f, {%.17g, %.17g, %.17g, %.17g, %.17g}, {%.17g, %.17g, %.17g, %.17g, %.17g}, {%.17g, %.17g, %.17g, %.17g, %.17g}}," % (
        jd, x * AS, y * AS, s * AS, p6 * AS, e6 * AS, x0 * AS, y0 * AS, s0 * AS, p0 * AS, e0 * AS,
        xb * AS, yb * AS, sb * AS, pb * AS, eb * AS))

print("// part 4: 2006A with the C04 celestial-pole offsets at two UTC midnights (tabulated nodes): TT JD text, X, Y, s (arcsec)")
for (mjd, dx, dy) in [(57723, 0.000063, -0.000116), (59015, 0.000373, 0.000067)]:  # C04 rows of 2016-12-01, 2020-06-15
    u1, u2 = 2400000.5, mjd
    a1, a2 = erfa.utctai(u1, u2)
    t1, t2 = erfa.taitt(a1, a2)
    text = "%.12f" % ((t1 - 2400000.5) + t2 + 2400000.5)
    whole, frac = text.split(".")
    tt1, tt2 = float(whole), float("0." + frac)
    x, y = erfa.xy06(tt1, tt2)
    x += dx / AS
    y += dy / AS
    s = erfa.s06(tt1, tt2, x, y)
    print('{"%s", %.17g, %.17g, %.17g},' % (text, x * AS, y * AS, s * AS))
