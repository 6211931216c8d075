// Run-time units: the walk, the angle edge cases and the distance conversions.
#include "orvel/units/Angle.h"
#include "orvel/units/ConvertUnitRuntime.h"
#include "orvel/units/VisitUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

using namespace orvel;

namespace {

// NaN compares unequal to itself, so results that should be NaN are tested with std::isnan, while
// the infinities can be compared directly.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Expected tail of the "is not in the list" messages for angle units. The whole text is compared,
// so the order here, which is not that of the identifiers, has to match the message exactly.
const std::string kAngleList =
    "Rad, Deg, Deg360, Deg180, Arcmin, Arcsec, DMS360, DMS180, HMS, HMS24, HMS12, HM, "
    "HM12, HM24, DM360, DM180, Hour, Hour24, Second";

// Pairs a run-time identifier with a value without checking here that the two fit. A plain double
// can therefore be given to identifier 12 (DMS360), and the failure tests rely on that mismatch
// getting as far as convertTo.
Angle angleOf(Unit::eUnit id, AngleValue v) {
    return Angle(ScalarQuantity<AngleValue, UnitAngle>(v, UnitAngle(id, internal::unitName(id))));
}
// std::get throws std::bad_variant_access when the variant holds another type, so this reader and
// the two after it also check that a conversion chose the storage its target unit needs.
AngleXMSRaw xms(const Angle& a) {
    return std::get<AngleXMSRaw>(a.data());
}
AngleXMRaw xm(const Angle& a) {
    return std::get<AngleXMRaw>(a.data());
}
double dbl(const Angle& a) {
    return std::get<double>(a.data());
}

ScalarQuantity<double, UnitSignedDistance> distance(double v, Unit::eUnit id) {
    return ScalarQuantity<double, UnitSignedDistance>(v, UnitSignedDistance(id, internal::unitName(id)));
}

struct Failure {
    std::string what;
    std::string type;
};
// Runs f and turns its outcome into text that can be compared. The two standard classes are
// siblings, so the order of their handlers does not matter, and a derived exception is reported
// under its base. A call that returns normally gives "none" and an empty message, so a missing
// throw fails the comparison with the expected text.
Failure failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::logic_error& e) {
        return {e.what(), "logic_error"};
    } catch (const std::runtime_error& e) {
        return {e.what(), "runtime_error"};
    } catch (...) {
        return {"", "other"};
    }
    return {"", "none"};
}

} // namespace

TEST(RuntimeUnit, WalkCallsTheTagOfTheIdentifier) {
    // These nineteen identifiers match the nineteen names in kAngleList. The gaps at 23 (Day) and
    // 25 (Minute) are deliberate, as those two are not angle units.
    for (Unit::eUnit id : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 26}) {
        // Zero is not among the identifiers walked, so a walk that never calls the visitor fails
        // the comparison below.
        Unit::eUnit seen = 0;
        visitUnitAngle([&](auto tag) { seen = decltype(tag)::id; }, id);
        EXPECT_EQ(seen, id);
    }
    // 16, 19, 24 and 26 were in the angle loop too: HMS, HM, Hour and Second count both as angles
    // and as elapsed times.
    for (Unit::eUnit id : {16, 19, 23, 24, 25, 26}) {
        Unit::eUnit seen = 0;
        visitUnitElapsedTime([&](auto tag) { seen = decltype(tag)::id; }, id);
        EXPECT_EQ(seen, id);
    }
}

// Checked at compile time, so a constructor that accepts a unit of the wrong kind breaks the build
// instead of failing a test.
static_assert(std::is_constructible_v<UnitAngle, Second>);
static_assert(!std::is_constructible_v<UnitAngle, Km>);
static_assert(!std::is_constructible_v<UnitSignedDistance, Second>);
static_assert(std::is_constructible_v<UnitElapsedTime, Day>);
static_assert(!std::is_constructible_v<UnitElapsedTime, DegreeRaw<7>>);

