#!/usr/bin/python3
"""Expected TT Julian days of table ranges dated in UT1, on the shipped C04 file.

Run with Debian's python3 (python3-astropy):
    /usr/bin/python3 ut1_sequences.py > ut1_sequences.csv

Rows as in date_sequences.py (id,kind,start,timescale,step,unit,form,bound,
index,label,tt1,tt2). Labels from datetime; TT from astropy's UT1 to TT with
the UT1-UTC of data/eop/eopc04_IAU2000.62-now (IERS_B reader, no download).
astropy interpolates UT1-UTC linearly where the library interpolates with
Lagrange polynomials: the two agree to a few 1e-6 s between daily records.
"""

import datetime as dt
import os
import random

from astropy.time import Time
from astropy.utils import iers

HERE = os.path.dirname(os.path.abspath(__file__))
C04 = os.path.join(HERE, "..", "..", "..", "data", "eop", "eopc04_IAU2000.62-now")

iers.conf.auto_download = False
iers.conf.auto_max_age = None
iers.earth_orientation_table.set(iers.IERS_B.open(C04))

SECONDS = {"Second": 1, "Minute": 60, "Hour": 3600, "Day": 86400}


def main():
    rng = random.Random(21)
    print("id,kind,start,timescale,step,unit,form,bound,index,label,tt1,tt2")
    for rid in range(24):
        start = dt.datetime(rng.randint(1963, 2021), rng.randint(1, 12), rng.randint(1, 28), rng.randint(0, 23),
                            rng.randint(0, 59), rng.randint(0, 59))
        value, unit = [(1, "Day"), (6, "Hour"), (15, "Minute"), (10, "Day")][rid % 4]
        count = 4
        label0 = start.strftime("%Y-%m-%dT%H:%M:%S")
        for i in range(count):
            t = start + i * dt.timedelta(seconds=value * SECONDS[unit])
            label = t.strftime("%Y-%m-%dT%H:%M:%S")
            tt = Time(label, format="isot", scale="ut1").tt
            print(",".join(str(x) for x in [rid, "Iso8601", label0, "UT1", repr(float(value)), unit, "count", count,
                                            i, label, repr(tt.jd1), repr(tt.jd2)]))


if __name__ == "__main__":
    main()
