// Pos: defaults, building from typed positions (with the frame rules), reading
// back in km / degrees / radians, finiteness, rounding of a cartesian vector and
// printing. Expected numbers are exact decimal products worked by hand (1 au =
// 149597870.7 km, 1 TenMm = 10000 km); where a radian/degree factor enters,
// the tolerance is EXPECT_DOUBLE_EQ's 4 ulps.

#include "PosTestUtil.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace orvel {
namespace {

using namespace orvel::test;

// The double nearest to pi; used as input in radians and read back exactly where no unit factor is
// applied.
constexpr double kPi = 3.141592653589793;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Keeps Pos copyable as plain bytes. A std::string or another member with its own copy constructor
// would stop the build here, which is also why names are held as pointers to characters.
static_assert(std::is_trivially_copyable_v<Pos>);
static_assert(std::is_trivially_copyable_v<Pos::Celestiodetic>);
static_assert(std::is_trivially_copyable_v<Pos::PlaneDistAz>);

// Ellipsoid for the tests below, some of which change a copy of it: one sets the radius to NaN,
// another removes the name.
CelestiodeticFrameProperty wgs84() {
    return CelestiodeticFrameProperty{ScalarQuantity<double, Km>(6378.137), 0.0033528106647474805, "WGS84",
                                      399};
}

TEST(Pos, DefaultIsCartesianZeroWithUnsetUnitAndFrame) {
    Pos p;
    // An ASSERT, because std::get in the next line throws for any other kind.
    ASSERT_EQ(p.kind(), 0u);
    const Pos::Cartesian& c = std::get<Pos::Cartesian>(p.coordinates);
    EXPECT_EQ(c.vector(), (VectorND<double, 3>(0, 0, 0)));
    // 41 marks an unset distance unit, in the kind as well as in the identifier; reading such a
    // position in km fails, see ReadingBackFailures.
    EXPECT_EQ(c.unit().getKind(), 41);
    EXPECT_EQ(c.unit().getUnit(), 41);
    // The name is a null pointer, so it is compared as a pointer and not with EXPECT_STREQ.
    EXPECT_EQ(c.unit().getUnitName(), nullptr);
    EXPECT_FALSE(p.frame.isInitialized());
    // Finite although neither unit nor frame is set: only the numbers count.
    EXPECT_TRUE(p.isFinite());
    std::ostringstream os;
    // Printing needs a frame, even though the frame's name comes last in the text.
    expectFailure([&] { os << p; }, {Thrown::Runtime, "Frame not initialized"});
    EXPECT_EQ(os.str(), "") << "nothing is written before the frame fails";
}

TEST(Pos, CartesianKmFromEachDistanceUnit) {
    struct Case {
        UnitSignedDistance unit;
        // The components in the unit of the case, then the same vector in km.
        VectorND<double, 3> in, km;
    };
    // The factors are exact enough for equality: -2 au is -2 * 149597870.7 = -299195741.4 km, and
    // 3 TenMm are 30000 km. Km passes through unchanged, signs and large values included.
    const Case cases[] = {
        {UnitSignedDistance(AU()), {1, 0, -2}, {149597870.7, 0, -299195741.4}},
        {UnitSignedDistance(TenMm()), {1, 2, 3}, {10000, 20000, 30000}},
        {UnitSignedDistance(Km()), {1.25, -7, 1e9}, {1.25, -7, 1e9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit.getUnitName());
        const Pos p = cartesian(c.in[0], c.in[1], c.in[2], c.unit, GCRF{});
        EXPECT_EQ(p.getCartesianKm().vector(), c.km);
        EXPECT_EQ(p.getCartesian<Km>().vector(), c.km);
        // Starts with values that occur in no case, so a call that returned the right vector
        // without filling out would be noticed.
        PosCartesian<Km> out(9, 9, 9);
        EXPECT_EQ(p.getConvertTo(out).vector(), c.km);
        EXPECT_EQ(out.vector(), c.km);
    }
}

// The reading functions do not change the kind: each one needs its own alternative and fails with
// a variant error otherwise. Once the kind fits, the stored units are checked.
TEST(Pos, ReadingBackFailures) {
    struct Case {
        const char* what;
        std::function<void()> call;
        Failure want;
    };
    const Pos unset = cartesian(1, 2, 3, UnitSignedDistance(), GCRF{});
    // 46 is refused as an identifier, with another message than the unset 41, and without needing
    // the name, which is null here.
    const Pos bad46 = cartesian(1, 2, 3, UnitSignedDistance(46, nullptr), GCRF{});
    // An angle unit inside a cartesian vector. The variable hides the helper rad() for the rest of
    // this test.
    const Pos rad = cartesian(1, 2, 3, UnitSignedDistance(6, "Rad"), GCRF{});
    const Pos lonLat(Pos::LonLat(deg(1), deg(2)), GCRF{});
    const Pos cart = cartesian(1, 2, 3, UnitSignedDistance(Km()), GCRF{});
    // A default Angle as latitude has the unset unit 42, not the 41 of a distance; the number in
    // the expected message tells the two apart.
    const Pos badAngle(Pos::LonLatDist(makeAngle(1, Unit::Id::Deg), Angle(), km(1)), GCRF{});
    // Both angles are valid, so the failure must come from the unit of the distance.
    const Pos badDistance(
        Pos::LonLatDist(deg(1), deg(2),
                        ScalarQuantity<double, UnitSignedDistance>(1, UnitSignedDistance(26, "Second"))),
        GCRF{});
    const Case cases[] = {
        {"unset unit",
         [&] { unset.getCartesianKm(); },
         {Thrown::Runtime, "In Unit::getUnitFromId : Unknown unit '41'"}},
        {"identifier 46", [&] { bad46.getCartesianKm(); }, {Thrown::Runtime, "Invalid unit identifier  46"}},
        {"an angle unit",
         [&] { rad.getCartesian<Km>(); },
         {Thrown::Runtime, "Unit Rad is not in the list Km, AU, TenMm"}},
        {"LonLat as cartesian", [&] { lonLat.getCartesianKm(); }, {Thrown::BadVariant, ""}},
        {"cartesian as LonLatDist", [&] { cart.getLonLatDistDegreeKm(); }, {Thrown::BadVariant, ""}},
        {"cartesian as LonLatDist rad", [&] { cart.getLonLatDistRadianKm(); }, {Thrown::BadVariant, ""}},
        {"unset angle unit",
         [&] { badAngle.getLonLatDistRadianKm(); },
         {Thrown::Runtime, "In Unit::getUnitFromId : Unknown unit '42'"}},
        {"distance in seconds",
         [&] { badDistance.getLonLatDistDegreeKm(); },
         {Thrown::Runtime, "Unit Second is not in the list Km, AU, TenMm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectFailure(c.call, c.want);
    }
}

TEST(Pos, LonLatDistReadBackInDegreesAndRadians) {
    // Distance 2 TenMm, to be read as 20000 km by both functions, while the angles are converted
    // only for the one that returns degrees.
    const Pos p(Pos::LonLatDist(rad(kPi / 2), rad(-kPi / 4), tenMm(2)), GCRF{});
    const auto d = p.getLonLatDistDegreeKm();
    EXPECT_DOUBLE_EQ(d.lon(), 90.0);
    EXPECT_DOUBLE_EQ(d.lat(), -45.0);
    EXPECT_EQ(d.dist(), 20000.0);
    const auto r = p.getLonLatDistRadianKm();
    // Stored in Rad and read in Rad, so no factor is applied and equality is exact; the degrees
    // above need 4 ulps.
    EXPECT_EQ(r.lon(), kPi / 2);
    EXPECT_EQ(r.lat(), -kPi / 4);
    EXPECT_EQ(r.dist(), 20000.0);
    // Sexagesimal angles and astronomical units: (10 deg 30'), -(0 deg 0' 36") and 1 au.
    const Pos s(Pos::LonLatDist(Angle(ScalarQuantity<AngleXMRaw, DM360>(AngleXMRaw(10, 30.0))),
                                Angle(ScalarQuantity<AngleXMSRaw, DMS180>(AngleXMSRaw(0, 0, -36.0))), au(1)),
                GCRF{});
    const auto sd = s.getLonLatDistDegreeKm();
    // 10 + 30 / 60 = 10.5.
    EXPECT_DOUBLE_EQ(sd.lon(), 10.5);
    // -36 / 3600 = -0.01. With zero degrees and minutes the sign sits on the seconds, and it must
    // not be lost on the way.
    EXPECT_DOUBLE_EQ(sd.lat(), -0.01);
    EXPECT_EQ(sd.dist(), 149597870.7);
}

// Positions whose units are part of their type lose them when put into a Pos: the constructor
// stores the numbers unchanged and writes the matching run-time units next to them. The ellipsoid
// kinds take no frame argument.
TEST(Pos, TypedConstructorsWriteRadiansKilometresAndTheFrame) {
    const Pos ae(PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>(0.5, -0.25), GCRF{});
    ASSERT_EQ(ae.kind(), 3u);
    const auto a = std::get<Pos::AzEl>(ae.coordinates);
    EXPECT_EQ(dbl(a.lon()), 0.5);
    EXPECT_EQ(dbl(a.lat()), -0.25);
    // Identifier 6 and the name "Rad" belong together; one is checked on each angle.
    EXPECT_EQ(a.firstUnit().getUnit(), 6);
    EXPECT_STREQ(a.secondUnit().getUnitName(), "Rad");
    EXPECT_STREQ(ae.frame.getName(), "GCRF");

    const Pos pc(PlaneCartesianRad(1e-3, -2e-3), TrueOfDate{});
    ASSERT_EQ(pc.kind(), 7u);
    // The second component is checked to see that the two have not changed places or lost a sign.
    EXPECT_EQ(dbl(std::get<Pos::PlaneCartesian>(pc.coordinates).second()), -2e-3);

    const Pos ld(PosLonLatDist<Radian, Radian, Km>(1.0, 0.5, 42.0), BCRF{});
    ASSERT_EQ(ld.kind(), 1u);
    const auto l = std::get<Pos::LonLatDist>(ld.coordinates);
    EXPECT_EQ(l.dist(), 42.0);
    EXPECT_EQ(l.cunit<2>().getUnit(), 1);
    EXPECT_STREQ(l.cunit<2>().getUnitName(), "Km");

    PosCelestiodetic<Radian, Radian, Km> site(PosCelestiodeticRaw<Radian, Radian, Km>(0.1, 0.8, 0.25),
                                              wgs84());
    // Both kinds are built from the same site and must hold the same three numbers; the frame is
    // BodyFixed although none was passed.
    for (const Pos& p : {Pos(site), Pos(PosPlanetographic<Radian, Radian, Km>(site, wgs84()))}) {
        SCOPED_TRACE(p.kind());
        EXPECT_STREQ(p.frame.getName(), "BodyFixed");
        // The two alternatives are different types, so the conditional needs a common one. The
        // cast to the shared base lets q refer to the position inside p without a copy.
        const auto& q =
            p.kind() == 5
                ? static_cast<const internal::AngleAngleLength<UnitAngle, UnitAngle, UnitSignedDistance>&>(
                      std::get<Pos::Celestiodetic>(p.coordinates))
                : std::get<Pos::Planetographic>(p.coordinates);
        EXPECT_EQ(dbl(q.lon()), 0.1);
        EXPECT_EQ(dbl(q.lat()), 0.8);
        // The third component, the height in km, read by index through the base.
        EXPECT_EQ(q.cvalue<2>(), 0.25);
        EXPECT_STREQ(q.cunit<0>().getUnitName(), "Rad");
    }
    // The ellipsoid has to come along with the three numbers.
    EXPECT_STREQ(std::get<Pos::Celestiodetic>(Pos(site).coordinates).frameProperty.name, "WGS84");
    EXPECT_EQ(std::get<Pos::Celestiodetic>(Pos(site).coordinates).frameProperty.body, 399);
}

// An hour angle is tied to the rotating body, so the constructor checks the frame. Both ways to
// build one, from a typed position and from a run-time one, must refuse the same frames with the
// same message.
TEST(Pos, HourAnglesOnlyInBodyFixed) {
    const std::string refused =
        "Can't construct spherical coordinates (hour angle, declination)  in the frame ";
    const std::string tail = ". It could only be constructed in a BodyFixed frame. ";
    const PosDirLonLat<double, Radian, Radian, SpecializePosHaDec> typed(0.1, 0.2);
    const Pos::HaDec runtime(deg(10), deg(20));
    struct Case {
        Frame frame;
        Failure want;
    };
    // A frame that is set but unsuitable is a logic error naming the frame. An unset frame is a
    // runtime error with its own text, since it has no name to report.
    const Case cases[] = {
        {BodyFixed{}, {Thrown::Nothing, ""}},
        {GCRF{}, {Thrown::Logic, refused + "GCRF" + tail}},
        {LocalCelestiodeticENU{}, {Thrown::Logic, refused + "LocalCelestiodeticENU" + tail}},
        {Frame(), {Thrown::Runtime, "First frame not initialized"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want.message);
        expectFailure([&] { Pos p(typed, c.frame); }, c.want);
        expectFailure([&] { Pos p(runtime, c.frame); }, c.want);
    }
    // The rule holds for hour angles only: the same two numbers as azimuth and elevation are
    // accepted in GCRF.
    EXPECT_NO_THROW(Pos(PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>(0.1, 0.2), GCRF{}));
}

// Each component is checked in at least one case by a NaN or an infinity in one place while the
// rest is finite, so a check that skipped that place would fail its case.
TEST(Pos, IsFiniteLooksAtEveryComponentOfTheKindOnly) {
    CelestiodeticFrameProperty noRadius = wgs84();
    // Only the ellipsoid is damaged; the position using it below still counts as finite, because
    // the ellipsoid is no component.
    noRadius.equatorialRadius = ScalarQuantity<double, Km>(kNaN);
    struct Case {
        const char* what;
        Pos pos;
        bool finite;
    };
    // The finite cartesian case has neither unit nor frame, and the sexagesimal cases show that
    // such values are examined too and that an undefined one is not finite.
    const Case cases[] = {
        {"finite LonLat", Pos(Pos::LonLat(deg(1), deg(2)), GCRF{}), true},
        {"NaN latitude", Pos(Pos::LonLat(deg(1), deg(kNaN)), GCRF{}), false},
        {"NaN longitude", Pos(Pos::AzEl(rad(kNaN), rad(0)), GCRF{}), false},
        {"infinite z", cartesian(1, 2, kInf, UnitSignedDistance(Km()), GCRF{}), false},
        {"NaN x", cartesian(kNaN, 2, 3, UnitSignedDistance(Km()), GCRF{}), false},
        {"finite cartesian", cartesian(1, 2, 3, UnitSignedDistance(), Frame()), true},
        {"NaN distance", Pos(Pos::LonLatDist(deg(1), deg(2), km(kNaN)), GCRF{}), false},
        {"undefined sexagesimal latitude",
         Pos(Pos::HaDec(deg(1), Angle(ScalarQuantity<AngleXMSRaw, DMS180>(AngleXMSRaw::undefined()))),
             BodyFixed{}),
         false},
        {"finite sexagesimal",
         Pos(Pos::LonLat(Angle(ScalarQuantity<AngleXMRaw, HMRaw<19>>(AngleXMRaw(1, 2.5))), deg(2)), GCRF{}),
         true},
        {"ellipsoid radius NaN is not looked at",
         Pos(Pos::Celestiodetic(
             PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance>(deg(1), deg(2), km(3)), noRadius)),
         true},
        {"NaN height",
         Pos(Pos::Planetographic(
             PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance>(deg(1), deg(2), km(kNaN)),
             wgs84())),
         false},
        {"plane xi infinite", Pos(Pos::PlaneCartesian(arcsec(kInf), arcsec(1)), GCRF{}), false},
        {"plane finite", Pos(Pos::PlaneDistAz(arcsec(1), deg(-30)), GCRF{}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pos.isFinite(), c.finite) << c.what;
        // The free function must agree with the member.
        EXPECT_EQ(isFinite(c.pos), c.finite) << c.what;
    }
}

TEST(Pos, RoundCartesianComponents) {
    struct Case {
        VectorND<double, 3> in;
        // Number of decimals to keep; a negative n rounds to tens, hundreds and so on.
        int n;
        VectorND<double, 3> want;
    };
    // 0.125 is exact in binary, so it is a true half and goes up to 0.13. With n = -3 the step is
    // 1000: 12345.6 gives 12000, -12500 lies halfway and gives -13000, and 0.4 gives 0.
    const Case cases[] = {
        {{1.234, -5.678, 0.125}, 2, {1.23, -5.68, 0.13}},
        {{1.234, -5.678, 0.125}, 0, {1, -6, 0}},
        {{12345.6, -12500, 0.4}, -3, {12000, -13000, 0}}, // halves away from zero
        {{-0.5, 0.5, 2.5}, 0, {-1, 1, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(round(c.in, UnitSignedDistance(Km()), 'N', 'q', c.n), c.want) << "n = " << c.n;
}

// The text is the components, each with its unit after "Dyn.", then the kind and the frame.
// Ellipsoid kinds add the ellipsoid's name. Any change of spacing breaks these comparisons.
TEST(Pos, PrintingEachKind) {
    PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance> site(rad(0.1), rad(0.2), km(0.3));
    CelestiodeticFrameProperty unnamed = wgs84();
    // A null name must print as nothing, which leaves the two spaces before the closing bracket in
    // the expected text. The unset distance unit in the third case is treated likewise.
    unnamed.name = nullptr;
    struct Case {
        Pos pos;
        const char* text;
    };
    // A distance or height is printed in scientific form with 16 decimals, so 0.3 appears as
    // 2.9999999999999999E-01, the double it really is. Angles and cartesian components use the
    // stream's own format and print 0.1 as 0.1.
    const Case cases[] = {
        {Pos(Pos::LonLat(deg(10), deg(20)), GCRF{}), "( [ 10 , Dyn.Deg ] [ 20 , Dyn.Deg ] )[LonLat, GCRF]"},
        {cartesian(1, 2, 3, UnitSignedDistance(Km()), BCRF{}),
         "( [ [ 1, 2, 3 ] , Dyn.Km ] )[Cartesian, BCRF]"},
        {cartesian(0.5, 0, -1, UnitSignedDistance(), BCRF{}),
         "( [ [ 0.5, 0, -1 ] , Dyn. ] )[Cartesian, BCRF]"},
        {Pos(Pos::LonLatDist(deg(10), deg(20), au(1)), GCRF{}),
         "( [ 10 , Dyn.Deg ] [ 20 , Dyn.Deg ] [  1.0000000000000000E+00 , Dyn.AU ] )[LonLatDist, GCRF]"},
        {Pos(Pos::Celestiodetic(site, wgs84())),
         "( ( [ 0.1 , Dyn.Rad ] [ 0.2 , Dyn.Rad ] [  2.9999999999999999E-01 , Dyn.Km ] ), WGS84 )"
         "[Celestiodetic, BodyFixed]"},
        {Pos(Pos::Planetographic(site, unnamed)),
         "( ( [ 0.1 , Dyn.Rad ] [ 0.2 , Dyn.Rad ] [  2.9999999999999999E-01 , Dyn.Km ] ),  )"
         "[Planetographic, BodyFixed]"},
        {Pos(Pos::AzEl(Angle(ScalarQuantity<AngleXMSRaw, DMS360>(AngleXMSRaw(1, 2, 3.5))), deg(-4)),
             MeanJ2000{}),
         "( [ [ 1, 2, 3.5 ] , Dyn.DMS360 ] [ -4 , Dyn.Deg ] )[AzEl, MeanJ2000]"},
        {Pos(Pos::HaDec(Angle(ScalarQuantity<AngleXMRaw, HMRaw<19>>(AngleXMRaw(12, 34.5))), deg(0)),
             BodyFixed{}),
         "( [ [ 12, 34.5 ] , Dyn.HM ] [ 0 , Dyn.Deg ] )[HaDec, BodyFixed]"},
        {Pos(Pos::PlaneCartesian(arcsec(3), arcsec(4)), EclipticJ2000{}),
         "( [ 3 , Dyn.Arcsec ] [ 4 , Dyn.Arcsec ] )[PlaneCartesian, EclipticJ2000]"},
        {Pos(Pos::PlaneDistAz(arcsec(5), deg(36.5)), TrueOfDate{}),
         "( [ 5 , Dyn.Arcsec ] [ 36.5 , Dyn.Deg ] )[PlaneDistAz, TrueOfDate]"},
    };
    for (const Case& c : cases) {
        // A new stream for each case, so that the text holds one position and the precision is the
        // default.
        std::ostringstream os;
        os << c.pos;
        EXPECT_EQ(os.str(), c.text);
    }
}

TEST(Pos, PrintingFollowsTheStreamPrecision) {
    std::ostringstream os;
    // Three significant digits turn 1.23456 into 1.23; cartesian components follow the caller's
    // setting instead of a fixed format.
    os.precision(3);
    os << cartesian(1.23456, 0, 0, UnitSignedDistance(AU()), GCRF{});
    EXPECT_EQ(os.str(), "( [ [ 1.23, 0, 0 ] , Dyn.AU ] )[Cartesian, GCRF]");
}

} // namespace
} // namespace orvel
