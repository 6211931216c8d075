/*
 * Tabulates how three-digit body numbers are classified and paired, with the values at the edges
 * of the ranges.
 */
#include <gtest/gtest.h>

#include "orvel/engine/Orvel.h"

namespace orvel {
namespace {

TEST(BodyNumbers, PlanetsAndSatellites) {
    struct Case {
        int id;
        bool planet;
        bool satellite;
    };
    // From 100 to 999, an ending of 99 marks a planet, 01 to 98 a satellite and 00 neither; 99,
    // 1001 and 1099 fall outside.
    const Case cases[] = {{399, true, false},   {199, true, false},  {999, true, false}, {99, false, false},
                          {1099, false, false}, {301, false, true},  {398, false, true}, {300, false, false},
                          {1001, false, false}, {100, false, false}, {101, false, true}, {10, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Orvel::isPlanet(c.id), c.planet);
        EXPECT_EQ(Orvel::isSatellite(c.id), c.satellite);
    }
}

TEST(BodyNumbers, SatelliteOfPlanetInEitherOrder) {
    struct Case {
        int a, b;
        bool expected;
    };
    // A match needs one planet and one satellite with the same hundreds digit: 301 fits 399 but
    // not 499, and 301 with 302 has no planet.
    const Case cases[] = {{301, 399, true},  {399, 301, true},  {401, 499, true},  {499, 401, true},
                          {301, 499, false}, {399, 499, false}, {301, 302, false}, {10, 399, false},
                          {401, 599, false}, {3, 399, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(Orvel::isSatelliteOfPlanet(c.a, c.b), c.expected);
    }
}

} // namespace
} // namespace orvel
