#pragma once
// EOPColumn: the column index of the IERS EOP C04 table: 0 year, 1 month,
// 2 day, 3 MJD, 4 x ("), 5 y ("), 6 UT1-UTC (s), 7 LOD (s), 8 dX ("),
// 9 dY ("), 10 to 15 the errors of columns 4 to 9.

namespace orvel {

enum EOPColumn : int {
    EOPYear = 0,
    EOPMonth = 1,
    EOPDay = 2,
    EOPMJD = 3,
    EOPPoleX = 4,
    EOPPoleY = 5,
    EOPUT1mUTC = 6,
    EOPLOD = 7,
    EOPdX = 8,
    EOPdY = 9,
};

} // namespace orvel
