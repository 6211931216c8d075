// The per-thread memo of the SOFA TT-TDB series returns the bits of a fresh
// evaluation, in both directions of the conversion, whatever the order of
// the dates.

#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TimeScaleConversion.h"

namespace orvel {
namespace {

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Dates that force the ring to wrap and keys that differ only in the last
// bit of either part (a memo comparing only one part, or rounding the key,
// would return the neighbour's value).
std::vector<std::pair<double, double>> dates() {
    std::vector<std::pair<double, double>> d;
    for (int i = 0; i < 40; ++i)
        d.emplace_back(2451545.0 + 97.0 * i, 0.125 + i / 1440.0);
    const double f = 0.3;
    d.emplace_back(2458849.5, f);
    d.emplace_back(2458849.5, std::nextafter(f, 1.0));
    d.emplace_back(std::nextafter(2458849.5, 3e6), f);
    d.emplace_back(2458849.5 + f, 0.0);
    return d;
}

TEST(TTmTDBSeriesMemo, GivesTheBitsOfAFreshSeriesInEitherDirection) {
    const GeocentricTTmTDB_SOFA sofa;
    const auto d = dates();
    // Fresh values with the memo off: the TDB side is -eraDtdb itself.
    std::vector<double> atTDB, atTT;
    {
        const ScopedTTmTDBSeriesMemoOff off;
        EXPECT_FALSE(isTTmTDBSeriesMemoEnabled());
        for (const auto& [a, b] : d) {
            const JulianDay<TDB> tdb(a, b);
            const double v = sofa.compute(tdb).data();
            EXPECT_TRUE(sameBits(v, -eraDtdb(tdb.date1(), tdb.date2(), 0.0, 0.0, 0.0, 0.0))) << a << " " << b;
            atTDB.push_back(v);
            atTT.push_back(sofa.compute(JulianDay<TT>(a, b)).data());
        }
    }
    EXPECT_TRUE(isTTmTDBSeriesMemoEnabled());
    // Twice forward, then backward, TT and TDB interleaved.
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t k = 0; k < d.size(); ++k) {
            const std::size_t i = pass == 2 ? d.size() - 1 - k : k;
            const auto& [a, b] = d[i];
            EXPECT_TRUE(sameBits(sofa.compute(JulianDay<TT>(a, b)).data(), atTT[i])) << pass << " " << i;
            EXPECT_TRUE(sameBits(sofa.compute(JulianDay<TDB>(a, b)).data(), atTDB[i]))
                << pass << " " << i;
        }
    // The conversion round trip goes through the same bits.
    for (std::size_t i = 0; i < d.size(); ++i) {
        const JulianDay<TT> tt(d[i].first, d[i].second);
        const JulianDay<TDB> tdb = convertTimeScale(tt, TDB(), sofa);
        JulianDay<TT> back = convertTimeScale(tdb, TT(), sofa);
        JulianDay<TDB> tdbOff = tdb;
        JulianDay<TT> backOff = back;
        {
            const ScopedTTmTDBSeriesMemoOff off;
            tdbOff = convertTimeScale(tt, TDB(), sofa);
            backOff = convertTimeScale(tdbOff, TT(), sofa);
        }
        EXPECT_TRUE(sameBits(tdb.date1(), tdbOff.date1()) && sameBits(tdb.date2(), tdbOff.date2())) << i;
        EXPECT_TRUE(sameBits(back.date1(), backOff.date1()) && sameBits(back.date2(), backOff.date2())) << i;
    }
}

// A NaN date is stored and found like any other key, and gives NaN.
TEST(TTmTDBSeriesMemo, NaNDateGivesNaNWithAndWithoutTheMemo) {
    const GeocentricTTmTDB_SOFA sofa;
    const double nan = std::nan("");
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(std::isnan(sofa.compute(JulianDay<TDB>(2451545.0, nan)).data()));
    const ScopedTTmTDBSeriesMemoOff off;
    EXPECT_TRUE(std::isnan(sofa.compute(JulianDay<TDB>(2451545.0, nan)).data()));
}

// Each thread has its own ring and its own switch.
TEST(TTmTDBSeriesMemo, ThreadsGetTheFreshBits) {
    const GeocentricTTmTDB_SOFA sofa;
    const auto d = dates();
    std::vector<double> fresh;
    {
        const ScopedTTmTDBSeriesMemoOff off;
        for (const auto& [a, b] : d)
            fresh.push_back(sofa.compute(JulianDay<TT>(a, b)).data());
    }
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Odd threads run without the memo while the others use theirs.
            std::unique_ptr<ScopedTTmTDBSeriesMemoOff> off;
            if (t % 2 == 1)
                off = std::make_unique<ScopedTTmTDBSeriesMemoOff>();
            for (int pass = 0; pass < 3; ++pass)
                for (std::size_t k = 0; k < d.size(); ++k) {
                    const std::size_t i = (k * (t + 1) + pass) % d.size();
                    if (!sameBits(sofa.compute(JulianDay<TT>(d[i].first, d[i].second)).data(), fresh[i]))
                        ++mismatches[t];
                }
        });
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(mismatches[t], 0) << t;
    EXPECT_TRUE(isTTmTDBSeriesMemoEnabled());
}

} // namespace
} // namespace orvel
