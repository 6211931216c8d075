// TT-TDB at TT dates interpolated on the model's grid of nodes, against the
// fixed-point inversion at the date, and its fall-back where nodes fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "orvel/engine/Orvel.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "timescale/DateNodeGrid.h"

namespace orvel {
namespace {

std::vector<JulianDay<TT>> spreadDates(int n) {
    std::vector<JulianDay<TT>> dates;
    for (int k = 1; k <= n; ++k) {
        const double x = std::fmod(k * 0.6180339887498949, 1.0) * 36520.0; // 1960-2060
        dates.emplace_back(2436935.5 + std::floor(x), x - std::floor(x));
    }
    return dates;
}

// The grid (order 8, one day, nodes evaluated once at their TT dates) against the fixed-point
// inversion at the date: bound 1e-11 s, measured 6e-13 s. The grid's values do not depend on the
// order of the calls: a second model asked in the reverse order gives the same bits.
TEST(TTmTDBGrid, AgreesWithTheInversionAndIgnoresTheOrderOfCalls) {
    const GeocentricTTmTDB_SOFA forward, backward;
    const std::vector<JulianDay<TT>> dates = spreadDates(2000);
    std::vector<double> first;
    double worst_s = 0.0;
    for (const JulianDay<TT>& t : dates) {
        const double grid_s = forward.computeOnGrid(t).data();
        const double exact_s = forward.compute(t).data();
        EXPECT_LT(std::fabs(grid_s - exact_s), 1e-11) << t.date1() << " + " << t.date2();
        worst_s = std::max(worst_s, std::fabs(grid_s - exact_s));
        first.push_back(grid_s);
    }
    std::printf("TT-TDB grid against the inversion: max %.3g s\n", worst_s);
    for (std::size_t i = dates.size(); i-- > 0;) {
        const double again = backward.computeOnGrid(dates[i]).data();
        EXPECT_EQ(std::memcmp(&again, &first[i], sizeof again), 0) << i;
    }
}

// With a grid bypass alive on a thread, the grid gives way there to the inversion at the date, bit for
// bit, while another thread still interpolates; the grid serves again once the bypass ends.
TEST(TTmTDBGrid, ABypassOnAThreadGivesTheInversionThereOnly) {
    const GeocentricTTmTDB_SOFA model;
    const std::vector<JulianDay<TT>> dates = spreadDates(50);
    const auto bits = [](double x) {
        std::uint64_t b = 0;
        std::memcpy(&b, &x, sizeof b);
        return b;
    };
    std::vector<double> onGrid;
    int differing = 0;
    for (const JulianDay<TT>& t : dates) {
        onGrid.push_back(model.computeOnGrid(t).data());
        differing += bits(onGrid.back()) != bits(model.compute(t).data()) ? 1 : 0;
    }
    ASSERT_GT(differing, 0); // otherwise the test could not tell the two roads apart
    {
        const internal::DateNodeGrid::Bypass bypass;
        for (std::size_t i = 0; i < dates.size(); ++i) {
            EXPECT_EQ(bits(model.computeOnGrid(dates[i]).data()), bits(model.compute(dates[i]).data())) << i;
            std::thread other(
                [&] { EXPECT_EQ(bits(model.computeOnGrid(dates[i]).data()), bits(onGrid[i])); });
            other.join();
        }
    }
    for (std::size_t i = 0; i < dates.size(); ++i)
        EXPECT_EQ(bits(model.computeOnGrid(dates[i]).data()), bits(onGrid[i])) << i;
}

// A time ephemeris that ends (TT-TDB = 1e-3 sin(t) s before the end, an error after it). Within three
// days of the end the nodes of a date's window reach past it: the value is then the inversion at the
// date itself, and past the end the model's own error comes out, whether the nodes were asked one
// date at a time or prepared by a vector form first. Farther from the end the grid serves (within
// 1e-12 s of the inversion).
class EndingEphemeris : public GeocentricTTmTDBModelChild<EndingEphemeris> {
public:
    static constexpr double kEnd = 2469807.5;
    ScalarQuantity<double, Second> computeModel(const JulianDay<TDB>& date) const {
        const double d = (date.date1() - 2451545.0) + date.date2();
        if (date.date1() + date.date2() > kEnd)
            throw std::runtime_error("beyond the time ephemeris");
        return ScalarQuantity<double, Second>(1e-3 * std::sin(d * 0.0172));
    }
};

TEST(TTmTDBGrid, NodesPastTheModelsSpanFallBackToTheDate) {
    const Orvel engine;
    for (bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "prepared" : "one at a time");
        const EndingEphemeris model;
        std::vector<JulianDay<TT>> dates;
        for (int i = 0; i < 44; ++i)
            dates.emplace_back(EndingEphemeris::kEnd - 10.0, 0.1 + i * 0.25);
        if (prepared)
            model.prepareGrid(engine, dates);
        for (const JulianDay<TT>& t : dates) {
            const double at = t.date1() + t.date2();
            if (at > EndingEphemeris::kEnd) {
                EXPECT_THROW(model.computeOnGrid(t), std::runtime_error) << at;
                continue;
            }
            const double grid_s = model.computeOnGrid(t).data(), exact_s = model.compute(t).data();
            if (at > EndingEphemeris::kEnd - 3.0)
                EXPECT_EQ(grid_s, exact_s) << at;
            else
                EXPECT_NEAR(grid_s, exact_s, 1e-12) << at;
        }
    }
}

} // namespace
} // namespace orvel
