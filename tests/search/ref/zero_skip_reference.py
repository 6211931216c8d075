"""Events of the zero-crossing search with a skip, by the scan as its
algorithm is written (a fresh step of `step` days from x + skip after each
refined event), for the skip cases of SearchEventLocalZeroTest.cpp.

Dates are plain doubles of days; the counts and the dates to 1e-9 day are
what the C++ test compares. The events are also the analytic zeros of the
sines, which the test checks to its tolerance.

Run: python3 zero_skip_reference.py
"""
import math
from collections import deque


def derivative(f, t, h):
    return (f(t + h) - f(t - h)) / (2 * h)


def dekker(f, check, lo, hi, tol, out):
    vlo, vhi = f(lo), f(hi)
    fa, fb = vlo, vhi
    if abs(fa) < abs(fb):
        p, fp, q, fq = lo, fa, hi, fb
    else:
        p, fp, q, fq = hi, fb, lo, fa
    while True:
        mid = lo + (hi - lo) * 0.5
        x = mid
        if fp != fq:
            s = p + (-(fp / (fp - fq)) * (p - q))
            a, b = (mid, p) if mid < p else (p, mid)
            if a <= s <= b and s != lo and s != hi:
                x = s
        vx = f(x)
        if check(vlo, vx) == 1:
            hi, vhi = x, vx
        else:
            c = check(vx, vhi)
            if c == 0:
                return x
            if c == 2:
                out.append(x)
                return x
            lo, vlo = x, vx
        if abs(vx) <= abs(fp) or math.isnan(vx) or math.isnan(fp):
            q, fq, p, fp = p, fp, x, vx
        else:
            q, fq = x, vx
        if not (hi - lo > tol):
            out.append(x)
            return x


def dichotomy(f, check, a, b, da, db, tol, out):
    queue = deque([(a, b, f(a), f(b), da, db)])
    r = 0
    while queue:
        a, b, va, vb, da, db = queue.popleft()
        mid = a + (b - a) * 0.5
        vm = f(mid)
        if va * vm > 0:
            if mid - a > tol * 0.5:
                dm = derivative(f, mid, (b - a) / 100)
                if da * dm < 0:
                    queue.append((a, mid, va, vm, da, dm))
                if dm * db < 0:
                    queue.append((mid, b, vm, vb, dm, db))
            continue
        r = check(va, vm)
        if r != 0:
            return r, (a, mid)
        r = check(vm, vb)
        if r == 2:
            out.append(mid)
        elif r != 0:
            return r, (mid, b)
    return r, None


def scan(f, check, t0, t1, step, skip, tol):
    out = []
    ta, va, da = t0, f(t0), None
    while ta < t1:
        tb = min(ta + step, t1)
        vb = f(tb)
        c = check(va, vb)
        if c == 2:
            out.append(ta)
        x = None
        if c != 0:
            da = None
            if c == 1:
                x = dekker(f, check, ta, tb, tol, out)
        elif not (va * vb > 0):
            da = None
        else:
            h = step / 100
            dA = da if da is not None else derivative(f, ta, h)
            dB = derivative(f, tb, h)
            da = dB
            if dA * dB < 0 and va * dA < 0:
                r, br = dichotomy(f, check, ta, tb, dA, dB, tol, out)
                if r == 1:
                    x = dekker(f, check, br[0], br[1], tol, out)
        if x is not None and skip > 0:
            ta = x + skip
            va = f(ta)
            da = None
            continue
        ta, va = tb, vb
    return out


def either(a, b):
    return 2 if a == 0 else (1 if a * b < 0 else 0)


CASES = [
    # name, period of the sine (days), t0, t1, step, skip
    ("crossings every 0.2 day, step 0.33, skip 0.25", 0.4, 0.13, 2.93, 0.33, 0.25),
    ("crossings every 0.3 day, step 1, skip 0.05", 0.6, 0.05, 3.05, 1.0, 0.05),
]

for name, period, t0, t1, step, skip in CASES:
    f = lambda d, P=period: math.sin(2 * math.pi * d / P)
    events = scan(f, either, t0, t1, step, skip, 1e-10)
    print(name)
    print("  %d events:" % len(events), " ".join("%.9f" % e for e in events))
