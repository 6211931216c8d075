#!/usr/bin/python3
"""Directions near every constellation outline and over both polar caps, with
the constellation of the 1930 definition (Delporte's B1875 boundaries).

Reference: astropy's get_constellation (Debian python3-astropy 5.2.1), whose
table (Roman 1987, CDS VI/42) rounds right ascensions to 4 decimals of an hour
(16.2667 h for 16 h 16 min). The table is put back on Delporte's values first:
right ascensions to the nearest quarter minute when within 0.2 s of one (all
but two), else to the nearest second (18 h 39 m 44 s and 20 h 32 m 12 s, which
the boundary file has too); declinations to the nearest minute of arc.

Directions are made in B1875 and given to get_constellation in that frame
(PrecessedGeocentric, equinox B1875: no transformation), then taken to the
ICRS axes with astropy's own bias-precession (erfa.bp06 at B1875, IAU 2006).

Rows (constellation_outlines.csv): ra_deg, dec_deg (ICRS), abbrev (astropy's
spelling, "Ser" for both parts), kind:
  side2   2" on either side of an outline, across it (a meridian crossed along
          a parallel, a parallel along a meridian), kept only when every
          direction 1.5" around it has its constellation (so corners of other
          outlines are not nearer than 1.5");
  side03  0.3" on either side of the same crossings (only to be answered);
  cap     a grid of both polar caps (|Dec| >= 80 deg, steps 0.25 deg in Dec
          and 5 deg in RA from 2.5 deg, and both poles), kept like side2.
Crossings: every parallel of B1875 at 0.1 deg past whole and half degrees
scanned in steps of 1 min of time, every meridian at 2 min past whole 4
minutes scanned in steps of 0.05 deg (off the table's values, which its
strict comparisons leave to no constellation); each found change of constellation is bisected to 1e-4"; at most two
crossings of one outline (the two names and the constant coordinate) are kept.

Run: /usr/bin/python3 constellation_outlines.py > constellation_outlines.csv
"""
import warnings

import erfa
import numpy as np
import astropy.units as u
from astropy.coordinates import SkyCoord, PrecessedGeocentric, funcs
from astropy.time import Time

warnings.simplefilter("ignore")
ARCSEC = 1.0 / 3600.0
B1875 = Time("B1875", scale="tt")

# The table, put back on Delporte's grid, in astropy's own cache.
funcs.get_constellation(SkyCoord(0 * u.deg, 0 * u.deg))
table = funcs._constellation_data["ctable"]


def snap_ra(h):
    q = np.round(h * 240.0) / 240.0
    s = np.round(h * 3600.0) / 3600.0
    return np.where(np.abs(h - q) * 3600.0 <= 0.2, q, s)


table["ral"] = snap_ra(np.array(table["ral"]))
table["rau"] = snap_ra(np.array(table["rau"]))
table["decl"] = np.round(np.array(table["decl"]) * 60.0) / 60.0
FRAME = PrecessedGeocentric(equinox=B1875)


def names(ra_deg, dec_deg):
    ra = np.atleast_1d(ra_deg) % 360.0
    ra = np.where(ra == 0.0, 1e-10, ra)  # the table's strict comparisons leave 0 h to no zone
    c = SkyCoord(ra * u.deg, np.atleast_1d(dec_deg) * u.deg, frame=FRAME)
    return np.asarray(funcs.get_constellation(c, short_name=True))


def ring_agrees(ra, dec, name, radius_arcsec=1.5):
    """True where the 8 directions radius_arcsec around (ra, dec) all have name."""
    ok = np.ones(len(ra), bool)
    for pa in np.radians(np.arange(0, 360, 45)):
        d = np.clip(dec + radius_arcsec * ARCSEC * np.cos(pa), -90, 90)
        r = ra + radius_arcsec * ARCSEC * np.sin(pa) / np.maximum(np.cos(np.radians(dec)), 1e-9)
        ok &= names(r, d) == name
    return ok


def to_icrs(ra_deg, dec_deg):
    rbp = erfa.bp06(B1875.jd1, B1875.jd2)[2]
    v = erfa.s2c(np.radians(ra_deg), np.radians(dec_deg))
    w = v @ rbp  # rbp^T v: B1875 to the GCRS (ICRS) axes
    r, d = erfa.c2s(w)
    return np.degrees(erfa.anp(r)), np.degrees(d)


