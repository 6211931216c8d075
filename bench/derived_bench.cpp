// Cost of the derived quantities over 10^4 dates one hour apart on the DE405
// data: the elongation of Mars from the Sun and the sub-observer point of
// Mars (surface model, three light times) through their vector forms, with
// the thread budget the machine gives (parallel blocks) and with a budget of
// one (sequential), and the equation of time.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"

namespace {

using namespace orvel;

std::string file(const std::string& f) {
    return "\"" + std::string(ORVEL_DATA_DIR) + "/" + f + "\"";
}

struct Setup {
    Orvel engine;
    AppliedModel models;
    std::vector<JulianDay<TT>> dates;
    Setup() {
        std::istringstream in(
            R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
            file("ephem/de405_1960_2060.bsp") + "," + file("kernels/gm_de431.tpc") + "," +
            file("kernels/pck00010.tpc") + "," + file("../tests/positions/fixtures/clight.tpc") + "]}}}");
        ConfigReader reader;
        in >> reader;
        engine.loadConfig(reader);
        models = AppliedModel(
            engine.getModels({"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                              "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                              "OrientationBody-Collection", "TimeScale-UT1mTT-noUT1mUTC",
                              "EquationOfTime-Hughes1989", "SubObserverPoint-Surface"}));
        for (int i = 0; i < 10000; ++i)
            dates.emplace_back(2455197.5, i / 24.0);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// Runs f with the budget lowered to one for the sequential variant.
template <class F> void withBudget(benchmark::State& state, F f) {
    const bool sequential = state.range(0) == 0;
    const std::uint32_t saved = execution::getConcurrency();
    if (sequential)
        execution::decreaseConcurrency(saved - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(f());
    if (sequential)
        execution::increaseConcurrency(saved - 1);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(setup().dates.size()));
    state.SetLabel(sequential ? "sequential" : "parallel");
}

void BM_ElongationMarsSun(benchmark::State& state) {
    Setup& s = setup();
    withBudget(state, [&] {
        return s.engine.getElongation(s.dates, Place(NaifIdBody(4)), Place(NaifIdBody(10)),
                                      Observer(399, Frame(TrueOfDate{})), s.models);
    });
}
BENCHMARK(BM_ElongationMarsSun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SubObserverPointMars(benchmark::State& state) {
    Setup& s = setup();
    withBudget(state, [&] {
        return s.engine.getSubObserverPoint(s.dates, NaifIdBody(499), Observer(399, Frame(BCRF{})), s.models);
    });
}
BENCHMARK(BM_SubObserverPointMars)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EquationOfTime(benchmark::State& state) {
    Setup& s = setup();
    withBudget(state,
               [&] { return s.engine.getEquationOfTime(s.dates, Observer(399, Frame(BCRF{})), s.models); });
}
BENCHMARK(BM_EquationOfTime)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
