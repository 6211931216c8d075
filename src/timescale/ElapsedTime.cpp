/*
 * Converts elapsed times between decimal seconds, minutes, hours and days and the split forms HM
 * (hours, minutes) and HMS (hours, minutes, seconds). A value lives in a variant beside its unit:
 * a double for the decimal units, AngleXMRaw for HM and AngleXMSRaw for HMS. convertTo picks the
 * target type through visitUnitElapsedTime, checks that the stored alternative fits the source
 * unit, then calls the helper named after the target. The helpers for split targets cut off whole
 * hours first and saturate where an int could not hold them.
 */
#include "orvel/timescale/ElapsedTime.h"

#include "orvel/units/VisitUnit.h"

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>

namespace orvel {

namespace {

// These name the Unit::eUnit values that convertTo switches on. They must stay constant
// expressions, because they serve as case labels.
constexpr Unit::eUnit kHMS = 16, kHM = 19, kDay = 23, kHour = 24, kMinute = 25, kSecond = 26;

[[noreturn]] void unsupportedType() {
    throw std::logic_error("internal error : Unsupported type (function convertUnitDynToStatic)");
}

// The pointer form of get_if turns a mismatch between unit and stored type into the logic_error
// above instead of std::bad_variant_access.
template <class A> const A& alternative(const AngleValue& v) {
    const A* a = std::get_if<A>(&v);
    if (!a)
        unsupportedType();
    return *a;
}

// Integer hours and minutes exist only for finite values inside the int
// range; beyond it the fields saturate with the sign of the value.
bool splittable(double hours) {
    // The strict bound means that truncation gives at most 2147483646 in magnitude, so the later
    // casts to int are defined. NaN and infinity are refused first.
    return std::isfinite(hours) && std::fabs(hours) < 2147483647.0;
}

// Only the sign of x counts, or its being NaN, so callers may pass the value in minutes or days as
// well as hours.
AngleXMRaw saturatedXM(double x) {
    if (std::isnan(x))
        return AngleXMRaw::undefined();
    const bool negative = x < 0.0;
    return AngleXMRaw::fromFieldsUnchecked(negative ? INT_MIN : INT_MAX,
                                           negative ? -std::numeric_limits<double>::infinity()
                                                    : std::numeric_limits<double>::infinity());
}

AngleXMSRaw saturatedXMS(double x) {
    if (std::isnan(x))
        return AngleXMSRaw::undefined();
    const bool negative = x < 0.0;
    return AngleXMSRaw::fromFieldsUnchecked(negative ? INT_MIN : INT_MAX, negative ? INT_MIN : INT_MAX,
                                            negative ? -std::numeric_limits<double>::infinity()
                                                     : std::numeric_limits<double>::infinity());
}

// split2 and split3 of an hour value x (never wrapped).
AngleXMRaw split2(double x) {
    // Truncation goes towards zero, so both fields carry the sign: -1.5 gives -1 h and -30 min.
    // For -0.5 the hour is 0 and only the minutes show the sign.
    if (!splittable(x))
        return saturatedXM(x);
    const double h = std::trunc(x);
    return AngleXMRaw::fromFieldsUnchecked(static_cast<int>(h), (x - h) * 60.0);
}

AngleXMSRaw split3(double x) {
    if (!splittable(x))
        return saturatedXMS(x);
    // Each remainder is scaled by 60 and cut again: 2.5125 h leaves 2 h, then r = 30.75, so 30 min
    // and 45 s, up to rounding.
    const double h = std::trunc(x);
    const double r = (x - h) * 60.0;
    const double m = std::trunc(r);
    return AngleXMSRaw::fromFieldsUnchecked(static_cast<int>(h), static_cast<int>(m), (r - m) * 60.0);
}

// The value of a decimal source unit as a double; any other alternative is
// an internal error.
double decimal(const AngleValue& v) {
    return alternative<double>(v);
}

// In each of these helpers the default case stands for the one split form not listed, here HMS.
// The source never equals the target, as convertTo copies such values itself.
AngleValue toSecond(Unit::eUnit src, const AngleValue& in) {
    switch (src) {
    case kMinute:
        return 60.0 * decimal(in);
    case kHour:
        return 3600.0 * decimal(in);
    case kDay:
        return 86400.0 * decimal(in);
    case kHM: {
        const AngleXMRaw& a = alternative<AngleXMRaw>(in);
        // 54000 / 15 is the 3600 seconds of an hour: 1 h 30 min gives 1.5 * 54000 / 15 = 5400.
        // Regrouping the factors can change the last bits of the result.
        return (a.units + a.minutes / 60.0) * 54000.0 / 15.0;
    }
    default: {
        const AngleXMSRaw& a = alternative<AngleXMSRaw>(in);
        return (a.units + (a.minutes + a.seconds / 60.0) / 60.0) * 54000.0 / 15.0;
    }
    }
}

AngleValue toMinute(Unit::eUnit src, const AngleValue& in) {
    switch (src) {
    case kSecond:
        return decimal(in) / 60.0;
    case kHour:
        return 60.0 * decimal(in);
    case kDay:
        return 1440.0 * decimal(in);
    case kHM: {
        const AngleXMRaw& a = alternative<AngleXMRaw>(in);
        // The factor 60.0 makes the product a double, so a large hour field cannot overflow an
        // int. In the HMS case below, 2 h 15 min 30 s gives 120 + 15 + 0.5 = 135.5.
        return 60.0 * a.units + a.minutes;
    }
    default: {
        const AngleXMSRaw& a = alternative<AngleXMSRaw>(in);
        return 60.0 * a.units + a.minutes + a.seconds / 60.0;
    }
    }
}

AngleValue toHour(Unit::eUnit src, const AngleValue& in) {
    switch (src) {
    case kSecond:
        return decimal(in) / 3600.0;
    case kMinute:
        return decimal(in) / 60.0;
    case kDay:
        return 24.0 * decimal(in);
    case kHM: {
        const AngleXMRaw& a = alternative<AngleXMRaw>(in);
        // This passes through seconds before returning to hours: 1 h 30 min becomes 5400, then
        // 1.5.
        return (a.units + a.minutes / 60.0) * 54000.0 / 15.0 / 3600.0;
    }
    default: {
        const AngleXMSRaw& a = alternative<AngleXMSRaw>(in);
        return (a.units + (a.minutes + a.seconds / 60.0) / 60.0) * 54000.0 / 15.0 / 3600.0;
    }
    }
}

AngleValue toDay(Unit::eUnit src, const AngleValue& in) {
    switch (src) {
    case kSecond:
        return decimal(in) / 86400.0;
    case kMinute:
        return decimal(in) / 1440.0;
    case kHour:
        return decimal(in) / 24.0;
    case kHM: {
        const AngleXMRaw& a = alternative<AngleXMRaw>(in);
        // The fields are summed in the smallest unit and divided once: 36 h 0 min gives 2160 /
        // 1440 = 1.5 days.
        return (60.0 * a.units + a.minutes) / 1440.0;
    }
    default: {
        const AngleXMSRaw& a = alternative<AngleXMSRaw>(in);
        return (3600.0 * a.units + 60.0 * a.minutes + a.seconds) / 86400.0;
    }
    }
}

AngleValue toHM(Unit::eUnit src, const AngleValue& in) {
    switch (src) {
    case kSecond:
        // The two factors of 15 cancel on paper, but each step rounds, so dropping them can alter
        // the last bits.
        return split2(decimal(in) * 15.0 / 3600.0 / 15.0);
    case kMinute: {
        const double v = decimal(in);
        if (!splittable(v / 60.0))
            return saturatedXM(v);
        const double h = std::trunc(v / 60.0);
        // The minutes are what remains of v itself, not a scaled fraction of an hour: 135.5 gives
        // h = 2 and 135.5 - 120 = 15.5.
        return AngleXMRaw::fromFieldsUnchecked(static_cast<int>(h), v - 60.0 * h);
    }
    case kHour:
        return split2(decimal(in) * 3600.0 * 15.0 / 3600.0 / 15.0);
    case kDay: {
        const double v = decimal(in);
        // The range test is made on hours, since that is the field that must fit an int, while the
        // saturated result needs just the sign of v.
        if (!splittable(24.0 * v))
            return saturatedXM(v);
        const double h = std::trunc(24.0 * v);
        // For 0.53125 days, 24 * v is 12.75, so h = 12 and the minutes are 765 - 720 = 45.
        return AngleXMRaw::fromFieldsUnchecked(static_cast<int>(h), 1440.0 * v - 60.0 * h);
    }
    default: {
        const AngleXMSRaw& a = alternative<AngleXMSRaw>(in);
        return split2(((a.seconds / 60.0 + a.minutes) / 60.0 + a.units) * 15.0 / 15.0);
    }
    }
}

AngleValue toHMS(Unit::eUnit src, const AngleValue& in) {
    switch (src) {
    case kSecond:
        return split3(decimal(in) * 15.0 / 3600.0 / 15.0);
    case kMinute: {
        const double v = decimal(in);
        if (!splittable(v / 60.0))
            return saturatedXMS(v);
        const double h = std::trunc(v / 60.0);
        const double m = std::trunc(v - 60.0 * h);
        // The seconds come from the full value less the whole hours and minutes: 135.5 min gives h
        // = 2, m = 15 and 8130 - (7200 + 900) = 30.
        return AngleXMSRaw::fromFieldsUnchecked(static_cast<int>(h), static_cast<int>(m),
                                                60.0 * v - (3600.0 * h + 60.0 * m));
    }
    case kHour:
        return split3(decimal(in) * 3600.0 * 15.0 / 3600.0 / 15.0);
    case kDay: {
        const double v = decimal(in);
        if (!splittable(24.0 * v))
            return saturatedXMS(v);
        const double h = std::trunc(24.0 * v);
        const double m = std::trunc(1440.0 * v - 60.0 * h);
        return AngleXMSRaw::fromFieldsUnchecked(static_cast<int>(h), static_cast<int>(m),
                                                86400.0 * v - (3600.0 * h + 60.0 * m));
    }
    // Here the remaining source is HM, because HMS is the target.
    default: {
        const AngleXMRaw& a = alternative<AngleXMRaw>(in);
        return split3((a.units + a.minutes / 60.0) * 15.0 / 15.0);
    }
    }
}

// The alternative each source unit requires.
void checkAlternative(Unit::eUnit src, const AngleValue& in) {
    // The references returned are dropped; the calls matter for the exception they throw on a
    // mismatch.
    if (src == kHM)
        alternative<AngleXMRaw>(in);
    else if (src == kHMS)
        alternative<AngleXMSRaw>(in);
    else
        alternative<double>(in);
}

} // namespace

// The result is built inside the visitor, where the target's tag type is known, and handed out
// through the captured variable.
ElapsedTime ElapsedTime::convertTo(Unit::eUnit unit) const {
    ElapsedTime out;
    visitUnitElapsedTime(
        [&](auto targetTag) {
            using T = decltype(targetTag);
            const Unit::eUnit src = cunit<0>().getUnit();
            const AngleValue& in = data();
            AngleValue value;
            visitUnitElapsedTime([](auto) {}, src);
            // This must precede the equal-unit branch, which copies the variant without looking at
            // its type.
            checkAlternative(src, in);
            // An unchanged unit keeps the stored value bit for bit, with no trip through another
            // unit.
            if (src == T::id) {
                value = in;
            } else {
                switch (T::id) {
                case kSecond:
                    value = toSecond(src, in);
                    break;
                case kMinute:
                    value = toMinute(src, in);
                    break;
                case kHour:
                    value = toHour(src, in);
                    break;
                case kDay:
                    value = toDay(src, in);
                    break;
                case kHM:
                    value = toHM(src, in);
                    break;
                default:
                    value = toHMS(src, in);
                    break;
                }
            }
            out = Base(value, UnitElapsedTime(targetTag));
        },
        unit);
    return out;
}

// Gives the number only if the unit is already the day. It never converts: a value in hours is
// refused with its unit's name, so call convertTo first.
double ElapsedTime::typedDays() const {
    if (cunit<0>().getUnit() != kDay)
        throw std::runtime_error("The elapsed time is expressed in " + cunit<0>().getName() +
                                 " but request in " + "Day");
    return std::get<double>(data());
}

// A single double cannot fill the separate fields of HM or HMS, so these two are refused before
// anything is built. For the other units the number is stored as given, without scaling or a range
// check.
ElapsedTime makeElapsedTime(double value, Unit::eUnit unit) {
    if (unit == kHM || unit == kHMS)
        throw std::runtime_error(std::string("This unit is not suitable to create an ElapsedTime: ") +
                                 (unit == kHM ? "HM" : "HMS"));
    ElapsedTime out;
    visitUnitElapsedTime([&](auto tag) { out = ElapsedTime::Base(AngleValue(value), UnitElapsedTime(tag)); },
                         unit);
    return out;
}

// std::visit selects the stream operator of the alternative held, so a split value prints through
// its own type, followed by the unit name in brackets.
std::ostream& operator<<(std::ostream& os, const ElapsedTime& t) {
    std::visit([&os](const auto& v) { os << v; }, t.data());
    return os << " [" << t.cunit<0>().getName() << "]";
}

} // namespace orvel
