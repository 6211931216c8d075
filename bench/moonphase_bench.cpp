// A year (2024) of the four lunar phases, sequential (budget 1) and at the
// default budget; the number of phase-function evaluations of that year
// (the same scan counted through a copy of the phase function) and the cost
// of one; and the Moon's age over 10^4 daily dates (one search). Skyfield's
// almanac.moon_phases over the same year takes about 0.12 s on this machine
// (tests/horizon/ref/moon_phases.py, timed for one year).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/horizon/MoonPhase.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "orvel/units/NormalizeAngle.h"

#include "../tests/execution/ScopedBudget.h"

namespace {

using namespace orvel;
using Days = ScalarQuantity<double, Day>;

// Returns the path already wrapped in double quotes, so that it can be joined straight into the
// JSON list of files.
std::string file(const std::string& f) {
    return "\"" + std::string(ORVEL_DATA_DIR) + "/" + f + "\"";
}

// The configuration must be loaded before any model is requested from the engine by name. The
// model list is then kept beside the engine that supplied it.
struct Setup {
    Orvel engine;
    AppliedModel models;
    Setup() {
        std::istringstream in(
            R"({"use": "2022.0", "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184},
                "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
            file("ephem/de405_1960_2060.bsp") + "," + file("ephem/de405_1960_2060.bpc") + "," +
            file("kernels/gm_de431.tpc") + "," + file("kernels/pck00010.tpc") + "," +
            file("../tests/positions/fixtures/clight.tpc") + "]}}}");
        ConfigReader reader;
        in >> reader;
        engine.loadConfig(reader);
        // The flag stays on for the shared engine, so the runs differ only in their thread budget.
        engine.parallelAllowed = true;
        std::vector<Model> list;
        for (const char* name :
             {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
              "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
              "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA"})
            list.push_back(engine.getModel(name));
        models = AppliedModel(list);
    }
};

// Built at the first call and shared by the benchmarks below. Each of them calls it before its
// timed loop, so loading the kernels is not measured.
Setup& setup() {
    static Setup s;
    return s;
}

using Budget = test::ScopedBudget; // the thread budget for one scope

const JulianDay<TT> kYearStart(2460310.5, 0.0); // 2024-01-01 0h TT
// 366 days after the start, 2024 being a leap year: 2025-01-01 0h TT.
const JulianDay<TT> kYearEnd(2460676.5, 0.0);
// The searches here take their precision in days, hence the division by 86400.
const Days kOneSecond(1.0 / 86400.0);

