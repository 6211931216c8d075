// Cost of the structured document of the lunar eclipse table on DE405 with light
// time, deflection and aberration, UT1 - TT fixed:
// - the seven limb curves of 2022-11-08 (1 degree step, 360 points each) with
//   their winding, from the eclipse found by the search;
// - the whole document of the span 2022-11-01 to 2022-11-15: the search, the
//   curves, every value through the unit and format maps, and the two GeoJSON
//   FeatureCollections.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/eclipses/LunarEclipseLines.h"
#include "orvel/tablegenerator/eclipses/OutputLunarEclipse.h"

namespace {

using namespace orvel;

std::string file(const std::string& f) {
    return "\"" + std::string(ORVEL_DATA_DIR) + "/" + f + "\"";
}

ConfigReader readerOfText(const std::string& text) {
    std::istringstream in(text);
    ConfigReader reader;
    in >> reader;
    return reader;
}

struct Setup {
    Orvel engine;
    AppliedModel models;
    tablegenerator::OutputLunarEclipse output;
    Setup() {
        ConfigReader library =
            readerOfText(R"({"use": "2022.0", "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184},
                 "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
                         file("ephem/de405_1960_2060.bsp") + "," + file("ephem/de405_1960_2060.bpc") + "," +
                         file("kernels/gm_de431.tpc") + "," + file("kernels/pck00010.tpc") + "," +
                         file("../tests/photometry/fixtures/clight.tpc") + "]}}}");
        engine.loadConfig(library);
        models = AppliedModel(engine.getModels(
            {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
             "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
             "OrientationBody-Collection", "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA"}));
        ConfigReader element = readerOfText(R"({"type": "LunarEclipse"})");
        output.loadConfig(element);
        output.setTimeScaleInForce("TT");
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

const JulianDay<TT> kStart(2459884.5, 0.0);
const JulianDay<TT> kEnd(2459898.5, 0.0);
const Observer kGeocentre(Place(NaifIdBody(399)), Frame(TrueOfDate{}));

void BM_LunarEclipseLines2022_11_08(benchmark::State& state) {
    Setup& s = setup();
    const auto eclipses = s.engine.getLunarEclipse(kStart, kEnd, ScalarQuantity<double, Second>(1.0),
                                                   kGeocentre.frame, s.models);
    const ScalarQuantity<double, Radian> step(0.017453292519943295);
    for (auto _ : state) {
        const tablegenerator::LunarEclipseLines lines =
            tablegenerator::computeLunarEclipseLines(s.engine, eclipses.at(0), step);
        benchmark::DoNotOptimize(lines.paths.size());
    }
}
BENCHMARK(BM_LunarEclipseLines2022_11_08)->Unit(benchmark::kMicrosecond);

void BM_LunarEclipseDocument2022_11(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        tablegenerator::StructuredWriter writer;
        s.output.generateobsStructured(s.engine, {}, {kStart, kEnd}, NaifIdBody(301), kGeocentre, s.models,
                                       writer);
        benchmark::DoNotOptimize(writer.document.size());
    }
}
BENCHMARK(BM_LunarEclipseDocument2022_11)->Unit(benchmark::kMillisecond);

} // namespace
