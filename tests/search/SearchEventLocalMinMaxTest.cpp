/*
 * Tests the search for local minima and maxima on functions whose extrema can be worked out by
 * hand. A search samples a grid that runs three steps past both ends of the range, refines the
 * brackets around the best samples, and leaves tuples of date, kind and value in its results. The
 * callbacks count evaluations, which lets the tests tell plain sampling from refinement. The same
 * events must come out at each thread budget tried, a bracket filter may only remove events, and
 * bad input must be refused before the first evaluation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "execution/ScopedBudget.h"
#include "orvel/search/SearchEventLocalMinMax.h"
#include "search/SearchTestTypes.h"

namespace orvel {
namespace {

using test::Date;
using test::Days;
using test::jd;
using Extremum = SearchEventLocalMinMax<int, double, Days>;
using Functions = Extremum::Functions;

// The number comes back as the second element of a result, and the comparison says whether its
// first value is the better one. Both comparisons are strict, so of two equal samples neither
// beats the other.
const Extremum::KindEntry kMin{0, [](double a, double b) { return a < b; }};
const Extremum::KindEntry kMax{1, [](double a, double b) { return a > b; }};
// Day 0 of the test functions: the days passed to f, the days in Found and the offsets from kT0
// are therefore the same numbers.
const Date kT0 = jd(2451545.0, 0.0);
constexpr double kTolerance = 1e-6; // days

// The evaluation lambda captures this, so the object has to stay where it was built; the atomic
// member already rules out copies. The count is atomic because a parallel search evaluates from
// several threads. The callables are declared before functions, which is built from them.
struct Callbacks {
    std::function<double(double)> f;
    std::atomic<int> calls{0};
    Functions::EvaluateFunction evaluate = [this](Date t) {
        ++calls;
        return f(test::daysFrom2451545(t));
    };
    Functions::ConvertToResultFunction toResult = Functions::defaultConvertToResult;
    Functions::ConvertToFloatFunction toFloat = Functions::defaultConvertToFloat;
    Functions::CheckFunction check = Functions::defaultCheck;
    Functions functions{evaluate, toResult, toFloat, check};
    explicit Callbacks(std::function<double(double)> f_) : f(std::move(f_)) {}
};

struct Found {
    int kind;
    double day; // days after t0
};

std::vector<Found> found(const Extremum& search) {
    std::vector<Found> out;
    for (const auto& r : search.results) {
        out.push_back({std::get<1>(r), test::daysFrom2451545(std::get<0>(r))});
    }
    return out;
}

TEST(SearchEventLocalMinMax, SamplesAndResultsOfTypicalFunctions) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<double(double)> f;
        double span;
        double step;
        // Whole steps in the span, plus one for the start, plus three on each side: 10 / 1 gives
        // 10 + 1 + 6 = 17, 10.5 / 1 still gives 17, and 10 / 0.5 gives 20 + 1 + 6 = 27.
        std::size_t samples;
        std::vector<Found> results; // in date order, dates within the tolerance
    };
    std::vector<Found> constant;
    // Samples 0 to 10 form ten neighbouring pairs of equal values, and each pair yields one result
    // of either kind, 20 in all. Kind 0 goes first to match the order of the sort below.
    for (int k = 0; k < 10; ++k) {
        // Nested pair refinements of a flat interval settle 2/3 into it.
        constant.push_back({0, k + 2.0 / 3.0});
        constant.push_back({1, k + 2.0 / 3.0});
    }
    const Case cases[] = {
        {"minimum, 10 d at 1 d", [](double d) { return (d - 4.3) * (d - 4.3); }, 10.0, 1.0, 17, {{0, 4.3}}},
        {"10.5 d at 1 d", [](double d) { return (d - 4.3) * (d - 4.3); }, 10.5, 1.0, 17, {{0, 4.3}}},
        {"maximum and minimum of a sine",
         [](double d) { return std::sin(d / 2); },
         10.0,
         0.5,
         27,
         {{1, 3.141592653589793}, {0, 9.42477796076938}}},
        // Equal samples at 4 and 5: the pair is refined for both kinds; the
        // maximum search reports the later sample.
        {"extremum midway between samples",
         [](double d) { return (d - 4.5) * (d - 4.5); },
         10.0,
         1.0,
         17,
         {{0, 4.5}, {1, 5.0}}},
        {"constant", [](double) { return 1.0; }, 10.0, 1.0, 17, constant},
        {"monotonic", [](double d) { return d; }, 10.0, 1.0, 17, {}},
        {"NaN sample",
         [nan](double d) { return d == 7.0 ? nan : (d - 4.3) * (d - 4.3); },
         10.0,
         1.0,
         17,
         {{0, 4.3}}},
        {"extremum just outside the range",
         [](double d) { return (d + 0.4) * (d + 0.4); },
         10.0,
         1.0,
         17,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Callbacks cb(c.f);
        Extremum search{Days(kTolerance)};
        const Date t1 = kT0 + Days(c.span);
        const auto samples = search.computeInitialValues(kT0, t1, Days(c.step), cb.functions);
        ASSERT_EQ(samples.size(), c.samples);
        // Exact comparison works because the steps of 1 and 0.5 and their small multiples have no
        // rounding error. With 17 samples at 1 day the grid runs from -3 to 13, with 27 at 0.5 day
        // from -1.5 to 11.5.
        EXPECT_EQ((std::get<0>(samples.front()) - kT0).data(), -3 * c.step);
        EXPECT_EQ((std::get<0>(samples.back()) - kT0).data(), (static_cast<double>(c.samples) - 4) * c.step);
        search.find({kMin, kMax}, kT0, t1, Days(c.step), cb.functions);
        auto got = found(search);
        // Dates within the tolerance count as equal and are ordered by kind, since the minimum and
        // maximum of one flat pair may differ in the last digits. This is a valid ordering only
        // while distinct events lie much further apart than the tolerance; the closest expected
        // here are half a day apart.
        std::stable_sort(got.begin(), got.end(), [](const Found& a, const Found& b) {
            return a.day < b.day - kTolerance || (std::fabs(a.day - b.day) <= kTolerance && a.kind < b.kind);
        });
        ASSERT_EQ(got.size(), c.results.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, c.results[i].kind) << "result " << i;
            EXPECT_NEAR(got[i].day, c.results[i].day, kTolerance) << "result " << i;
        }
        for (const auto& r : search.results) {
            // Compared without a tolerance: the stored value has to be the function's own value at
            // the reported date, not an interpolated one.
            EXPECT_EQ(std::get<2>(r), c.f(test::daysFrom2451545(std::get<0>(r)))) << "value at the date";
        }
    }
}

// One counter serves the whole test, so the order matters: the empty and inverted ranges must
// leave it at 0 for the 17 samples of the search without kinds to be read off directly. A kind
// listed twice reports the single minimum twice, as results are not merged.
TEST(SearchEventLocalMinMax, NothingToSampleAndRepeatedKinds) {
    Callbacks cb([](double d) { return (d - 4.3) * (d - 4.3); });
    Extremum empty{Days(kTolerance)};
    empty.find({kMin}, kT0, kT0, Days(1.0), cb.functions);
    empty.find({kMin}, kT0 + Days(1.0), kT0, Days(1.0), cb.functions);
    EXPECT_EQ(cb.calls.load(), 0);
    EXPECT_TRUE(empty.results.empty());

    Extremum noKinds{Days(kTolerance)};
    noKinds.find({}, kT0, kT0 + Days(10.0), Days(1.0), cb.functions);
    EXPECT_EQ(cb.calls.load(), 17) << "the grid is still evaluated";
    EXPECT_TRUE(noKinds.results.empty());

    Extremum twice{Days(kTolerance)};
    twice.find({kMin, kMin}, kT0, kT0 + Days(10.0), Days(1.0), cb.functions);
    EXPECT_EQ(twice.results.size(), 2U);
}

TEST(SearchEventLocalMinMax, SameResultsWhateverTheBudget) {
    // Extrema of sin(2 pi d / 29.5) over 1000 days: 68 of them.
    const auto f = [](double d) { return std::sin(2 * 3.141592653589793 * d / 29.5); };
    std::vector<Extremum::Result> reference;
    // Budget 1 has to come first, because its results become the reference for the others. The
    // extrema lie at 7.375 + 14.75 k days, and k = 0 to 67 stays below 1000, which gives the 68.
    for (const std::int32_t budget : {1, 2, 4, 16}) {
        test::ScopedBudget scoped(budget);
        Callbacks cb(f);
        Extremum search(Days(1e-8), true);
        search.find({kMin, kMax}, kT0, kT0 + Days(1000.0), Days(0.5), cb.functions);
        auto results = search.results;
        // Sorting by date and then kind takes the order in which results were gathered out of the
        // comparison; the dates themselves must then match exactly.
        std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) {
            return std::get<0>(a) < std::get<0>(b) ||
                   (std::get<0>(a) == std::get<0>(b) && std::get<1>(a) < std::get<1>(b));
        });
        if (budget == 1) {
            reference = results;
            EXPECT_EQ(reference.size(), 68U);
            continue;
        }
        ASSERT_EQ(results.size(), reference.size()) << "budget " << budget;
        for (std::size_t i = 0; i < results.size(); ++i) {
            EXPECT_TRUE(std::get<0>(results[i]) == std::get<0>(reference[i]))
                << "budget " << budget << ", " << i;
        }
        // The budget must read the same after a parallel search as before it.
        EXPECT_EQ(execution::getConcurrency(), static_cast<std::uint32_t>(budget));
    }
}

// A bracket filter keeps the results of the brackets it lets through to the last bit and drops the
// others unrefined: the extrema of sin(2 pi d / 29.5) with only the brackets of even months; and the
// pairs of equal samples of a flat function, every one turned away.
TEST(SearchEventLocalMinMax, ABracketFilterDropsOnlyTheBracketsItTurnsAway) {
    const auto f = [](double d) { return std::sin(2 * 3.141592653589793 * d / 29.5); };
    Callbacks all(f);
    Extremum plain(Days(1e-8));
    plain.find({kMin, kMax}, kT0, kT0 + Days(1000.0), Days(0.5), all.functions);
    // Months of 29.5 days counted from day 0: the extremum at 7.375 falls in month 0 and is kept,
    // the one at 36.875 in month 1 and is dropped.
    const auto evenMonth = [](const Date& a) {
        return static_cast<int>(test::daysFrom2451545(a) / 29.5) % 2 == 0;
    };
    std::vector<Extremum::Result> expected;
    for (const auto& r : plain.results)
        if (evenMonth(std::get<0>(r)))
            expected.push_back(r);
    // The filter has to keep some events and drop others for the comparison to mean anything. Of
    // the 34 months begun in 1000 days 17 are even, with two extrema each, so 34 of 68 are
    // expected.
    ASSERT_GT(expected.size(), 20U);
    ASSERT_LT(expected.size(), plain.results.size());
    Callbacks some(f);
    Extremum filtered(Days(1e-8));
    std::vector<std::pair<double, double>> asked;
    // An extremum lies within a day of its bracket's best sample and a week from any month's end.
    filtered.mayHoldEvent = [&](const Date& a, const Date& c) {
        asked.emplace_back(test::daysFrom2451545(a), test::daysFrom2451545(c));
        // The bracket starts one step of 0.5 day before its best sample, so this judges the month
        // at that sample.
        return evenMonth(a + Days(0.5));
    };
    filtered.find({kMin, kMax}, kT0, kT0 + Days(1000.0), Days(0.5), some.functions);
    ASSERT_EQ(filtered.results.size(), expected.size());
    // Compared by index without sorting, so the filter must also leave the order of the remaining
    // results unchanged.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(std::get<0>(filtered.results[i]) == std::get<0>(expected[i])) << i;
        EXPECT_EQ(std::get<1>(filtered.results[i]), std::get<1>(expected[i])) << i;
    }
    EXPECT_LT(some.calls.load(), all.calls.load());
    for (const auto& [a, c] : asked)
        EXPECT_DOUBLE_EQ(c - a, 1.0); // the two samples around each bracket's best one

    Callbacks flat([](double) { return 1.0; });
    Extremum none(Days(1e-6));
    none.mayHoldEvent = [](const Date&, const Date&) { return false; };
    // Three days at a step of 1 give samples from day -3 to day 6, ten in all; one refinement
    // would push the count above that.
    none.find({kMin}, kT0, kT0 + Days(3.0), Days(1.0), flat.functions);
    EXPECT_TRUE(none.results.empty());
    EXPECT_EQ(flat.calls.load(), 10); // the samples alone
}

TEST(SearchEventLocalMinMax, RefusesBadInputsAndRelaysFailures) {
    Callbacks cb([](double d) { return d * d; });
    // NaN needs its own case because it fails every ordered comparison, so a test for values at or
    // below 0 would let it pass.
    for (const double bad : {0.0, -1.0, std::nan("")}) {
        EXPECT_THROW(Extremum(Days(bad)), std::invalid_argument) << bad;
        Extremum search{Days(kTolerance)};
        EXPECT_THROW(search.find({kMin}, kT0, kT0 + Days(10.0), Days(bad), cb.functions),
                     std::invalid_argument)
            << bad;
    }
    Extremum search{Days(kTolerance)};
    // EXPECT_THROW also accepts derived types, so std::invalid_argument would satisfy this too.
    EXPECT_THROW(search.find({kMin}, jd(2451545.5, 0.0), kT0 + Days(10.0), Days(1.0), cb.functions),
                 std::logic_error);
    // A million days at 1e-4 day would take 1e10 steps; the call must refuse this before it
    // samples, as the zero count below confirms.
    EXPECT_THROW(search.find({kMin}, kT0, kT0 + Days(1e6), Days(1e-4), cb.functions), std::invalid_argument);
    EXPECT_EQ(cb.calls.load(), 0);

    test::ScopedBudget scoped(4);
    Callbacks failing([](double d) -> double {
        // Only dates past day 600 fail, so part of the grid evaluates normally. The exception must
        // reach the caller with its type intact, and the thread budget must be back at 4
        // afterwards.
        if (d > 600.0) {
            throw std::range_error("outside the ephemeris");
        }
        return std::sin(d);
    });
    Extremum parallel(Days(kTolerance), true);
    EXPECT_THROW(parallel.find({kMin, kMax}, kT0, kT0 + Days(1000.0), Days(0.5), failing.functions),
                 std::range_error);
    EXPECT_EQ(execution::getConcurrency(), 4U);
}

} // namespace
} // namespace orvel
