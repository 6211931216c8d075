#!/usr/bin/python3
"""Expected apparent places of the fastest and the nearest stars of the Hipparcos extract,
from ERFA (python3-erfa) on the DE405 Earth (python3-jplephem), geocentric and from a site.

Run from the repository root:  /usr/bin/python3 tests/stars/ref/star_places.py
Its output is pasted in star_places.txt and, as a C++ table, in StarApparentTest.cpp.

Stars: the ten largest proper motions and the ten largest parallaxes of data/stars/hip2.dat
(14 stars, six being in both lists), their records read as star_reference.py reads them.
Dates: the Julian epochs 1960, 1991.25, 2026 and 2060 as TT dates.

Chain, for each star and date:
1. tdb = tt - (TT-TDB) of eraDtdb at the geocentre.
2. eraPmsafe from the catalogue epoch to tdb: the direction (ra, dec) and parallax px at the date,
   for a radial velocity going to 0 (star_reference.py says why it is not given as exactly 0).
3. The Earth's barycentric state and heliocentric position from DE405 at tdb.
4. Geocentric: eraApcg with that Earth, then eraAtciq(ra, dec, 0, 0, px, 0): the GCRS place.
5. Site (Paris, WGS84 2.35 E, 48.85 N, 35 m): eraApco with the same Earth, the CIP of eraXys06a
   at tt, the Earth rotation angle eraEra00 at UT1 = UTC (from tt by eraTttai and eraTaiutc),
   no polar motion, s' = 0, no refraction; then eraAtciq as in 4, which gives the place on CIRS
   axes, rotated back to GCRS axes by the transpose of the CIO-based matrix eraC2ixys.
Each place is printed as a unit vector on GCRS axes (the BCRF axes of the library).
ERFA's deflection takes the star's direction from the observer for its direction from the Sun; at
1 degree from the Sun (HIP 3765 and 3829 at 1991.25) that changes the place by 0.0005 mas. A
star-date with the Sun closer than 0.5 degree (nearly behind the disk, where the library leaves the
light undeflected and ERFA bends it by its limiter) would be skipped; there is none.
"""
import math
import warnings

import erfa
import numpy as np

from star_reference import earth_state, propagate, record

SITE = (math.radians(2.35), math.radians(48.85), 35.0)  # east longitude, latitude (rad), height (m)


def ranked():
    """The ten largest proper motions and the ten largest parallaxes of the extract, HIP numbers."""
    rows = []
    with open("data/stars/hip2.dat") as f:
        for line in f:
            rows.append((int(line[0:6]), float(line[43:50]), math.hypot(float(line[51:59]), float(line[60:68]))))
    fastest = [r[0] for r in sorted(rows, key=lambda r: -r[2])[:10]]
    nearest = [r[0] for r in sorted(rows, key=lambda r: -r[1])[:10]]
    return fastest, nearest


def places(r, tt):
    tdb = tt - erfa.dtdb(tt, 0.0, 0.0, 0.0, 0.0, 0.0) / 86400.0
    ra, dec, px = propagate(r, tdb)
    p, v, ehp = earth_state(tdb)
    ebpv = erfa.p2pv(p)
    ebpv["v"] = v
    sun_deg = math.degrees(erfa.sepp(-ehp, erfa.s2c(ra, dec)))

    ri, di = erfa.atciq(ra, dec, 0.0, 0.0, px, 0.0, erfa.apcg(tdb, 0.0, ebpv, ehp))
    geocentric = erfa.s2c(ri, di)

    tai1, tai2 = erfa.tttai(tt, 0.0)
    utc1, utc2 = erfa.taiutc(tai1, tai2)
    x, y, s = erfa.xys06a(tt, 0.0)
    theta = erfa.era00(utc1, utc2)
    astrom = erfa.apco(tdb, 0.0, ebpv, ehp, x, y, s, theta, SITE[0], SITE[1], SITE[2], 0.0, 0.0, 0.0, 0.0, 0.0)
    ri, di = erfa.atciq(ra, dec, 0.0, 0.0, px, 0.0, astrom)
    topocentric = np.dot(erfa.c2ixys(x, y, s).T, erfa.s2c(ri, di))
    return sun_deg, geocentric, topocentric


def main():
    # ERFA warns of dates after its leap-second table (2060); like the library it adds none after 2017.
    warnings.simplefilter("ignore", erfa.ErfaWarning)
    fastest, nearest = ranked()
    stars = sorted(set(fastest) | set(nearest))
    print("# fastest:", fastest)
    print("# nearest:", nearest)
    print("# hip, jdTT, geocentric x y z, site x y z (unit vectors, GCRS axes)")
    for hip in stars:
        for epoch in (1960.0, 1991.25, 2026.0, 2060.0):
            d1, d2 = erfa.epj2jd(epoch)
            tt = d1 + d2
            sun_deg, g, t = places(record(hip), tt)
            if sun_deg < 0.5:
                print(f"// HIP {hip} at {epoch}: {sun_deg:.1f} deg from the Sun, skipped")
                continue
            print(f"{{{hip}, {tt:.17g}, {{{g[0]:.17g}, {g[1]:.17g}, {g[2]:.17g}}}, "
                  f"{{{t[0]:.17g}, {t[1]:.17g}, {t[2]:.17g}}}}},")


main()
