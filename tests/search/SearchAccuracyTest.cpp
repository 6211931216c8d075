// Accuracy of the zero search over a long span against analytic roots.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "execution/ScopedBudget.h"
#include "search/SearchTestTypes.h"

namespace orvel {
namespace {

using test::Days;
using test::jd;

TEST(SearchAccuracy, CenturyOfSynodicSineCrossings) {
    // sin(2 pi d / 29.5) crosses zero at d = 14.75 k (analytic). Tolerance
    // 1e-9 day: every recorded date lies in a final bracket of that width
    // around the root; the rounding of the argument adds ~5e-12 day at
    // d = 36525.
    const test::ZeroFunctions::EvaluateFunction evaluate = [](test::Date t) {
        return std::sin(2 * 3.141592653589793 * test::daysFrom2451545(t) / 29.5);
    };
    const test::ZeroFunctions::ConvertToResultFunction toResult =
        test::ZeroFunctions::defaultConvertNoValueToResult;
    const test::ZeroFunctions::ConvertToFloatFunction toFloat = test::ZeroFunctions::defaultConvertToFloat;
    const test::ZeroFunctions::CheckFunction check = [](double a, double b) {
        return a == 0 ? 2 : ((a < 0) != (b < 0) ? 1 : 0);
    };
    const test::ZeroFunctions functions(evaluate, toResult, toFloat, check);
    test::ScopedBudget budget(8);
    test::ZeroSearch search(Days(1e-9), true);
    search.find(0, jd(2451545.0, 0.1), jd(2451545.0 + 36525.0, 0.0), Days(1.0), Days(0.0), functions);
    ASSERT_EQ(search.results.size(), 2476U); // k = 1 .. 2476
    double worst = 0;
    double sumSquares = 0;
    for (std::size_t k = 0; k < search.results.size(); ++k) {
        const double error =
            test::daysFrom2451545(std::get<0>(search.results[k])) - 14.75 * static_cast<double>(k + 1);
        worst = std::max(worst, std::fabs(error));
        sumSquares += error * error;
    }
    const double rms = std::sqrt(sumSquares / static_cast<double>(search.results.size()));
    std::ostringstream report;
    report << "max " << worst * 86400 << " s, rms " << rms * 86400 << " s";
    RecordProperty("root_error", report.str());
    EXPECT_LE(worst, 1e-9 + 1e-11) << report.str();
}

} // namespace
} // namespace orvel
