/*
 * Rounds angles and elapsed times to a chosen field or number of decimals, for units known at run
 * time or fixed by a tag. The run-time functions visit the unit, and roundWithTag picks the rule
 * from the storage type: plain numbers are rounded to n decimals, sexagesimal values go to
 * roundXMS or roundXM. Those two drop or round the lower fields, carry at most one step up, and
 * leave further carrying and wrapping to the normalising functions.
 */
#include "orvel/units/RoundAngle.h"

#include "orvel/units/NormalizeAngle.h"
#include "orvel/units/UnitStorage.h"
#include "orvel/units/VisitUnit.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace orvel {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

[[noreturn]] void throwRoundField(char last) {
    // The character is shown as its code, so the message stays readable even for an unprintable
    // one: 'x' appears as 120.
    throw std::range_error("Invalid round field : '" + std::to_string(int(last)) + "'");
}

double roundDecimals(double v, int n) {
    const double p = std::pow(10.0, n);
    const double scaled = v * p;
    if (!std::isfinite(scaled))
        return v; // no digit left to round at that scale (or v itself not finite)
    // Halves go away from zero. For 1.26 and n = 1 the steps are 12.6, 13 and 1.3; n = -1 rounds
    // to tens.
    return std::round(scaled) / p;
}

// One step up or down of an integer field; false when it would leave the 32-bit range.
bool carry(std::int32_t& field, int step) {
    const std::int64_t r = std::int64_t(field) + step;
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return false;
    field = std::int32_t(r);
    return true;
}

// The step a sexagesimal field dropped by the rounding carries into the field
// above: +1 from 30 up, -1 from -30 down, else 0.
int dropCarry(double field) {
    return field >= 30 ? 1 : field <= -30 ? -1 : 0;
}

AngleXMSRaw overflowXMS(int sign) {
    // An overflow upwards takes the undefined marker with infinite seconds, the same pattern the
    // AngleXMSRaw constructor uses.
    return AngleXMSRaw::fromFieldsUnchecked(
        sign < 0 ? internal::kMinusInfiniteField : internal::kUndefinedField,
        sign < 0 ? internal::kMinusInfiniteField : internal::kUndefinedField, sign < 0 ? -kInf : kInf);
}
AngleXMRaw overflowXM(int sign) {
    return AngleXMRaw::fromFieldsUnchecked(
        sign < 0 ? internal::kMinusInfiniteField : internal::kUndefinedField, sign < 0 ? -kInf : kInf);
}

AngleXMSRaw roundXMS(AngleXMSRaw v, char last, int n, std::tuple<int, int> range) {
    if (std::isnan(v.seconds))
        return v;
    switch (last) {
    case 'd':
    case 'h': {
        // The minutes alone decide: 10 29 59.9 stays at 10, while 10 30 0 goes to 11 and -10 -30 0
        // to -11.
        const int step = dropCarry(v.minutes);
        if (!carry(v.units, step))
            return overflowXMS(step);
        v.minutes = 0;
        v.seconds = 0.0;
        break;
    }
    case 'i':
    case 'm': {
        // From 10 59 45 the minutes become 60, and the normalising call below turns the full 60
        // into one more unit.
        const int step = dropCarry(v.seconds);
        if (!carry(v.minutes, step))
            return overflowXMS(step);
        v.seconds = 0.0;
        break;
    }
    case 's':
        // Rounding can reach 60, as 59.96 does with n = 1; the normalising call carries it into
        // the minutes.
        v.seconds = roundDecimals(v.seconds, n);
        break;
    default:
        throwRoundField(last);
    }
    return normalizeAngleXMSRaw(v.units, v.minutes, v.seconds, range);
}

AngleXMRaw roundXM(AngleXMRaw v, char last, int n, std::tuple<int, int> range) {
    if (std::isnan(v.minutes))
        return v;
    switch (last) {
    // Here 'm' rounds the decimal minutes to n places, while in roundXMS it drops the seconds; 'i'
    // and 's' are refused.
    case 'm':
        v.minutes = roundDecimals(v.minutes, n);
        break;
    case 'd':
    case 'h': {
        const int step = dropCarry(v.minutes);
        if (!carry(v.units, step))
            return overflowXM(step);
        v.minutes = 0.0;
        break;
    }
    default:
        throwRoundField(last);
    }
    return normalizeAngleXMRaw(v.units, v.minutes, range);
}

// The rule of the static unit Tag applied to the matching alternative of value.
template <typename Tag> AngleValue roundWithTag(const AngleValue& value, char upper, char last, int n) {
    using V = typename UnitStorage<double, Tag>::value_type;
    const V& v = std::get<V>(value); // std::bad_variant_access on a mismatch
    constexpr Unit::eUnit id = Tag::id;
    if constexpr (std::is_same_v<V, double>) {
        const double r = roundDecimals(v, n);
        // Rounding can push a value onto the end of a range, so these two units are normalised
        // afterwards.
        if constexpr (id == 8 || id == 9)
            return UnitStorage<double, Tag>::normalize(r);
        else
            return r;
    } else if constexpr (id == 16) {
        // This reaches the same roundXMS call as the branch further down, through the
        // specialisation for the tag.
        return round<HMSRaw<16>>(v, HMSRaw<16>(), upper, last, n);
    } else if constexpr (id == 19) {
        return round<HMRaw<19>>(v, HMRaw<19>(), upper, last, n);
    } else if constexpr (std::is_same_v<V, AngleXMSRaw>) {
        return roundXMS(v, last, n, internal::fieldRange<Tag>());
    } else {
        return roundXM(v, last, n, internal::fieldRange<Tag>());
    }
}

} // namespace

template <> AngleXMSRaw round<HMSRaw<16>>(const AngleXMSRaw& value, HMSRaw<16>, char, char last, int n) {
    return roundXMS(value, last, n, internal::fieldRange<HMSRaw<16>>());
}

template <> AngleXMRaw round<HMRaw<19>>(const AngleXMRaw& value, HMRaw<19>, char, char last, int n) {
    return roundXM(value, last, n, internal::fieldRange<HMRaw<19>>());
}

template <typename T>
std::variant<T, AngleXMRaw, AngleXMSRaw> round(const std::variant<T, AngleXMRaw, AngleXMSRaw>& value,
                                               UnitAngle unit, char upper, char last, int n) {
    AngleValue result;
    visitUnitAngle([&](auto tag) { result = roundWithTag<decltype(tag)>(value, upper, last, n); },
                   unit.getUnit());
    return result;
}

template <typename T>
std::variant<T, AngleXMRaw, AngleXMSRaw> round(const std::variant<T, AngleXMRaw, AngleXMSRaw>& value,
                                               UnitElapsedTime unit, char upper, char last, int n) {
    AngleValue result;
    visitUnitElapsedTime([&](auto tag) { result = roundWithTag<decltype(tag)>(value, upper, last, n); },
                         unit.getUnit());
    return result;
}

// Only double is instantiated, which matches the AngleValue that the bodies build and return.
template AngleValue round<double>(const AngleValue& value, UnitAngle unit, char upper, char last, int n);
template AngleValue round<double>(const AngleValue& value, UnitElapsedTime unit, char upper, char last,
                                  int n);

} // namespace orvel
