#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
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

// The callbacks of one test, with a log of the dates evaluated.
struct Probe {
    std::function<double(double)> f; // of days from (2451545, 0)
    std::mutex mutex;
    std::vector<Date> evaluated;
    ZeroFunctions::EvaluateFunction evaluate = [this](Date t) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            evaluated.push_back(t);
        }
        return f(test::daysFrom2451545(t));
    };
    ZeroFunctions::ConvertToResultFunction toResult = ZeroFunctions::defaultConvertNoValueToResult;
    ZeroFunctions::ConvertToFloatFunction toFloat = ZeroFunctions::defaultConvertToFloat;
    ZeroFunctions::CheckFunction check;
    ZeroFunctions functions{evaluate, toResult, toFloat, check};

    Probe(std::function<double(double)> f_, ZeroFunctions::CheckFunction check_)
        : f(std::move(f_)), check(std::move(check_)) {}
};

std::vector<Date> datesOf(const std::vector<ZeroResult>& results) {
    std::vector<Date> dates;
    for (const auto& r : results) {
        dates.push_back(std::get<0>(r));
    }
    return dates;
}

TEST(SearchEventLocalZero, FirstRefinementTakesTheSecantPointExactly) {
    // f(t) = t - 2451545.3 over one step of 0.5 day, tolerance 0.1 day.
    // Hand trace: the ends give -0.3 and 0.2, the best point is the later end,
    // the secant lands on 0.3 (two-part sum 0.5 - 0.2 = 0.30000000000000004),
    // inside [mid, p]: taken. Its value 5.6e-17 > 0 makes it the upper end.
    // The next secant rounds onto that end and is refused: bisection to
    // 0.15000000000000002 (below the root: the lower end), then to
    // 0.22500000000000003, where the bracket (0.075 day) is within tolerance:
    // that last date is recorded.
    Probe probe([](double d) { return d - 0.3; }, test::rising);
    ZeroSearch search(Days(0.1));
    search.find(7, jd(2451545.0, 0.0), jd(2451545.0, 0.5), Days(0.5), Days(0.0), probe.functions);
    const std::vector<double> fractions = {0.0, 0.5, 0.30000000000000004, 0.15000000000000002,
                                           0.22500000000000003};
    ASSERT_EQ(probe.evaluated.size(), fractions.size());
    for (std::size_t i = 0; i < fractions.size(); ++i) {
        EXPECT_EQ(probe.evaluated[i].date1(), 2451545.0) << "evaluation " << i;
        EXPECT_EQ(probe.evaluated[i].date2(), fractions[i]) << "evaluation " << i;
    }
    ASSERT_EQ(search.results.size(), 1U);
    EXPECT_TRUE(std::get<0>(search.results[0]) == jd(2451545.0, 0.22500000000000003));
    EXPECT_EQ(std::get<1>(search.results[0]), 7);
}

TEST(SearchEventLocalZero, SamplesTheGridAndEndsExactlyAtT1) {
    // Range 1.1 days, step 0.25: samples at 0, 0.25, ..., 1.0 and 1.1. A zero
    // function and a check that sees nothing cost no derivative test.
    Probe probe([](double) { return 0.0; }, [](double, double) { return 0; });
    ZeroSearch search(Days(1e-6));
    search.find(0, jd(2451545.0, 0.0), jd(2451546.0, 0.1), Days(0.25), Days(0.0), probe.functions);
    ASSERT_EQ(probe.evaluated.size(), 6U);
    EXPECT_TRUE(probe.evaluated.back() == jd(2451546.0, 0.1));
    EXPECT_TRUE(probe.evaluated[4] == jd(2451546.0, 0.0));
    EXPECT_TRUE(search.results.empty());
}

