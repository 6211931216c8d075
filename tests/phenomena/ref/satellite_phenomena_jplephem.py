#!/usr/bin/python3
"""Brute-force satellite-planet phenomena for SatellitePhenomenaDe405Test.

Reads the SPK that the test writes (four satellites on circles about Jupiter's
barycentre 5; run the test with ORVEL_SATELLITE_SPK_OUT=<file> to keep it) and
DE405, scans minute by minute the contact conditions of each satellite with
the light time on every path, bisects each sign change and prints the observed
instants (TT Julian days) as C++ initialisers.

Conditions (planet = spheroid a = 71492 km, c = 66854 km, pole at RA
268.056595, Dec 64.495303 degrees, handled by dividing the component along
the pole by c / a, which turns it into a sphere of radius a):
  eclipse       the Sun-satellite line passes within a of the centre, the
                satellite beyond the planet; instant at the satellite (Sun and
                planet dated back by their light times to it), seen one light
                time later;
  occultation   the line of sight passes within a, the satellite beyond the
                planet; instant at the observer (satellite, planet dated back);
  transit       the line of sight meets the lit part of the disk (the Sun
                dated back to the planet's emission time);
  shadow        the line Sun-satellite meets the surface on the hemisphere
                the observer sees; instant at the planet, seen one light time
                later.
An eclipse event is dropped while the satellite is behind the planet, an
occultation event while it is in the shadow (the observer cannot see either).

Usage: satellite_phenomena_jplephem.py SCENE.bsp DE405.bsp
"""
import math
import sys

import erfa
import numpy as np
from jplephem.spk import SPK

C = 299792.458
A = 71492.0
SQUASH = 71492.0 / 66854.0
T0, T1 = 2460321.5, 2460328.5
SATS = [501, 502, 503, 504]

scene = SPK.open(sys.argv[1])
de = SPK.open(sys.argv[2])


def tdb(tt):
    return tt + erfa.dtdb(tt, 0.0, 0.0, 0.0, 0.0, 0.0) / 86400.0


def pos(body, t):
    if body == 10:
        return de[0, 10].compute(t)
    if body == 399:
        return de[0, 3].compute(t) + de[3, 399].compute(t)
    b5 = de[0, 5].compute(t)
    if body == 599:
        return b5 + scene[5, 599].compute(t)
    return b5 + scene[5, body].compute(t)


def back(body, t, at):
    """The body when the light it sends to the point `at` (reached at t) leaves it."""
    tau = 0.0
    for _ in range(3):
        tau = np.linalg.norm(pos(body, t - tau) - at) / C / 86400.0
    return pos(body, t - tau), tau


def forward(body, t, frm):
    """The light leaving `frm` at t reaches the body at t + tau."""
    tau = 0.0
    for _ in range(3):
        tau = np.linalg.norm(pos(body, t + tau) - frm) / C / 86400.0
    return tau


RA, DEC = math.radians(268.056595), math.radians(64.495303)
POLE = np.array([math.cos(DEC) * math.cos(RA), math.cos(DEC) * math.sin(RA), math.sin(DEC)])


def sq(v):
    return v + (SQUASH - 1.0) * np.dot(v, POLE) * POLE


def line_distance(frm, through):
    d = through - frm
    return np.linalg.norm(np.cross(frm, d)) / np.linalg.norm(d)


def on_part(frm, s, other):
    """Line from `frm` through s meets the sphere, first hit facing `other`."""
    if np.dot(s, frm) <= 0:
        return -A
    frm, s, other = sq(frm), sq(s), sq(other)
    d = line_distance(frm, s)
    miss = A - d
    if miss < 0:
        return miss
    u = (s - frm) / np.linalg.norm(s - frm)
    lam = -np.dot(frm, u) - math.sqrt(A * A - d * d)
    p = frm + lam * u
    return min(miss, (np.dot(p, other) - A * A) / np.linalg.norm(other))


def eclipse(sat, t):
    tb = tdb(t)
    s = pos(sat, tb)
    P, _ = back(599, tb, s)
    S, _ = back(10, tb, s)
    s, S = s - P, S - P
    return -A if np.dot(s, S) >= 0 else A - line_distance(sq(S), sq(s))


def occultation(sat, t):
    tb = tdb(t)
    E = pos(399, tb)
    s, _ = back(sat, tb, E)
    P, _ = back(599, tb, E)
    s, E = s - P, E - P
    return -A if np.dot(s, E) >= 0 else A - line_distance(sq(E), sq(s))


def transit(sat, t):
    tb = tdb(t)
    E = pos(399, tb)
    s, _ = back(sat, tb, E)
    P, tau2 = back(599, tb, E)
    S, _ = back(10, tb - tau2, P)
    return on_part(E - P, s - P, S - P)


def shadow(sat, t):
    tb = tdb(t)
    P = pos(599, tb)
    s, _ = back(sat, tb, P)
    S, _ = back(10, tb, P)
    E = pos(399, tb + forward(399, tb, P))
    return on_part(S - P, s - P, E - P)


def seen_eclipse(sat, t):
    tb = tdb(t)
    return t + forward(399, tb, pos(sat, tb))


def seen_shadow(sat, t):
    tb = tdb(t)
    return t + forward(399, tb, pos(599, tb))


def roots(f, a, b, step=1.0 / 1440.0):
    out = []
    t, ft = a, f(a)
    while t < b:
        u = min(t + step, b)
        fu = f(u)
        if (ft < 0) != (fu < 0):
            lo, hi, flo = t, u, ft
            while hi - lo > 1e-9:
                m = 0.5 * (lo + hi)
                fm = f(m)
                if (fm < 0) == (flo < 0):
                    lo, flo = m, fm
                else:
                    hi = m
            out.append((0.5 * (lo + hi), fu > ft))
        t, ft = u, fu
    return out


KINDS = [
    (eclipse, seen_eclipse, "EclipseDisappearance", "EclipseReappearance"),
    (occultation, None, "OccultationDisappearance", "OccultationReappearance"),
    (transit, None, "TransitIngress", "TransitEgress"),
    (shadow, seen_shadow, "ShadowIngress", "ShadowEgress"),
]

events = []
for sat in SATS:
    for cond, seen, up, down in KINDS:
        for t, rising in roots(lambda t: cond(sat, t), T0 - 0.05, T1 + 0.05):
            observed = seen(sat, t) if seen else t
            if cond is eclipse and occultation(sat, observed) > 0:
                continue  # behind the planet: not seen
            if cond is occultation:
                tb = tdb(t)
                _, tau = back(sat, tb, pos(399, tb))
                if eclipse(sat, t - tau) > 0:
                    continue  # in the shadow: not seen
            events.append((observed, sat, up if rising else down))

for observed, sat, kind in sorted(events):
    print("    {%d, K::%s, %.10f}," % (sat, kind, observed))
