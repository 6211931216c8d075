// Places and observers: kinds, bodies, comparisons, their failures and text forms.

#include "orvel/coordinates/Place.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/units/Angle.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>

namespace orvel {
namespace {

// The position shared by the celestiodetic cases: 0.1 rad, 0.2 rad and 1 km. The ellipsoid is the
// part that varies, and the body of the place comes from it, as the 499 row shows.
Place::Celestiodetic site(const CelestiodeticFrameProperty& e) {
    return Place::Celestiodetic(
        PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance>(
            makeAngle(0.1, Unit::Id::Rad), makeAngle(0.2, Unit::Id::Rad),
            ScalarQuantity<double, UnitSignedDistance>(1.0, UnitSignedDistance(Km()))),
        e);
}

// Fills the variant of a default place directly with the site.
Place celestiodeticPlace(const CelestiodeticFrameProperty& e) {
    Place p;
    p.value = site(e);
    return p;
}

// The vector is counted from body 10, which is the body the place reports; the frame BCRF has no
// part in that.
Place constantVector() {
    return Place(Pos(Pos::Cartesian(1, 2, 3, UnitSignedDistance(Km())), Frame(BCRF{})), 10);
}

// The angles are all zero so that the text expected in TextForms is free of rounding: they print
// as 0, 0, 0 in both the HMS and the DMS180 form.
Place starData() {
    StarPosData d;
    d.ra = ScalarQuantity<double, Radian>(0.0);
    d.dec = ScalarQuantity<double, Radian>(0.0);
    d.pmDec = ScalarQuantity<double, Radian>(0.0);
    d.magnitude = 1.5;
    d.colorIndex = 0.25;
    d.epoch = 2000.0;
    return Place(d);
}

// Compares the whole message. The exception type must be named by the caller; types derived from
// it are accepted too, while an unrelated type leaves this function uncaught and fails the test.
template <typename E> void expectThrow(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no exception, wanted: " << message;
    } catch (const E& e) {
        EXPECT_EQ(e.what(), message);
    }
}

TEST(Place, KindsPredicatesAndBodies) {
    struct Case {
        const char* what;
        Place place;
        std::size_t index;
        // The flags can overlap: an observatory is both away from the centre and celestiodetic, a
        // constant vector is away from the centre and fixed, and a body at its centre has none of
        // them set.
        bool notAtCenter, celestiodetic, fixed, star;
        int body; // 0: a star, no body
    };
    // The observatory row expects body 399 from the code alone, with no data manager involved.
    const Case cases[] = {
        {"body", Place(301), 0, false, false, false, false, 301},
        {"observatory", Place(ObservatoryCode("568")), 1, true, true, false, false, 399},
        {"celestiodetic", celestiodeticPlace(makeCelestiodeticFrameProperty(499, 3396.19, 3396.19, 3376.2)),
         2, true, true, false, false, 499},
        {"constant vector", constantVector(), 3, true, false, true, false, 10},
        {"star id", Place(StarId(HIPStar{32349})), 4, false, false, false, true, 0},
        {"empty star id", Place(StarId()), 4, false, false, false, true, 0},
        {"star data", starData(), 5, false, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.place.value.index(), c.index);
        EXPECT_EQ(c.place.isPosNotAtCenter(), c.notAtCenter);
        EXPECT_EQ(c.place.isPosCelestiodetic(), c.celestiodetic);
        EXPECT_EQ(c.place.isPosFixedGeometric(), c.fixed);
        EXPECT_EQ(c.place.isStar(), c.star);
        if (c.body != 0) {
            EXPECT_EQ(c.place.getNaifIdBody().id, c.body);
            // Moving to the centre drops the position and keeps the body: the site on 499 becomes
            // a plain body place, index 0, with id 499.
            const Place centre = c.place.getAtCenterOfBody();
            EXPECT_EQ(centre.value.index(), 0u);
            EXPECT_EQ(std::get<NaifIdBody>(centre.value).id, c.body);
        } else {
            // A star has no body to return. This exception is not a std::runtime_error, so a
            // caller that catches only that type will not stop it.
            EXPECT_THROW(c.place.getNaifIdBody(), std::bad_variant_access);
            EXPECT_THROW(c.place.getAtCenterOfBody(), std::bad_variant_access);
        }
        // Bodies and stars pass the check; the others name the role given.
        if (c.index == 0 || c.star)
            EXPECT_NO_THROW(c.place.checkStarOrCenterBody("Occulted object"));
        else
            expectThrow<std::runtime_error>([&] { c.place.checkStarOrCenterBody("Occulted object"); },
                                            "Occulted object should be a center of body or a star");
    }
}

TEST(Place, TextForms) {
    struct Case {
        const char* what;
        Place place;
        const char* text;
        // Null means that toStringId must give the same text as toString. A body differs: 301 as
        // an id, NAIFID_301 as text.
        const char* id;
    };
    // Streaming a null character pointer is undefined, so the printing code has to handle a
    // missing name itself. The expected text then has nothing between the two spaces before the
    // last bracket.
    CelestiodeticFrameProperty unnamed = makeCelestiodeticFramePropertyWGS84();
    unnamed.name = nullptr;
    const Case cases[] = {
        {"body", Place(301), "NAIFID_301", "301"},
        {"negative body", Place(-5), "NAIFID_-5", "-5"},
        {"observatory", Place(ObservatoryCode("568")), "ObservatoryCode_568", "ObservatoryCode_568"},
        {"celestiodetic", celestiodeticPlace(makeCelestiodeticFramePropertyWGS84()),
         "( ( [ 0.1 , Dyn.Rad ] [ 0.2 , Dyn.Rad ] [  1.0000000000000000E+00 , Dyn.Km ] ), WGS84 )", nullptr},
        {"celestiodetic, no ellipsoid name", celestiodeticPlace(unnamed),
         "( ( [ 0.1 , Dyn.Rad ] [ 0.2 , Dyn.Rad ] [  1.0000000000000000E+00 , Dyn.Km ] ),  )", nullptr},
        {"constant vector", constantVector(),
         " constant vector { ( [ [ 1, 2, 3 ] , Dyn.Km ] )[Cartesian, BCRF] from NAIFID_10}", nullptr},
        {"star id", Place(StarId(TYCStar{1, 2, 3})), "TYC-1-2-3", nullptr},
        {"empty star id", Place(StarId()), "", nullptr},
        {"star data", starData(),
         "( [ [ 0, 0, 0 ] , HMS ] ), ( [ [ 0, 0, 0 ] , DMS180 ] ), [  0.0000000000000000E+00 , Arcsec ] , "
         "1.5, "
         "0.25, 2000",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream ss;
        ss << c.place;
        EXPECT_EQ(ss.str(), c.text);
        EXPECT_EQ(c.place.toString(), c.text);
        EXPECT_EQ(c.place.toStringId(), c.id ? c.id : c.text);
    }
}

TEST(Place, ConversionToABody) {
    // The conversion is stricter than getNaifIdBody: an observatory reports 399 there but is
    // refused here, because the place itself must be a body.
    EXPECT_EQ(static_cast<NaifIdBody>(Place(399)).id, 399);
    expectThrow<std::runtime_error>([] { (void)static_cast<NaifIdBody>(Place(ObservatoryCode("000"))); },
                                    "The place ObservatoryCode_000 is not a body");
    expectThrow<std::runtime_error>([] { (void)static_cast<NaifIdBody>(Place(StarId(HIPStar{7}))); },
                                    "The place HIP-7 is not a body");
}

TEST(Place, Comparisons) {
    struct Case {
        Place a, b;
        bool equal;
    };
    // Places of different kinds are unequal and do not throw, even when they look alike, as body
    // 399 and code 399 do. Codes are compared whole and with their case, so 56 differs from 568
    // and J95 from j95.
    const Case cases[] = {
        {Place(399), Place(399), true},
        {Place(399), Place(301), false},
        {Place(399), Place(ObservatoryCode("399")), false},
        {Place(ObservatoryCode("568")), Place(ObservatoryCode("568")), true},
        {Place(ObservatoryCode("J95")), Place(ObservatoryCode("j95")), false},
        {Place(ObservatoryCode("56")), Place(ObservatoryCode("568")), false},
        {constantVector(), Place(10), false},
        {Place(StarId(HIPStar{1})), starData(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.toString() + " / " + c.b.toString());
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    // Two places of a kind that has no comparison throw, even when identical.
    const Place unsupported[][2] = {
        {constantVector(), constantVector()},
        {celestiodeticPlace(makeCelestiodeticFramePropertyWGS84()),
         celestiodeticPlace(makeCelestiodeticFramePropertyWGS84())},
        {Place(StarId(HIPStar{1})), Place(StarId(HIPStar{1}))},
        {starData(), starData()},
    };
    for (const auto& pair : unsupported) {
        // Built from the text forms of the two places. The inequality throws the same message, so
        // it contains == in both cases.
        const std::string message =
            "Comparison of two places not supported :" + pair[0].toString() + " == " + pair[1].toString();
        expectThrow<std::runtime_error>([&] { (void)(pair[0] == pair[1]); }, message);
        expectThrow<std::runtime_error>([&] { (void)(pair[0] != pair[1]); }, message);
    }
}

TEST(Observer, CentresAndText) {
    // A frame attached to the body, against one that is not: the first ties the observer to 399,
    // the second lets it be moved to another body.
    const Observer earthFixed(399, Frame(BodyFixed{}));
    const Observer earthGcrf(ObservatoryCode("000"), Frame(GCRF{}));
    std::ostringstream ss;
    ss << earthGcrf.createAtCenterOfBody(301);
    EXPECT_EQ(ss.str(), "[NAIFID_301,GCRF]");
    // Emptying the buffer makes the next comparison see only what is written after it.
    ss.str("");
    // The attached frame is accepted because 399 is already the observer's body. The observatory
    // is also reduced to 399, its own body, and keeps its GCRF frame.
    ss << earthFixed.createAtCenterOfBody(399) << earthGcrf.getAtCenterOfBody();
    EXPECT_EQ(ss.str(), "[NAIFID_399,BodyFixed][NAIFID_399,GCRF]");
    ss.str("");
    ss << Observer(constantVector(), Frame(EclipticJ2000{}));
    EXPECT_EQ(ss.str(), "[ constant vector { ( [ [ 1, 2, 3 ] , Dyn.Km ] )[Cartesian, BCRF] from NAIFID_10},"
                        "EclipticJ2000]");

    // A BodyFixed frame of 399 cannot be carried over to 301, where it would mean other axes. This
    // is a std::logic_error, which a handler for std::runtime_error does not catch.
    expectThrow<std::logic_error>([&] { earthFixed.createAtCenterOfBody(301); },
                                  "Create an observer with a frame attached to another body");
    expectThrow<std::logic_error>(
        [] { Observer(399, Frame(LocalCelestiodeticENU{})).createAtCenterOfBody(10); },
        "Create an observer with a frame attached to another body");
    // The body of the observer is needed first, so a star fails in both calls although GCRF is not
    // attached to any body.
    const Observer star(Place(StarId(HIPStar{1})), Frame(GCRF{}));
    EXPECT_THROW(star.createAtCenterOfBody(399), std::bad_variant_access);
    EXPECT_THROW(star.getAtCenterOfBody(), std::bad_variant_access);

    const Observer unset(399, Frame());
    // The frame is examined only when the body changes. From 399 to 399 an unset frame goes
    // unnoticed; from 399 to 301 it is compared and throws the message for the left side of a
    // frame comparison.
    EXPECT_NO_THROW(unset.createAtCenterOfBody(399));
    expectThrow<std::runtime_error>([&] { unset.createAtCenterOfBody(301); }, "First frame not initialized");
    std::ostringstream out;
    expectThrow<std::runtime_error>([&] { out << unset; }, "Frame not initialized");
    // The failure must come before anything is written, so that not even the opening bracket is
    // left in the stream.
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace orvel