TEST(SearchEventLocalZero, EdgesOfTheRange) {
    struct Case {
        const char* name;
        std::function<double(double)> f;
        ZeroFunctions::CheckFunction check;
        Date t0;
        Date t1;
        std::size_t evaluations; // 0: not checked
        std::vector<Date> events;
    };
    const Date start = jd(2451545.0, 0.0);
    const Case cases[] = {
        {"t1 before t0: one evaluation at t0",
         [](double d) { return d; },
         test::rising,
         start,
         jd(2451544.0, 0.0),
         1,
         {}},
        {"t1 equal to t0", [](double d) { return d; }, test::rising, start, start, 1, {}},
        {"exact zero at t0 with code 2: recorded at t0",
         [](double d) { return d; },
         test::rising,
         start,
         jd(2451546.0, 0.0),
         0,
         {start}},
        {"exact zero at t1, check asks strictly beyond",
         [](double d) { return 1.0 - d; },
         test::falling,
         start,
         jd(2451546.0, 0.0),
         0,
         {}},
        {"sign change that check rejects",
         [](double d) { return d - 0.3; },
         test::falling,
         start,
         jd(2451546.0, 0.0),
         0,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Probe probe(c.f, c.check);
        ZeroSearch search(Days(1e-9), true);
        search.find(0, c.t0, c.t1, Days(0.5), Days(0.0), probe.functions);
        if (c.evaluations > 0) {
            EXPECT_EQ(probe.evaluated.size(), c.evaluations);
            EXPECT_TRUE(probe.evaluated.front() == c.t0);
        }
        EXPECT_EQ(datesOf(search.results), c.events);
    }
}

TEST(SearchEventLocalZero, SignChangeRejectedByCheckCostsNoDerivative) {
    Probe probe([](double d) { return d - 0.3; }, test::falling);
    ZeroSearch search(Days(1e-9));
    search.findSequential(0, jd(2451545.0, 0.0), jd(2451545.0, 0.5), Days(0.5), Days(0.0), probe.functions);
    EXPECT_EQ(probe.evaluated.size(), 2U);
}

TEST(SearchEventLocalZero, FindsTheHiddenCrossingOfADip) {
    // f(d) = (d - 0.5)^2 - 0.01, positive at both ends of the single step
    // [0, 1], below zero in (0.4, 0.6): found through the derivative test and
    // the bisection; only the crossing into the dip (at 0.4, analytic) counts.
    Probe probe([](double d) { return (d - 0.5) * (d - 0.5) - 0.01; }, test::falling);
    ZeroSearch search(Days(1e-10));
    search.find(0, jd(2451545.0, 0.0), jd(2451546.0, 0.0), Days(1.0), Days(0.0), probe.functions);
    ASSERT_EQ(search.results.size(), 1U);
    EXPECT_NEAR(test::daysFrom2451545(std::get<0>(search.results[0])), 0.4, 1e-9);
}

// sin with a 29.5-day period over a year: falling crossings at
// t = (k + 1/2) * 29.5 days (analytic).
const auto synodic = [](double d) { return std::sin(2 * kPi * d / 29.5); };

TEST(SearchEventLocalZero, FindsEveryCrossingOfASine) {
    Probe probe(synodic, test::falling);
    ZeroSearch search(Days(1e-8));
    // From 0.1 day on: sin(0) = 0 exactly would be an event at the start.
    search.find(0, jd(2451545.0, 0.1), jd(2451545.0 + 365.0, 0.0), Days(1.0), Days(0.0), probe.functions);
    ASSERT_EQ(search.results.size(), 12U); // 14.75 + 29.5 k < 365 for k = 0..11
    for (std::size_t k = 0; k < search.results.size(); ++k) {
        const double found = test::daysFrom2451545(std::get<0>(search.results[k]));
        EXPECT_NEAR(found, (static_cast<double>(k) + 0.5) * 29.5, 1e-8) << "crossing " << k;
    }
}

TEST(SearchEventLocalZero, SameEventsWhateverTheBudget) {
    // Bit-identical dates in the same order with budgets 1, 2, 4 and 16: a
    // plain scan, a skip longer than many steps, and a skip shorter than a
    // step with several crossings per step, whose scans from x + skip cross
    // the borders of the sub-ranges. Every event is an analytic zero, and
    // the events lie at least the skip apart.
    struct Case {
        const char* name;
        double period, days, step, skip;
        std::size_t count; // 0: not known in closed form
    };
    const Case cases[] = {
        // Crossings at 14.75 k for k = 1..247; with the skip every second one.
        {"plain", 29.5, 3650.0, 0.7, 0.0, 247},
        {"skip of 20 days", 29.5, 3650.0, 0.7, 20.0, 124},
        {"crossings every 0.2 day, step 0.33, skip 0.25", 0.4, 200.0, 0.33, 0.25, 0},
    };
    const auto either = [](double a, double b) { return (a > 0 && b <= 0) || (a < 0 && b >= 0) ? 1 : 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ZeroResult> reference;
        for (const std::int32_t budget : {1, 2, 4, 16}) {
            test::ScopedBudget scoped(budget);
            Probe probe([&c](double d) { return std::sin(2 * kPi * d / c.period); }, either);
            ZeroSearch search(Days(1e-9), true);
            search.find(0, jd(2451545.0, 0.03), jd(2451545.0 + c.days, 0.5), Days(c.step), Days(c.skip),
                        probe.functions);
            EXPECT_EQ(execution::getConcurrency(), static_cast<std::uint32_t>(budget));
            if (budget == 1) {
                reference = search.results;
                if (c.count > 0) {
                    EXPECT_EQ(reference.size(), c.count);
                }
                for (std::size_t i = 0; i < reference.size(); ++i) {
                    const double d = test::daysFrom2451545(std::get<0>(reference[i]));
                    const double half = c.period / 2;
                    ASSERT_NEAR(d, std::round(d / half) * half, 1e-8) << "event " << i;
                    if (i > 0) {
                        ASSERT_GE(d - test::daysFrom2451545(std::get<0>(reference[i - 1])), c.skip) << i;
                    }
                }
                continue;
            }
            ASSERT_EQ(search.results.size(), reference.size()) << "budget " << budget;
            for (std::size_t i = 0; i < reference.size(); ++i) {
                const Date a = std::get<0>(search.results[i]);
                const Date b = std::get<0>(reference[i]);
                ASSERT_TRUE(a.date1() == b.date1() && a.date2() == b.date2())
                    << "budget " << budget << ", event " << i << ": " << a << " vs " << b;
            }
        }
    }
}

TEST(SearchEventLocalZero, SkipDropsEventsTooCloseToARefinedOne) {
    // Crossings of both directions every 14.75 days; a skip of 20 days keeps
    // every second one.
    Probe probe(synodic, [](double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0) ? 1 : 0; });
    ZeroSearch search(Days(1e-9));
    search.findSequential(0, jd(2451545.0, 0.1), jd(2451545.0 + 100.0, 0.0), Days(1.0), Days(20.0),
                          probe.functions);
    // Crossings at 14.75, 29.5, ... 88.5: 29.5 < 14.75 + 20, 59 < 44.25 + 20
    // and 88.5 < 73.75 + 20 are dropped.
    const auto dates = datesOf(search.results);
    ASSERT_EQ(dates.size(), 3U);
    for (std::size_t i = 0; i < dates.size(); ++i) {
        EXPECT_NEAR(test::daysFrom2451545(dates[i]), 14.75 + 29.5 * static_cast<double>(i), 1e-8);
    }
}

