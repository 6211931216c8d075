/*
 * Exercises the building blocks of the event search one at a time: the default callbacks, the
 * derivative probe, the Dekker refinement, the bisection, and the sorting and trimming of results.
 * The parts are called directly with hand-made brackets. The Logged fixture records each date at
 * which the function is evaluated, so the tests can assert the order and number of evaluations as
 * well as the outcome. Dates are built from binary fractions of a day where exact equality is
 * asked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "search/SearchTestTypes.h"

namespace orvel {
namespace {

using test::Date;
using test::Days;
using test::jd;

struct NoData {}; // a kind that carries nothing

TEST(SearchEventFunctions, DefaultCallbacks) {
    using Degrees = ScalarQuantity<double, DegreeRaw<7>>;
    using WithValue = SearchEventFunctions<double, int, Degrees, std::tuple<Date, int, Degrees>, Date>;
    using DateOnly = SearchEventFunctions<double, NoData, double, std::tuple<Date>, Date>;
    const Date t = jd(2451545.0, 0.25);

    EXPECT_EQ(WithValue::defaultConvertToFloat(Degrees(123.5)), 123.5) << "degrees stay degrees";
    EXPECT_EQ(test::ZeroFunctions::defaultConvertToFloat(-2.5), -2.5);
    for (const auto& [a, b] :
         {std::pair{Degrees(1.0), Degrees(2.0)}, std::pair{Degrees(-5.0), Degrees(-5.0)}}) {
        // An increasing and an equal pair both answer 1, so the default does not ask for a change
        // between the two values.
        EXPECT_EQ(WithValue::defaultCheck(a, b), 1);
    }
    const auto full = WithValue::defaultConvertToResult(t, 3, Degrees(9.0));
    EXPECT_TRUE(std::get<0>(full) == t);
    EXPECT_EQ(std::get<1>(full), 3);
    EXPECT_EQ(std::get<2>(full).data(), 9.0);
    // The value 7.0 is dropped, since this result type has room for date and kind only; the
    // date-only variant below drops the kind as well.
    const auto noValue = test::ZeroFunctions::defaultConvertNoValueToResult(t, 4, 7.0);
    EXPECT_TRUE(noValue == test::ZeroResult(t, 4));
    const auto dateOnly = DateOnly::defaultConvertNoValueToResult(t, NoData{}, 1.0);
    EXPECT_TRUE(std::get<0>(dateOnly) == t);
}

TEST(SearchEventFunctions, EmptyCallbackFailsAtItsFirstCall) {
    const test::ZeroFunctions::EvaluateFunction evaluate = [](Date) { return 1.0; };
    const test::ZeroFunctions::ConvertToResultFunction toResult =
        test::ZeroFunctions::defaultConvertNoValueToResult;
    const test::ZeroFunctions::ConvertToFloatFunction toFloat = test::ZeroFunctions::defaultConvertToFloat;
    const test::ZeroFunctions::CheckFunction empty;
    const test::ZeroFunctions functions(evaluate, toResult, toFloat, empty);
    test::ZeroSearch search(Days(1e-9));
    // Building the functions with an empty std::function raises nothing; the exception comes from
    // calling it, once the search has two values to compare.
    EXPECT_THROW(search.find(0, jd(2451545.0, 0.0), jd(2451546.0, 0.0), Days(0.5), Days(0.0), functions),
                 std::bad_function_call);
}

// The refinement and bisection operations called on their own.
struct Logged {
    std::vector<Date> evaluated;
    std::function<double(double)> f;
    // Captures this, so a copied or moved Logged would still write to the object it came from. The
    // tests keep each one in place as a local.
    test::ZeroFunctions::EvaluateFunction evaluate = [this](Date t) {
        evaluated.push_back(t);
        return f(test::daysFrom2451545(t));
    };
    test::ZeroFunctions::ConvertToResultFunction toResult =
        test::ZeroFunctions::defaultConvertNoValueToResult;
    test::ZeroFunctions::ConvertToFloatFunction toFloat = test::ZeroFunctions::defaultConvertToFloat;
    test::ZeroFunctions::CheckFunction check = test::falling;
    // Declared after the four callbacks because members are initialised in declaration order and
    // this one is built from them.
    test::ZeroFunctions functions{evaluate, toResult, toFloat, check};
    explicit Logged(std::function<double(double)> f_) : f(std::move(f_)) {}
};

TEST(SearchEventLocalZeroParts, DerivativeTakesTheEarlierProbeFirst) {
    Logged log([](double d) { return d * d; });
    test::ZeroSearch search(Days(1e-9));
    // Probes at 0.5 - 0.125 and 0.5 + 0.125: (0.390625 - 0.140625) / 0.25 = 1. Both dates are
    // exact in binary, hence the strict comparisons below.
    const double slope = search.computeDerivative(jd(2451545.0, 0.5), Days(0.125), log.functions);
    EXPECT_DOUBLE_EQ(slope, 1.0); // 2 d at d = 0.5 (a parabola: central differences are exact)
    ASSERT_EQ(log.evaluated.size(), 2U);
    EXPECT_EQ(log.evaluated[0].date2(), 0.375);
    EXPECT_EQ(log.evaluated[1].date2(), 0.625);
}

TEST(SearchEventLocalZeroParts, EqualEndNumbersStartWithABisection) {
    // check always answers 1 and f is 1 everywhere: no secant is possible, the
    // first point is the midpoint and the bracket halves at every step.
    Logged log([](double) { return 1.0; });
    // Replaced after functions was built; the three evaluations expected below rest on the search
    // calling this new callback.
    log.check = [](double, double) { return 1; };
    // With a tolerance of 0.2 day the widths 0.5 and 0.25 are still too wide and 0.125 ends the
    // search. The lower half is kept each time because check reports an event there.
    test::ZeroSearch search(Days(0.2));
    const Date x = search.findbyDekker(0, jd(2451545.0, 0.0), jd(2451546.0, 0.0), 1.0, 1.0, log.functions);
    ASSERT_EQ(log.evaluated.size(), 3U); // widths 0.5, 0.25, 0.125
    EXPECT_EQ(log.evaluated[0].date2(), 0.5);
    EXPECT_EQ(log.evaluated[1].date2(), 0.25);
    EXPECT_EQ(log.evaluated[2].date2(), 0.125);
    EXPECT_TRUE(x == log.evaluated.back());
    ASSERT_EQ(search.results.size(), 1U);
    EXPECT_TRUE(std::get<0>(search.results[0]) == x) << "the last date evaluated is recorded";
}

TEST(SearchEventLocalZeroParts, VanishedEventRecordsNothing) {
    Logged log([](double) { return 1.0; });
    log.check = [](double, double) { return 0; };
    test::ZeroSearch search(Days(1e-9));
    search.findbyDekker(0, jd(2451545.0, 0.0), jd(2451546.0, 0.0), 1.0, -1.0, log.functions);
    // One point is evaluated, then check denies an event, so the refinement gives up without
    // recording a date.
    EXPECT_EQ(log.evaluated.size(), 1U);
    EXPECT_TRUE(search.results.empty());
}

TEST(SearchEventLocalZeroParts, DichotomyReturnsTheBracketOfTheFirstCrossing) {
    // f = (d - 0.5)^2 - 0.01 on [0, 1]: the midpoint is already below zero.
    Logged log([](double d) { return (d - 0.5) * (d - 0.5) - 0.01; });
    test::ZeroSearch search(Days(1e-9));
    // The slots are two dates, the values there and the slopes. Both ends have f = 0.25 - 0.01 =
    // 0.24 and slopes 2 * (d - 0.5) = -1 and 1, so equal values hide two crossings, at d = 0.4 and
    // 0.6. The first one lies in the half that is returned.
    const test::ZeroSearch::Bracket in(jd(2451545.0, 0.0), jd(2451546.0, 0.0), 0.24, 0.24, -1.0, 1.0);
    test::ZeroSearch::Bracket out = in;
    EXPECT_EQ(search.findbyDichotomy(0, in, out, log.functions), 1);
    EXPECT_TRUE(std::get<0>(out) == jd(2451545.0, 0.0));
    EXPECT_TRUE(std::get<1>(out) == jd(2451545.0, 0.5));
    EXPECT_DOUBLE_EQ(std::get<3>(out), -0.01);
    // The -1.0 copied from in must have been overwritten. The single evaluation counted below
    // shows that no derivative was probed for it.
    EXPECT_EQ(std::get<4>(out), 0.0);
    EXPECT_EQ(log.evaluated.size(), 1U);
}

TEST(SearchEventDiscreteFunction, SortsByDateAndKeepsTheRangeInclusive) {
    test::ZeroSearch search(Days(1e-9));
    for (const double f : {0.75, 0.0, 0.5, 0.25, 0.9}) {
        search.results.emplace_back(jd(2451545.0, f), 0);
    }
    // Half a day before the range begins, though its day fraction 0.5 would fit: the whole date
    // has to decide, not the second part alone.
    search.results.emplace_back(jd(2451544.0, 0.5), 0);
    search.sortResult();
    search.removeOutsideRange(jd(2451545.0, 0.0), jd(2451545.0, 0.75));
    std::vector<double> fractions;
    for (const auto& r : search.results) {
        fractions.push_back(std::get<0>(r).date2());
    }
    // 0.0 and 0.75 lie on the limits and stay, 0.9 is cut. Comparing fractions is enough, because
    // a surviving date from the day before would show up as a second 0.5.
    EXPECT_EQ(fractions, (std::vector<double>{0.0, 0.25, 0.5, 0.75}));
}

} // namespace
} // namespace orvel
