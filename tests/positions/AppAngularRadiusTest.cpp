// Apparent angular radii against asin(R / d), R the radii of pck00010 (Sun
// 696000 km, Moon 1737.4 km) and d skyfield's light-time distance of the
// reference CSV beside this file (agreeing to 0.01 km, so to 1e-10 rad here;
// the tolerance is 1e-9 rad).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SuiteHelpers.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/positions/Ring.h"

namespace orvel {
namespace {

// One pass over the reference rows checks the Sun and the Moon date by date and gathers the Moon
// rows. These are then replayed through the vector form, and Mars covers the oblate case that a
// spherical Moon cannot.
TEST(AppAngularRadius, SunAndMoonAgainstTheReferenceDistances) {
    Orvel engine;
    test::loadDe405(engine);
    const AppliedModel models = test::apparentModels(engine);
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/apparent-geocentric.csv");
    std::string line;
    // The first line holds the column headings and is read only to be dropped.
    std::getline(in, line);
    int compared = 0;
    std::vector<JulianDay<TT>> dates;
    std::vector<double> moonWanted;
    while (std::getline(in, line)) {
        // With blanks in place of commas, stream extraction can split the fields.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream s(line);
        double jd1, jd2, body, ra, dec, dist;
        // Only the first six columns are read; the apparent place that follows them in the row is
        // left in the stream. The body number is read as a double, which holds such small integers
        // exactly, so the comparisons with 10 and 301 are reliable.
        s >> jd1 >> jd2 >> body >> ra >> dec >> dist;
        if (body != 10 && body != 301)
            continue;
        // For the Moon at 384400 km, for example, the wanted angle is asin(1737.4 / 384400), about
        // 0.00452 rad.
        const double radius = body == 10 ? 696000.0 : 1737.4;
        const JulianDay<TT> t(jd1, jd2);
        // Neither the caller's deflection, aberration and refraction nor the observer's frame plays a part.
        for (const Frame& frame : {Frame(BCRF{}), Frame(TrueOfDate{})})
            EXPECT_NEAR(engine
                            .getAppAngularRadius(t, Place(NaifIdBody(static_cast<int>(body))),
                                                 Observer(399, frame), Axis::Equatorial, models)
                            .data(),
                        std::asin(radius / dist), 1e-9)
                << body << " " << jd1 << "+" << jd2;
        // Both vectors grow together, so index i means the same date in each of them later on.
        if (body == 301) {
            dates.push_back(t);
            moonWanted.push_back(std::asin(radius / dist));
        }
        ++compared;
    }
    // A CSV that could not be opened would skip the loop and pass unnoticed; the count prevents
    // that. It stands for 30 dates with one Sun and one Moon row each.
    EXPECT_EQ(compared, 60);
    // The vector form gives the one-date results; the Moon is a sphere in pck00010, so Polar equals
    // Equatorial exactly without any sub-observer model.
    const std::vector<ScalarQuantity<double, Radian>> eq = engine.getAppAngularRadius(
        dates, Place(NaifIdBody(301)), Observer(399, Frame(BCRF{})), Axis::Equatorial, models);
    const std::vector<ScalarQuantity<double, Radian>> polar = engine.getAppAngularRadius(
        dates, Place(NaifIdBody(301)), Observer(399, Frame(BCRF{})), Axis::Polar, models);
    // A size mismatch must end the test here, because the loop indexes eq by the positions in
    // dates.
    ASSERT_EQ(eq.size(), dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i) {
        EXPECT_EQ(eq[i].data(),
                  engine
                      .getAppAngularRadius(dates[i], Place(NaifIdBody(301)), Observer(399, Frame(BCRF{})),
                                           Axis::Equatorial, models)
                      .data());
        EXPECT_EQ(polar[i].data(), eq[i].data());
        EXPECT_NEAR(eq[i].data(), moonWanted[i], 1e-9);
    }
    // Mars is oblate: its polar radius needs the sub-observer point, then is smaller.
    const JulianDay<TT> t(2451545.0, 0.0);
    // The models are the ones that sufficed for the Moon's polar axis, so the demand for a
    // sub-observer point depends on the body's radii.
    EXPECT_EQ(test::runtimeMessage([&] {
                  engine.getAppAngularRadius(t, Place(NaifIdBody(499)), Observer(399, Frame(BCRF{})),
                                             Axis::Polar, models);
              }),
              "A SubObserverPoint model should be provided.");
    AppliedModel withSop = models;
    withSop.subObserverPoint =
        AppliedModel(engine.getModels({"SubObserverPoint-Center", "OrientationBody-Collection"}))
            .subObserverPoint;
    withSop.orientationBody = AppliedModel(engine.getModels({"OrientationBody-Collection"})).orientationBody;
    const double marsEq = engine
                              .getAppAngularRadius(t, Place(NaifIdBody(499)), Observer(399, Frame(BCRF{})),
                                                   Axis::Equatorial, withSop)
                              .data();
    const double marsPolar = engine
                                 .getAppAngularRadius(t, Place(NaifIdBody(499)), Observer(399, Frame(BCRF{})),
                                                      Axis::Polar, withSop)
                                 .data();
    // The flattening from the Mars radii in km: 19.99 / 3396.19, about 0.00589.
    const double f = (3396.19 - 3376.20) / 3396.19;
    EXPECT_LT(marsPolar, marsEq);
    // The polar radius seen is shortest, by the factor 1 - f or about 0.9941, when the observer is
    // over the equator, and it grows towards the equatorial one as the sub-observer point nears a
    // pole. The 1e-15 leaves room for rounding at the lower end.
    EXPECT_GE(marsPolar, marsEq * (1.0 - f) - 1e-15);
}

// The configuration lists two text kernels and no planetary ephemeris, and the model set is empty,
// so the expected axis messages have to come before any position is needed.
TEST(AppAngularRadius, AxisChecks) {
    Orvel engine;
    // The pieces join into one JSON text. The first path arrives already quoted, while the second
    // gets its opening quote from the separator and its closing quote from the last literal.
    engine.loadConfig(test::readerFrom(R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, )"
                                       R"("planetcenter": [], "files": [)" +
                                       test::dataFile("kernels/pck00010.tpc") + ",\"" +
                                       std::string(ORVEL_TEST_DIR) + "/fixtures/rings.tpc\"]}}}"));
    const AppliedModel none;
    const Observer geocentre(399, Frame(BCRF{}));
    const std::vector<JulianDay<TT>> dates{JulianDay<TT>(2451545.0, 0.0), JulianDay<TT>(2451546.0, 0.0)};
    for (Axis axis : {Axis::MajorEllipsis, Axis::MinorEllipsis}) {
        EXPECT_EQ(test::runtimeMessage([&] {
                      engine.getAppAngularRadius(dates[0], Place(NaifIdBody(10)), geocentre, axis, none);
                  }),
                  "Axis of a target should be the equatorial or polar axis");
        // The vector form refuses before evaluating (an empty vector included).
        EXPECT_EQ(test::runtimeMessage([&] {
                      engine.getAppAngularRadius(std::vector<JulianDay<TT>>{}, Place(NaifIdBody(10)),
                                                 geocentre, axis, none);
                  }),
                  "Axis of a target should be the equatorial or polar axis");
    }
    const Ring ring{NaifIdBody(699), "BODY699_RING_A_RADII"};
    // The axes are swapped with respect to a body: a ring refuses the two that a body accepts.
    // Here dates is not empty, which matters for the next check.
    for (Axis axis : {Axis::Equatorial, Axis::Polar})
        EXPECT_EQ(
            test::runtimeMessage([&] { engine.getAppAngularRadius(dates, ring, geocentre, axis, none); }),
            "Axis of a ring should be the major or minor axis");
    // Unlike the form for a body, the ring form with no dates returns an empty result even for an
    // axis it would otherwise refuse.
    EXPECT_TRUE(
        engine.getAppAngularRadius(std::vector<JulianDay<TT>>{}, ring, geocentre, Axis::Equatorial, none)
            .empty());
}

} // namespace
} // namespace orvel
