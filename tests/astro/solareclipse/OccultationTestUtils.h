#pragma once
// The star of the occultation tests.

#include "orvel/stars/StarPosData.h"
#include "orvel/units/Quantity.h"

namespace orvel::test {

/// eta Psc (HIP 7097) from hip2.dat: position (rad) and proper motion (mas/yr) at 1991.25, parallax 9.33
/// mas, Hp 3.7914.
inline StarPosData etaPsc() {
    const double mas = 4.84813681109536e-6 / 1000.0; // rad
    StarPosData star;
    star.ra = ScalarQuantity<double, Radian>(0.3991708965);
    star.dec = ScalarQuantity<double, Radian>(0.2678352776);
    star.pmRACosDec = ScalarQuantity<double, Radian>(27.14 * mas);
    star.pmDec = ScalarQuantity<double, Radian>(-2.64 * mas);
    star.parallax = ScalarQuantity<double, Radian>(9.33 * mas);
    star.magnitude = 3.7914;
    star.epoch = 1991.25;
    return star;
}

} // namespace orvel::test
