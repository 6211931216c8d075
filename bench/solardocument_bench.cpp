// Cost of the structured document of the solar eclipse table on DE405 with
// light time, deflection and aberration, UT1 - TT fixed: the document of the
// span 2024-04-01 to 2024-04-15 from the geocentre (the search, the line search
// of 2024-04-08 at the default step of 1 degree, every value through the unit
// and format maps and the two GeoJSON FeatureCollections), with the engine's
// parallel flag off (range 0) and at a thread budget of 8.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>

#include "../tests/execution/ScopedBudget.h"
#include "BenchEngine.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/eclipses/OutputSolarEclipse.h"

namespace {

using namespace orvel;

struct Setup {
    Orvel engine;
    AppliedModel models;
    tablegenerator::OutputSolarEclipse output;
    Setup() {
        bench::loadDe405(engine, R"("TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184}, )");
        models = AppliedModel(
            engine.getModels({"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                              "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                              "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-FixedDifference",
                              "TimeScale-TAImUTC-SOFA", "SolarEclipse-VEXA2021-CenterOfMass"}));
        std::istringstream in(R"({"type": "SolarEclipse"})");
        ConfigReader element;
        in >> element;
        output.loadConfig(element);
        output.setTimeScaleInForce("TT");
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_SolarEclipseDocument2024_04(benchmark::State& state) {
    Setup& s = setup();
    const bool parallel = s.engine.parallelAllowed;
    s.engine.parallelAllowed = state.range(0) > 0;
    test::ScopedBudget budget(state.range(0) > 0 ? static_cast<std::int32_t>(state.range(0)) : 1);
    const Observer geocentre(Place(NaifIdBody(399)), Frame(TrueOfDate{}));
    for (auto _ : state) {
        tablegenerator::StructuredWriter writer;
        s.output.generateobsStructured(s.engine, {},
                                       {JulianDay<TT>(2460401.5, 0.0), JulianDay<TT>(2460415.5, 0.0)},
                                       NaifIdBody(10), geocentre, s.models, writer);
        benchmark::DoNotOptimize(writer.document.size());
    }
    s.engine.parallelAllowed = parallel;
}
BENCHMARK(BM_SolarEclipseDocument2024_04)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
