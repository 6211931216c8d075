#!/usr/bin/python3
# Lunar libration angles and rates of data/ephem/de405_1960_2060.bpc read with
# jplephem's PCK reader (Debian python3-jplephem 2.18), an implementation
# independent of ours. Writes ../pck-angles.csv: jd0, jd1 (TDB, two parts),
# phi, theta, psi (rad) and their rates (rad/s).
# Run from this folder: /usr/bin/python3 pck_angles.py
import random
from jplephem.pck import PCK

p = PCK.open('../../../data/ephem/de405_1960_2060.bpc')
seg = p.segments[0]
start, end = 2436912.5, 2473488.5
dates = [(start, 0.0), (end, 0.0), (2451544.5, 0.5), (start + 8 * 1000, 0.0),
         (start + 8 * 1000, 0.999999988425926)]
rng = random.Random(20261221)
for _ in range(25):
    day = rng.randrange(int(start - 0.5), int(end - 0.5)) + 0.5
    dates.append((day, rng.random()))
with open('../pck-angles.csv', 'w') as out:
    out.write('jd0,jd1,phi,theta,psi,dphi,dtheta,dpsi\n')
    for jd0, jd1 in dates:
        if jd0 + jd1 > end:
            jd1 = 0.0
        a, r = seg.compute(jd0, jd1, True)
        out.write(','.join(repr(float(v)) for v in (jd0, jd1, *a, *r)) + '\n')