TEST(RuntimeUnit, WalkFailures) {
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // The inner lambda captures id by value because it is stored in a Case and runs after this
    // outer call has returned.
    auto angleWalk = [](Unit::eUnit id) { return [id] { visitUnitAngle([](auto) {}, id); }; };
    auto timeWalk = [](Unit::eUnit id) { return [id] { visitUnitElapsedTime([](auto) {}, id); }; };
    // Three kinds of bad identifier have three messages: a known unit of another kind (1, 23), a
    // number inside the range that names no unit (2, 42, 44), and a number outside the range (0,
    // 46 and the negatives).
    const Case cases[] = {
        {angleWalk(1), "Unit Km is not in the list " + kAngleList},
        {angleWalk(23), "Unit Day is not in the list " + kAngleList},
        {angleWalk(42), "In Unit::getUnitFromId : Unknown unit '42'"},
        {angleWalk(2), "In Unit::getUnitFromId : Unknown unit '2'"},
        {angleWalk(0), "Invalid unit identifier  0"},
        {angleWalk(46), "Invalid unit identifier  46"},
        {angleWalk(-1), "Invalid unit identifier  -1"},
        {timeWalk(7), "Unit Deg is not in the list HMS, HM, Day, Hour, Minute, Second"},
        {timeWalk(44), "In Unit::getUnitFromId : Unknown unit '44'"},
        {timeWalk(-32768), "Invalid unit identifier  -32768"},
    };
    for (const Case& c : cases) {
        const Failure f = failureOf(c.call);
        EXPECT_EQ(f.type, "runtime_error");
        EXPECT_EQ(f.what, c.message);
    }
}

TEST(RuntimeUnit, AngleEdgeCases) {
    const double pi = 3.141592653589793;
    // Deg360 values are copied unchanged into Deg360, converted into the others.
    const Angle a400 = angleOf(8, 400.0);
    EXPECT_EQ(dbl(a400.convertTo(8)), 400.0);
    // Deg has no bounds, so 400 stays 400, while Deg180 on the next line takes off one period: 400
    // - 360 = 40.
    EXPECT_EQ(dbl(a400.convertTo(7)), 400.0);
    EXPECT_EQ(dbl(a400.convertTo(9)), 40.0);
    EXPECT_EQ(dbl(angleOf(24, 1.5).convertTo(7)), 22.5);
    EXPECT_EQ(xm(angleOf(24, 1.5).convertTo(13)), AngleXMRaw(22, 30.0));
    // The source is an hour form holding more than a day: 25 h 30 min is 25.5 * 15 = 382.5
    // degrees, which wraps to 22.5, or 22 degrees 30 minutes.
    EXPECT_EQ(xm(angleOf(21, AngleXMRaw(25, 30.0)).convertTo(13)), AngleXMRaw(22, 30.0));
    EXPECT_EQ(xms(angleOf(6, pi).convertTo(16)), AngleXMSRaw(12, 0, 0.0));
    EXPECT_EQ(dbl(angleOf(6, pi).convertTo(24)), 12.0);
    // The tolerance leaves room for one rounding step: doubles near 43200 are about 7.3e-12 apart.
    // The two other EXPECT_NEAR checks in this test are just as tight for their own magnitudes.
    EXPECT_NEAR(dbl(angleOf(6, pi).convertTo(26)), 43200.0, 1e-11);
    EXPECT_NEAR(dbl(angleOf(6, -pi / 2).convertTo(22)), 18.0, 4e-15);
    EXPECT_NEAR(dbl(angleOf(26, 86400.0).convertTo(6)), 6.283185307179586, 1e-15);
    EXPECT_EQ(dbl(angleOf(6, 1.0).convertTo(7)), 57.29577951308232);
    EXPECT_EQ(xm(angleOf(7, 90.0).convertTo(19)), AngleXMRaw(6, 0.0));
    EXPECT_EQ(xm(angleOf(7, -190.5).convertTo(15)), AngleXMRaw(169, 30.0));
    EXPECT_EQ(xms(angleOf(7, -15.0).convertTo(18)), AngleXMSRaw(23, 0, 0.0));
    EXPECT_EQ(dbl(angleOf(12, AngleXMSRaw(1, 2, 3.0)).convertTo(11)), 3723.0);
    EXPECT_EQ(dbl(angleOf(15, AngleXMRaw(-1, -30.0)).convertTo(10)), -90.0);
    EXPECT_EQ(dbl(angleOf(24, 2.0).convertTo(26)), 7200.0);
    EXPECT_EQ(dbl(angleOf(7, 15.0).convertTo(26)), 3600.0);
    // -3600 s is -1 hour, or -15 degrees, and Deg360 adds a period to give 345.
    EXPECT_EQ(dbl(angleOf(26, -3600.0).convertTo(8)), 345.0);
    EXPECT_EQ(dbl(angleOf(24, -1.0).convertTo(22)), 23.0);
    EXPECT_EQ(dbl(angleOf(26, 90000.0).convertTo(22)), 1.0);
    // 90000 s is 25 hours. Hour keeps it, whereas Hour24 in the check above reduces it to 1.
    EXPECT_EQ(dbl(angleOf(26, 90000.0).convertTo(24)), 25.0);
    // Among the hour forms the fields are carried into the target's range.
    EXPECT_EQ(xm(angleOf(21, AngleXMRaw(13, 30.0)).convertTo(20)), AngleXMRaw(-10, -30.0));
    // HM has no bounds, so 25 hours pass through, unlike HM12 above, where 13 h 30 min less 24 h
    // gives -10 h -30 min.
    EXPECT_EQ(xm(angleOf(21, AngleXMRaw(25, 0.0)).convertTo(19)), AngleXMRaw(25, 0.0));
    EXPECT_EQ(xms(angleOf(16, AngleXMSRaw(13, 0, 0.0)).convertTo(17)), AngleXMSRaw(-11, 0, 0.0));
    // Between the 360 and 180 forms of one sexagesimal type likewise.
    EXPECT_EQ(xms(angleOf(14, AngleXMSRaw(-3, -15, -7.5)).convertTo(12)), AngleXMSRaw(356, 44, 52.5));
    // The value already lies inside [-180, 180), so its fields come through untouched, although
    // they are negative in a 360 form.
    EXPECT_EQ(xms(angleOf(12, AngleXMSRaw(-3, -15, -7.5)).convertTo(14)), AngleXMSRaw(-3, -15, -7.5));
}

