// Greatest elongations, distance extrema, stations, nodes and Carrington
// rotations.
#include <cmath>
#include <stdexcept>
#include <string>

#include "PhenomenaTestUtils.h"

namespace orvel::test {
namespace {

using Sec = ScalarQuantity<double, Second>;
using Days = ScalarQuantity<double, Day>;

class ElongationTest : public PhenomenaSuite {};

// Skyfield find_maxima of the separation of the apparent Sun and planet
// (ref/phenomena_skyfield.py). Dates within 1 min (a flat maximum is dated
// only to tens of seconds); values within 0.005", which both sides reach
// since the value at the maximum barely depends on the date.
TEST_F(ElongationTest, GreatestElongationsMatchSkyfield) {
    struct Case {
        NaifIdBody planet;
        double ref_jd, ref_deg;
    };
    const Case cases[] = {
        {299, 2460099.959694811, 45.399231770246594}, {299, 2460241.4691759413, 46.41318154566776},
        {199, 2460322.110182904, 23.502036063456313}, {199, 2460394.441132962, 18.701601881095577},
        {199, 2460440.39618929, 26.365605345458707},  {199, 2460513.777719192, 26.93552881040512},
        {199, 2460558.6051578475, 18.05339040220065}, {199, 2460630.8406242267, 22.55039553051549},
        {199, 2460669.605120928, 22.04913938012171},
    };
    const AppliedModel full = models();
    const double start[] = {2459945.5, 2460310.5};
    for (const NaifIdBody planet : {NaifIdBody(299), NaifIdBody(199)}) {
        const double t0 = planet == NaifIdBody(299) ? start[0] : start[1];
        const auto events = engine->getElongationPhenomena(
            ttJd(t0), ttJd(t0 + 365.0), Place(planet), Place(NaifIdBody(10)), geocentreEcliptic(),
            {ElongationPhenomena::Maximal}, Days(1.0), Sec(1.0), full);
        std::size_t k = 0;
        for (const Case& c : cases) {
            if (c.planet != planet)
                continue;
            ASSERT_LT(k, events.size());
            EXPECT_NEAR(secondsFrom(std::get<0>(events[k]), c.ref_jd), 0.0, 60.0) << c.ref_jd;
            EXPECT_NEAR((std::get<2>(events[k]).data() - c.ref_deg) * 3600.0, 0.0, 0.005) << c.ref_jd;
            ++k;
        }
        EXPECT_EQ(k, events.size());
    }
}

TEST_F(ElongationTest, KindsInterleaveAndSpanEdges) {
    const AppliedModel full = models();
    const auto both = engine->getElongationPhenomena(
        ttJd(2460310.5), ttJd(2460676.5), Place(NaifIdBody(199)), Place(NaifIdBody(10)), geocentreEcliptic(),
        {ElongationPhenomena::Minimal, ElongationPhenomena::Maximal}, Days(1.0), Sec(1.0), full);
    ASSERT_GE(both.size(), 13u);
    for (std::size_t i = 1; i < both.size(); ++i) {
        EXPECT_TRUE(std::get<0>(both[i - 1]) < std::get<0>(both[i]));
        EXPECT_NE(std::get<1>(both[i - 1]), std::get<1>(both[i])) << "minima and maxima alternate";
    }
    for (const auto& e : both) {
        EXPECT_GE(std::get<2>(e).data(), 0.0);
        EXPECT_LE(std::get<2>(e).data(), 180.0);
    }
    EXPECT_TRUE(engine
                    ->getElongationPhenomena(ttJd(2460310.5), ttJd(2460310.5), Place(NaifIdBody(199)),
                                             Place(NaifIdBody(10)), geocentreEcliptic(),
                                             {ElongationPhenomena::Maximal}, Days(1.0), Sec(1.0), full)
                    .empty());
    // The same kind twice lists each event twice.
    const auto twice = engine->getElongationPhenomena(
        ttJd(2459945.5), ttJd(2460310.5), Place(NaifIdBody(299)), Place(NaifIdBody(10)), geocentreEcliptic(),
        {ElongationPhenomena::Maximal, ElongationPhenomena::Maximal}, Days(1.0), Sec(1.0), full);
    ASSERT_EQ(twice.size(), 4u);
    EXPECT_EQ(flat(twice[0]), flat(twice[1]));
}

TEST_F(ElongationTest, SameAtEveryBudget) {
    const AppliedModel full = models();
    expectSameAtEveryBudget([&] {
        return engine->getElongationPhenomena(ttJd(2458849.5), ttJd(2460676.5), Place(NaifIdBody(199)),
                                              Place(NaifIdBody(10)), geocentreEcliptic(),
                                              {ElongationPhenomena::Minimal, ElongationPhenomena::Maximal},
                                              Days(1.0), Sec(1.0), full);
    });
}

class StationsNodesTest : public PhenomenaSuite {};

// ref/stations_nodes_skyfield.py: the same two-minute change of longitude;
// within 5 s (the rate is flat at a station, a few mas/day of model
// difference moves the zero by seconds).
TEST_F(StationsNodesTest, MarsStationsMatchSkyfield) {
    const auto dates = engine->getStationaryPhenomena(ttJd(2459853.5), ttJd(2460006.5), 499,
                                                      geocentreEcliptic(), Sec(1.0), models());
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_NEAR(secondsFrom(dates[0], 2459883.0603007018), 0.0, 5.0);
    EXPECT_NEAR(secondsFrom(dates[1], 2459957.373249358), 0.0, 5.0);
    // Mars keeps moving direct through 2024: no station.
    EXPECT_TRUE(engine
                    ->getStationaryPhenomena(ttJd(2460310.5), ttJd(2460500.5), 499, geocentreEcliptic(),
                                             Sec(1.0), models())
                    .empty());
}

// Geometric z of the Moon in the true ecliptic of date; within 1 s.
TEST_F(StationsNodesTest, LunarNodesMatchSkyfieldAndFilterByKind) {
    const double ref[] = {2460314.2872479307, 2460327.086662598, 2460341.346258338, 2460354.2105537187,
                          2460368.45474564};
    const AppliedModel full = models();
    const auto both = engine->getNodePhenomena(ttJd(2460310.5), ttJd(2460370.5), 301, geocentreEcliptic(),
                                               {NodePhenomena::AscendingNode, NodePhenomena::DescendingNode},
                                               Sec(1.0), full);
    ASSERT_EQ(both.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(secondsFrom(std::get<0>(both[i]), ref[i]), 0.0, 1.0) << i;
        EXPECT_EQ(std::get<1>(both[i]), i % 2 ? NodePhenomena::AscendingNode : NodePhenomena::DescendingNode);
        EXPECT_GE(std::get<2>(both[i]).data(), -3.141592653589793);
        EXPECT_LE(std::get<2>(both[i]).data(), 3.141592653589793);
    }
    const auto ascending =
        engine->getNodePhenomena(ttJd(2460310.5), ttJd(2460370.5), 301, geocentreEcliptic(),
                                 {NodePhenomena::AscendingNode}, Sec(1.0), full);
    ASSERT_EQ(ascending.size(), 2u);
    EXPECT_EQ(flat(ascending[0]), flat(both[1]));
    EXPECT_TRUE(
        engine
            ->getNodePhenomena(ttJd(2460310.5), ttJd(2460370.5), 301, geocentreEcliptic(), {}, Sec(1.0), full)
            .empty());
    expectSameAtEveryBudget([&] {
        return engine->getNodePhenomena(ttJd(2460310.5), ttJd(2460676.5), 301, geocentreEcliptic(),
                                        {NodePhenomena::AscendingNode, NodePhenomena::DescendingNode},
                                        Sec(1.0), full);
    });
}

class DistanceExtremaTest : public PhenomenaSuite {};

constexpr double kDeltaT_s = 69.184; // TT - UTC in 2024

// The Skyfield values (UTC, to the second for the Earth, to the
// minute for the Moon), turned to TT; dates within 1 min: a distance
// extremum is flat, defined only to seconds.
TEST_F(DistanceExtremaTest, PerihelionAphelionAndLunarExtrema) {
    const AppliedModel full = models();
    const Observer geo(NaifIdBody(399), Frame(GCRF{}));
    const auto sun = engine->getDistancePhenomena(ttJd(2460310.5), ttJd(2460676.5), 10, geo,
                                                  {DistancePhenomena::Minimal, DistancePhenomena::Maximal},
                                                  Sec(1.0), full);
    ASSERT_EQ(sun.size(), 2u);
    EXPECT_EQ(std::get<1>(sun[0]), DistancePhenomena::Minimal);
    EXPECT_NEAR(secondsFrom(std::get<0>(sun[0]), 2460312.5 + (38 * 60 + 41 + kDeltaT_s) / 86400.0), 0.0,
                60.0);
    EXPECT_EQ(std::get<1>(sun[1]), DistancePhenomena::Maximal);
    EXPECT_NEAR(secondsFrom(std::get<0>(sun[1]), 2460496.5 + (5 * 3600 + 6 * 60 + 9 + kDeltaT_s) / 86400.0),
                0.0, 60.0);

    struct Case {
        DistancePhenomena kind;
        double utc_jd;
    };
    const Case moon[] = {
        {DistancePhenomena::Maximal, 2460310.5 + (15 * 60 + 24) / 1440.0},
        {DistancePhenomena::Minimal, 2460322.5 + (10 * 60 + 28) / 1440.0},
        {DistancePhenomena::Maximal, 2460338.5 + (8 * 60 + 5) / 1440.0},
        {DistancePhenomena::Minimal, 2460350.5 + (18 * 60 + 46) / 1440.0},
        {DistancePhenomena::Maximal, 2460365.5 + (14 * 60 + 43) / 1440.0},
    };
    const auto events = engine->getDistancePhenomena(ttJd(2460310.5), ttJd(2460367.5), 301, geo,
                                                     {DistancePhenomena::Minimal, DistancePhenomena::Maximal},
                                                     Sec(1.0), full);
    ASSERT_EQ(events.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(std::get<1>(events[i]), moon[i].kind) << i;
        EXPECT_NEAR(secondsFrom(std::get<0>(events[i]), moon[i].utc_jd + kDeltaT_s / 86400.0), 0.0, 60.0)
            << i;
    }
}

// Hourly samples evaluated in blocks on the threads: the same events, bit for bit.
TEST_F(DistanceExtremaTest, SameAtEveryBudget) {
    const AppliedModel full = models();
    expectSameAtEveryBudget([&] {
        return engine->getDistancePhenomena(ttJd(2460310.5), ttJd(2460400.5), 301, geocentreEcliptic(),
                                            {DistancePhenomena::Minimal, DistancePhenomena::Maximal},
                                            Sec(1.0), full);
    });
}

// The 2024 extrema of the equation of time (mean minus apparent: maxima in
// February and July) against ref/equation_of_time_extrema.py (eraGst06a and
// Skyfield's apparent Sun, UT1 = TT - 69.184 s as in this engine), within
// 1 min: near an extremum the function moves by 1e-7 s in a minute, so
// the date of a flat maximum is defined only to seconds. Values within
// 1e-3 s of time: the two apparent Suns agree to a few mas (1e-4 s).
TEST_F(DistanceExtremaTest, EquationOfTimeExtrema2024) {
    const auto events = engine->getEquationOfTimePhenomena(
        ttJd(2460310.5), ttJd(2460676.5), Observer(NaifIdBody(399), Frame(GCRF{})),
        {EquationOfTimePhenomena::Minimal, EquationOfTimePhenomena::Maximal}, Sec(1.0), models());
    struct Extremum {
        double jd_tt;
        double value_rad;
    };
    const Extremum ref[] = {{2460352.497307125, 6.193660483393e-02},
                            {2460444.006034560, -1.592913021010e-02},
                            {2460517.100904124, 2.857973213621e-02},
                            {2460617.263162353, -7.179440832137e-02}};
    constexpr double kSecondsPerRad = 86400.0 / (2 * 3.141592653589793);
    ASSERT_EQ(events.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(std::get<1>(events[i]),
                  i % 2 ? EquationOfTimePhenomena::Minimal : EquationOfTimePhenomena::Maximal);
        EXPECT_NEAR(secondsFrom(std::get<0>(events[i]), ref[i].jd_tt), 0.0, 60.0) << i;
        EXPECT_NEAR((std::get<2>(events[i]).data() - ref[i].value_rad) * kSecondsPerRad, 0.0, 1e-3) << i;
    }
    // Mean time ahead of the Sun by 14.2 min in February (rad: 2 pi per day).
    EXPECT_NEAR(std::get<2>(events[0]).data() / (2 * 3.141592653589793) * 1440.0, 14.2, 0.1);
    // An empty span evaluates nothing, so a missing model raises no error.
    EXPECT_TRUE(engine
                    ->getEquationOfTimePhenomena(ttJd(2460310.5), ttJd(2460310.5), geocentreEcliptic(),
                                                 {EquationOfTimePhenomena::Minimal}, Sec(1.0),
                                                 lightTimeModels(*engine))
                    .empty());
    EXPECT_THROW(engine->getEquationOfTimePhenomena(ttJd(2460310.5), ttJd(2460340.5), geocentreEcliptic(),
                                                    {EquationOfTimePhenomena::Minimal}, Sec(1.0),
                                                    lightTimeModels(*engine)),
                 std::runtime_error);
}

class CarringtonTest : public PhenomenaSuite {};

// Meeus (1998), ch. 28: rotation 2000 began 2003-02-20.29 TT, rotation 2280
// 2024-01-18.27 TT; within 0.01 d, the accuracy of his formula.
TEST_F(CarringtonTest, StartsAndNumbersMatchMeeus) {
    const AppliedModel full = models();
    struct Case {
        double start_jd;
        int number;
    };
    const Case cases[] = {{2452690.79, 2000}, {2460327.77, 2280}};
    for (const Case& c : cases) {
        const auto events = engine->getSolarSynodicRotationCarrington(
            ttJd(c.start_jd - 5.0), ttJd(c.start_jd + 5.0), Days(1.0 / 86400.0), full);
        ASSERT_EQ(events.size(), 1u) << c.number;
        EXPECT_EQ(std::get<1>(events[0]), c.number);
        EXPECT_NEAR((std::get<0>(events[0]) - ttJd(c.start_jd)).data(), 0.0, 0.01) << c.number;
    }
}

TEST_F(CarringtonTest, SpanLimitsAndMessages) {
    const AppliedModel full = models();
    const std::string stem =
        "The time of the computations of the solar synodic rotation using Carrington numbers ";
    struct Case {
        double t0, t1;
        const char* message; // null: accepted
    };
    // The ephemeris covers 1960-2060, so only the checks are reached at the limits.
    const Case cases[] = {
        {2398167.4, 2398168.0, "can't be less than 2398167.500000"},
        {2534543.0, 2534543.6, "can't be greater than 2534543.500000"},
    };
    for (const Case& c : cases) {
        try {
            engine->getSolarSynodicRotationCarrington(ttJd(c.t0), ttJd(c.t1), Days(1e-4), full);
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), stem + c.message);
        }
    }
    // At the limits themselves the checks pass (the ephemeris then fails: not the range message).
    try {
        engine->getSolarSynodicRotationCarrington(ttJd(2398167.5), ttJd(2398168.0), Days(1e-4), full);
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).find(stem), std::string::npos) << e.what();
    }
    try {
        engine->getSolarSynodicRotationCarrington(ttJd(2534543.0), ttJd(2534543.5), Days(1e-4), full);
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).find(stem), std::string::npos) << e.what();
    }
    expectSameAtEveryBudget([&] {
        return engine->getSolarSynodicRotationCarrington(ttJd(2460310.5), ttJd(2460676.5),
                                                         Days(60.0 / 86400.0), full);
    });
}

} // namespace
} // namespace orvel::test
