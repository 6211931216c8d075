#pragma once
// Small builders and checks shared by the position tests.

#include "orvel/coordinates/Pos.h"
#include "orvel/coordinates/PosConversions.h"
#include "orvel/units/Angle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

namespace orvel::test {

inline Angle deg(double x) {
    return makeAngle(x, Unit::Id::Deg);
}
inline Angle rad(double x) {
    return makeAngle(x, Unit::Id::Rad);
}
inline Angle arcsec(double x) {
    return makeAngle(x, Unit::Id::Arcsec);
}
inline ScalarQuantity<double, UnitSignedDistance> km(double x) {
    return ScalarQuantity<double, UnitSignedDistance>(x, UnitSignedDistance(Km()));
}
inline ScalarQuantity<double, UnitSignedDistance> au(double x) {
    return ScalarQuantity<double, UnitSignedDistance>(x, UnitSignedDistance(AU()));
}
inline ScalarQuantity<double, UnitSignedDistance> tenMm(double x) {
    return ScalarQuantity<double, UnitSignedDistance>(x, UnitSignedDistance(TenMm()));
}

inline Pos cartesian(double x, double y, double z, const UnitSignedDistance& u, const Frame& f) {
    return Pos(Pos::Cartesian(x, y, z, u), f);
}

/// The double held by an angle component, after checking it is one.
inline double dbl(const AngleValue& v) {
    EXPECT_EQ(v.index(), 0u) << "the angle should hold a double";
    return v.index() == 0 ? std::get<double>(v) : 0.0;
}

/// What a call is expected to throw: the type (by a catch clause) and the whole message.
enum class Thrown { Nothing, Runtime, Logic, BadVariant };

struct Failure {
    Thrown kind;
    std::string message; // compared whole; unused for BadVariant
};

/// Runs f and checks the exception against `want`; returns true when it threw as expected.
inline void expectFailure(const std::function<void()>& f, const Failure& want) {
    try {
        f();
        EXPECT_EQ(want.kind, Thrown::Nothing) << "no exception, expected: " << want.message;
    } catch (const std::bad_variant_access&) {
        EXPECT_EQ(want.kind, Thrown::BadVariant);
    } catch (const std::logic_error& e) {
        EXPECT_EQ(want.kind, Thrown::Logic) << e.what();
        EXPECT_EQ(e.what(), want.message);
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(want.kind, Thrown::Runtime) << e.what();
        EXPECT_EQ(e.what(), want.message);
    }
}

} // namespace orvel::test
