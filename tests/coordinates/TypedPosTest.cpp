// The typed position templates: plain values of fixed size, components in order.

#include "orvel/coordinates/CelestiodeticFrameProperty.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/coordinates/TupleAngleQuantity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

namespace orvel {
namespace {

using RtLonLat = PosDirLonLat<double, UnitAngle, UnitAngle, SpecializePosLonLat>;
using RtPlane =
    TupleAngleQuantity<double, UnitAngle, UnitAngle, SpecializePosPlaneCartesian<double, UnitAngle>>;
using RtLonLatDist = PosLonLatDist<UnitAngle, UnitAngle, UnitSignedDistance>;
using RtCelestiodetic = PosCelestiodetic<UnitAngle, UnitAngle, UnitSignedDistance>;

// Trivially copyable types can be copied bytewise. A member that owns memory, such as a
// std::string, would break these assertions at compile time.
static_assert(std::is_trivially_copyable_v<PosCartesian<Km>>);
static_assert(std::is_trivially_copyable_v<PosCartesian<UnitSignedDistance>>);
static_assert(std::is_trivially_copyable_v<PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>>);
static_assert(std::is_trivially_copyable_v<RtLonLat>);
static_assert(std::is_trivially_copyable_v<RtPlane>);
static_assert(std::is_trivially_copyable_v<RtLonLatDist>);
static_assert(std::is_trivially_copyable_v<RtCelestiodetic>);
static_assert(std::is_trivially_copyable_v<PosPlanetographic<Radian, Radian, Km>>);
static_assert(std::is_trivially_copyable_v<CelestiodeticFrameProperty>);
// Both types hold the same two doubles in radians and differ only in the last template argument.
// The trait covers implicit conversion only.
static_assert(!std::is_convertible_v<PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>,
                                     PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>>,
              "the meaning tag keeps azimuths and longitudes apart");

// Detects whether two values of T can be subtracted. The primary template says no; the
// specialisation below is chosen only when the expression compiles, so a missing operator gives
// false instead of a compile error.
template <typename T, typename = void> struct HasMinus : std::false_type {};
template <typename T>
struct HasMinus<T, std::void_t<decltype(std::declval<T>() - std::declval<T>())>> : std::true_type {};
static_assert(HasMinus<PosCartesian<Km>>::value);
static_assert(!HasMinus<PosCartesian<UnitSignedDistance>>::value,
              "two run-time units may differ: no blind componentwise difference");

TEST(TypedPositions, DefaultsAreZeroWithUnsetRuntimeUnits) {
    PosCartesian<UnitSignedDistance> c;
    EXPECT_EQ(c.vector(), (VectorND<double, 3>(0, 0, 0)));
    EXPECT_TRUE(c.unit().isUnset());
    // An unset unit still has a number: 41 for the signed distance, 42 for the angle below. Code
    // that switches on these numbers must allow for them.
    EXPECT_EQ(c.unit().getUnit(), 41);
    RtLonLat d;
    // std::get throws if the variant holds another alternative, so this also checks that a default
    // angle holds a double.
    EXPECT_EQ(std::get<double>(d.lon()), 0.0);
    EXPECT_EQ(std::get<double>(d.lat()), 0.0);
    EXPECT_EQ(d.firstUnit().getUnit(), 42);
    EXPECT_EQ(d.secondUnit().getUnitName(), nullptr);
    RtLonLatDist l;
    EXPECT_EQ(l.dist(), 0.0);
    // The index counts from zero, so 2 is the unit of the distance.
    EXPECT_TRUE(l.cunit<2>().isUnset());
}

// The components of each position differ from one another, so two exchanged ones cannot go
// unnoticed.
TEST(TypedPositions, ComponentsKeepTheirOrder) {
    PosCartesian<Km> c(1, -2, 3);
    EXPECT_EQ(c.x(), 1.0);
    EXPECT_EQ(c.y(), -2.0);
    EXPECT_EQ(c.z(), 3.0);
    EXPECT_EQ((c - PosCartesian<Km>(1, 1, 1)).vector(), (VectorND<double, 3>(0, -3, 2)));
    PosLonLatDist<Radian, Radian, Km> s(0.1, 0.2, 3.0);
    EXPECT_EQ(s.lon(), 0.1);
    EXPECT_EQ(s.lat(), 0.2);
    EXPECT_EQ(s.dist(), 3.0);
    PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> ae(0.5, -0.25);
    // The azimuth and elevation type shares the accessors of the longitude and latitude type:
    // lon() returns the first component whatever the tag means.
    EXPECT_EQ(ae.lon(), 0.5);
    EXPECT_EQ(ae.second(), -0.25);
    // With run-time units each component carries its own unit and its own representation: here a
    // plain double in degrees beside a sexagesimal value.
    RtLonLat rt(
        ScalarQuantity<AngleValue, UnitAngle>(AngleValue(10.0), UnitAngle(DegreeRaw<7>())),
        ScalarQuantity<AngleValue, UnitAngle>(AngleValue(AngleXMSRaw(1, 2, 3.5)), UnitAngle(DMS180())));
    EXPECT_EQ(std::get<double>(rt.lon()), 10.0);
    EXPECT_STREQ(rt.firstUnit().getUnitName(), "Deg");
    EXPECT_EQ(std::get<AngleXMSRaw>(rt.lat()), AngleXMSRaw(1, 2, 3.5));
    EXPECT_EQ(rt.secondUnit().getUnit(), 14);
}

TEST(CelestiodeticFrameProperty, DefaultAndFirstEccentricity) {
    CelestiodeticFrameProperty none;
    // NaN marks the radius as not given. It compares unequal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(none.equatorialRadius.data()));
    EXPECT_EQ(none.name, nullptr);
    EXPECT_EQ(none.body, std::numeric_limits<std::int32_t>::min());

    // WGS84: e = 0.0818191908426215 (NIMA TR8350.2, table 3.3, 8.1819190842622e-2); to 1e-15.
    CelestiodeticFrameProperty wgs84{ScalarQuantity<double, Km>(6378.137), 0.0033528106647474805, "WGS84",
                                     399};
    // With flattening f, e² = f(2 - f): 0.00335281 * 1.99664719 = 0.00669438, whose root is
    // 0.0818192.
    EXPECT_NEAR(wgs84.getFirstExcentricity(), 8.1819190842622e-2, 1e-15);
    CelestiodeticFrameProperty sphere{ScalarQuantity<double, Km>(1737.4), 0.0, "BodyFixed", 301};
    // Zero flattening must give exactly zero, so no tolerance is needed.
    EXPECT_EQ(sphere.getFirstExcentricity(), 0.0);
}

} // namespace
} // namespace orvel
