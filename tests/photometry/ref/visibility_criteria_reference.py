# A second transcription of the arcus-visionis and Belokrylov decisions, at
# 200 random points (fixed seed), written to ../visibility-criteria.csv.
# Run with the Debian python3:  python3 visibility_criteria_reference.py
# Columns: h s E m X k A minElev minElong  fixed magnitude belokrylov
# (a, b of the magnitude model are the defaults -2.47, -1.23).
import math, os, random

def n180(x):
    if math.isnan(x):
        return x
    return (x + 180.0) % 360.0 - 180.0

def fixed(h, s, E, A, minElev, minElong):
    if math.isnan(h):
        return False
    if minElong > 0 and (n180(minElong) > E or math.isnan(E)):
        return False
    if h < n180(minElev):   # before the dark-sky test (the fault decision)
        return False
    if s <= -18:
        return True
    return s < 0 and n180(h - s) >= n180(A)

def magnitude(h, s, m, minElev, a=-2.47, b=-1.23):
    A = n180(n180(m * b) + a)
    return h >= minElev and s < 0 and n180(h - s) >= A

def belokrylov(h, s, E, m, X, k):
    if h <= 0 or s > 0:
        return False
    if s <= -18:
        return True
    if h < 40:
        m = ((X - 1) * k + m) + (k - 0.25)
    hc = n180(15.62 - 6.61 * m) if m > 4.2 else n180(-2.47 - 1.23 * m)
    c = n180(n180(58 - E) * -0.0338) if E < 58 else 0.0
    return n180(c + hc) > s

random.seed(20261227)
rows = []
for i in range(200):
    h = random.uniform(-10, 60)
    s = random.uniform(-25, 5)
    E = random.uniform(0, 150)
    m = random.uniform(-5, 7)
    X = random.uniform(1, 30)
    k = random.uniform(0.1, 0.4)
    A = random.uniform(0, 15)
    minElev = random.choice([0.0, 2.0, -1.0, 10.0])
    minElong = random.choice([0.0, 5.0, 12.0, 30.0])
    rows.append((h, s, E, m, X, k, A, minElev, minElong,
                 int(fixed(h, s, E, A, minElev, minElong)), int(magnitude(h, s, m, minElev)),
                 int(belokrylov(h, s, E, m, X, k))))
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "visibility-criteria.csv")
with open(out, "w") as f:
    f.write("h,s,E,m,X,k,A,minElev,minElong,fixed,magnitude,belokrylov\n")
    for r in rows:
        f.write(",".join(repr(v) for v in r) + "\n")
print("rows", len(rows), "fixed", sum(r[9] for r in rows), "magnitude", sum(r[10] for r in rows),
      "belokrylov", sum(r[11] for r in rows))
