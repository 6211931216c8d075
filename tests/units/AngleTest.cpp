// Angle with a run-time unit, the radian functions and the rotation matrices.
#include "orvel/units/Angle.h"
#include "orvel/units/AngleMath.h"
#include "orvel/units/Rotation.h"
#include "orvel/units/SexagesimalQuantity.h"
#include "units/MessageOf.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

using namespace orvel;

namespace {

// Checks angles whose unit is chosen at run time, then the functions of radians and the rotation
// matrices. A value enters through makeAngle or a static quantity, passes through convertTo and is
// read back with std::get from the alternative its unit uses: a double for decimal units,
// AngleXMRaw or AngleXMSRaw for sexagesimal ones. Refusals are compared by their full text through
// messageOf. The mathematical tests compare with values derived by hand and with ERFA as an
// independent reference. The tests share constants and the rad helper but no changing state, so
// their order does not matter.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// This literal is the double nearest to pi, slightly below the true value. wrapToPi is compared
// with it exactly further down, so a differently rounded constant would fail there.
constexpr double kPi = 3.141592653589793;
// Order and spacing count: the refusal messages are compared character by character with this list
// at their end.
const std::string kAngleList =
    "Rad, Deg, Deg360, Deg180, Arcmin, Arcsec, DMS360, DMS180, HMS, HMS24, HMS12, HM, "
    "HM12, HM24, DM360, DM180, Hour, Hour24, Second";

using test::messageOf;

ScalarQuantity<double, Radian> rad(double x) {
    return ScalarQuantity<double, Radian>(x);
}

} // namespace

TEST(Angle, MakeAngleKeepsTheValueInTheNineDecimalUnits) {
    for (Unit::eUnit id : {6, 7, 8, 9, 10, 11, 22, 24, 26}) {
        const Angle a = makeAngle(370.0, id);
        EXPECT_EQ(std::get<double>(a.data()), 370.0) << id; // not wrapped, even in Deg360
        EXPECT_EQ(a.cunit<0>().getUnit(), id);
        EXPECT_EQ(a.cunit<0>().getKind(), 42);
        // The run-time name is the plain unit name behind a prefix: identifier 7 gives "Dyn.Deg".
        EXPECT_EQ(a.cunit<0>().getName(), std::string("Dyn.") + Unit::getUnitFromId(id));
    }
    // 370 in Deg360 stays 370 when converted into its own unit, which is a copy. A real change of
    // unit wraps it, 370 - 360 = 10, whether the result is a double (9) or three fields (12).
    const Angle a = makeAngle(370, 8);
    EXPECT_EQ(std::get<double>(a.convertTo(8).data()), 370.0);
    EXPECT_EQ(std::get<double>(a.convertTo(9).data()), 10.0);
    EXPECT_EQ(std::get<AngleXMSRaw>(a.convertTo(12).data()), AngleXMSRaw(10, 0, 0.0));
}

