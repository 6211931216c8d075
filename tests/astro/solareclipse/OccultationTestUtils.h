#pragma once
// The star and the site of the occultation tests.

#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/Frame.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Pos.h"
#include "orvel/stars/StarPosData.h"
#include "orvel/units/Quantity.h"

#include <variant>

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

/// An observer near Paris (longitude 0.041 rad east, latitude 0.853 rad, on the WGS84 ellipsoid), its
/// results in the true equator and equinox of date.
inline Observer parisTrueOfDate() {
    Place site;
    site.value = std::get<Pos::Celestiodetic>(
        Pos(PosCelestiodetic<Radian, Radian, Km>(PosCelestiodeticRaw<Radian, Radian, Km>(0.041, 0.853, 0.0),
                                                 makeCelestiodeticFramePropertyWGS84()))
            .coordinates);
    return Observer(site, Frame(TrueOfDate{}));
}

} // namespace orvel::test
