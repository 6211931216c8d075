// The status callback of the angle-valued contact searches.
#include "orvel/astro/solareclipse/CheckSolutionRadian.h"

namespace orvel {

int checkSolutionRadian(ScalarQuantity<double, Radian> previous, ScalarQuantity<double, Radian> next) {
    const double a = previous.data();
    const double b = next.data();
    if (a == 0.0)
        return 2;
    // Comparisons with NaN are false: a NaN on either side gives 0.
    if ((a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0))
        return 1;
    return 0;
}

} // namespace orvel
