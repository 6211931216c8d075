// Steps so small for their range that a search would allocate or evaluate
// without bound are refused, before anything is allocated or evaluated,
// with the bound, the step and the range in the message. The cases that
// would allocate run in a child process under an address-space cap.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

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

} // namespace
} // namespace orvel
