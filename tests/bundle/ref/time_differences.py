# TT - UT1 and TT - TDB at 2026-05-17 12:00 UTC as the shipped bundle takes
# them: UT1 from the EOP series' last UT1-UTC (-0.0192085 s, held after
# 2022-11-29), TDB - TT at the geocentre by ERFA's dtdb series.
# Run from the repository root with /usr/bin/python3; output pasted below.
import erfa

utc1, utc2 = erfa.dtf2d('UTC', 2026, 5, 17, 12, 0, 0.0)
tt1, tt2 = erfa.taitt(*erfa.utctai(utc1, utc2))
u1, u2 = erfa.utcut1(utc1, utc2, -0.0192085)
print('TT-UT1 %.4f s' % ((tt1 - u1 + tt2 - u2) * 86400.0))
print('TT-TDB %+.7f s' % -erfa.dtdb(tt1, tt2, u2 % 1.0, 0.0, 0.0, 0.0))

# Output:
# TT-UT1 69.2032 s
# TT-TDB -0.0012023 s
