// A century table of Mars oppositions: "Opposition" of Mars with the Sun seen
// from the Earth's centre on the ecliptic of date, rows on the first of
// January of each year 1960-2059 (100 rows, about 47 oppositions), from the
// request text to the JSON text through the test driver, at thread budgets 1
// and 8. Figure: time per request.

#include "TableRequestDriver.h"

#include "../tests/execution/ScopedBudget.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const std::string kSource = std::string(ORVEL_DATA_DIR) + "/..";

std::string marsOppositionsCentury() {
    std::string dates;
    for (int year = 1960; year < 2060; ++year)
        dates += std::string(dates.empty() ? "" : ", ") + "\"" + std::to_string(year) + "-01-01T00:00:00\"";
    return R"({"defaultModels": ["Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                    "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-noUT1mUTC"],
        "aliasModels": {},
        "setDate": {"value": [)" +
           dates + R"(], "unit": "Iso8601", "timescale": "TT"},
        "outputFormat": {"date": "Iso8601", "skipEmptyLine": true},
        "table": {"id": [499], "content": [{"frame": "EclipticTrueOfDate", "observer": 399,
            "output": [{"type": "Opposition", "reference": 10}]}]}})";
}

const std::string& library() {
    static const std::string text =
        orvel::test::readTextFile(kSource + "/tests/tablegenerator/cases/library-de405.json");
    return text;
}

orvel::Orvel& engine() {
    static const std::unique_ptr<orvel::Orvel> e =
        orvel::test::makeEngine(orvel::test::makeRequestReader("{}", library(), kSource));
    return *e;
}

void BM_MarsOppositionsCenturyRequestToJson(benchmark::State& state) {
    const orvel::test::ScopedBudget budget(static_cast<int>(state.range(0)));
    const std::string request = marsOppositionsCentury();
    orvel::Orvel& e = engine(); // made once, outside the timing, as the desktop caches it
    std::string first;
    {
        orvel::ConfigReader warm = orvel::test::makeRequestReader(request, library(), kSource);
        first = orvel::test::computeTableJson(e, warm); // ephemeris data read on first use
    }
    for (auto _ : state) {
        orvel::ConfigReader reader = orvel::test::makeRequestReader(request, library(), kSource);
        const std::string json = orvel::test::computeTableJson(e, reader);
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["rows"] = static_cast<double>(orvel::test::readTableRows(first).rows.size());
}
BENCHMARK(BM_MarsOppositionsCenturyRequestToJson)
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
