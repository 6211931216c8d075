#!/usr/bin/python3
# Reference states of the Arenstorf orbit (restricted three-body problem,
# Earth-Moon mass ratio 0.012277471) from SciPy's DOP853 at tight tolerances,
# at x = 1, 2, ..., 17 and at the period 17.0652165601579625588917206249.
# Run with Debian's /usr/bin/python3 (scipy 1.10); output: arenstorf_dop853.txt.
import numpy as np
from scipy.integrate import solve_ivp

MU = 0.012277471
MUP = 1.0 - MU
PERIOD = 17.0652165601579625588917206249


def rhs(x, y):
    y1, y2, v1, v2 = y
    d1 = ((y1 + MU) ** 2 + y2 ** 2) ** 1.5
    d2 = ((y1 - MUP) ** 2 + y2 ** 2) ** 1.5
    return [v1, v2,
            y1 + 2 * v2 - MUP * (y1 + MU) / d1 - MU * (y1 - MUP) / d2,
            y2 - 2 * v1 - MUP * y2 / d1 - MU * y2 / d2]


y0 = [0.994, 0.0, 0.0, -2.00158510637908252240537862224]
points = [float(k) for k in range(1, 18)] + [PERIOD]
sol = solve_ivp(rhs, (0.0, PERIOD), y0, method="DOP853", rtol=1e-14, atol=1e-14, t_eval=points)
for i, x in enumerate(sol.t):
    print("{%.17g, %.17g, %.17g, %.17g, %.17g}," % (x, *sol.y[:, i]))