TEST(Angle, MakeAngleFailures) {
    struct Case {
        int id;
        std::string message;
    };
    // Three sorts of refusal: a known unit that is no angle (23, 1, 30), an angle made of several
    // fields (12, 16, 21), and an identifier without a unit. The last sort has two texts, one for
    // 0 and 46 and another for 34, 38 and 42. The two spaces before the number in the first are
    // part of the comparison.
    const Case cases[] = {
        {23, "Unit Day is not in the list " + kAngleList},
        {1, "Unit Km is not in the list " + kAngleList},
        {30, "Unit TT is not in the list " + kAngleList},
        {12, "The angle is expressed in DMS360 and this unit cannot be created from a single float"},
        {16, "The angle is expressed in HMS and this unit cannot be created from a single float"},
        {21, "The angle is expressed in HM24 and this unit cannot be created from a single float"},
        {0, "Invalid unit identifier  0"},
        {46, "Invalid unit identifier  46"},
        {34, "In Unit::getUnitFromId : Unknown unit '34'"},
        {42, "In Unit::getUnitFromId : Unknown unit '42'"},
        {38, "In Unit::getUnitFromId : Unknown unit '38'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf([&] { makeAngle(1.5, Unit::eUnit(c.id)); }), c.message) << c.id;
}

TEST(Angle, ConversionsOfTheEdgeCases) {
    const Angle a = makeAngle(1.2345678, 6);
    // 1.2345678 rad = 70.735524462751118... deg = 4 h 42 m 56.525871060268... s (exact arithmetic,
    // tests/units/ref/angle_conversions.py gives the same).
    EXPECT_NEAR(std::get<double>(a.convertTo(7).data()), 70.73552446275112, 1.5e-14);
    // 70.7355244... deg / 15 = 4.7157016... h. The fraction times 60 is 42.9420978... min, and
    // that fraction times 60 is 56.52587... s, so the remainder ends up in the seconds.
    const AngleXMSRaw hms = std::get<AngleXMSRaw>(a.convertTo(16).data());
    EXPECT_EQ(hms.units, 4);
    EXPECT_EQ(hms.minutes, 42);
    EXPECT_NEAR(hms.seconds, 56.52587106026857, 1e-9);
    // A sexagesimal angle has no single number to give, so its conversion to double yields NaN,
    // while a decimal one yields its value.
    EXPECT_TRUE(std::isnan(double(Angle(makeAngleHMS24(1, 2, 3)))));
    EXPECT_EQ(double(makeAngle(12.5, 7)), 12.5);
    EXPECT_EQ(double(Angle()), 0.0);
    // A default angle holds 0.0 with identifier 42, which makeAngle refuses as unknown. Its unit
    // name is empty, hence the "[Dyn.]" expected in the Printing test.
    EXPECT_EQ(Angle().cunit<0>().getUnit(), 42);
    static_assert(std::is_trivially_copyable_v<Angle>);
}

TEST(Angle, FromStaticQuantities) {
    const Angle hm(ScalarQuantity<AngleXMRaw, HMRaw<19>>(AngleXMRaw(12, 34.5)));
    // The index tells the form of the value: 1 for units and minutes, 2 when seconds are added, 0
    // for a plain double.
    EXPECT_EQ(hm.data().index(), 1u);
    EXPECT_EQ(hm.cunit<0>().getUnit(), 19);
    EXPECT_EQ(hm.cunit<0>().getName(), "Dyn.HM");
    const Angle dms(makeAngleDMS180(-1, -2, -3.5));
    EXPECT_EQ(dms.data().index(), 2u);
    EXPECT_EQ(dms.cunit<0>().getUnit(), 14);
    const Angle r(ScalarQuantity<double, Radian>(0.5));
    EXPECT_EQ(std::get<double>(r.data()), 0.5);
    EXPECT_EQ(r.cunit<0>().getName(), "Dyn.Rad");
    // The static quantity has already wrapped -30 to 330 when the Angle takes it over, unlike
    // makeAngle, which keeps 370 in this same unit.
    EXPECT_EQ(std::get<double>(Angle(ScalarQuantity<double, DegreeRaw<8>>(-30.0)).data()), 330.0);
}

TEST(Angle, Printing) {
    struct Case {
        Angle angle;
        std::string text;
    };
    // No number here needs more than six significant digits, the default precision of the stream,
    // so the texts are exact.
    const Case cases[] = {
        {makeAngle(12.5, 7), "12.5 [Dyn.Deg]"},
        {Angle(ScalarQuantity<AngleXMRaw, HMRaw<19>>(AngleXMRaw(12, 34.5))), "[ 12, 34.5 ] [Dyn.HM]"},
        {Angle(makeAngleDMS360(12, 34, 56.789)), "[ 12, 34, 56.789 ] [Dyn.DMS360]"},
        {Angle(), "0 [Dyn.]"},
    };
    for (const Case& c : cases) {
        std::ostringstream os;
        os << c.angle;
        EXPECT_EQ(os.str(), c.text);
    }
}

TEST(AngleMath, WrapToPi) {
    struct Case {
        double x, want;
    };
    // The range is half open, from -pi included to pi excluded, so pi itself becomes -pi. -4 gains
    // a turn (2.2832) and 7 loses one (0.7168).
    const Case cases[] = {{kPi, -kPi},
                          {-kPi, -kPi},
                          {0.0, 0.0},
                          {3 * kPi, -kPi},
                          {-4.0, -4.0 + 2 * kPi},
                          {7.0, 7.0 - 2 * kPi},
                          {1e6, std::remainder(1e6, 2 * kPi)}};
    for (const Case& c : cases)
        EXPECT_NEAR(wrapToPi(rad(c.x)).data(), c.want, 1e-9) << c.x;
    // Compared exactly, because the tolerance of the loop would hide a result that is merely close
    // to the lower end.
    EXPECT_EQ(wrapToPi(rad(kPi)).data(), -kPi);
    EXPECT_TRUE(std::isnan(wrapToPi(rad(kNaN)).data()));
    EXPECT_EQ(wrapToPi(rad(kInf)).data(), kInf); // regression: came back as NaN
    EXPECT_EQ(wrapToPi(rad(-kInf)).data(), -kInf);
    // Neighbouring doubles near 1e300 lie far more than a turn apart, so no particular angle can
    // be expected, just one inside the range.
    const double w = wrapToPi(rad(1e300)).data();
    EXPECT_GE(w, -kPi);
    EXPECT_LT(w, kPi);
}

TEST(AngleMath, TrigonometricFunctions) {
    EXPECT_EQ(cos(rad(0.3)), std::cos(0.3));
    EXPECT_EQ(sin(rad(0.3)), std::sin(0.3));
    EXPECT_EQ(tan(rad(0.3)), std::tan(0.3));
    // The tolerance is just above the spacing of doubles at 1 (2.2e-16), so the result may be off
    // by one step.
    EXPECT_NEAR(cot(rad(kPi / 4)), 1.0, 2.3e-16);
    // Equality pins the formula to cosine over sine: 1 / tan may differ in the last bit.
    EXPECT_EQ(cot(rad(0.3)), std::cos(0.3) / std::sin(0.3));
    // The std overloads of doubles stay reachable inside the namespace.
    EXPECT_EQ(orvel::cos(0.25), std::cos(0.25));
}

TEST(AngleMath, AngleBetweenUnitVectors) {
    using V = VectorND<double, 3>;
    const double s = std::sqrt(0.5);
    struct Case {
        V a, b;
        double want;
    };
    const Case cases[] = {
        {V(1.0, 0.0, 0.0), V(1.0, 0.0, 0.0), 0.0},
        {V(1.0, 0.0, 0.0), V(-1.0, 0.0, 0.0), kPi},
        {V(1.0, 0.0, 0.0), V(0.0, 1.0, 0.0), kPi / 2},
        {V(s, s, 0.0), V(1.0, 0.0, 0.0), kPi / 4},
        // 1e-6 rad apart: the asin branch keeps the full precision that acos loses.
        {V(1.0, 0.0, 0.0), V(std::cos(1e-6), std::sin(1e-6), 0.0), 1e-6},
        {V(0.0, 0.0, 1.0), V(std::sin(1e-9), 0.0, std::cos(1e-9)), 1e-9},
    };
    for (const Case& c : cases) {
        // eraSepp, an independent separation formula (atan2 of |a x b| and a.b).
        double pa[3] = {c.a[0], c.a[1], c.a[2]}, pb[3] = {c.b[0], c.b[1], c.b[2]};
        // The reference is checked against the table first: a failure here points to a wrong
        // expected value rather than to the library.
        EXPECT_NEAR(eraSepp(pa, pb), c.want, 1e-15);
        // The tolerance is absolute up to 1 rad and relative above it, about 6.3e-15 for pi. For
        // the vectors 1e-9 apart the dot product rounds to 1, so acos would return 0 and miss by
        // 1e-9, far outside it.
        EXPECT_NEAR(getAngleBetweenUnitVectors(c.a, c.b).data(), c.want, 2e-15 * std::max(1.0, c.want))
            << c.want;
    }
    EXPECT_EQ(getAngleBetweenUnitVectors(V(0.0, 0.0, 1.0), V(0.0, 0.0, 1.0)).data(), 0.0);
    // Clamping the dot product must not turn a NaN into one of the limits, whichever argument
    // brings it.
    EXPECT_TRUE(std::isnan(getAngleBetweenUnitVectors(V(kNaN, 0.0, 0.0), V(1.0, 0.0, 0.0)).data()));
    EXPECT_TRUE(std::isnan(getAngleBetweenUnitVectors(V(0.0, 0.0, 1.0), V(0.0, kNaN, 0.0)).data()));
    // A dot product slightly above 1 from rounding is clamped.
    EXPECT_EQ(getAngleBetweenUnitVectors(V(0.6, 0.8, 0.0), V(0.6, 0.8, 0.0)).data(), 0.0);
    // The dot product is -1.0000001, where acos alone would give NaN. The clamp to -1 gives pi
    // exactly.
    EXPECT_EQ(getAngleBetweenUnitVectors(V(-1.0000001, 0.0, 0.0), V(1.0, 0.0, 0.0)).data(), kPi);
}

TEST(Rotation, TurnsVectorsCounterClockwise) {
    using V = VectorND<double, 3>;
    const V x(1.0, 0.0, 0.0), y(0.0, 1.0, 0.0), z(0.0, 0.0, 1.0);
    // cos(pi/2) comes out as about 6e-17 in doubles, so zeros need a tolerance. A component near 1
    // must still be exactly 1, as the double below it is 1.1e-16 away.
    auto near = [](const V& a, const V& b) {
        return std::fabs(a[0] - b[0]) < 1e-16 && std::fabs(a[1] - b[1]) < 1e-16 &&
               std::fabs(a[2] - b[2]) < 1e-16;
    };
    EXPECT_TRUE(near(matrixRz(rad(kPi / 2)) * x, y));
    EXPECT_TRUE(near(matrixRx(rad(kPi / 2)) * y, z));
    EXPECT_TRUE(near(matrixRy(rad(kPi / 2)) * z, x));
    // The NaN reaches the entries computed from the angle, while the entry on the axis of rotation
    // stays 1.
    const auto m = matrixRz(rad(kNaN));
    EXPECT_TRUE(std::isnan(m(0, 0)));
    EXPECT_EQ(m(2, 2), 1.0);
}

// The active rotations by a are ERFA's rotations of axes by -a.
TEST(Rotation, AgreesWithErfaForRandomAngles) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> angle(-10.0, 10.0);
    using Erfa = void (*)(double, double[3][3]);
    using Ours = MatrixMN<double, 3, 3> (*)(ScalarQuantity<double, Radian>) noexcept;
    // noexcept is part of the type Ours, so a matrix function that lost it would no longer compile
    // here.
    const std::pair<Erfa, Ours> pairs[] = {{eraRx, matrixRx}, {eraRy, matrixRy}, {eraRz, matrixRz}};
    for (int i = 0; i < 1000; ++i) {
        const double a = angle(rng);
        for (const auto& [erfa, ours] : pairs) {
            double r[3][3];
            // ERFA's rotations multiply the matrix they are given in place. Without a fresh
            // identity the rotations would pile up from one pair to the next.
            eraIr(r);
            erfa(-a, r);
            const auto m = ours(rad(a));
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    ASSERT_NEAR(m(row, col), r[row][col], 2.3e-16) << a << " (" << row << ", " << col << ")";
        }
    }
}
