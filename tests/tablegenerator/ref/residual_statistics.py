#!/usr/bin/python3
"""Statistics of residual pairs with Python's statistics module, population forms.

Run from this folder: /usr/bin/python3 residual_statistics.py. Its output is pasted into
PosResidualTest.cpp. The covariance is the population one (sum of products of deviations / n); the Pearson
coefficient is statistics.correlation (the same in both forms).
"""
import math
import random
import statistics as st

random.seed(24)
cases = {
    "twenty": [(random.uniform(-2e-4, 3e-4), random.gauss(1e-4, 5e-5)) for _ in range(20)],
    "two": [(1.0, -2.0), (3.0, 5.0)],
}
for name, pairs in cases.items():
    x = [p[0] for p in pairs]
    y = [p[1] for p in pairs]
    n = len(pairs)
    mx, my = st.fmean(x), st.fmean(y)
    cov = sum((a - mx) * (b - my) for a, b in pairs) / n
    print("// " + name)
    print("pairs: {" + ", ".join("{%.17g, %.17g}" % p for p in pairs) + "}")
    for label, f in [("min", min), ("max", max), ("mean", st.fmean),
                     ("meanAbs", lambda v: st.fmean([abs(t) for t in v])),
                     ("rms", lambda v: math.sqrt(st.fmean([t * t for t in v]))),
                     ("pstdev", st.pstdev), ("pvariance", st.pvariance)]:
        print("%s: {%.17g, %.17g}" % (label, f(x), f(y)))
    print("covariance: %.17g, pearson: %.17g" % (cov, st.correlation(x, y)))
