// The scan with quiet spans against the scan that evaluates every date: the
// same events, bit for bit, at any thread budget, with fewer evaluations.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "execution/ScopedBudget.h"
#include "search/SearchTestTypes.h"

namespace orvel {
namespace {

using test::Date;
using test::Days;
using test::jd;
using test::ZeroFunctions;
using test::ZeroResult;
using test::ZeroSearch;

constexpr double kPi = 3.141592653589793;

struct Case {
    const char* name;
    std::function<double(double)> f; // of days from (2451545, 0)
    std::function<int(double, double)> check;
    double maxRate; // a bound on |f'| per day, or the angle's for `period`
    double period;  // 0: no wrap; else f is an angle kept in a range of one period
    double days, step, skip;
    bool increasing = false; // then also the days after a value up to the next multiple of period
};

// The angle x brought into [lo, lo + period).
double wrapInto(double x, double lo, double period) {
    return x - period * std::floor((x - lo) / period);
}

double spanOf(const Case& c, double v) {
    const double distance = c.period > 0 ? std::fabs(std::remainder(v, c.period)) : std::fabs(v);
    return std::isfinite(distance) ? distance / c.maxRate : 0.0;
}

struct Outcome {
    std::vector<ZeroResult> results;
    long evaluations = 0;
};

// A cheaper value of the case at d days, wrong by at most `error`.
double cheapValue(const Case& c, double d, double error) {
    const double v = c.f(d) + error * std::sin(17.0 * d);
    return c.period > 0 ? wrapInto(v, -0.5 * c.period, c.period) : v;
}

// The search of the case with the quiet span given (none when empty); with a span, in fewer and
// longer sub-ranges (the same events); with probeError >= 0, also a probe from the cheaper value.
Outcome search(const Case& c, const std::function<double(const double&)>& span, bool parallel,
               double probeError = -1.0) {
    std::atomic<long> count{0};
    const ZeroFunctions::EvaluateFunction evaluate = [&](Date t) {
        ++count;
        return c.f(test::daysFrom2451545(t));
    };
    const ZeroFunctions::ConvertToResultFunction toResult = ZeroFunctions::defaultConvertNoValueToResult;
    const ZeroFunctions::ConvertToFloatFunction toFloat = ZeroFunctions::defaultConvertToFloat;
    const ZeroFunctions::CheckFunction check = c.check;
    ZeroSearch s(Days(1e-8), parallel);
    if (span) {
        s.quietSpan = span;
        s.minBlock_days = 300.0;
        if (c.increasing)
            s.quietSpanAfter = [&c](const double&, const double& v, double) {
                const double m = wrapInto(v, 0.0, c.period); // 0 at a crossing: no days
                return m > 0 ? (c.period - m) / c.maxRate : 0.0;
            };
        if (probeError >= 0.0)
            s.quietProbe = [&c, probeError](Date t) {
                return (spanOf(c, cheapValue(c, test::daysFrom2451545(t), probeError)) * c.maxRate -
                        probeError) /
                       c.maxRate;
            };
    }
    s.find(0, jd(2451545.0, 0.25), jd(2451545.0 + c.days, 0.75), Days(c.step), Days(c.skip),
           ZeroFunctions(evaluate, toResult, toFloat, check));
    std::sort(s.results.begin(), s.results.end());
    return Outcome{s.results, count.load()};
}

TEST(SearchEventLocalZeroQuiet, SameEventsBitForBitWithFewerEvaluations) {
    const auto either = [](double a, double b) { return a == 0 ? 2 : (a * b < 0 ? 1 : 0); };
    const auto upward = [](double a, double b) { return a == 0 ? 2 : (a < 0 && b > 0 ? 1 : 0); };
    // The longitude status: a crossing while both values lie within 9.49 of 0, never the wrap.
    const auto longitude = [](double a, double b) { return a == 0 ? 2 : (-90 < a * b && a * b < 0 ? 1 : 0); };
    const double year = 365.25;
    const Case cases[] = {
        {"sine of period 29.5 days, both directions", [](double d) { return std::sin(2 * kPi * d / 29.5); },
         either, 2 * kPi / 29.5, 0.0, 2000.0, 1.0, 0.0},
        {"the same with a skip of 20 days", [](double d) { return std::sin(2 * kPi * d / 29.5); }, either,
         2 * kPi / 29.5, 0.0, 2000.0, 1.0, 20.0},
        // A season angle: an angle in [-pi/2, 3pi/2) with a wobble, upward crossings of 0 only,
        // a jump down by 2 pi once a year, a skip of 85 days.
        {"season angle",
         [year](double d) {
             return wrapInto(2 * kPi * d / year + 0.03 * std::sin(2 * kPi * d / 13.66), -kPi / 2, 2 * kPi);
         },
         upward, 2 * kPi / year + 0.03 * 2 * kPi / 13.66, 2 * kPi, 3652.5, 1.0, 85.0},
        // The same angle, which always increases: also the days up to the next crossing ahead.
        {"season angle, increasing",
         [year](double d) {
             return wrapInto(2 * kPi * d / year + 0.03 * std::sin(2 * kPi * d / 13.66), -kPi / 2, 2 * kPi);
         },
         upward, 2 * kPi / year + 0.03 * 2 * kPi / 13.66, 2 * kPi, 3652.5, 1.0, 85.0, true},
        // A longitude difference in degrees that goes back and forth (a retrograde loop) and
        // wraps at +-180; the status of the longitude phenomena; a skip of one step.
        {"longitude difference with loops",
         [](double d) { return wrapInto(-0.6 * d + 30.0 * std::sin(2 * kPi * d / 80.0), -180.0, 360.0); },
         longitude, 0.6 + 30.0 * 2 * kPi / 80.0, 360.0, 3000.0, 1.0, 1.0},
        // Dips whose bottom lies between two samples: found only by the hidden-pair test, which
        // the spans must leave to the steps that need it.
        {"hidden pairs", [](double d) { return std::cos(2 * kPi * d / 5.3) + 0.9995; }, either, 2 * kPi / 5.3,
         0.0, 400.0, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome plain = search(c, {}, false);
        ASSERT_FALSE(plain.results.empty());
        for (const std::int32_t budget : {1, 2, 4, 16}) {
            SCOPED_TRACE("budget " + std::to_string(budget));
            test::ScopedBudget scoped(budget);
            const Outcome quiet = search(
                c, [&c](const double& v) { return spanOf(c, v); }, true);
            ASSERT_EQ(quiet.results.size(), plain.results.size());
            for (std::size_t i = 0; i < plain.results.size(); ++i) {
                const Date a = std::get<0>(quiet.results[i]);
                const Date b = std::get<0>(plain.results[i]);
                ASSERT_TRUE(a.date1() == b.date1() && a.date2() == b.date2())
                    << "event " << i << ": " << a << " vs " << b;
            }
            if (budget == 1) {
                EXPECT_LT(quiet.evaluations, plain.evaluations);
                std::printf("%s: %zu events, %ld evaluations with quiet spans, %ld without\n", c.name,
                            plain.results.size(), quiet.evaluations, plain.evaluations);
            }
            // A probe wrong by up to a hundredth of the rate's day, and one that is exact: the
            // same events again.
            for (const double error : {0.01 * c.maxRate, 0.0}) {
                const Outcome probed = search(
                    c, [&c](const double& v) { return spanOf(c, v); }, true, error);
                ASSERT_EQ(probed.results.size(), plain.results.size()) << "probe error " << error;
                for (std::size_t i = 0; i < plain.results.size(); ++i) {
                    const Date a = std::get<0>(probed.results[i]);
                    const Date b = std::get<0>(plain.results[i]);
                    ASSERT_TRUE(a.date1() == b.date1() && a.date2() == b.date2())
                        << "probe error " << error << ", event " << i << ": " << a << " vs " << b;
                }
                if (budget == 1 && c.skip > 0.0) {
                    EXPECT_LT(probed.evaluations, quiet.evaluations) << "probe error " << error;
                }
            }
        }
    }
}

// A span of 0 (a value at an event, a NaN) or a negative or NaN span is no span: the scan is the
// plain one.
TEST(SearchEventLocalZeroQuiet, SpansThatAreNotPositiveChangeNothing) {
    const auto either = [](double a, double b) { return a == 0 ? 2 : (a * b < 0 ? 1 : 0); };
    const Case c{"sine", [](double d) { return std::sin(2 * kPi * d / 29.5); }, either, 1.0, 0.0, 300.0, 1.0,
                 0.0};
    const Outcome plain = search(c, {}, false);
    for (const double span : {0.0, -1.0, std::nan("")}) {
        const Outcome same = search(
            c, [span](const double&) { return span; }, false);
        EXPECT_EQ(same.results, plain.results) << span;
        EXPECT_EQ(same.evaluations, plain.evaluations) << span;
    }
}

} // namespace
} // namespace orvel
