/*
 * Builds typed sexagesimal quantities from separate fields and turns a time of day into seconds.
 * Sign checks come from the AngleXMSRaw and AngleXMRaw constructors, and some factories put a
 * stricter or more specific test in front. The factories do not carry or wrap the fields
 * themselves.
 */
#include "orvel/units/SexagesimalQuantity.h"

#include "MessageText.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvel {

ScalarQuantity<AngleXMSRaw, HMSRaw<16>> makeAngleHMS(int h, int m, double s) {
    return ScalarQuantity<AngleXMSRaw, HMSRaw<16>>(AngleXMSRaw(h, m, s));
}
ScalarQuantity<AngleXMSRaw, HMSRaw<17>> makeAngleHMS12(int h, int m, double s) {
    return ScalarQuantity<AngleXMSRaw, HMSRaw<17>>(AngleXMSRaw(h, m, s));
}
ScalarQuantity<AngleXMSRaw, HMSRaw<18>> makeAngleHMS24(int h, int m, double s) {
    // The constructor would accept fields that are all negative, such as -1, -2, -3.0, so they are
    // refused here. NaN seconds pass this test and end as undefined fields.
    if (h < 0 || m < 0 || s < 0)
        throw std::runtime_error("the three components of AngleHMS24 should be positive : [ " +
                                 std::to_string(h) + ", " + std::to_string(m) + ", " + internal::fixed6(s) +
                                 " ]");
    return ScalarQuantity<AngleXMSRaw, HMSRaw<18>>(AngleXMSRaw(h, m, s));
}
ScalarQuantity<AngleXMSRaw, DMS360> makeAngleDMS360(int d, int m, double s) {
    return ScalarQuantity<AngleXMSRaw, DMS360>(AngleXMSRaw(d, m, s));
}
ScalarQuantity<AngleXMSRaw, DMS180> makeAngleDMS180(int d, int m, double s) {
    return ScalarQuantity<AngleXMSRaw, DMS180>(AngleXMSRaw(d, m, s));
}
ScalarQuantity<AngleXMRaw, DM360> makeAngleDM360(int d, double m) {
    return ScalarQuantity<AngleXMRaw, DM360>(AngleXMRaw(d, m));
}
ScalarQuantity<AngleXMRaw, DM180> makeAngleDM180(int d, double m) {
    return ScalarQuantity<AngleXMRaw, DM180>(AngleXMRaw(d, m));
}
ScalarQuantity<AngleXMRaw, HMRaw<19>> makeAngleHM(int h, double m) {
    return ScalarQuantity<AngleXMRaw, HMRaw<19>>(AngleXMRaw(h, m));
}
ScalarQuantity<AngleXMRaw, HMRaw<20>> makeAngleHM12(int h, double m) {
    // This runs before the constructor's own sign check, so the message names this type. Unlike
    // makeAngleHM, it also refuses a positive hour with minus infinity.
    if (double(h) * m < 0)
        throw std::runtime_error("the two components of AngleHM12 should have the same sign  : [ " +
                                 std::to_string(h) + ", " + internal::fixed6(m) + " ]");
    return ScalarQuantity<AngleXMRaw, HMRaw<20>>(AngleXMRaw(h, m));
}
ScalarQuantity<AngleXMRaw, HMRaw<21>> makeAngleHM24(int h, double m) {
    if (h < 0 || m < 0)
        throw std::runtime_error("the two components of AngleHM24 should be positive : [ " +
                                 std::to_string(h) + ", " + internal::fixed6(m) + " ]");
    return ScalarQuantity<AngleXMRaw, HMRaw<21>>(AngleXMRaw(h, m));
}

double convertToSecondOfHour(const ScalarQuantity<AngleXMSRaw, HMSRaw<18>>& t) noexcept {
    const AngleXMSRaw& v = t.data();
    // 64-bit integers: the fields of any value fit without overflow.
    const std::int64_t whole = (std::int64_t(v.units) * 60 + v.minutes) * 60;
    // The hours count too: 2, 3, 4.5 gives (120 + 3) * 60 = 7380, plus 4.5. NaN or infinite
    // seconds carry through to the result.
    return static_cast<double>(whole) + v.seconds;
}

} // namespace orvel
