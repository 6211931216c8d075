# Julian days (TT, six decimals as the date converter prints them) of the
# calendar dates the date-converter tests use, from ERFA's eraCal2jd.
# Run with /usr/bin/python3 (python3-erfa); output pasted below.
import erfa

def jd(y, m, d, h, mi, s):
    a, b = erfa.cal2jd(y, m, d)
    return a + b + (h + mi / 60 + s / 3600) / 24

for args in [(2024, 2, 29, 0, 0, 0), (2023, 2, 28, 0, 0, 0), (2000, 1, 1, 12, 0, 0),
             (3000, 12, 31, 23, 59, 59), (1900, 1, 1, 0, 0, 0), (2000, 1, 1, 12, 1, 0),
             (2027, 12, 31, 23, 59, 59)]:
    print(args, '%.6f' % jd(*args))

# Output:
# (2024, 2, 29, 0, 0, 0) 2460369.500000
# (2023, 2, 28, 0, 0, 0) 2460003.500000
# (2000, 1, 1, 12, 0, 0) 2451545.000000
# (3000, 12, 31, 23, 59, 59) 2817152.499988
# (1900, 1, 1, 0, 0, 0) 2415020.500000
# (2000, 1, 1, 12, 1, 0) 2451545.000694
# (2027, 12, 31, 23, 59, 59) 2461771.499988

# Back from Julian days to calendar dates (eraJd2cal), for the days typed
# with a point or a comma, and the two ends of the picker's years 1963..2027.
for day in [2461406.5, 2461406.25]:
    y, m, d, f = erfa.jd2cal(day, 0.0)
    print(day, y, m, d, '%.6f h' % (f * 24))
a, b = erfa.cal2jd(1963, 1, 1)
print('1963-01-01 00:00:00', '%.6f' % (a + b))

# Output:
# 2461406.5 2027 1 1 0.000000 h
# 2461406.25 2026 12 31 18.000000 h
# 1963-01-01 00:00:00 2438030.500000