// Regression: the scan kept to its grid and dropped what it found less than
// skip after a refined event, so a step holding several events gave fewer of
// them than the scan from x + skip finds. Sines of period P cross zero every
// P / 2 days (analytic zeros); check accepts both directions. The counts are
// those of the scan from x + skip as written (ref/zero_skip_reference.py).
TEST(SearchEventLocalZero, SkipResumesInsideTheStepAtAnyBudget) {
    struct Case {
        const char* name;
        double period, t0, t1, step, skip;
        std::vector<double> events; // days from 2451545.0
    };
    const Case cases[] = {
        {"crossings every 0.2 day, step 0.33, skip 0.25",
         0.4,
         0.13,
         2.93,
         0.33,
         0.25,
         {0.2, 0.6, 1.0, 1.4, 1.8, 2.2, 2.6}},
        {"crossings every 0.3 day, step 1, skip 0.05",
         0.6,
         0.05,
         3.05,
         1.0,
         0.05,
         {0.3, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1, 2.4}},
    };
    const auto either = [](double a, double b) { return a == 0 ? 2 : (a * b < 0 ? 1 : 0); };
    for (const Case& c : cases) {
        for (const std::int32_t budget : {1, 2, 4, 16}) {
            SCOPED_TRACE(std::string(c.name) + ", budget " + std::to_string(budget));
            test::ScopedBudget scoped(budget);
            Probe probe([&c](double d) { return std::sin(2 * kPi * d / c.period); }, either);
            ZeroSearch search(Days(1e-10), true);
            const auto at = [](double d) { return jd(2451545.0 + std::floor(d), d - std::floor(d)); };
            search.find(0, at(c.t0), at(c.t1), Days(c.step), Days(c.skip), probe.functions);
            const auto dates = datesOf(search.results);
            ASSERT_EQ(dates.size(), c.events.size());
            for (std::size_t i = 0; i < dates.size(); ++i) {
                EXPECT_NEAR(test::daysFrom2451545(dates[i]), c.events[i], 1e-9) << "event " << i;
            }
        }
    }
}