void BM_MoonPhasesOfAYear(benchmark::State& state) {
    Setup& s = setup();
    // Argument 0 stands for the default. It is read before the scope below installs its own
    // budget.
    const std::int32_t budget = state.range(0) == 0 ? static_cast<std::int32_t>(execution::getConcurrency())
                                                    : static_cast<std::int32_t>(state.range(0));
    Budget scope(budget);
    std::size_t events = 0;
    for (auto _ : state) {
        const MoonPhaseEvents found = s.engine.getMoonPhase(kYearStart, kYearEnd, kOneSecond, s.models);
        events = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["events"] = static_cast<double>(events);
    state.counters["budget"] = budget;
}
BENCHMARK(BM_MoonPhasesOfAYear)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The phase function of one kind at one date: two apparent geocentric
// positions and the orbit-plane matrix (as the service evaluates it).
double phaseFunction(Setup& s, const AppliedModel& airless, const JulianDay<TT>& t, double phi) {
    // Both positions are taken in the BCRF, the frame from which the matrix below rotates.
    const Observer geocentre(399, Frame(BCRF{}));
    PosCartesian<Km> sun;
    PosCartesian<Km> moon;
    s.engine.getPos(t, Place(10), geocentre, airless, sun);
    s.engine.getPos(t, Place(301), geocentre, airless, moon);
    // One matrix, taken at the same date, serves both bodies, so their longitudes are counted in
    // the same plane and can be subtracted.
    const MatrixMN<double, 3, 3> m = s.engine.getMatrixBCRFToEclipticFromEMBplane(t, airless);
    const double lonS = convertCartesianToLonLatDist(PosCartesian<Km>(m * sun.vector())).lon();
    const double lonM = convertCartesianToLonLatDist(PosCartesian<Km>(m * moon.vector())).lon();
    // The difference is first brought into 0 to 2 pi. For phi = 0 that would put the jump exactly
    // on the root, so the upper half is moved down: 6.27 becomes about -0.013, and the function
    // rises through zero at new moon. For the other angles the jump stays at new moon, away from
    // their root, and goes downwards, from 2 pi - phi to -phi.
    double d = normalizeAngle(lonM - lonS, {0.0, 6.283185307179586});
    if (phi == 0.0 && d > 3.141592653589793)
        d -= 6.283185307179586;
    return d - phi;
}

void BM_PhaseFunctionEvaluation(benchmark::State& state) {
    Setup& s = setup();
    const AppliedModel airless = s.models.selectAirlessModels();
    double f = 0.0;
    for (auto _ : state) {
        // Moves the date by a thousandth of a day per iteration, so that successive calls don't
        // repeat one date. The fmod keeps it within the day that starts at 2460400.5.
        f += 1e-3;
        benchmark::DoNotOptimize(phaseFunction(s, airless, JulianDay<TT>(2460400.5, std::fmod(f, 1.0)), 0.0));
    }
    // The evaluations of the year: the same scan (1 day, 25 days skipped, 1 s), counted.
    using Functions = SearchEventFunctions<double, MoonPhase, double, MoonPhaseEvent, JulianDay<TT>>;
    // The count runs after the timed loop and adds nothing to the measured time. Relaxed
    // increments are enough, since only the final total is read.
    std::atomic<long> count{0};
    for (double phi : {0.0, 1.5707963267948966, 3.141592653589793, 4.71238898038469}) {
        SearchEventLocalZero<double, MoonPhase, double, MoonPhaseEvent, Days, JulianDay<TT>> search(
            kOneSecond);
        const Functions::EvaluateFunction ev = [&](JulianDay<TT> t) {
            count.fetch_add(1, std::memory_order_relaxed);
            return phaseFunction(s, airless, t, phi);
        };
        const Functions::ConvertToResultFunction toResult = Functions::defaultConvertNoValueToResult;
        const Functions::ConvertToFloatFunction toFloat = Functions::defaultConvertToFloat;
        // Accepts only a rise through zero: (-0.1, 0.1) gives 1, while the downward jump of the
        // phase function, such as (4.6, -1.5), gives 0. An exact zero counts at the left end only:
        // (0, 0.2) gives 2 and (-0.1, 0) gives 0, so two adjoining intervals don't both claim it.
        // A NaN at either end gives 0, unless a is exactly zero.
        const Functions::CheckFunction check = [](double a, double b) {
            if (std::isnan(a) || a > 0.0)
                return 0;
            if (a == 0.0)
                return 2;
            return b > 0.0 ? 1 : 0;
        };
        // The angle searched comes from ev alone. The same kind is passed for all four angles, and
        // the events found are dropped because only the evaluations matter.
        search.findSequential(MoonPhase::NewMoon, kYearStart, kYearEnd, Days(1.0), Days(25.0),
                              Functions(ev, toResult, toFloat, check));
    }
    state.counters["yearEvaluations"] = static_cast<double>(count.load());
}
BENCHMARK(BM_PhaseFunctionEvaluation)->Unit(benchmark::kMicrosecond);

void BM_MoonAgeOfTenThousandDays(benchmark::State& state) {
    Setup& s = setup();
    Budget scope(1);
    std::vector<JulianDay<TT>> dates;
    // Consecutive dates at 0h TT, from 2451544.5 to 2461543.5, built before timing starts.
    for (int i = 0; i < 10000; ++i)
        dates.emplace_back(2451544.5 + i, 0.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.engine.getMoonAge(dates, kOneSecond, s.models).data());
}
BENCHMARK(BM_MoonAgeOfTenThousandDays)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