TEST(RuntimeUnit, NonFiniteAnglesInEveryUnit) {
    // The identifiers are grouped by how the value is stored: one double, two fields or three
    // fields. A new angle unit has to join the group that matches its storage, or the reader used
    // on it throws.
    const Unit::eUnit decimals[] = {6, 7, 8, 9, 10, 11, 22, 24, 26};
    const Unit::eUnit xmUnits[] = {13, 15, 19, 20, 21};
    const Unit::eUnit xmsUnits[] = {12, 14, 16, 17, 18};
    for (Unit::eUnit src : decimals) {
        for (Unit::eUnit t : decimals)
            EXPECT_TRUE(std::isnan(dbl(angleOf(src, kNaN).convertTo(t)))) << src << "->" << t;
        for (Unit::eUnit t : xmUnits) {
            const AngleXMRaw r = xm(angleOf(src, kNaN).convertTo(t));
            // An integer field cannot hold NaN, so it carries the largest int as a marker and the
            // floating field holds the NaN itself.
            EXPECT_EQ(r.units, 2147483647);
            EXPECT_TRUE(std::isnan(r.minutes));
        }
        for (Unit::eUnit t : xmsUnits) {
            const AngleXMSRaw r = xms(angleOf(src, kNaN).convertTo(t));
            EXPECT_EQ(r.units, 2147483647);
            EXPECT_EQ(r.minutes, 2147483647);
            EXPECT_TRUE(std::isnan(r.seconds));
        }
        // Infinity stays infinite in every decimal unit, Deg360, Deg180 and Hour24 included.
        for (Unit::eUnit t : decimals) {
            EXPECT_EQ(dbl(angleOf(src, -kInf).convertTo(t)), -kInf) << src << "->" << t;
            EXPECT_EQ(dbl(angleOf(src, kInf).convertTo(t)), kInf) << src << "->" << t;
        }
        // The constructor replaces the integer fields when the last one is infinite, so the
        // expected value here really is (2147483647, 2147483647, inf), not (1, 1, inf).
        EXPECT_EQ(xms(angleOf(src, kInf).convertTo(16)), AngleXMSRaw(1, 1, kInf));
        EXPECT_EQ(xms(angleOf(src, -kInf).convertTo(16)).units, -2147483648);
    }
}

