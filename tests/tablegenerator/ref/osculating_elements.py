#!/usr/bin/python3
"""Reference values of the osculating elements (numpy, jplephem, pyerfa).

Run from this folder: /usr/bin/python3 osculating_elements.py > osculating_elements.out. Its output is
pasted into OsculatingElementsTest.cpp.

Part 1, the formulas alone: a state (r, v) with mu = 1 made from Kepler elements by the classical closed
form (perifocal position and velocity, rotated by Rz(Omega) Rx(i) Rz(omega)); the test gives the state to
the element code and expects the elements back. Hyperbolas (e > 1) take a < 0 and the hyperbolic anomaly.

Part 2, whole tables: the heliocentric geometric state of Mars (4), Jupiter (5) and the Earth (399) from
jplephem on data/ephem/de405_1960_2060.bsp at the TDB of each TT date (TT-TDB by eraDtdb, iterated),
rotated into EclipticJ2000 by the IAU 2006 matrix Rz(0.041775") Rx(84381.412819") Rz(-0.052928") (ERFA's
sign convention: the frame bias and the J2000 obliquity of the Fukushima-Williams angles), with
mu = BODY10_GM + BODY<id>_GM of gm_de431.tpc; elements by the classical closed form (angular momentum,
eccentricity vector, true then mean anomaly), T = date - M / n.
"""
import math
import numpy as np
import erfa
from jplephem.spk import SPK

def rot(m, axis, ang):
    return {'x': erfa.rx, 'z': erfa.rz}[axis](ang, m)

def state_from_elements(a, e, i, om, Om, M, mu=1.0):
    if e < 1.0:
        E = M
        for _ in range(100):
            E = E - (E - e * math.sin(E) - M) / (1 - e * math.cos(E))
        nu = 2 * math.atan2(math.sqrt(1 + e) * math.sin(E / 2), math.sqrt(1 - e) * math.cos(E / 2))
    else:
        F = math.asinh(M / e)
        for _ in range(200):
            F = F - (e * math.sinh(F) - F - M) / (e * math.cosh(F) - 1)
        nu = 2 * math.atan(math.sqrt((e + 1) / (e - 1)) * math.tanh(F / 2))
    p = a * (1 - e * e)
    r = p / (1 + e * math.cos(nu))
    P = np.array([r * math.cos(nu), r * math.sin(nu), 0.0])
    V = np.array([-math.sin(nu), e + math.cos(nu), 0.0]) * math.sqrt(mu / p)
    # perifocal -> reference: R = Rz(Om) Rx(i) Rz(om) applied to column vectors
    def Rz(t): return np.array([[math.cos(t), -math.sin(t), 0], [math.sin(t), math.cos(t), 0], [0, 0, 1]])
    def Rx(t): return np.array([[1, 0, 0], [0, math.cos(t), -math.sin(t)], [0, math.sin(t), math.cos(t)]])
    R = Rz(Om) @ Rx(i) @ Rz(om)
    return R @ P, R @ V

def elements_from_state(r, v, mu):
    rn = np.linalg.norm(r)
    h = np.cross(r, v)
    hn = np.linalg.norm(h)
    ev = ((v @ v - mu / rn) * r - (r @ v) * v) / mu
    e = np.linalg.norm(ev)
    a = 1.0 / (2.0 / rn - (v @ v) / mu)
    i = math.acos(h[2] / hn)
    Om = math.atan2(h[0], -h[1])
    nvec = np.array([math.cos(Om), math.sin(Om), 0.0])
    w = np.cross(h, nvec) / hn  # in the orbit plane, 90 degrees after the node
    om = math.atan2(ev @ w, ev @ nvec)
    nu = math.atan2((np.cross(ev, r) @ h) / hn, ev @ r)
    if e < 1:
        E = 2 * math.atan2(math.sqrt(1 - e) * math.sin(nu / 2), math.sqrt(1 + e) * math.cos(nu / 2))
        M = E - e * math.sin(E)
    else:
        F = 2 * math.atanh(math.sqrt((e - 1) / (e + 1)) * math.tan(nu / 2))
        M = e * math.sinh(F) - F
    n = math.sqrt(mu / abs(a) ** 3)
    return a, e, i, om % (2 * math.pi), Om % (2 * math.pi), M, n

print("// part 1: e, i, omega, Omega, M, a (mu = 1), then r (3), v (3)")
for e in [0.0, 1e-9, 0.05, 0.6, 0.9, 0.999, 1.5, 3.0]:
    for i in [0.0, 0.02, 1.2, 2.5]:
        for M in [0.7, -2.1]:
            a = 1.3 if e < 1 else -1.3
            om, Om = 0.9, 4.0
            r, v = state_from_elements(a, e, i, om, Om, M)
            print("{%.17g, %.17g, %.17g, %.17g, %.17g, %.17g, {%.17g, %.17g, %.17g}, {%.17g, %.17g, %.17g}}," %
                  (e, i, om, Om, M, a, *r, *v))

gm = {}
for line in open("../../../data/kernels/gm_de431.tpc"):
    line = line.strip()
    if line.startswith("BODY") and line.split("=")[0].strip().endswith("_GM") and "=" in line:
        name, value = line.split("=")
        gm[name.strip()] = float(value.strip().strip("()").replace("D", "E"))

AS = math.pi / 648000
R = np.eye(3)
R = erfa.rz(-0.052928 * AS, R)
R = erfa.rx(84381.412819 * AS, R)
R = erfa.rz(0.041775 * AS, R)

spk = SPK.open("../../../data/ephem/de405_1960_2060.bsp")
def state(target, t1, t2):
    # barycentric state of a NAIF body from the segments of the kernel, km and km/day
    def seg(c, t):
        s = spk[c, t]
        return s.compute_and_differentiate(t1, t2)
    p = np.zeros(3); v = np.zeros(3)
    if target == 399:
        for c, t in [(0, 3), (3, 399)]:
            a, b = seg(c, t); p += a; v += b
    elif target == 10:
        a, b = seg(0, 10); p += a; v += b
    else:
        a, b = seg(0, target); p += a; v += b
    return p, v / 86400.0

print("// part 2: body, TT date (JD), a (km), e, i (deg), omega (deg, [0, 360)), Omega (deg), M (deg), T - date (days), q (km)")
dates = [2460310.5] + [2436934.5 + k * (36524.0 / 20.0) + 0.37 for k in range(20)]
for body in [4, 5, 399]:
    mu = gm["BODY10_GM"] + gm["BODY%d_GM" % body]
    for jd in dates:
        t1, t2 = jd, 0.0
        f = 0.0
        for _ in range(6):
            f = erfa.dtdb(t1, t2 + f / 86400.0, 0.0, 0.0, 0.0, 0.0)
        b1, b2 = t1, t2 + f / 86400.0
        pb, vb = state(body, b1, b2)
        ps, vs = state(10, b1, b2)
        r = R @ (pb - ps)
        v = R @ (vb - vs)
        a, e, i, om, Om, M, n = elements_from_state(r, v, mu)
        dT = -(M / n) / 86400.0
        print("{%d, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g}," % (
            body, jd, a, e, math.degrees(i), math.degrees(om), math.degrees(Om), math.degrees(M), dT, a * (1 - e)))