TEST(SearchEventLocalZero, SkipEdgeCases) {
    const auto either = [](double a, double b) { return a == 0 ? 2 : (a * b < 0 ? 1 : 0); };
    {
        SCOPED_TRACE("x + skip inside the step is evaluated right after the event");
        Probe probe([](double d) { return d - 0.3; }, test::rising);
        ZeroSearch search(Days(1e-10));
        search.find(0, jd(2451545.0, 0.0), jd(2451546.0, 0.0), Days(1.0), Days(0.2), probe.functions);
        ASSERT_EQ(search.results.size(), 1U);
        const Date x = std::get<0>(search.results[0]);
        const auto it = std::find(probe.evaluated.begin(), probe.evaluated.end(), x);
        ASSERT_LT(it + 2, probe.evaluated.end());
        EXPECT_TRUE(*(it + 1) == x + Days(0.2));
        EXPECT_TRUE(*(it + 2) == jd(2451546.0, 0.0)); // then a step to t1
    }
    {
        SCOPED_TRACE("x + skip beyond t1 ends the scan");
        Probe probe([](double d) { return std::sin(2 * kPi * d / 0.4); }, either);
        ZeroSearch search(Days(1e-10));
        search.find(0, jd(2451545.0, 0.13), jd(2451546.0, 0.0), Days(0.33), Days(5.0), probe.functions);
        ASSERT_EQ(search.results.size(), 1U);
        EXPECT_NEAR(test::daysFrom2451545(std::get<0>(search.results[0])), 0.2, 1e-9);
        for (const Date& t : probe.evaluated) {
            EXPECT_TRUE(t <= jd(2451546.0, 0.0)) << t; // x + skip is not evaluated
        }
    }
    {
        SCOPED_TRACE("an event recorded with code 2 is not followed by a skip");
        Probe probe([](double d) { return d == 0 ? 0.0 : std::sin(2 * kPi * d / 0.4); }, either);
        ZeroSearch search(Days(1e-10));
        search.find(0, jd(2451545.0, 0.0), jd(2451545.0, 0.7), Days(0.1), Days(0.25), probe.functions);
        const auto dates = datesOf(search.results);
        ASSERT_EQ(dates.size(), 3U);
        EXPECT_TRUE(dates[0] == jd(2451545.0, 0.0));
        EXPECT_NEAR(test::daysFrom2451545(dates[1]), 0.2, 1e-9); // less than skip after t0
        EXPECT_NEAR(test::daysFrom2451545(dates[2]), 0.6, 1e-9); // 0.4 lies within the skip
    }
}

TEST(SearchEventLocalZero, FailureInOneSubRangeIsRethrownAfterTheJoins) {
    test::ScopedBudget scoped(4);
    const auto t0 = jd(2451545.0, 0.0);
    Probe probe(
        [](double d) {
            if (d > 50.0 && d < 51.0) {
                throw std::domain_error("no ephemeris here");
            }
            return std::sin(2 * kPi * d / 29.5);
        },
        test::falling);
    ZeroSearch search(Days(1e-9), true);
    try {
        search.find(0, t0, jd(2451545.0 + 200.0, 0.0), Days(0.5), Days(0.0), probe.functions);
        FAIL() << "no exception";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "no ephemeris here");
    }
    EXPECT_EQ(execution::getConcurrency(), 4U);
    // The sub-ranges after the failing one ran to their end: their crossings
    // (at 14.75 + 29.5 k beyond 51 days) are recorded.
    const auto dates = datesOf(search.results);
    std::size_t late = 0;
    for (const auto& d : dates) {
        late += test::daysFrom2451545(d) > 100.0 ? 1 : 0;
    }
    EXPECT_EQ(late, 4U); // 103.25, 132.75, 162.25, 191.75
}

TEST(SearchEventLocalZero, RefusesStepsAndTolerancesThatWouldNeverEnd) {
    const double bad[] = {0.0, -1.0, std::nan(""), INFINITY};
    Probe probe(synodic, test::falling);
    for (const double v : bad) {
        SCOPED_TRACE(v);
        EXPECT_THROW(ZeroSearch(Days(v)), std::invalid_argument);
        ZeroSearch search(Days(1e-9));
        EXPECT_THROW(
            search.find(0, jd(2451545.0, 0.0), jd(2451546.0, 0.0), Days(v), Days(0.0), probe.functions),
            std::invalid_argument);
        EXPECT_THROW(search.findSequential(0, jd(2451545.0, 0.0), jd(2451546.0, 0.0), Days(v), Days(0.0),
                                           probe.functions),
                     std::invalid_argument);
    }
    try {
        ZeroSearch search(Days(0.0));
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "The tolerance of an event search should be a strictly positive number of days, not 0");
    }
    EXPECT_TRUE(probe.evaluated.empty());
}

TEST(SearchEventLocalZero, ToleranceBelowTheDateResolutionIsReported) {
    // A step function is never zero: the bracket stalls at the date
    // resolution (about 1e-16 day) around the jump.
    Probe probe([](double d) { return d < 0.3 ? -1.0 : 1.0; }, test::rising);
    ZeroSearch search(Days(1e-30));
    EXPECT_THROW(
        search.find(0, jd(2451545.0, 0.0), jd(2451546.0, 0.0), Days(0.5), Days(0.0), probe.functions),
        std::runtime_error);
}

} // namespace
} // namespace orvel
