#!/usr/bin/python3
"""Expected text forms of star position records.

Applies the printed-form rule with Python's doubles (the same IEEE operations
in the same order): right ascension in hours (ra 12 / pi), declination in
degrees (dec times 57.29577951308232, wrapped into [-180, 180)), fields
truncated toward zero; rates and parallax in arcseconds (times
206264.80624709636) with "%23.16E"; other numbers as a C++ stream writes them
by default ("%g"). Run: /usr/bin/python3 star_text.py > star_text.txt
"""
import math


def fields(x):
    if math.isnan(x):
        return "[ 2147483647, 2147483647, nan ]"
    u = int(math.trunc(x))
    m = (x - u) * 60.0
    mi = int(math.trunc(m))
    return "[ %d, %d, %s ]" % (u, mi, "%g" % ((m - mi) * 60.0))


def wrap(x):
    return x - 360.0 * math.floor((x + 180.0) / 360.0)


def arcsec(x):
    return "[ %23.16E , Arcsec ] " % (x * 206264.80624709636)


def text(ra, dec, pmracosdec, pmra, pmdec, parallax, mag, ci, epoch):
    s = "( [ " + fields(ra * 12.0 / math.pi) + " , HMS ] )"
    s += ", ( [ " + fields(wrap(dec * 57.29577951308232)) + " , DMS180 ] )"
    for v in (pmracosdec, pmra):
        if v is not None:
            s += ", " + arcsec(v)
    s += ", " + arcsec(pmdec)
    if parallax is not None:
        s += ", " + arcsec(parallax)
    return s + ", %g, %g, %g" % (mag, ci, epoch)


print(text(1.7, -0.5, 1e-7, None, -2e-8, 5e-7, 3.25, 0.5, 1991.25))
print(text(4.0, 1.2, None, None, 3e-9, None, 11.0, -0.125, 2000.0))
print(text(float("nan"), 0.25, None, 2e-7, 0.0, None, 6.5, 1.5, 2015.5))
