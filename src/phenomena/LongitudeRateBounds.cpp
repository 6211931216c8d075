/*
 * Turns a table of signed longitude rates into bounds on the motion of one body or of the
 * difference of two, and such bounds into days over which an angle cannot reach a multiple of its
 * period. Zero means no bound or no quiet day throughout, so a scan that gets it has nothing to
 * skip. The rate functions do not look at the observer: a caller has to ask longitudeBoundsApply
 * before relying on them. probeLongitude_deg gives the cheap, slightly wrong angle that
 * quietDaysWithin is built to take.
 */
#include "LongitudeRateBounds.h"

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <variant>

#include "PhenomenaSearch.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/OrientationBody.h"

namespace orvel::internal {

namespace {

struct Bound {
    std::int32_t body;
    std::int32_t barycentre;
    double minRate_degPerDay; // the measured extremes of 1960-2060
    double maxRate_degPerDay;
    double maxAcceleration_degPerDay2;
};

constexpr double kMargin = 0.25; // of the largest rate or acceleration, on each side

constexpr Bound kBounds[] = {
    {10, 10, 0.9529, 1.0197, 0.00066},     // the Sun
    {199, 1, -1.3865, 2.2024, 0.19860},    // Mercury
    {299, 2, -0.6326, 1.2588, 0.04233},    // Venus
    {499, 4, -0.4008, 0.7913, 0.01506},    // Mars
    {599, 5, -0.1366, 0.2423, 0.00352},    // Jupiter
    {699, 6, -0.0829, 0.1302, 0.00191},    // Saturn
    {799, 7, -0.0440, 0.0632, 0.00095},    // Uranus
    {899, 8, -0.0284, 0.0380, 0.00059},    // Neptune
    {999, 9, -0.0283, 0.0405, 0.00061},    // Pluto
    {301, 301, 11.7629, 15.3889, 0.51470}, // the Moon
};

// A planet and its barycentre share a row, so 5 and 599 give the same bounds. The pointer leads
// into the constant table and stays valid; null means the body has no row.
const Bound* boundOf(NaifIdBody body) {
    const std::int32_t id = body;
    for (const Bound& b : kBounds)
        if (b.body == id || b.barycentre == id)
            return &b;
    return nullptr;
}

double largestRate(const Bound& b) {
    return std::max(std::fabs(b.minRate_degPerDay), std::fabs(b.maxRate_degPerDay));
}

} // namespace

double maxLongitudeRate_degPerDay(NaifIdBody body) {
    const Bound* b = boundOf(body);
    return b ? (1.0 + kMargin) * largestRate(*b) : 0.0;
}

double minLongitudeRate_degPerDay(NaifIdBody body) {
    const Bound* b = boundOf(body);
    // Only extremes of the same sign have a positive product: a body that also moves backwards
    // passes through rate zero and has no lower bound. The Moon gives 0.75 * 11.7629 = 8.82.
    if (!b || !(b->minRate_degPerDay * b->maxRate_degPerDay > 0.0))
        return 0.0;
    return (1.0 - kMargin) * std::min(std::fabs(b->minRate_degPerDay), std::fabs(b->maxRate_degPerDay));
}

double maxLongitudeDifferenceRate_degPerDay(NaifIdBody a, NaifIdBody b) {
    const Bound* x = boundOf(a);
    const Bound* y = boundOf(b);
    if (!x || !y)
        return 0.0;
    // The rates are signed, so opposite motions add up: for the Sun and Mercury 1.0197 + 1.3865 =
    // 2.4062, and the margin 0.25 * (1.0197 + 2.2024) brings the result to 3.21.
    const double widest = std::max(std::fabs(x->maxRate_degPerDay - y->minRate_degPerDay),
                                   std::fabs(y->maxRate_degPerDay - x->minRate_degPerDay));
    return widest + kMargin * (largestRate(*x) + largestRate(*y));
}

int longitudeDifferenceDirection(NaifIdBody a, NaifIdBody b) {
    const Bound* x = boundOf(a);
    const Bound* y = static_cast<std::int32_t>(b) == 0 ? nullptr : boundOf(b);
    // A b without a row gives up, whereas b = 0 goes on with the rate of a alone.
    if (!x || (!y && static_cast<std::int32_t>(b) != 0))
        return 0;
    const double margin = 0.05 * (largestRate(*x) + (y ? largestRate(*y) : 0.0));
    // The Sun less Mars leaves 0.9529 - 0.7913 - 0.0906 = 0.071, hence +1; a margin of a quarter
    // would swallow that gap and give 0.
    const double lo = x->minRate_degPerDay - (y ? y->maxRate_degPerDay : 0.0) - margin;
    const double hi = x->maxRate_degPerDay - (y ? y->minRate_degPerDay : 0.0) + margin;
    return lo > 0.0 ? 1 : (hi < 0.0 ? -1 : 0);
}

double maxLongitudeAcceleration_degPerDay2(NaifIdBody body) {
    const Bound* b = boundOf(body);
    return b ? (1.0 + kMargin) * b->maxAcceleration_degPerDay2 : 0.0;
}

bool longitudeBoundsApply(const Observer& centred, const AppliedModel& models) {
    const NaifIdBody* at = std::get_if<NaifIdBody>(&centred.place.value);
    if (!at || *at != NaifIdBody(399))
        return false;
    const auto& frame = centred.frame.value;
    if (!std::holds_alternative<EclipticJ2000>(frame) && !std::holds_alternative<EclipticMeanOfDate>(frame) &&
        !std::holds_alternative<EclipticTrueOfDate>(frame))
        return false;
    const OrientationBodyEarth* earth =
        models.orientationBody ? models.orientationBody->getOrientationBodyEarth() : nullptr;
    return earth && earth->usesGrid();
}

double quietDays(double v, double period, double maxRate) {
    // The nearest multiple may lie on either side: 350 with a period of 360 is 10 away, which is 5
    // days at 2 per day.
    const double distance = std::fabs(std::remainder(v, period));
    if (!(maxRate > 0.0) || !(distance > 0.0) || !std::isfinite(distance))
        return 0.0;
    return distance / maxRate;
}

namespace {

// The positive root of a t^2 + b t = c (a, c > 0).
double positiveRoot(double a, double b, double c) {
    // Each form adds terms of the same sign, so no digits cancel when 4ac is small beside b
    // squared. With a = 1 and c = 4, b = 3 gives 1 and b = -3 gives 4.
    const double root = std::sqrt(b * b + 4.0 * a * c);
    return b >= 0.0 ? 2.0 * c / (b + root) : (root - b) / (2.0 * a);
}

// The days from the slope between vP and vE and the bound on the second derivative.
double slopeDays(double vP, double vE, double d, double period, double maxRate, double maxAcceleration) {
    // While the angle moves less than half a period in d days, the wrapped difference is the true
    // one: 179 followed by -179 is a step of +2, not of -358.
    if (!(d > 0.0) || !(maxRate * d < 0.5 * period) || !(maxAcceleration > 0.0))
        return 0.0;
    const double r = std::remainder(vE, period); // from the nearest multiple
    const double slope = std::remainder(vE - vP, period) / d;
    if (!(r != 0.0) || !std::isfinite(r) || !std::isfinite(slope))
        return 0.0;
    // t days after vE the angle lies within maxAcceleration t (t + d) / 2 of the line through the
    // two values (the error of linear interpolation), which runs towards one multiple and away
    // from the other at |slope| per day.
    const bool towardNearest = slope * r <= 0.0;
    const double ahead = towardNearest ? std::fabs(r) : period - std::fabs(r);
    const double behind = towardNearest ? period - std::fabs(r) : std::fabs(r);
    // The furthest the angle can get towards the multiple ahead is speed t + maxAcceleration t (t
    // + d) / 2, a quadratic in t with these coefficients; for the multiple behind, the speed
    // counts against it.
    const double a = 0.5 * maxAcceleration, halfSpread = 0.5 * maxAcceleration * d;
    const double speed = std::fabs(slope);
    return std::min(positiveRoot(a, halfSpread + speed, ahead), positiveRoot(a, halfSpread - speed, behind));
}

} // namespace

double quietDaysAfter(double vP, double vE, double d, double period, double maxRate, double maxAcceleration,
                      int direction) {
    double ahead_days = 0.0;
    if (direction != 0 && maxRate > 0.0 && std::isfinite(vE)) {
        // The multiple ahead in the direction of the motion.
        const double m = vE - period * std::floor(vE / period); // [0, period)
        // At -10 with a period of 360, m is 350: 10 are left going up and 350 going down.
        if (m > 0.0)
            ahead_days = (direction > 0 ? period - m : m) / maxRate;
    }
    // Each of the two estimates holds by itself, so the longer one may be taken.
    return std::max(ahead_days, slopeDays(vP, vE, d, period, maxRate, maxAcceleration));
}

double quietDaysWithin(double v, double error, double period, double maxRate, int direction) {
    const double distance = std::fabs(std::remainder(v, period));
    // Within the error the true angle may still be short of the multiple that v has passed, and
    // the direction would then promise nearly a whole period.
    if (!(maxRate > 0.0) || !(distance > error) || !std::isfinite(distance))
        return 0.0;
    const double days =
        std::max(quietDays(v, period, maxRate), quietDaysAfter(v, v, 0.0, period, maxRate, 0.0, direction));
    return std::max(0.0, days - error / maxRate);
}

double probeLongitude_deg(Orvel& engine, const JulianDay<TT>& t, NaifIdBody body, const Observer& centred,
                          const AppliedModel& geometric) {
    const Observer earth(NaifIdBody(399), Frame(BCRF{}));
    const VectorND<double, 3> r =
        engine.getPosGeometric(JulianDay<TDB>(t.data(), TDB()), Place(body), earth, geometric).vector();
    // The mean ecliptic of date, or of J2000 for the J2000 ecliptic.
    const bool j2000 = std::holds_alternative<EclipticJ2000>(centred.frame.value);
    double m[3][3];
    eraEcm06(j2000 ? 2451545.0 : t.date1(), j2000 ? 0.0 : t.date2(), m);
    // The longitude needs only the first two rows of the rotation to the ecliptic; the third gives
    // the height above it.
    const double x = m[0][0] * r[0] + m[0][1] * r[1] + m[0][2] * r[2];
    const double y = m[1][0] * r[0] + m[1][1] * r[1] + m[1][2] * r[2];
    return std::atan2(y, x) * kRadToDeg;
}

} // namespace orvel::internal
