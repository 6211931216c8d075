// Conversions of a Pos between kinds: the accepted and refused kinds of each
// member (one table), the worked edge cases, the order in which errors are
// reported, and the typed free functions. Exact cases are worked by hand;
// values that pass through a radian/degree factor or a trigonometric function
// are compared to 1e-15 rad (a few ulps of pi) or 1e-12 deg.

#include "PosTestUtil.h"

#include <cmath>
#include <limits>

namespace orvel {
namespace {

using namespace orvel::test;

// The double nearest to pi, the value atan2 gives at the cut, so results there can be compared
// with EXPECT_EQ.
constexpr double kPi = 3.141592653589793;
// Conversions take their target units as run-time identifiers; these are the four used most below.
constexpr Unit::eUnit kRad = Unit::Id::Rad, kDeg = Unit::Id::Deg, kKm = Unit::Id::Km, kAU = Unit::Id::AU;

// The ellipsoid shared by the Celestiodetic and Planetographic positions.
// ThirdComponentDroppedOrKept reads its name, body and flattening back after a conversion, so a
// change here must be repeated there.
CelestiodeticFrameProperty wgs84() {
    return CelestiodeticFrameProperty{ScalarQuantity<double, Km>(6378.137), 0.0033528106647474805, "WGS84",
                                      399};
}

// One position of each kind, in BodyFixed so that every conversion may succeed.
std::vector<Pos> oneOfEachKind() {
    // One site serves both ellipsoid kinds. The list below must stay in the order of Pos::kind(),
    // 0 to 8: the table test takes sources[k] as the position of kind k, both for its expectations
    // and for the name in the trace.
    const PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance> site(deg(10), deg(45), km(0.1));
    return {
        cartesian(1, 1, 1, UnitSignedDistance(Km()), BodyFixed{}),
        Pos(Pos::LonLatDist(deg(10), deg(20), au(2)), BodyFixed{}),
        Pos(Pos::LonLat(deg(10), deg(20)), BodyFixed{}),
        Pos(Pos::AzEl(deg(10), deg(20)), BodyFixed{}),
        Pos(Pos::HaDec(deg(10), deg(20)), BodyFixed{}),
        Pos(Pos::Celestiodetic(site, wgs84())),
        Pos(Pos::Planetographic(site, wgs84())),
        Pos(Pos::PlaneCartesian(arcsec(3), arcsec(4)), BodyFixed{}),
        Pos(Pos::PlaneDistAz(arcsec(5), deg(30)), BodyFixed{}),
    };
}

// Runs all 81 pairs of nine conversions and nine source kinds. A refused pair must fail with the
// given exception and message; an accepted one must also return the conversion's own kind in the
// source's frame, BodyFixed.
TEST(PosConvert, AcceptedAndRefusedKinds) {
    const Failure ok{Thrown::Nothing, ""};
    const Failure noCartesian{Thrown::Runtime, "Conversion to cartesian coordinates is not supported"};
    // One text covers every refused source, so kinds 5 to 8 are expected to report it too,
    // although it speaks of angle pairs alone. Even a Celestiodetic position, with its height, is
    // not accepted as a LonLatDist.
    const Failure noLonLatDist{
        Thrown::Runtime, "Conversion from (Longitude, Latitude) or (Azimuth, Elevation) or (Hour angle, "
                         "Declination) to (Longitude, Latitude, Distance) is not supported"};
    const Failure fromXiEta{Thrown::Runtime,
                            "Conversion from plane rectangular coordinates (Xi, Eta)to (Longitude, "
                            "Latitude) is not supported"};
    const Failure fromRhoAz{Thrown::Runtime, "Conversion from plane azimuthal coordinates (rho, Azimuth)to "
                                             "(Longitude, Latitude) is not supported"};
    // Expected from the two ellipsoid conversions for each source but their own kind. They refuse
    // each other as well, although both sources are built from the same site.
    const Failure bad{Thrown::BadVariant, ""};
    // Source names by kind number, 0 to 6. Kinds 7 and 8 have no entry because both plane
    // conversions accept them.
    const char* from[] = {"Cartesian coordinates (x,y,z)",
                          "Spherical coordinates (longitude, latitude, distance)",
                          "Spherical coordinates (longitude, latitude)",
                          "Azimuthal coordinates (azimuth, elevation)",
                          "Spherical coordinates (hour angle, declination)",
                          "Celestiodetic coordinates",
                          "Planetographic coordinates"};
    // Builds the refusal for a plane conversion from the source's name and the target's. For k = 3
    // the text starts "Conversion from Azimuthal coordinates (azimuth, elevation) to ". The test k
    // >= 7 has to come first, since from[7] would be past the end of the array.
    auto toPlane = [&](std::size_t k, const char* to) -> Failure {
        return k >= 7 ? ok
                      : Failure{Thrown::Runtime, std::string("Conversion from ") + from[k] + " to " + to +
                                                     " is not supported"};
    };
    // Rows: the conversions; columns: the source kinds 0 Cartesian ... 8 PlaneDistAz.
    struct Row {
        // Used in the trace only, to name the pair that failed.
        const char* conversion;
        // Each lambda fixes valid target units, so a failure in this table can come only from the
        // kind of the source.
        std::function<Pos(const Pos&)> call;
        // Maps a source kind to the outcome expected for it.
        std::function<Failure(std::size_t)> want;
    };
    // The position of a row is also the kind its conversion must return, through resultKind, so a
    // new or moved row needs a matching change there and in the loop bound. The lambdas capture
    // the Failure constants by reference and are called while those are still in scope.
    const Row rows[] = {
        {"Cartesian", [](const Pos& p) { return p.convertToCartesian(kKm); },
         [&](std::size_t k) { return k <= 2 ? ok : noCartesian; }},
        {"LonLatDist",
         [](const Pos& p) {
             // Target units are given in the order of the components: longitude, latitude,
             // distance.
             return p.convertToLonLatDist({kDeg, kDeg, kKm});
         },
         [&](std::size_t k) { return k <= 1 ? ok : noLonLatDist; }},
        {"LonLat",
         [](const Pos& p) {
             return p.convertToLonLat({kDeg, kDeg});
         },
         [&](std::size_t k) { return k == 7   ? fromXiEta
                                     : k == 8 ? fromRhoAz
                                              : ok; }},
        {"AzEl",
         [](const Pos& p) {
             return p.convertToAzEl({kDeg, kDeg});
         },
         [&](std::size_t k) { return k == 7   ? fromXiEta
                                     : k == 8 ? fromRhoAz
                                              : ok; }},
        {"HaDec",
         [](const Pos& p) {
             return p.convertToHaDec({kDeg, kDeg});
         },
         [&](std::size_t k) { return k == 7   ? fromXiEta
                                     : k == 8 ? fromRhoAz
                                              : ok; }},
        {"Celestiodetic",
         [](const Pos& p) {
             // The third unit is for the height. The order in which the three are checked differs
             // from LonLatDist; see UnitErrorsAfterTheKindIsAccepted.
             return p.convertToCelestiodetic({kDeg, kDeg, kKm});
         },
         [&](std::size_t k) { return k == 5 ? ok : bad; }},
        {"Planetographic",
         [](const Pos& p) {
             return p.convertToPlanetographic({kDeg, kDeg, kKm});
         },
         [&](std::size_t k) { return k == 6 ? ok : bad; }},
        {"PlaneCartesian", [](const Pos& p) { return p.convertToPlaneCartesian(kDeg); },
         [&](std::size_t k) { return toPlane(k, "plane cartesian coordinates (xi, eta)"); }},
        {"PlaneDistAz",
         [](const Pos& p) {
             return p.convertToPlaneDistAz({kDeg, kDeg});
         },
         [&](std::size_t k) { return toPlane(k, "plane azimuthal coordinates (distance, azimuth)"); }},
    };
    // Indexed by row, not by source: every accepted source of row r must give kind resultKind[r].
    const std::size_t resultKind[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<Pos> sources = oneOfEachKind();
    for (std::size_t r = 0; r < 9; ++r)
        for (std::size_t k = 0; k < sources.size(); ++k) {
            // Names the conversion and the source kind, because the expectations below are shared
            // by all pairs.
            SCOPED_TRACE(std::string(rows[r].conversion) + " from " + Pos::kindName(k));
            const Failure want = rows[r].want(k);
            expectFailure(
                [&] {
                    // For a refused pair this call throws, so the two checks after it run only
                    // when the conversion succeeds.
                    const Pos out = rows[r].call(sources[k]);
                    EXPECT_EQ(out.kind(), resultKind[r]);
                    EXPECT_STREQ(out.frame.getName(), "BodyFixed");
                },
                want);
        }
}

// Every call passes 0 as a unit, which would itself be refused with "Invalid unit identifier  0".
// Getting the message about the kind instead shows that the kind is examined first. Callers see
// the same error for an unsupported source whatever units they ask for.
TEST(PosConvert, KindIsCheckedBeforeAnyUnit) {
    // Built in BodyFixed because the constructor refuses an hour angle in GCRF, which would end
    // the test before any conversion is tried.
    const Pos haDec(Pos::HaDec(deg(1), deg(2)), BodyFixed{});
    const Pos plane(Pos::PlaneCartesian(arcsec(1), arcsec(2)), GCRF{});
    const Pos azEl(Pos::AzEl(deg(1), deg(2)), GCRF{});
    const Pos cart = cartesian(1, 2, 3, UnitSignedDistance(Km()), GCRF{});
    expectFailure([&] { haDec.convertToCartesian(0); },
                  {Thrown::Runtime, "Conversion to cartesian coordinates is not supported"});
    expectFailure(
        [&] {
            azEl.convertToLonLatDist({0, 0, 0});
        },
        {Thrown::Runtime, "Conversion from (Longitude, Latitude) or (Azimuth, Elevation) or (Hour angle, "
                          "Declination) to (Longitude, Latitude, Distance) is not supported"});
    expectFailure(
        [&] {
            plane.convertToAzEl({0, 0});
        },
        {Thrown::Runtime, "Conversion from plane rectangular coordinates (Xi, Eta)to (Longitude, "
                          "Latitude) is not supported"});
    expectFailure([&] { azEl.convertToPlaneCartesian(0); },
                  {Thrown::Runtime,
                   "Conversion from Azimuthal coordinates (azimuth, elevation) to plane cartesian "
                   "coordinates (xi, eta) is not supported"});
    // The ellipsoid conversions keep the same order: the wrong alternative is reported, not the
    // three zero units.
    expectFailure([&] { cart.convertToCelestiodetic({0, 0, 0}); }, {Thrown::BadVariant, ""});
}

// Each source here is of an accepted kind, so what fails is a unit, the frame or the stored value.
// Several cases carry more than one error on purpose: the one reported shows which check runs
// first.
TEST(PosConvert, UnitErrorsAfterTheKindIsAccepted) {
    // The list of accepted angle units as the library prints it. Its order is part of the expected
    // message.
    const std::string angles =
        "Rad, Deg, Deg360, Deg180, Arcmin, Arcsec, DMS360, DMS180, HMS, HMS24, HMS12, HM, "
        "HM12, HM24, DM360, DM180, Hour, Hour24, Second";
    const Pos kmPos = cartesian(1, 2, 3, UnitSignedDistance(Km()), GCRF{});
    // A default distance unit has identifier 41 and no name. The target decides how it is
    // reported: into AU the text names the pair of units and "sid:41", into Km it comes from
    // Unit::getUnitFromId as an unknown unit.
    const Pos unsetPos = cartesian(1, 2, 3, UnitSignedDistance(), GCRF{});
    // A distance unit that carries the identifier and name of an angle. The target TenMm is valid,
    // so the failure below must come from the source's unit.
    const Pos degPos = cartesian(1, 2, 3, UnitSignedDistance(7, "Deg"), GCRF{});
    const Pos lonLat(Pos::LonLat(deg(30), deg(10)), GCRF{});
    const Pos lonLatDist(Pos::LonLatDist(deg(30), deg(10), km(5)), GCRF{});
    const PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance> site(deg(10), deg(45), km(0.1));
    const Pos geo(Pos::Celestiodetic(site, wgs84()));
    struct Case {
        const char* what;
        // The converted Pos is discarded; only the failure matters.
        std::function<void()> call;
        Failure want;
    };
    const Case cases[] = {
        {"cartesian into Rad",
         [&] { kmPos.convertToCartesian(kRad); },
         {Thrown::Runtime, "Unit Rad is not in the list Km, AU, TenMm"}},
        {"cartesian into 0",
         [&] { kmPos.convertToCartesian(0); },
         {Thrown::Runtime, "Invalid unit identifier  0"}},
        {"cartesian into 46",
         [&] { kmPos.convertToCartesian(46); },
         {Thrown::Runtime, "Invalid unit identifier  46"}},
        {"unset unit into AU",
         [&] { unsetPos.convertToCartesian(kAU); },
         {Thrown::Runtime, "Unsupported runtime Unit (UnitSignedDistance -> AU) : sid:41 unit:"}},
        {"Deg unit into TenMm",
         [&] { degPos.convertToCartesian(Unit::Id::TenMm); },
         {Thrown::Runtime, "Unsupported runtime Unit (UnitSignedDistance -> TenMm) : sid:7 unit:Deg"}},
        {"unset unit into Km",
         [&] { unsetPos.convertToCartesian(kKm); },
         {Thrown::Runtime, "In Unit::getUnitFromId : Unknown unit '41'"}},
        {"LonLat into Day",
         [&] {
             // The longitude unit is valid, so this reaches the check of the latitude unit.
             lonLat.convertToLonLat({kDeg, Unit::Id::Day});
         },
         {Thrown::Runtime, "Unit Day is not in the list " + angles}},
        {"longitude reported first",
         [&] {
             // Both units are wrong: Km is no angle and 0 is no identifier. The message about Km
             // shows that longitude is checked before latitude.
             lonLat.convertToAzEl({Unit::Id::Km, 0});
         },
         {Thrown::Runtime, "Unit Km is not in the list " + angles}},
        {"unassigned identifier",
         [&] {
             // Identifier 2 is reported as unknown, whereas 0 and 46 above are reported as
             // invalid. The two messages must not be merged.
             lonLat.convertToHaDec({2, kDeg});
         },
         {Thrown::Runtime, "In Unit::getUnitFromId : Unknown unit '2'"}},
        {"distance unit of LonLatDist",
         [&] {
             // Deg is valid for the two angles and refused only in third place, where a distance
             // unit is needed.
             lonLatDist.convertToLonLatDist({kDeg, kDeg, kDeg});
         },
         {Thrown::Runtime, "Unit Deg is not in the list Km, AU, TenMm"}},
        {"angles before distance",
         [&] {
             // Longitude and distance are both wrong, and the longitude is reported. The ellipsoid
             // conversion below does the reverse.
             lonLatDist.convertToLonLatDist({kKm, kDeg, kDeg});
         },
         {Thrown::Runtime, "Unit Km is not in the list " + angles}},
        {"height reported before the angles",
         [&] {
             // All three units are wrong and the height's is the one reported.
             geo.convertToCelestiodetic({kKm, kKm, kDeg});
         },
         {Thrown::Runtime, "Unit Deg is not in the list Km, AU, TenMm"}},
        {"latitude before longitude",
         [&] {
             // With a valid height unit, Day for the latitude is reported rather than Km for the
             // longitude. Together with the case before, the order is height, latitude, longitude.
             geo.convertToCelestiodetic({kKm, Unit::Id::Day, kAU});
         },
         {Thrown::Runtime, "Unit Day is not in the list " + angles}},
        {"hour angle in GCRF: the frame is checked last",
         [&] {
             // Both units are valid and the source kind is accepted, so the GCRF frame is all that
             // is left to refuse.
             lonLat.convertToHaDec({kDeg, kDeg});
         },
         {Thrown::Logic,
          "Can't construct spherical coordinates (hour angle, declination)  in the frame GCRF. It "
          "could only be constructed in a BodyFixed frame. "}},
        {"hour angle: units before the frame",
         [&] {
             // The same source in GCRF, now with a bad longitude unit: the unit error wins over
             // the frame error.
             lonLat.convertToHaDec({kKm, kDeg});
         },
         {Thrown::Runtime, "Unit Km is not in the list " + angles}},
        {"mismatched alternative",
         [&] {
             Pos::LonLat d(deg(1), deg(2));
             // Replaces the plain number by a sexagesimal value while the unit stays Deg, so value
             // and unit no longer agree. This is reported as a logic error, unlike a badly chosen
             // unit, which is a runtime error.
             d.first() = AngleXMSRaw(1, 2, 3);
             Pos(d, GCRF{}).convertToAzEl({kDeg, kDeg});
         },
         {Thrown::Logic, "internal error : Unsupported type (function convertUnitDynToStatic)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectFailure(c.call, c.want);
    }
}

// Longitude is the angle of (x, y) from +x towards +y, latitude the height above the xy plane. On
// the z axis and at the origin the angles would be undefined; the expected values there are fixed
// numbers, not NaN.
TEST(PosConvert, CartesianToSpherical) {
    struct Case {
        VectorND<double, 3> xyz;
        double lon_deg, lat_deg, dist_km;
    };
    // At both poles the longitude is 0, and the zero vector gives 0 for all three components. The
    // other rows have a distance that is exact in double: sqrt(9 + 16) = 5.
    const Case cases[] = {
        {{0, 0, 5}, 0, 90, 5},   {{0, 0, -5}, 0, -90, 5},
        {{0, 0, 0}, 0, 0, 0},    {{3, 4, 0}, 53.13010235415598, 0, 5}, // atan2(4, 3) = 0.9272952180016122 rad
        {{0, -2, 0}, -90, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.xyz));
        const Pos p = cartesian(c.xyz[0], c.xyz[1], c.xyz[2], UnitSignedDistance(Km()), GCRF{});
        const Pos s = p.convertToLonLatDist({kDeg, kDeg, kKm});
        // std::get throws if the result is of another kind, so this line checks the kind as well.
        const auto q = std::get<Pos::LonLatDist>(s.coordinates);
        EXPECT_NEAR(dbl(q.lon()), c.lon_deg, 1e-12);
        EXPECT_NEAR(dbl(q.lat()), c.lat_deg, 1e-12);
        // Compared exactly: the sum of squares is a perfect square in each row and Km to Km brings
        // in no factor.
        EXPECT_EQ(q.dist(), c.dist_km);
        EXPECT_STREQ(q.cunit<2>().getUnitName(), "Km");
        EXPECT_STREQ(s.frame.getName(), "GCRF");
    }
    // The sign of a zero y picks the side of the cut at 180 degrees.
    const Pos west = cartesian(-1, 0.0, 0, UnitSignedDistance(Km()), GCRF{});
    // The literal must be the double -0.0; an integer -0 is plain 0 and would repeat the case
    // above. atan2(-0.0, -1) is -pi, while atan2(0.0, -1) is +pi.
    const Pos westNeg = cartesian(-1, -0.0, 0, UnitSignedDistance(Km()), GCRF{});
    EXPECT_EQ(dbl(std::get<Pos::LonLat>(west.convertToLonLat({kRad, kRad}).coordinates).lon()), kPi);
    EXPECT_EQ(dbl(std::get<Pos::LonLat>(westNeg.convertToLonLat({kRad, kRad}).coordinates).lon()), -kPi);
    // The distance keeps the cartesian unit until it is converted: 2 au = 299195741.4 km.
    const Pos inAu = cartesian(0, 2, 0, UnitSignedDistance(AU()), GCRF{});
    // With the target unit equal to the source's, 2 au comes back as 2 without passing through
    // kilometres.
    EXPECT_EQ(std::get<Pos::LonLatDist>(inAu.convertToLonLatDist({kRad, kRad, kAU}).coordinates).dist(), 2.0);
    EXPECT_EQ(std::get<Pos::LonLatDist>(inAu.convertToLonLatDist({kRad, kRad, kKm}).coordinates).dist(),
              299195741.4);
}

TEST(PosConvert, SphericalToCartesian) {
    // A LonLat has no distance, so its cartesian form is a unit vector taken to be 1 km long.
    // Longitude and latitude 0 give the x axis, (1, 0, 0) km.
    const Pos origin(Pos::LonLat(rad(0), rad(0)), GCRF{});
    EXPECT_EQ(std::get<Pos::Cartesian>(origin.convertToCartesian(kKm).coordinates).vector(),
              (VectorND<double, 3>(1, 0, 0)));
    // 1 km in au: 1000 / 1.495978707e11 = 6.684587122268445e-09.
    const Pos inAu = origin.convertToCartesian(kAU);
    const auto c = std::get<Pos::Cartesian>(inAu.coordinates);
    // Within 4 ulps, since the factor from km to au is rounded. The zero in y below stays exact.
    EXPECT_DOUBLE_EQ(c.x(), 6.684587122268445e-09);
    EXPECT_EQ(c.y(), 0.0);
    EXPECT_STREQ(c.unit().getUnitName(), "AU");
    // The identifier has to agree with the name: both are stored in the unit.
    EXPECT_EQ(c.unit().getUnit(), 4);
    // A LonLatDist of (90 deg, 0, 3 TenMm) is (0, 30000, 0) km, to rounding of cos(pi/2).
    const Pos s(Pos::LonLatDist(deg(90), deg(0), tenMm(3)), EclipticJ2000{});
    const Pos k = s.convertToCartesian(kKm);
    const auto v = std::get<Pos::Cartesian>(k.coordinates);
    // cos(pi/2) in double is about 6e-17, and times 30000 km it leaves about 2e-12 km, below the
    // tolerance. sin(pi/2) is exactly 1, so y can be compared exactly.
    EXPECT_NEAR(v.x(), 0.0, 1e-11);
    EXPECT_EQ(v.y(), 30000.0);
    EXPECT_EQ(v.z(), 0.0);
    EXPECT_STREQ(k.frame.getName(), "EclipticJ2000");
    // The same in TenMm keeps the source's numbers.
    EXPECT_EQ(std::get<Pos::Cartesian>(s.convertToCartesian(Unit::Id::TenMm).coordinates).y(), 3.0);
}

// Azimuth is pi/2 - longitude, brought back into one turn, and elevation is the latitude.
// Longitude pi gives pi/2 - pi = -pi/2, and longitude -pi/2 gives pi/2 + pi/2 = pi, with the plus
// sign kept.
TEST(PosConvert, AzimuthCountsFromNorthThroughEast) {
    struct Case {
        double lon, lat, az, el; // radians
    };
    const Case cases[] = {
        {0, 0, kPi / 2, 0},     // east
        {kPi / 2, 0.3, 0, 0.3}, // north
        {kPi, -0.2, -kPi / 2, -0.2},
        {-kPi / 2, 1.0, kPi, 1.0}, // south
    };
    for (const Case& c : cases) {
        const Pos p(Pos::LonLat(rad(c.lon), rad(c.lat)), LocalCelestiodeticENU{});
        const Pos a = p.convertToAzEl({kRad, kRad});
        const auto q = std::get<Pos::AzEl>(a.coordinates);
        EXPECT_NEAR(dbl(q.lon()), c.az, 1e-15) << c.lon;
        // Exact, because the latitude passes from Rad to Rad without any arithmetic that changes
        // it.
        EXPECT_EQ(dbl(q.lat()), c.el);
        EXPECT_STREQ(a.frame.getName(), "LocalCelestiodeticENU");
        // And back to a longitude.
        const auto back = std::get<Pos::LonLat>(a.convertToLonLat({kRad, kRad}).coordinates);
        // The way back is the same formula, longitude = pi/2 - azimuth: an azimuth of -pi/2 gives
        // pi again.
        EXPECT_NEAR(dbl(back.lon()), c.lon, 1e-15);
    }
    // A Deg360 azimuth is wrapped by the requested unit: longitude pi gives -90 deg, that is 270.
    const Pos west(Pos::LonLat(deg(180), deg(0)), GCRF{});
    EXPECT_NEAR(dbl(std::get<Pos::AzEl>(west.convertToAzEl({Unit::Id::Deg360, kDeg}).coordinates).lon()),
                270.0, 1e-12);
    // Sexagesimal: east (90 deg) in DMS360 is (90, 0, 0) to rounding.
    const Pos east(Pos::LonLat(deg(0), deg(0)), GCRF{});
    const AngleValue az = std::get<Pos::AzEl>(east.convertToAzEl({Unit::Id::DMS360, kDeg}).coordinates).lon();
    // An ASSERT, so that the test stops here if the value is not the sexagesimal alternative;
    // std::get on the next line would throw.
    ASSERT_EQ(az.index(), 2u);
    const AngleXMSRaw f = std::get<AngleXMSRaw>(az);
    // The fields are summed to arcseconds before comparing. Rounding may give 89 deg 59'
    // 59.99...\" instead of 90 deg 0' 0\", which is the same angle but differs in every field.
    EXPECT_NEAR(f.units * 3600.0 + f.minutes * 60.0 + f.seconds, 90.0 * 3600.0, 1e-9);
}

// The hour angle is the longitude with its sign changed, and the declination is the latitude. The
// source is in BodyFixed, the only frame in which the result can be built.
TEST(PosConvert, HourAngleGrowsWestwards) {
    const Pos p(Pos::LonLat(deg(30), deg(-10)), BodyFixed{});
    const Pos h = p.convertToHaDec({kDeg, kDeg});
    const auto q = std::get<Pos::HaDec>(h.coordinates);
    EXPECT_NEAR(dbl(q.lon()), -30.0, 1e-12);
    EXPECT_NEAR(dbl(q.lat()), -10.0, 1e-12);
    // In hours of angle (HMS24): -30 deg is 22 h.
    const AngleValue hms = std::get<Pos::HaDec>(p.convertToHaDec({Unit::Id::HMS24, kDeg}).coordinates).lon();
    const AngleXMSRaw f = std::get<AngleXMSRaw>(hms);
    // The 24-hour unit wraps -30 deg to 330 deg, and 330 / 15 = 22 h. Summing the fields keeps the
    // check independent of how rounding splits them.
    EXPECT_NEAR(f.units + f.minutes / 60.0 + f.seconds / 3600.0, 22.0, 1e-12);
    // HaDec back to LonLat, and AzEl of an hour angle.
    EXPECT_NEAR(dbl(std::get<Pos::LonLat>(h.convertToLonLat({kDeg, kDeg}).coordinates).lon()), 30.0, 1e-12);
    // Hour angle -30 deg is longitude 30 deg, and the azimuth is 90 - 30 = 60 deg.
    EXPECT_NEAR(dbl(std::get<Pos::AzEl>(h.convertToAzEl({kDeg, kDeg}).coordinates).lon()), 60.0, 1e-12);
}

// Conversion to LonLat drops the distance or the height and takes the two angles as they are;
// conversion to the same ellipsoid kind keeps all three components and the ellipsoid.
TEST(PosConvert, ThirdComponentDroppedOrKept) {
    const Pos ld(Pos::LonLatDist(deg(12.5), deg(-3), au(7)), GCRF{});
    const auto a = std::get<Pos::LonLat>(ld.convertToLonLat({kDeg, kDeg}).coordinates);
    EXPECT_EQ(dbl(a.lon()), 12.5);
    EXPECT_EQ(dbl(a.lat()), -3.0);
    const PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance> site(deg(10), deg(45), km(0.1));
    const Pos geo(Pos::Celestiodetic(site, wgs84()));
    // The geodetic latitude is used directly as the latitude of the direction: 45 stays 45, with
    // no correction for the flattening.
    const auto b = std::get<Pos::LonLat>(geo.convertToLonLat({kDeg, kDeg}).coordinates);
    EXPECT_EQ(dbl(b.lon()), 10.0);
    EXPECT_EQ(dbl(b.lat()), 45.0);
    // Celestiodetic in (Deg, Deg, AU): the ellipsoid kept, BodyFixed; 0.1 km in au.
    Pos g = geo;
    g.frame = GCRF{}; // whatever the source says, the result is in BodyFixed
    const Pos c = g.convertToCelestiodetic({kDeg, kDeg, kAU});
    const auto q = std::get<Pos::Celestiodetic>(c.coordinates);
    EXPECT_STREQ(c.frame.getName(), "BodyFixed");
    EXPECT_STREQ(q.frameProperty.name, "WGS84");
    EXPECT_EQ(q.frameProperty.body, 399);
    EXPECT_EQ(q.frameProperty.flattening, 0.0033528106647474805);
    // Height is a signed distance like any other: 0.1 km divided by 149597870.7 km per au.
    EXPECT_DOUBLE_EQ(q.height(), 0.1 / 149597870.7);
    EXPECT_STREQ(q.cunit<2>().getUnitName(), "AU");
    const Pos pg(Pos::Planetographic(site, wgs84()));
    const auto r = std::get<Pos::Planetographic>(pg.convertToPlanetographic({kRad, kRad, kKm}).coordinates);
    EXPECT_NEAR(dbl(r.lon()), 10.0 * kPi / 180, 1e-15);
    // Only the angles change unit here, so the height is compared exactly.
    EXPECT_EQ(r.height(), 0.1);
}

TEST(PosConvert, PlaneForms) {
    const Pos pc(Pos::PlaneCartesian(arcsec(3), arcsec(4)), GCRF{});
    const Pos pd = pc.convertToPlaneDistAz({Unit::Id::Arcsec, kDeg});
    const auto d = std::get<Pos::PlaneDistAz>(pd.coordinates);
    EXPECT_NEAR(dbl(d.first()), 5.0, 1e-12);
    EXPECT_NEAR(dbl(d.second()), 36.86989764584402, 1e-12); // atan2(3, 4)
    // The same form is copied.
    const auto same = std::get<Pos::PlaneCartesian>(pc.convertToPlaneCartesian(Unit::Id::Arcsec).coordinates);
    EXPECT_EQ(dbl(same.first()), 3.0);
    EXPECT_EQ(dbl(same.second()), 4.0);
    // Back from polar, through radians.
    const auto back = std::get<Pos::PlaneCartesian>(pd.convertToPlaneCartesian(Unit::Id::Arcsec).coordinates);
    EXPECT_NEAR(dbl(back.first()), 3.0, 1e-12);
    EXPECT_NEAR(dbl(back.second()), 4.0, 1e-12);
    EXPECT_STREQ(back.firstUnit().getUnitName(), "Arcsec");

    // Inputs and expected values in radians.
    struct Case {
        double xi, eta, dist, az;
    };
    // The four half axes and the origin. The origin gives distance 0 and azimuth 0, and -eta gives
    // +pi rather than -pi.
    const Case cases[] = {
        {0, 1, 1, 0}, {1, 0, 1, kPi / 2}, {0, -1, 1, kPi}, {0, 0, 0, 0}, {-1, 0, 1, -kPi / 2}};
    for (const Case& c : cases) {
        PlaneDistAzRad polar;
        // The typed functions write their result into the second argument.
        convertPlaneCartesianToDistAz(PlaneCartesianRad(c.xi, c.eta), polar);
        EXPECT_EQ(polar.first(), c.dist);
        EXPECT_EQ(polar.second(), c.az);
        PlaneCartesianRad rect;
        convertPlaneDistAzToCartesian(polar, rect);
        // Near rather than equal: sin(pi) and cos(pi/2) are about 1e-16 in double, not 0.
        EXPECT_NEAR(rect.first(), c.xi, 1e-15);
        EXPECT_NEAR(rect.second(), c.eta, 1e-15);
    }
    // A quarter turn counter-clockwise takes +xi to +eta.
    const PlaneCartesianRad r = rotate(ScalarQuantity<double, Radian>(kPi / 2), PlaneCartesianRad(1, 0));
    EXPECT_NEAR(r.first(), 0.0, 1e-15);
    EXPECT_EQ(r.second(), 1.0);
}

TEST(PosConvert, TypedFreeFunctions) {
    // Degrees through the static unit types, where the longitude unit wraps into [0, 360) as the
    // expectations below show. d is used again for the second vector, so each call must overwrite
    // both components.
    PosDirLonLat<double, DegreeRaw<8>, DegreeRaw<9>, SpecializePosLonLat> d;
    convertCartesianToDirLonLat(PosCartesian<Km>(0, -1, 0), d);
    // atan2(-1, 0) is -90 deg, wrapped to 270.
    EXPECT_EQ(d.lon(), 270.0);
    EXPECT_EQ(d.lat(), 0.0);
    convertCartesianToDirLonLat(PosCartesian<Km>(-1, -0.0, -1), d);
    EXPECT_EQ(d.lon(), 180.0) << "-180 wraps to 180 in [0, 360)";
    // The vector (-1, 0, -1) has horizontal length 1 and z = -1, which makes the latitude -45 deg.
    EXPECT_NEAR(d.lat(), -45.0, 1e-13);
    PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> r;
    // On the negative z axis the longitude is 0, as in the run-time conversion.
    convertCartesianToDirLonLat(PosCartesian<Km>(0, 0, -3), r);
    EXPECT_EQ(r.lon(), 0.0);
    EXPECT_EQ(r.lat(), -kPi / 2);

    // The quarter turn about z: rows (0, -1, 0), (1, 0, 0), (0, 0, 1).
    const MatrixMN<double, 3, 3> rz90(0, -1, 0, 1, 0, 0, 0, 0, 1);
    EXPECT_EQ((rz90 * PosCartesian<Km>(1, 0, 0)).vector(), (VectorND<double, 3>(0, 1, 0)));
    // A matrix applied to a direction gives a direction again: longitude 0 is the x axis, which
    // turns to the y axis, longitude pi/2.
    const auto turned = rz90 * PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>(0, 0);
    EXPECT_EQ(turned.lon(), kPi / 2);
    EXPECT_EQ(turned.lat(), 0.0);

    // The unit of c is set by the conversions below, so the same object can come back in another
    // unit.
    PosCartesian<UnitSignedDistance> c;
    convertLonLatToCartesian(Pos::LonLat(deg(0), deg(90)), c);
    EXPECT_NEAR(c.x(), 0.0, 1e-15);
    EXPECT_EQ(c.z(), 1.0);
    // A direction without a distance comes out as a unit vector in Km.
    EXPECT_STREQ(c.unit().getUnitName(), "Km");
    convertLonLatDistToCartesian(Pos::LonLatDist(deg(0), deg(0), au(2)), c);
    // The numbers stay in the unit of the source and no conversion to km takes place: 2 au gives x
    // = 2, and c, which was in Km, is now in AU.
    EXPECT_EQ(c.x(), 2.0);
    EXPECT_STREQ(c.unit().getUnitName(), "AU");
}

// getConvertTo takes its target kind and units from the type of the argument, fills that argument
// and returns it. The checks use both the returned value and the object.
TEST(PosConvert, ReadIntoTypedDirections) {
    const Pos p = cartesian(0, 5, 5, UnitSignedDistance(TenMm()), GCRF{});
    PosDirLonLat<double, DegreeRaw<7>, DegreeRaw<7>, SpecializePosLonLat> d;
    EXPECT_NEAR(p.getConvertTo(d).lon(), 90.0, 1e-12);
    // Reads what the call in the line above wrote to d, so the two lines cannot be swapped.
    EXPECT_NEAR(d.lat(), 45.0, 1e-12);
    PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> r;
    p.getConvertTo<Radian, Radian>(r);
    EXPECT_NEAR(r.lon(), kPi / 2, 1e-15);
    EXPECT_NEAR(r.lat(), kPi / 4, 1e-15);
    PosCartesian<Km> k;
    // 5 TenMm are 50000 km; the cartesian target needs this factor, while the directions above do
    // not depend on the unit.
    EXPECT_EQ(p.getConvertTo<Km>(k).vector(), (VectorND<double, 3>(0, 50000, 50000)));
    const Pos plane(Pos::PlaneCartesian(arcsec(1), arcsec(2)), GCRF{});
    // The typed targets refuse a plane position with the same messages as the run-time
    // conversions, so callers can treat both alike.
    expectFailure([&] { plane.getConvertTo(r); },
                  {Thrown::Runtime,
                   "Conversion from plane rectangular coordinates (Xi, Eta)to (Longitude, Latitude) "
                   "is not supported"});
    expectFailure([&] { plane.getConvertTo(k); },
                  {Thrown::Runtime, "Conversion to cartesian coordinates is not supported"});
}

TEST(PosConvert, SameKindSameUnitCopiesUnchanged) {
    // A Deg360 value outside its range is not normalised by a copy.
    const Pos p(Pos::LonLat(makeAngle(400, Unit::Id::Deg360), deg(1)), GCRF{});
    // Source and target unit are the same, so 400 stays 400.
    EXPECT_EQ(dbl(std::get<Pos::LonLat>(p.convertToLonLat({Unit::Id::Deg360, kDeg}).coordinates).lon()),
              400.0);
    // Another angle unit forces a real conversion, and this one wraps: 400 - 360 = 40.
    EXPECT_EQ(dbl(std::get<Pos::LonLat>(p.convertToLonLat({Unit::Id::Deg180, kDeg}).coordinates).lon()),
              40.0);
}

} // namespace
} // namespace orvel
