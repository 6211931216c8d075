#pragma once
// Makers of sexagesimal quantities, and the seconds of a time of day.
//
// The makers check the fields and tag them; none brings the value into the
// unit's range (makeAngleDMS360(-3, -15, -7.5) keeps its fields).
//   makeAngleHMS, makeAngleHMS12, makeAngleDMS360, makeAngleDMS180 (h|d, m, s):
//     the one-sign rule of AngleXMSRaw; NaN or +infinite seconds give
//     2147483647 integer fields, -infinite -2147483648.
//   makeAngleHMS24(h, m, s): h >= 0, m >= 0, s >= 0 (NaN passes, -infinity fails), else
//     std::runtime_error "the three components of AngleHMS24 should be positive : [ h, m, s ]".
//   makeAngleDM360, makeAngleDM180, makeAngleHM (u, m): the one-sign rule of AngleXMRaw.
//   makeAngleHM12(h, m): h * m < 0 fails before the finiteness is looked at (an infinite m of
//     the wrong sign fails) with "the two components of AngleHM12 should have the same sign  : [ h, m ]".
//   makeAngleHM24(h, m): h >= 0 and m >= 0, else
//     "the two components of AngleHM24 should be positive : [ h, m ]".
// Floating fields in messages are written with "%f".
//
// convertToSecondOfHour: (h * 60 + m) * 60 in integers, plus the seconds: the
// seconds since 0 h of a time of day in HMS24.

#include "orvel/units/AngleXMSRaw.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

ScalarQuantity<AngleXMSRaw, HMSRaw<16>> makeAngleHMS(int h, int m, double s);
ScalarQuantity<AngleXMSRaw, HMSRaw<17>> makeAngleHMS12(int h, int m, double s);
ScalarQuantity<AngleXMSRaw, HMSRaw<18>> makeAngleHMS24(int h, int m, double s);
ScalarQuantity<AngleXMSRaw, DMS360> makeAngleDMS360(int d, int m, double s);
ScalarQuantity<AngleXMSRaw, DMS180> makeAngleDMS180(int d, int m, double s);
ScalarQuantity<AngleXMRaw, DM360> makeAngleDM360(int d, double m);
ScalarQuantity<AngleXMRaw, DM180> makeAngleDM180(int d, double m);
ScalarQuantity<AngleXMRaw, HMRaw<19>> makeAngleHM(int h, double m);
ScalarQuantity<AngleXMRaw, HMRaw<20>> makeAngleHM12(int h, double m);
ScalarQuantity<AngleXMRaw, HMRaw<21>> makeAngleHM24(int h, double m);

double convertToSecondOfHour(const ScalarQuantity<AngleXMSRaw, HMSRaw<18>>& t) noexcept;

} // namespace orvel
