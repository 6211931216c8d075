// The disk-overlap fraction of the mutual phenomena, against hand values and
// a direct count of grid points on the covered disk.

#include <gtest/gtest.h>

#include <cmath>

#include "orvel/phenomena/MutualPhenomena.h"

namespace orvel {
namespace {

TEST(MutualPhenomenaOverlap, UncoveredFractionAtTheCaseBorders) {
    struct Case {
        double d, r, R, k2;
    };
    const Case cases[] = {
        {2.0, 1.0, 1.0, 1.0},  // external tangency
        {3.0, 1.0, 1.0, 1.0},  // apart
        {0.0, 2.0, 1.0, 0.0},  // covered whole
        {0.0, 0.5, 1.0, 0.75}, // covering disk inside
        {0.5, 0.5, 1.0, 0.75}, // internal tangency: the lens formula, same value
        // Two unit disks one radius apart: the lens is 2 pi/3 - sqrt(3)/2.
        {1.0, 1.0, 1.0, 1.0 - (2.0 * M_PI / 3.0 - std::sqrt(3.0) / 2.0) / M_PI},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(internal::computeK2(c.d, c.r, c.R), c.k2, 1e-12) << c.d << " " << c.r << " " << c.R;
        EXPECT_NEAR(internal::getObscuredSurface(c.d, c.r, c.R), 1.0 - c.k2, 1e-12) << c.d;
    }
    EXPECT_NEAR(internal::computeK2(1.0, 1.0, 1.0), 0.6089978, 1e-7);
    EXPECT_DOUBLE_EQ(internal::getObscuredSurface(0.0, 0.5, 1.0), 0.25);
}

TEST(MutualPhenomenaOverlap, LensAgainstAGridCount) {
    // Points of a fine grid on the covered disk (radius R at the origin) that
    // the covering disk (radius r at (d, 0)) hides; the count converges as h^1.5.
    const double R = 1.0;
    const int n = 1200;
    for (const auto& [d, r] :
         {std::pair{0.7, 0.4}, std::pair{1.2, 0.9}, std::pair{0.3, 1.5}, std::pair{1.9, 1.2}}) {
        long inside = 0;
        long covered = 0;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const double x = -R + (2.0 * R) * (i + 0.5) / n;
                const double y = -R + (2.0 * R) * (j + 0.5) / n;
                if (x * x + y * y > R * R)
                    continue;
                ++inside;
                covered += ((x - d) * (x - d) + y * y <= r * r) ? 1 : 0;
            }
        }
        EXPECT_NEAR(internal::getObscuredSurface(d, r, R), static_cast<double>(covered) / inside, 2e-4)
            << d << " " << r;
    }
}

TEST(MutualPhenomenaFlux, OccultationOfAWholeDisk) {
    // The occulted disk hidden (k = 0): F = A_c r^2 / (A_c r^2 + A_o R^2).
    EXPECT_DOUBLE_EQ(internal::occultationNormalizedFlux(2.0, 1.0, 0.0, 0.6, 0.6), 0.8);
    EXPECT_DOUBLE_EQ(internal::occultationNormalizedFlux(1.0, 1.0, 0.0, 0.2, 0.6), 0.75);
    EXPECT_DOUBLE_EQ(internal::occultationNormalizedFlux(1.0, 1.0, 1.0, 0.2, 0.6), 1.0);
}

/// The drop by a direct integration over the eclipsed disk: each point
/// darkened by the shadow's profile at its distance from the axis.
double integratedDrop(double m, double l1, double l2, bool penumbral) {
    const int n = 1000;
    const double w = (l1 - l2) / 10.0;
    double lost = 0.0;
    long inside = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const double x = -1.0 + 2.0 * (i + 0.5) / n;
            const double y = -1.0 + 2.0 * (j + 0.5) / n;
            if (x * x + y * y > 1.0)
                continue;
            ++inside;
            const double rho = std::hypot(x - m, y);
            if (rho >= l1)
                continue;
            if (penumbral)
                lost += 1.0 / 11.0;
            else if (rho < l2)
                lost += 1.0;
            else
                lost += (11.0 - std::ceil((rho - l2) / w)) / 11.0;
        }
    }
    return lost / inside;
}

TEST(MutualPhenomenaFlux, TenRingEclipseDropAgainstAnIntegration) {
    using S = SatMutualPhenomenaSubType;
    struct Case {
        double m, l1, l2;
        S subType;
    };
    const Case cases[] = {
        {0.8, 1.9, 0.6, S::Partial}, // umbra and rings across the limb
        {0.2, 2.5, 0.5, S::Annular}, // umbra on the disk
        {1.5, 2.2, 0.3, S::Partial}, // umbra off the disk, rings on it
        {1.2, 1.6, -0.1, S::Penumbral},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(internal::eclipseDropNormalizedFlux(c.m, c.l1, c.l2, c.subType),
                    integratedDrop(c.m, c.l1, std::max(c.l2, 0.0), c.subType == S::Penumbral), 1e-3)
            << c.m << " " << c.l1 << " " << c.l2;
    // An umbra that covers the whole satellite takes all its light.
    EXPECT_DOUBLE_EQ(internal::eclipseDropNormalizedFlux(0.3, 3.0, 1.5, S::Total), 1.0);
}

} // namespace
} // namespace orvel
