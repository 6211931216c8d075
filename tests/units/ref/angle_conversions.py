#!/usr/bin/python3
"""Expected values of every angle-unit conversion, in exact rational arithmetic.

Writes angle_conversions.csv beside this script. Each source value (a double,
read back bit for bit by the test) is turned into an exact rational number of
degrees from the definitions of the units (1 h = 15 deg, 1 s of time = 15 arcsec,
1 rad = 180/pi deg with pi to 60 digits), then into the target unit, wrapped into
the target's range when it has one. Nothing here uses the library's formulas or
their order of operations.

Columns: source id, source fields a;b;c (one to three numbers), target id, kind
of the target (d decimal, xm fields with decimal minutes, xms fields with decimal
seconds, copy = same unit), expected value (decimal targets: the value; field
targets: the value in degrees or hours, units + m/60 + s/3600), tolerance, lo, hi
(the target's range, empty when none).

Tolerance: 2e-15 times the largest of 1 and the unwrapped and wrapped
magnitudes in the target's main unit (a few roundings of the conversion
formulas, each within half an ulp of the values they handle; the wrap by whole
periods keeps the error of the unwrapped value as an absolute error).

Run: /usr/bin/python3 angle_conversions.py
"""
from fractions import Fraction as F
import csv
import os

PI = F("3.14159265358979323846264338327950288419716939937510582097494459")

# id: (name, kind, main unit of the value, range)
UNITS = {
    6: ("Rad", "d", "rad", None),
    7: ("Deg", "d", "deg", None),
    8: ("Deg360", "d", "deg", (0, 360)),
    9: ("Deg180", "d", "deg", (-180, 180)),
    10: ("Arcmin", "d", "arcmin", None),
    11: ("Arcsec", "d", "arcsec", None),
    12: ("DMS360", "xms", "deg", (0, 360)),
    13: ("DM360", "xm", "deg", (0, 360)),
    14: ("DMS180", "xms", "deg", (-180, 180)),
    15: ("DM180", "xm", "deg", (-180, 180)),
    16: ("HMS", "xms", "hour", None),
    17: ("HMS12", "xms", "hour", (-12, 12)),
    18: ("HMS24", "xms", "hour", (0, 24)),
    19: ("HM", "xm", "hour", None),
    20: ("HM12", "xm", "hour", (-12, 12)),
    21: ("HM24", "xm", "hour", (0, 24)),
    22: ("Hour24", "d", "hour", (0, 24)),
    24: ("Hour", "d", "hour", None),
    26: ("Second", "d", "second", None),
}

# Degrees in one main unit.
DEG_PER = {
    "rad": F(180) / PI,
    "deg": F(1),
    "arcmin": F(1, 60),
    "arcsec": F(1, 3600),
    "hour": F(15),
    "second": F(15, 3600),
}

SOURCES = {
    6: [(1.2345678,), (-2.5,), (7.0,)],
    7: [(370.0,), (-190.5,), (12.3456,)],
    8: [(400.0,), (-30.0,), (359.25,)],
    9: [(10.0,), (-179.75,), (200.5,)],
    10: [(1234.5,), (-5000.0,), (30000.25,)],
    11: [(123456.7,), (-98765.4,), (1300000.0,)],
    12: [(12, 34, 56.789), (-3, -15, -7.5), (359, 59, 59.5)],
    13: [(10, 20.5), (-1, -30.25), (400, 10.0)],
    14: [(-170, -5, -1.25), (179, 59, 59.75), (45, 0, 30.0)],
    15: [(-10, -45.5), (190, 15.0), (0, -20.75)],
    16: [(13, 0, 0.0), (4, 42, 56.5), (-1, -59, -59.7)],
    17: [(11, 59, 58.5), (-5, -6, -7.25), (14, 20, 10.0)],
    18: [(23, 59, 59.25), (25, 0, 0.0), (6, 30, 15.5)],
    19: [(25, 30.0), (13, 30.0), (-5, -15.5)],
    20: [(-11, -20.5), (12, 10.0), (3, 45.25)],
    21: [(13, 30.0), (25, 30.0), (0, 59.5)],
    22: [(1.5,), (23.75,), (-2.25,)],
    24: [(1.5,), (-1.0,), (25.25,)],
    26: [(90000.0,), (-3600.0,), (1234.5,)],
}

FAMILY = {12: 1, 14: 1, 13: 2, 15: 2, 16: 3, 17: 3, 18: 3, 19: 4, 20: 4, 21: 4}


def exact(x):
    return F(x)  # exact value of the double


def source_degrees(sid, fields):
    kind, main = UNITS[sid][1], UNITS[sid][2]
    if kind == "d":
        v = exact(fields[0])
    elif kind == "xm":
        v = F(fields[0]) + exact(fields[1]) / 60
    else:
        v = F(fields[0]) + F(fields[1]) / 60 + exact(fields[2]) / 3600
    return v * DEG_PER[main]


def wrap(v, rng):
    if rng is None:
        return v
    lo, hi = rng
    w = hi - lo
    k = (v - lo) // w
    return v - k * w


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "angle_conversions.csv"), "w", newline="") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(["source", "fields", "target", "kind", "expected", "tolerance", "lo", "hi"])
        for sid, values in SOURCES.items():
            for fields in values:
                deg = source_degrees(sid, fields)
                for tid, (tname, tkind, tmain, trng) in UNITS.items():
                    field_text = ";".join(repr(float(x)) if isinstance(x, float) else str(x) for x in fields)
                    lo = "" if trng is None else str(trng[0])
                    hi = "" if trng is None else str(trng[1])
                    if tid == sid:
                        out.writerow([sid, field_text, tid, "copy", "", "", lo, hi])
                        continue
                    unwrapped = deg / DEG_PER[tmain]
                    value = wrap(unwrapped, trng)
                    tol = 2e-15 * max(abs(float(unwrapped)), abs(float(value)), 1.0)
                    kind = tkind
                    if FAMILY.get(sid) and FAMILY.get(sid) == FAMILY.get(tid):
                        kind += "-carry"
                    out.writerow([sid, field_text, tid, kind, repr(float(value)), repr(tol), lo, hi])


if __name__ == "__main__":
    main()
