// A step so small that the limb or a great arc would take more than 10^8
// points (gigabytes) is refused before anything is allocated; the call runs
// under an address-space cap, so that a regression fails instead of
// exhausting the machine.

#include <gtest/gtest.h>

#include <string>

#include "orvel/positions/BodyFigure.h"
#include "search/AddressSpaceCap.h"

namespace orvel {
namespace {

TEST(BodyFigureSteps, StepsGivingMoreThanTheBoundOfPointsAreRefused) {
    CelestiodeticFrameProperty sphere;
    sphere.equatorialRadius = ScalarQuantity<double, Km>(1737.4);
    sphere.flattening = 0.0;
    sphere.name = "BodyFixed";
    sphere.body = NaifIdBody(301);
    const auto onSurface = [&](double lon_rad, double lat_rad) {
        return PosCelestiodetic<Radian, Radian, Km>(
            PosCelestiodeticRaw<Radian, Radian, Km>(lon_rad, lat_rad, 0.0), sphere);
    };
    const auto rad = [](double v) { return ScalarQuantity<double, Radian>(v); };
    // Regression: the limb at 1e-9 rad asked for 6.3e9 points (about 200 GB).
    EXPECT_EQ(test::outcomeUnderAddressSpaceCap(
                  [&] { computeLimb(VectorND<double, 3>(0.0, 0.0, 1.0), rad(1e-9), sphere); }),
              "The limb needs more than 100000000 points (6283185308): a step of 1e-09 rad over "
              "6.28318530717959 rad");
    // An arc of 0.5 rad at 1e-9 rad: 5e8 points.
    EXPECT_EQ(test::outcomeUnderAddressSpaceCap(
                  [&] { computeGreatArc(onSurface(0.0, 0.0), onSurface(0.5, 0.0), rad(1e-9)); }),
              "The great arc needs more than 100000000 points (500000000): a step of 1e-09 rad over 0.5 rad");
    // 10^6 points are fine.
    EXPECT_EQ(computeLimb(VectorND<double, 3>(0.0, 0.0, 1.0), rad(6.283185307179586e-6), sphere).size(),
              1000000U);
}

} // namespace
} // namespace orvel
