#!/usr/bin/python3
"""Expected values of the star tests, from ERFA (python3-erfa) and DE405 (python3-jplephem).

Run from the repository root:  /usr/bin/python3 tests/stars/ref/star_reference.py
Its output is pasted in star_reference.txt and, as C++ tables, in StarPositionTest.cpp.

Inputs are the records of data/stars/hip2.dat converted as the reader converts them
(mas * 4.84813681109536e-6 / 1000 rad), epoch 1991.25 (Julian), radial velocity 0.

The radial velocity 0 is taken as the limit of eraPmsafe for a radial velocity going to 0: the mean
of its directions for +1e-7 and -1e-7 km/s. At exactly 0, eraStarpv keeps or drops its relativistic
correction of the radial velocity (about -c beta^2 / 2) according to whether the radial part of the
velocity it rebuilds from the proper motions rounds to exactly 0, which one unit in the last place of
the parallax decides (HIP 439: 0.2 mas in 2060); either side of 0 it always keeps it.

1. Propagation: eraPmsafe to the TDB date; the direction (ra, dec) in rad.
   Also the linear model (ra + pmRA cos(dec)^-1 t, dec + pmDec t) and its separation
   from the rigorous one, in mas, to state what the rigorous motion changes.
2. Apparent geocentric place (GCRS axes, i.e. BCRF axes of the geocentre): eraPmsafe, then
   eraAtciq with the astrometry parameters of eraApci built from the DE405 Earth state
   (barycentric position and velocity, heliocentric position) and a unit CIP matrix
   (x = y = s = 0: the CIP rotation is left out on both sides).
   Dates with the Sun closer than 10 degrees to the star are skipped.
"""
import math

import erfa
from jplephem.spk import SPK

K = 4.84813681109536e-6 / 1000.0  # rad per mas
AU_KM = 149597870.7


def record(hip):
    with open("data/stars/hip2.dat") as f:
        for line in f:
            if int(line[0:6]) == hip:
                return dict(ra=float(line[15:28]), dec=float(line[29:42]), px=float(line[43:50]) * K,
                            pmra=float(line[51:59]) * K, pmde=float(line[60:68]) * K)
    raise KeyError(hip)


RV_SIDE_KM_S = 1e-7  # the radial velocities either side of 0 whose mean is taken, km/s


def propagate_rv(r, jd, rv_km_s):
    """eraPmsafe from 1991.25 to the TDB date jd: (ra, dec, pmr, pmd, px, rv) at that date."""
    e1, e2 = erfa.epj2jd(1991.25)
    pmr = r["pmra"] / math.cos(r["dec"])
    return erfa.pmsafe(r["ra"], r["dec"], pmr, r["pmde"], r["px"] / (K * 1000.0), rv_km_s, e1, e2, jd, 0.0)


def propagate(r, jd):
    """The star at the TDB date jd for a radial velocity going to 0: (ra, dec, px) at that date."""
    plus = propagate_rv(r, jd, RV_SIDE_KM_S)
    minus = propagate_rv(r, jd, -RV_SIDE_KM_S)
    ra, dec = erfa.c2s(erfa.s2c(plus[0], plus[1]) + erfa.s2c(minus[0], minus[1]))
    return erfa.anp(ra), dec, 0.5 * (plus[4] + minus[4])


def linear(r, jd):
    t = (jd - 2451545.0) / 365.25 + (2000.0 - 1991.25)
    dec = r["dec"] + r["pmde"] * t
    ra = r["ra"] + r["pmra"] * t / math.cos(dec)
    return ra, dec


kernel = SPK.open("data/ephem/de405_1960_2060.bsp")


def earth_state(jd):
    """The Earth from DE405 at the TDB date jd: barycentric position (au), velocity (au/day) and
    heliocentric position (au)."""
    emb_p, emb_v = kernel[0, 3].compute_and_differentiate(jd)
    e_p, e_v = kernel[3, 399].compute_and_differentiate(jd)
    sun_p = kernel[0, 10].compute(jd)
    p = (emb_p + e_p) / AU_KM
    v = (emb_v + e_v) / AU_KM  # au/day
    return p, v, (emb_p + e_p - sun_p) / AU_KM


DATES = [2437000.5, 2444000.5, 2451545.0, 2455000.5, 2460310.5, 2466000.5, 2473000.5]


def main():
    print("# propagation: hip jdTDB ra_rad dec_rad linear_minus_rigorous_mas")
    for hip in (439, 677, 3128, 7588, 8102):
        r = record(hip)
        for jd in (2451545.0, 2460310.5, 2473000.5):
            ra, dec, _ = propagate(r, jd)
            lra, ldec = linear(r, jd)
            sep = erfa.seps(ra, dec, lra, ldec) / K
            print(f"{{{hip}, {jd:.1f}, {ra:.17g}, {dec:.17g}}}, // linear model off by {sep:.3f} mas")

    print("# apparent geocentric: hip jdTDB ra_rad dec_rad (GCRS)")
    for hip in (677, 7588, 8102, 3128):
        r = record(hip)
        for jd in DATES:
            ra, dec, px2 = propagate(r, jd)
            p, v, h = earth_state(jd)
            pv = erfa.p2pv(p)
            pv["v"] = v
            astrom = erfa.apci(jd, 0.0, pv, h, 0.0, 0.0, 0.0)
            sun = -h
            star = erfa.s2c(ra, dec)
            if math.degrees(erfa.sepp(sun, star)) < 10.0:
                continue
            ri, di = erfa.atciq(ra, dec, 0.0, 0.0, px2, 0.0, astrom)
            print(f"{{{hip}, {jd:.1f}, {erfa.anp(ri):.17g}, {di:.17g}}},")

    # 3. Topocentric place from Paris (WGS84 2.35 E, 48.85 N, 35 m) with refraction off (phpa = 0):
    #    eraAtco13 on the star moved to J2000 by eraPmsafe (eraAtco13 moves it on from J2000 itself),
    #    UT1 = UTC, no polar motion. Printed as the unit vector (east, north, up).
    print("# topocentric ENU: hip jdTT east north up")
    for hip in (677, 8102, 3128):
        r = record(hip)
        # One side of the radial velocity 0 (RV_SIDE_KM_S): eraAtco13 takes the rates along.
        ra0, dec0, pmr0, pmd0, px0, rv0 = propagate_rv(r, 2451545.0, RV_SIDE_KM_S)
        for jd_tt in (2451545.2, 2460310.8, 2466000.1):
            tai1, tai2 = erfa.tttai(jd_tt, 0.0)
            utc1, utc2 = erfa.taiutc(tai1, tai2)
            aob, zob, hob, dob, rob, eo = erfa.atco13(ra0, dec0, pmr0, pmd0, px0, rv0, utc1, utc2, 0.0,
                                                     math.radians(2.35), math.radians(48.85), 35.0, 0.0, 0.0,
                                                     0.0, 0.0, 0.0, 0.55)
            el = math.pi / 2 - zob
            v = (math.cos(el) * math.sin(aob), math.cos(el) * math.cos(aob), math.sin(el))
            print(f"{{{hip}, {jd_tt:.1f}, {v[0]:.17g}, {v[1]:.17g}, {v[2]:.17g}}},")


if __name__ == "__main__":
    main()