TEST(RuntimeUnit, HugeAnglesDoNotOverflowTheFields) {
    // 1e300 degrees into hours without bounds: no 32-bit hour field can hold it.
    const AngleXMSRaw h = xms(angleOf(7, 1e300).convertTo(16));
    EXPECT_EQ(h.units, 2147483647);
    EXPECT_EQ(h.seconds, kInf);
    const AngleXMRaw hm = xm(angleOf(7, -1e20).convertTo(19));
    EXPECT_EQ(hm.units, -2147483648);
    EXPECT_EQ(hm.minutes, -kInf);
    // Bounded targets reduce by whole periods: 1e17 degrees (exact in a double) is 280 modulo 360.
    const AngleXMSRaw d = xms(angleOf(7, 1e17).convertTo(12));
    // The remainder can be checked by hand: 1000 modulo 360 is 280, and ten times 280 is 2800,
    // which leaves 280 again, so every higher power of ten does too.
    EXPECT_EQ(d, AngleXMSRaw(280, 0, 0.0));
}

TEST(RuntimeUnit, ConversionFailuresLeaveTheOutputAlone) {
    struct Case {
        std::function<void()> call;
        std::string type, message;
    };
    // The exception type separates two causes: an unusable identifier gives runtime_error, while a
    // value whose storage does not suit its unit, such as a double labelled DMS360, gives
    // logic_error.
    const Case cases[] = {
        {[] { angleOf(1, 1.0).convertTo(6); }, "runtime_error", "Unit Km is not in the list " + kAngleList},
        {[] { Angle().convertTo(6); }, "runtime_error", "In Unit::getUnitFromId : Unknown unit '42'"},
        {[] { angleOf(6, 1.0).convertTo(0); }, "runtime_error", "Invalid unit identifier  0"},
        {[] { angleOf(6, 1.0).convertTo(46); }, "runtime_error", "Invalid unit identifier  46"},
        {[] { angleOf(6, 1.0).convertTo(-1); }, "runtime_error", "Invalid unit identifier  -1"},
        {[] { angleOf(6, 1.0).convertTo(23); }, "runtime_error", "Unit Day is not in the list " + kAngleList},
        // The target is checked before the source.
        {[] { angleOf(1, 1.0).convertTo(46); }, "runtime_error", "Invalid unit identifier  46"},
        {[] { angleOf(12, 1.0).convertTo(6); }, "logic_error",
         "internal error : Unsupported type (function convertUnitDynToStatic)"},
        {[] { angleOf(6, AngleXMRaw(1, 2.0)).convertTo(7); }, "logic_error",
         "internal error : Unsupported type (function convertUnitDynToStatic)"},
    };
    for (const Case& c : cases) {
        const Failure f = failureOf(c.call);
        EXPECT_EQ(f.type, c.type) << c.message;
        EXPECT_EQ(f.what, c.message);
    }
    // Distinct starting fields make a partial write visible: the check after the throw fails if
    // any one of them has changed.
    AngleXMSRaw out(7, 8, 9.0);
    DMS360 tag;
    EXPECT_THROW(convertUnitDynToStatic<double>(out, tag, AngleValue(12.0), UnitAngle(DMS360())),
                 std::logic_error);
    EXPECT_EQ(out, AngleXMSRaw(7, 8, 9.0));
}

TEST(RuntimeUnit, LonLatDistanceTripleIntoRadiansAndKilometres) {
    using Dyn = Quantity<std::tuple<AngleValue, AngleValue, double>,
                         QuantityUnit<UnitAngle, UnitAngle, UnitSignedDistance>>;
    using Static = Quantity<std::tuple<double, double, double>, QuantityUnit<Radian, Radian, Km>>;
    // Only the first and third units vary; the second is fixed to degrees, so each failure below
    // comes from the component whose identifier was changed.
    auto triple = [](Unit::eUnit lonUnit, Unit::eUnit distUnit) {
        return Dyn(std::tuple<AngleValue, AngleValue, double>(90.0, -45.0, 2.0),
                   QuantityUnit<UnitAngle, UnitAngle, UnitSignedDistance>(
                       UnitAngle(lonUnit, internal::unitName(lonUnit)), UnitAngle(DegreeRaw<7>()),
                       UnitSignedDistance(distUnit, internal::unitName(distUnit))));
    };
    Static s;
    s.convertFrom(triple(7, 4));
    // The expected value is written as the same product of factor and degrees, so exact equality
    // can be asked for without a rounded literal.
    EXPECT_EQ(s.cvalue<0>(), 0.017453292519943295 * 90.0);
    EXPECT_EQ(s.cvalue<1>(), 0.017453292519943295 * -45.0);
    EXPECT_EQ(s.cvalue<2>(), 299195741.4);
    // Second is a valid angle unit but not a distance, so this shows that each component is
    // checked against its own list.
    EXPECT_EQ(failureOf([&] { s.convertFrom(triple(7, 26)); }).what,
              "Unit Second is not in the list Km, AU, TenMm");
    EXPECT_EQ(failureOf([&] { s.convertFrom(triple(7, 46)); }).what, "Invalid unit identifier  46");
    // A bad angle unit is reported before a bad distance unit.
    EXPECT_EQ(failureOf([&] { s.convertFrom(triple(1, 26)); }).what,
              "Unit Km is not in the list " + kAngleList);
}

