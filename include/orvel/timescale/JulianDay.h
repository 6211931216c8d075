#pragma once
// JulianDay<S>: a two-part Julian day tagged with its time scale.
//
// S is one of the scale tags TT, TAI, TCG, TCB, TDB, UT1 (UTC has no Julian
// day: a UTC instant is a calendar date). The tag keeps dates of different
// scales apart; changing scale is an explicit conversion. The pair is that of
// JulianDayRaw.h: whole day, fraction in [0, 1), NaN parts for the undefined
// instant. Two days of one scale are ordered by the whole day, then by the
// fraction; any comparison with a NaN part is false.
//
// Also: the quantity forms of the pair's arithmetic (a Second quantity added,
// the difference as a Day quantity).

#include "orvel/timescale/JulianDayRaw.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

#include <limits>
#include <ostream>
#include <tuple>

namespace orvel {

/// jdr + s: checks jdr (ensureWellFormated), then adds s on the nanosecond
/// grid when possible, else as s / 86400 days (addJulianDayRawSeconds).
JulianDayRaw operator+(const JulianDayRaw& jdr, const ScalarQuantity<double, Second>& s);

/// (a[0] - b[0]) + (a[1] - b[1]) days, without checks.
ScalarQuantity<double, Day> operator-(const JulianDayRaw& a, const JulianDayRaw& b);

template <class S> class JulianDay : public Quantity<std::tuple<JulianDayRaw>, QuantityUnit<S>> {
    using Base = Quantity<std::tuple<JulianDayRaw>, QuantityUnit<S>>;

public:
    using float_type = double;

    /// The undefined instant (NaN, NaN).
    JulianDay()
        : Base(Tuple<JulianDayRaw>(JulianDayRaw{std::numeric_limits<double>::quiet_NaN(),
                                                std::numeric_limits<double>::quiet_NaN()}),
               QuantityUnit<S>()) {}
    /// Stores the pair unchanged: no normalisation, no check.
    JulianDay(const JulianDayRaw& jdr, const S& scale)
        : Base(Tuple<JulianDayRaw>(jdr), QuantityUnit<S>(scale)) {}
    /// makeJulianDayRaw(a, b); a caller with one value passes (0, value).
    JulianDay(double a, double b) : Base(Tuple<JulianDayRaw>(makeJulianDayRaw(a, b)), QuantityUnit<S>()) {}

    JulianDayRaw data() const { return this->template cvalue<0>(); }
    double date1() const { return this->template cvalue<0>()[0]; }
    double date2() const { return this->template cvalue<0>()[1]; }
    /// True when the fraction is finite (the whole day is not looked at).
    bool isFinite() const {
        const double f = date2();
        return f - f == 0.0;
    }
    /// date1() + date2() as one double: loses the resolution of the pair.
    explicit operator double() const { return date1() + date2(); }
};

template <class S> JulianDay<S> makeJulianDay(double a, double b, const S&) {
    return JulianDay<S>(a, b);
}

/// Checks the pair, then adds the whole days and the rest apart.
template <class S> JulianDay<S> operator+(const JulianDay<S>& jd, const ScalarQuantity<double, Day>& d) {
    return JulianDay<S>(addJulianDayRawDt(jd.data(), d.data()), jd.template cunit<0>());
}

/// Checks the pair, then adds the seconds as the pair's operator+ does.
template <class S> JulianDay<S> operator+(const JulianDay<S>& jd, const ScalarQuantity<double, Second>& s) {
    return JulianDay<S>(jd.data() + s, jd.template cunit<0>());
}

/// The difference in days, without checks.
template <class S> ScalarQuantity<double, Day> operator-(const JulianDay<S>& a, const JulianDay<S>& b) {
    return a.data() - b.data();
}

template <class S> bool operator==(const JulianDay<S>& a, const JulianDay<S>& b) {
    return a.date1() == b.date1() && a.date2() == b.date2();
}
template <class S> bool operator!=(const JulianDay<S>& a, const JulianDay<S>& b) {
    return !(a == b);
}
template <class S> bool operator<(const JulianDay<S>& a, const JulianDay<S>& b) {
    return a.date1() < b.date1() || (a.date1() == b.date1() && a.date2() < b.date2());
}
template <class S> bool operator>(const JulianDay<S>& a, const JulianDay<S>& b) {
    return b < a;
}
template <class S> bool operator<=(const JulianDay<S>& a, const JulianDay<S>& b) {
    return a < b || a == b;
}
template <class S> bool operator>=(const JulianDay<S>& a, const JulianDay<S>& b) {
    return b < a || a == b;
}

/// "[ " pair " , " scale name " ] ", for example "[ [ 2451545, 0.5 ] , TT ] ".
template <class S> std::ostream& operator<<(std::ostream& os, const JulianDay<S>& jd) {
    os << "[ ";
    orvel::operator<<(os, jd.data());
    return os << " , " << S::name << " ] ";
}

} // namespace orvel
