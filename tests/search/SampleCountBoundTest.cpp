// Steps so small for their range that a search would allocate or evaluate
// without bound are refused, before anything is allocated or evaluated,
// with the bound, the step and the range in the message. The cases that
// would allocate run in a child process under an address-space cap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvel/engine/BoundError.h"
#include "orvel/search/SampleCountBound.h"
#include "orvel/search/SearchEventLocalMinMax.h"
#include "orvel/search/SplitRangeJulianDay.h"
#include "search/AddressSpaceCap.h"
#include "search/SearchTestTypes.h"

namespace orvel {
namespace {

using test::Date;
using test::Days;
using test::jd;

using MinMax = SearchEventLocalMinMax<int, double, Days>;

TEST(SampleCountBound, TinyStepsAreRefusedWithTheStepAndTheRange) {
    // Any evaluation before the refusal shows as the outcome "evaluated".
    MinMax::Functions::EvaluateFunction evaluate = [](Date) -> double {
        throw std::runtime_error("evaluated");
    };
    MinMax::Functions::ConvertToResultFunction toResult = MinMax::Functions::defaultConvertToResult;
    MinMax::Functions::ConvertToFloatFunction toFloat = MinMax::Functions::defaultConvertToFloat;
    MinMax::Functions::CheckFunction check = MinMax::Functions::defaultCheck;
    const MinMax::Functions extremumFunctions(evaluate, toResult, toFloat, check);
    test::ZeroFunctions::EvaluateFunction zeroEvaluate = [](Date) -> double {
        throw std::runtime_error("evaluated");
    };
    test::ZeroFunctions::ConvertToResultFunction zeroResult =
        test::ZeroFunctions::defaultConvertNoValueToResult;
    test::ZeroFunctions::ConvertToFloatFunction zeroFloat = test::ZeroFunctions::defaultConvertToFloat;
    test::ZeroFunctions::CheckFunction zeroCheck = test::falling;
    const test::ZeroFunctions zeroFunctions(zeroEvaluate, zeroResult, zeroFloat, zeroCheck);

    const Date t0 = jd(2451545.0, 0.0);
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string outcome;
    };
    const Case cases[] = {
        {"extremum search, 1e-7 day over 30 days (3e8 samples of memory)",
         [&] {
             MinMax search(Days(1e-9), true);
             search.find({{0, [](double a, double b) { return a < b; }}}, t0, t0 + Days(30.0), Days(1e-7),
                         extremumFunctions);
         },
         "The extremum search needs more than 100000000 samples (300000007): a step of 1e-07 day over 30 "
         "days, from 2451545 + 0 to 2451575 + 0"},
        {"zero search, 1e-9 day over 1 day (1e9 evaluations)",
         [&] {
             test::ZeroSearch search(Days(1e-12), true);
             search.find(0, t0, t0 + Days(1.0), Days(1e-9), Days(0.0), zeroFunctions);
         },
         "The zero-crossing search needs more than 100000000 steps (1000000000): a step of 1e-09 day over 1 "
         "days, from 2451545 + 0 to 2451546 + 0"},
        {"zero search on the calling thread",
         [&] {
             test::ZeroSearch search(Days(1e-12));
             search.findSequential(0, t0, t0 + Days(1.0), Days(1e-9), Days(0.0), zeroFunctions);
         },
         "The zero-crossing search needs more than 100000000 steps (1000000000): a step of 1e-09 day over 1 "
         "days, from 2451545 + 0 to 2451546 + 0"},
        // Regression: a NaN end gave no step and so no event, as if the span held none.
        {"extremum search to a NaN end",
         [&] {
             MinMax search(Days(1e-9), true);
             search.find({{0, [](double a, double b) { return a < b; }}}, t0, jd(std::nan(""), 0.0),
                         Days(1.0), extremumFunctions);
         },
         "The extremum search needs more than 100000000 samples (nan): a step of 1 day over nan days, from "
         "2451545 + 0 to nan + 0"},
        {"zero search from an infinite start",
         [&] {
             test::ZeroSearch search(Days(1e-9), true);
             search.find(0, jd(-std::numeric_limits<double>::infinity(), 0.0), t0, Days(1.0), Days(0.0),
                         zeroFunctions);
         },
         "The zero-crossing search needs more than 100000000 steps (nan): a step of 1 day over inf days, "
         "from -inf + 0 to 2451545 + 0"},
        {"split of 1e9 days for a budget of 4e9 (8e8 sub-ranges)",
         [&] { splitRangeJulianDay(t0, t0 + Days(1e9), 4000000000U); },
         "The split of a date range needs more than 100000000 sub-ranges (800000002): a step of "
         "1.24999999975 day over 1000000000 days, from 2451545 + 0 to 1002451545 + 0"},
        // Regression: room was made for n pairs (a bare std::bad_alloc).
        {"split of 10 days for a budget of 4e9: the 10 pairs only",
         [&] {
             if (splitRangeJulianDay(t0, t0 + Days(10.0), 4000000000U).size() != 10) {
                 throw std::logic_error("not 10 pairs");
             }
         },
         "returned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test::outcomeUnderAddressSpaceCap(c.call), c.outcome);
    }
}

// The span check at the entry of the event searches: the count of the scan itself, NaN for an end that
// is not a finite date; a span that holds no event (its end not after its start) passes.
TEST(SampleCountBound, SearchSpansWithoutFiniteEndsOrTooLongAreRefused) {
    using internal::SearchScan;
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const Date t0 = jd(2451545.0, 0.0);
    struct Case {
        const char* name;
        SearchScan scan;
        double step_days;
        Date t0, t1;
        std::string outcome;
    };
    const Case cases[] = {
        {"1e8 steps of a day", SearchScan::ZeroCrossing, 1.0, t0, t0 + Days(1e8), "passes"},
        {"1e8 + 1 steps", SearchScan::ZeroCrossing, 1.0, t0, t0 + Days(1e8 + 0.5),
         "The zero-crossing search needs more than 100000000 steps (100000001): a step of 1 day over "
         "100000000.5 days, from 2451545 + 0 to 102451545 + 0.5"},
        {"1e8 - 7 samples and the seven about them", SearchScan::Extremum, 3.5, t0,
         t0 + Days(3.5 * 99999993.5), "passes"},
        {"1e8 - 6 samples", SearchScan::Extremum, 3.5, t0, t0 + Days(3.5 * 99999994.0),
         "The extremum search needs more than 100000000 samples (100000001): a step of 3.5 day over "
         "349999979 days, from 2451545 + 0 to 352451524 + 0"},
        {"reversed", SearchScan::ZeroCrossing, 1.0, t0, t0 + Days(-1e9), "passes"},
        {"empty", SearchScan::Extremum, 3.5, t0, t0, "passes"},
        {"NaN end", SearchScan::ZeroCrossing, 1.0, t0, jd(nan, 0.0),
         "The zero-crossing search needs more than 100000000 steps (nan): a step of 1 day over nan days, "
         "from 2451545 + 0 to nan + 0"},
        {"infinite start", SearchScan::Extremum, 3.5, jd(-inf, 0.0), t0,
         "The extremum search needs more than 100000000 samples (nan): a step of 3.5 day over inf days, "
         "from -inf + 0 to 2451545 + 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string outcome = "passes";
        try {
            internal::checkSearchSpan(c.scan, c.step_days, c.t0, c.t1);
        } catch (const std::invalid_argument& e) {
            outcome = e.what();
        }
        EXPECT_EQ(outcome, c.outcome);
    }
}

// A count past the bound is a refusal by a bound, which a caller tells apart from a failure (the bound
// and the count it names); a span without finite ends is no such refusal: no step or range would mend it.
TEST(SampleCountBound, ACountPastTheBoundIsARefusalByABound) {
    const Date t0 = jd(2451545.0, 0.0);
    const struct {
        const char* name;
        Date t1;
        double requested; // 0: not a refusal by a bound
    } cases[] = {
        {"1e8 + 1 steps", t0 + Days(1e8 + 0.5), 100000001.0},
        {"NaN end", jd(std::nan(""), 0.0), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            internal::checkSearchSpan(internal::SearchScan::ZeroCrossing, 1.0, t0, c.t1);
            ADD_FAILURE() << "not refused";
        } catch (const std::invalid_argument& error) {
            const auto* bound = dynamic_cast<const BoundExceeded*>(&error);
            ASSERT_EQ(bound != nullptr, c.requested != 0.0);
            if (bound) {
                EXPECT_EQ(bound->bound(), BoundExceeded::Bound::Samples);
                EXPECT_EQ(bound->limit(), 1e8);
                EXPECT_EQ(bound->requested(), c.requested);
            }
        }
    }
}

} // namespace
} // namespace orvel