TEST(RuntimeUnit, DistanceConversions) {
    double km = 0;
    Km kmTag;
    convertUnit(km, kmTag, 1.0, UnitSignedDistance(AU()));
    EXPECT_EQ(km, 149597870.7);
    // One TenMm is 10000 km, so 2 give 20000; the reverse appears below, where 1 km becomes
    // 0.0001.
    convertUnit(km, kmTag, 2.0, UnitSignedDistance(TenMm()));
    EXPECT_EQ(km, 20000.0);
    VectorND<double, 3> v;
    // A vector is scaled component by component with the same factor and keeps its signs.
    convertUnit(v, kmTag, VectorND<double, 3>(1.0, -2.0, 0.5), UnitSignedDistance(AU()));
    EXPECT_EQ(v, (VectorND<double, 3>(149597870.7, -299195741.4, 74798935.35)));
    const auto r = convertTo(distance(1.0, 1), 5);
    EXPECT_EQ(r.data(), 0.0001);
    EXPECT_EQ(r.cunit<0>().getUnit(), 5);
    // A unit chosen at run time has a name with the prefix "Dyn.", so it differs from the plain
    // name used in the error messages.
    EXPECT_EQ(r.cunit<0>().getName(), "Dyn.TenMm");
    // Doubles just below 1 are 1.1e-16 apart and those just above are 2.2e-16 apart, so the
    // tolerance admits one step down but none up.
    EXPECT_NEAR(convertTo(distance(149597870.7, 1), 4).data(), 1.0, 2e-16);
    EXPECT_EQ(convertTo(distance(3.0, 4), 1).data(), 448793612.1);
    EXPECT_EQ(convertTo(distance(3.0, 4), 1).cunit<0>().getName(), "Dyn.Km");
    EXPECT_EQ(convertTo(distance(2.5, 4), 4).data(), 2.5);

    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // The text for a bad source unit depends on the target. Towards AU or TenMm it names the
    // conversion and the identifier; towards Km it is the message of the list walk, even for the
    // same default unit with identifier 41.
    const Case cases[] = {
        {[] { convertTo(distance(1.0, 7), 4); },
         "Unsupported runtime Unit (UnitSignedDistance -> AU) : sid:7 unit:Deg"},
        {[] { convertTo(ScalarQuantity<double, UnitSignedDistance>(1.0, UnitSignedDistance()), 5); },
         "Unsupported runtime Unit (UnitSignedDistance -> TenMm) : sid:41 unit:"},
        {[] { convertTo(ScalarQuantity<double, UnitSignedDistance>(1.0, UnitSignedDistance()), 1); },
         "In Unit::getUnitFromId : Unknown unit '41'"},
        {[] { convertTo(distance(1.0, 1), 7); }, "Unit Deg is not in the list Km, AU, TenMm"},
        {[] { convertTo(distance(1.0, 1), 46); }, "Invalid unit identifier  46"},
        {[] { convertTo(distance(1.0, 26), 1); }, "Unit Second is not in the list Km, AU, TenMm"},
        {[] {
             // The conversion into a static Km tag gives the same message as the run-time
             // conversion to identifier 1 in the case above.
             double out = 0;
             Km k;
             convertUnit(out, k, 1.0, UnitSignedDistance(26, Second::name));
         },
         "Unit Second is not in the list Km, AU, TenMm"},
    };
    for (const Case& c : cases) {
        const Failure f = failureOf(c.call);
        EXPECT_EQ(f.type, "runtime_error");
        EXPECT_EQ(f.what, c.message);
    }
}