def crossings():
    """(ra, dec, axis) of outline crossings, axis 'ra' or 'dec' being the coordinate that varies."""
    found = []
    ras = np.arange(0.0625, 360, 0.25)  # 1 min of time
    for dec in np.arange(-89.4, 90, 0.5):
        n = names(ras, np.full(len(ras), dec))
        for k in np.nonzero(n != np.roll(n, -1))[0]:
            found.append((ras[k], ras[k] + 0.25, dec, "ra", n[k], n[(k + 1) % len(n)]))
    decs = np.arange(-89.975, 90, 0.05)
    for ra in np.arange(0.5, 360, 1.0):  # 4 min of time
        n = names(np.full(len(decs), ra), decs)
        for k in np.nonzero(n[:-1] != n[1:])[0]:
            found.append((decs[k], decs[k + 1], ra, "dec", n[k], n[k + 1]))
    lo = np.array([f[0] for f in found])
    hi = np.array([f[1] for f in found])
    fixed = np.array([f[2] for f in found])
    is_ra = np.array([f[3] == "ra" for f in found])
    first = np.array([f[4] for f in found])
    for _ in range(40):  # to 1e-4" on 0.25 deg
        mid = 0.5 * (lo + hi)
        m = names(np.where(is_ra, mid, fixed), np.where(is_ra, fixed, mid))
        lo, hi = np.where(m == first, mid, lo), np.where(m == first, hi, mid)
    out, seen = [], {}
    for f, x in zip(found, 0.5 * (lo + hi)):
        key = (f[3], tuple(sorted((f[4], f[5]))), round(x * 3600.0))
        seen[key] = seen.get(key, 0) + 1
        if seen[key] <= 2:
            out.append((x, f[2], f[3]) if f[3] == "ra" else (f[2], x, f[3]))
    return out


def side_rows(points, offset_arcsec, kind, check):
    ra = np.array([p[0] for p in points for s in (-1, 1)])
    dec = np.array([p[1] for p in points for s in (-1, 1)])
    axis = [p[2] for p in points for s in (-1, 1)]
    sign = np.array([s for p in points for s in (-1, 1)], float)
    is_ra = np.array([a == "ra" for a in axis])
    cosd = np.cos(np.radians(dec))
    ra = ra + np.where(is_ra, sign * offset_arcsec * ARCSEC / cosd, 0.0)
    dec = dec + np.where(is_ra, 0.0, sign * offset_arcsec * ARCSEC)
    n = names(ra, dec)
    keep = ring_agrees(ra, dec, n) if check else np.ones(len(ra), bool)
    return ra[keep], dec[keep], n[keep], kind


def cap_rows():
    ra, dec = np.meshgrid(np.arange(2.5, 360, 5.0), np.r_[np.arange(-90, -79.9, 0.25), np.arange(80, 90.1, 0.25)])
    ra, dec = ra.ravel(), dec.ravel()
    pole = np.abs(dec) == 90
    ra, dec = np.r_[ra[~pole], 0.0, 0.0], np.r_[dec[~pole], -90.0, 90.0]
    # The grid is one of ICRS directions: classify their B1875 directions.
    rbp = erfa.bp06(B1875.jd1, B1875.jd2)[2]
    r, d = erfa.c2s(erfa.s2c(np.radians(ra), np.radians(dec)) @ rbp.T)
    rb, db = np.degrees(erfa.anp(r)), np.degrees(d)
    n = names(rb, db)
    keep = ring_agrees(rb, db, n)
    return ra[keep], dec[keep], n[keep]


def main():
    points = crossings()
    print("ra_deg,dec_deg,abbrev,kind")
    for offset, kind, check in ((2.0, "side2", True), (0.3, "side03", False)):
        ra, dec, n, kind = side_rows(points, offset, kind, check)
        ri, di = to_icrs(ra, dec)
        for a, b, c in zip(ri, di, n):
            print(f"{a!r},{b!r},{c},{kind}")
    ra, dec, n = cap_rows()
    for a, b, c in zip(ra, dec, n):
        print(f"{a!r},{b!r},{c},cap")


main()
