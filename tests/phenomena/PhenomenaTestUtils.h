#pragma once
// The engine of the phenomena tests: DE405 with the Jupiter and Saturn
// centres at their barycentres, the apparent models (light time,
// deflection, aberration), the orientation collection and the sub-points,
// and helpers to compare dates with the Skyfield references of ref/.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "photometry/PhotometryTestUtils.h"

namespace orvel::test {

inline const Observer& geocentreEcliptic() {
    static const Observer observer(NaifIdBody(399), Frame(EclipticTrueOfDate{}));
    return observer;
}

/// Seconds between a date found and a reference TT Julian day (one double,
/// as Skyfield prints it: about 5 microseconds of resolution).
inline double secondsFrom(const JulianDay<TT>& t, double ref_jd) {
    return ((t.date1() - std::floor(ref_jd)) + (t.date2() - (ref_jd - std::floor(ref_jd)))) * 86400.0;
}

/// A date of the TT calendar, JD 2451545.0 = 2000-01-01 12:00.
inline JulianDay<TT> ttJd(double jd) {
    return JulianDay<TT>(std::floor(jd), jd - std::floor(jd));
}

/// An event as numbers (date parts, kind, value) for bit-for-bit comparisons.
inline std::vector<double> flat(const JulianDay<TT>& t) {
    return {t.date1(), t.date2()};
}
template <class K> std::vector<double> flat(const std::tuple<JulianDay<TT>, K>& e) {
    return {std::get<0>(e).date1(), std::get<0>(e).date2(), static_cast<double>(std::get<1>(e))};
}
template <class K, class V> std::vector<double> flat(const std::tuple<JulianDay<TT>, K, V>& e) {
    return {std::get<0>(e).date1(), std::get<0>(e).date2(), static_cast<double>(std::get<1>(e)),
            std::get<2>(e).data()};
}

/// Runs f at thread budgets 1, 2, 4 and 16 and checks that all results equal the first.
template <class F> void expectSameAtEveryBudget(F f) {
    using Result = decltype(f());
    Result first;
    {
        BudgetScope scope(1);
        first = f();
    }
    for (int budget : {2, 4, 16}) {
        BudgetScope scope(budget);
        const Result other = f();
        ASSERT_EQ(first.size(), other.size()) << "budget " << budget;
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(flat(first[i]), flat(other[i])) << "budget " << budget << ", event " << i;
        }
    }
}

/// DE405, Jupiter and Saturn at their barycentres, UT1 - TT fixed; `sections`: further members
/// of the configuration, each followed by a comma (model sections).
inline void loadPhenomenaEngine(Orvel& engine, const std::string& sections = "") {
    engine.loadConfig(readerFrom(
        R"({"use": "2022.0",
            "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184},)" +
        sections + R"(
            "data": {"calcephprovider": {"prefetch": false,
              "planetcenter": [{"planet": 599, "barycenter": 5, "satellites": [], "fallbackBarycenter": true},
                               {"planet": 699, "barycenter": 6, "satellites": [], "fallbackBarycenter": true}],
              "files": [)" +
        dataFile("ephem/de405_1960_2060.bsp") + "," + dataFile("ephem/de405_1960_2060.bpc") + "," +
        dataFile("kernels/gm_de431.tpc") + "," + dataFile("kernels/pck00010.tpc") + ",\"" +
        std::string(ORVEL_TEST_DIR) + "/../positions/fixtures/clight.tpc\"]}}}"));
}

class PhenomenaSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new Orvel();
        loadPhenomenaEngine(*engine);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    inline static Orvel* engine = nullptr;

    static AppliedModel models() { return fullModels(*engine, {"EquationOfTime-Hughes1989"}); }
};

/// The suite's engine beside a second one whose Earth model has its grid "off": the literal path, on
/// which every series is computed at every date and the scans evaluate every date.
class LiteralPathSuite : public PhenomenaSuite {
protected:
    static void SetUpTestSuite() {
        PhenomenaSuite::SetUpTestSuite();
        literal = new Orvel();
        loadPhenomenaEngine(*literal, R"("OrientationBody-Earth-IAU2006A": {"grid": "off"},)");
    }
    static void TearDownTestSuite() {
        delete literal;
        literal = nullptr;
        PhenomenaSuite::TearDownTestSuite();
    }
    static AppliedModel literalModels() { return fullModels(*literal, {"EquationOfTime-Hughes1989"}); }

    inline static Orvel* literal = nullptr;
};

/// A call of a search and what it should give: its message, or "<n> events" when it returns.
struct OutcomeCase {
    const char* name;
    std::function<std::size_t()> call;
    std::string outcome;
};

/// Each call's message, or "<n> events" when it returns, against the expected outcome.
inline void expectOutcomes(const std::vector<OutcomeCase>& cases) {
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string outcome;
        try {
            outcome = std::to_string(c.call()) + " events";
        } catch (const std::runtime_error& e) {
            outcome = e.what();
        }
        EXPECT_EQ(outcome, c.outcome);
    }
}

} // namespace orvel::test
