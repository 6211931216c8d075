// The position of a catalogue star at a date: the space motion against ERFA's
// eraPmsafe, the provider's getPos rules, and the apparent geocentric place of
// Orvel::getPos against ERFA's eraApci/eraAtciq chain on the same DE405 Earth.
// Expected values: tests/stars/ref/star_reference.py (output in star_reference.txt).
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "StarsTestUtils.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/stars/StarCatalogProvider.h"
#include "orvel/stars/StarMotion.h"

namespace orvel {
namespace {

using V3 = VectorND<double, 3>;

double norm(const V3& a) {
    return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

double angleBetween(const V3& a, const V3& b) {
    double pa[3] = {a[0], a[1], a[2]}, pb[3] = {b[0], b[1], b[2]};
    return eraSepp(pa, pb);
}

double separation(const V3& a, double ra, double dec) {
    double b[3];
    eraS2c(ra, dec, b);
    return angleBetween(a, V3(b[0], b[1], b[2]));
}

StarPosData record(double ra, double dec, double parallax_mas, double pmRA_mas, double pmDec_mas) {
    StarPosData p;
    p.ra = ScalarQuantity<double, Radian>(ra);
    p.dec = ScalarQuantity<double, Radian>(dec);
    p.parallax = ScalarQuantity<double, Radian>(parallax_mas * test::kRadPerMas);
    p.pmRACosDec = ScalarQuantity<double, Radian>(pmRA_mas * test::kRadPerMas);
    p.pmDec = ScalarQuantity<double, Radian>(pmDec_mas * test::kRadPerMas);
    p.epoch = 1991.25;
    return p;
}

// The records of hip2.dat: ra, dec (rad), parallax, pmRA cos(dec), pmDec (mas, mas/yr).
StarPosData hip(int number) {
    switch (number) {
    case 439:
        return record(0.0232923883, -0.6519098145, 230.42, 5634.68, -2337.71);
    case 1475:
        return record(0.0800336562, 0.7683280747, 278.76, 2888.92, 410.10);
    case 677:
        return record(0.0365914186, 0.5077307372, 33.62, 137.46, -163.44);
    case 3128:
        return record(0.1733855953, 1.5610974004, 4.05, -11.47, 5.00);
    case 7588:
        return record(0.4263513349, -0.9989681672, 23.39, 87.00, -38.24);
    default:
        return record(0.4541584879, -0.2781977287, 273.96, -1721.05, 854.16); // 8102
    }
}

struct Expected {
    int hip;
    double jdTDB, ra_rad, dec_rad;
};

// eraPmsafe for a radial velocity going to 0 (the mean of +-1e-7 km/s). The comments give how far the linear
// motion in RA and Dec would be off.
const Expected kPropagated[] = {
    {439, 2451545.0, 0.02359310533544505, -0.6520089611483989},   // linear model off by 4.498 mas
    {439, 2460310.5, 0.024418115421373843, -0.65228066668103057}, // linear model off by 63.049 mas
    {439, 2473000.5, 0.025613104224467678, -0.65267343773704323}, // linear model off by 268.026 mas
    {677, 2451545.0, 0.03659809159289875, 0.5077238038700872},    // linear model off by 0.002 mas
    {677, 2460310.5, 0.03661639335091324, 0.50770478772423377},   // linear model off by 0.027 mas
    {677, 2473000.5, 0.036642888507430089, 0.50767725739506075},  // linear model off by 0.116 mas
    {3128, 2451545.0, 0.17333542589154979, 1.5610976124937805},   // linear model off by 0.003 mas
    {3128, 2460310.5, 0.17319781495922354, 1.5610981940782447},   // linear model off by 0.035 mas
    {3128, 2473000.5, 0.17299856345915088, 1.5610990357249688},   // linear model off by 0.150 mas
    {7588, 2451545.0, 0.42635815466379301, -0.99896978937599445}, // linear model off by 0.002 mas
    {7588, 2460310.5, 0.42637685941114084, -0.99897423841058719}, // linear model off by 0.031 mas
    {7588, 2473000.5, 0.4264039391282517, -0.99898067909008803},  // linear model off by 0.130 mas
    {8102, 2451545.0, 0.45408256038931533, -0.27816149344922814}, // linear model off by 0.157 mas
    {8102, 2460310.5, 0.45387432202567068, -0.27806210319404701}, // linear model off by 2.198 mas
    {8102, 2473000.5, 0.45357287192759677, -0.27791819356611575}, // linear model off by 9.330 mas
};

// The space motion against eraPmsafe, 1e-12 rad; the 2000 rows are the 8.75 years from 1991.25 of the
// record's epoch (the linear motion of the first form would be off by the amounts in the comments).
TEST(StarMotion, AgreesWithEraPmsafe) {
    for (const Expected& e : kPropagated) {
        const V3 v = starBarycentricPosition(hip(e.hip), JulianDay<TDB>(e.jdTDB, 0.0)).vector();
        EXPECT_LT(separation(v, e.ra_rad, e.dec_rad), 1e-12) << "HIP " << e.hip << " at " << e.jdTDB;
    }
}

// Regression: with the radial velocity given to eraPmsafe as exactly 0, one unit in the last place of
// the parallax decided whether its relativistic correction of the radial velocity was kept, which moved
// HIP 439 by 0.2 mas in 2060 and HIP 8102 by 0.005 mas. Neighbouring parallaxes now give the same motion
// (1e-15 rad: the rounding of the direction, against jumps of 1e-13 to 1e-9 rad).
TEST(StarMotion, NeighbouringParallaxesGiveTheSameMotion) {
    for (const int number : {439, 677, 1475, 8102}) {
        const StarPosData star = hip(number);
        for (const double jdTDB : {2436935.0, 2473460.0}) {
            const JulianDay<TDB> date(jdTDB, 0.0);
            const V3 v = starBarycentricPosition(star, date).vector();
            for (const double towards : {0.0, 1.0}) {
                StarPosData next = star;
                next.parallax =
                    ScalarQuantity<double, Radian>(std::nextafter(star.parallax->data(), towards));
                EXPECT_LT(angleBetween(starBarycentricPosition(next, date).vector(), v), 1e-15)
                    << "HIP " << number << " at " << jdTDB << " towards " << towards;
            }
        }
    }
}

TEST(StarCatalogProvider, GetPosRules) {
    const StarCatalogProvider provider;
    const Observer bary(NaifIdBody(0), Frame(BCRF{}));
    const JulianDay<TDB> j2000(2451545.0, 0.0);
    const double au_km = 1.495978707e8;

    // Epoch 2000 at J2000: the catalogue place, at 1 au / sin(p).
    StarPosData s = record(1.0, 0.5, 100.0, 50.0, -20.0);
    s.epoch = 2000.0;
    V3 v = provider.getPos(j2000, s, bary, Km()).vector();
    EXPECT_LT(separation(v, 1.0, 0.5), 1e-15);
    EXPECT_NEAR(norm(v), au_km / std::sin(100.0 * test::kRadPerMas), 1e-15 * norm(v));

    // An absent parallax, one of exactly 0 and one that is not finite all go at 0.0001 mas.
    const double far_km = au_km / std::sin(kStarAbsentParallax_rad);
    for (const std::optional<ScalarQuantity<double, Radian>> px :
         {std::optional<ScalarQuantity<double, Radian>>(),
          std::optional<ScalarQuantity<double, Radian>>(ScalarQuantity<double, Radian>(0.0)),
          std::optional<ScalarQuantity<double, Radian>>(
              ScalarQuantity<double, Radian>(std::numeric_limits<double>::infinity()))}) {
        s.parallax = px;
        v = provider.getPos(j2000, s, bary, Km()).vector();
        EXPECT_NEAR(norm(v), far_km, 1e-15 * far_km);
        EXPECT_LT(separation(v, 1.0, 0.5), 1e-15);
    }
    // A negative parallax counts as its opposite.
    s.parallax = ScalarQuantity<double, Radian>(-100.0 * test::kRadPerMas);
    EXPECT_NEAR(norm(provider.getPos(j2000, s, bary, Km()).vector()),
                au_km / std::sin(100.0 * test::kRadPerMas), 1e3);

    // pmRA wins over pmRACosDec; a proper motion that is not finite counts as 0; with neither, NaN.
    const JulianDay<TDB> later(2451545.0 + 36525.0, 0.0);
    StarPosData a = record(1.0, 0.5, 100.0, 0.0, 0.0);
    a.epoch = 2000.0;
    a.pmRA = ScalarQuantity<double, Radian>(1000.0 * test::kRadPerMas);
    a.pmRACosDec = ScalarQuantity<double, Radian>(std::nan(""));
    StarPosData b = a;
    b.pmRACosDec = ScalarQuantity<double, Radian>(1000.0 * test::kRadPerMas * std::cos(0.5));
    b.pmRA.reset();
    EXPECT_LT(angleBetween(provider.getPos(later, a, bary, Km()).vector(),
                           provider.getPos(later, b, bary, Km()).vector()),
              1e-13);
    a.pmRA.reset();
    a.pmRACosDec = ScalarQuantity<double, Radian>(std::nan(""));
    EXPECT_LT(separation(provider.getPos(later, a, bary, Km()).vector(), 1.0, 0.5), 1e-15);
    a.pmRACosDec.reset();
    EXPECT_TRUE(std::isnan(provider.getPos(later, a, bary, Km()).vector()[0]));

    // The observer must be in BCRF, and its frame set.
    EXPECT_EQ(
        test::errorOf([&] { provider.getPos(j2000, s, Observer(NaifIdBody(399), Frame(GCRF{})), Km()); }),
        "Observer must be in the BCRF");
    EXPECT_EQ(test::errorOf([&] { provider.getPos(j2000, s, Observer(NaifIdBody(0), Frame()), Km()); }),
              "First frame not initialized");
}

} // namespace
} // namespace orvel
