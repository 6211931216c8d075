// The listing of close approaches of named stars to bodies
// ("ListingStellarMinElongation") through the test driver on DE405: every
// named star of the configured lists (the name list of the table tests over
// the Hipparcos extract: 7 stars with a position) against the Moon and seven
// planets (Mercury, Venus, Mars and the barycentres of Jupiter to Neptune),
// 2024, each approach under 12 degrees of a star brighter than 6 listed. The
// pairs run one after another; each search may use threads: figures at thread
// budgets 1 and 4. Figure: time per listing (56 pairs of one year each).

#include "TableRequestDriver.h"

#include "../tests/execution/ScopedBudget.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const std::string kSource = std::string(ORVEL_DATA_DIR) + "/..";

const std::string& library() {
    static const std::string text = [] {
        std::string t = orvel::test::readTextFile(kSource + "/tests/tablegenerator/cases/library-de405.json");
        const std::string anchor = R"("constellationboundaryprovider")";
        t.replace(t.find(anchor), 0, R"("starcatalogprovider": {
            "catalogs": {"HIPPARCOS-311": {"file": "($SOURCE_DIR)/data/stars/hip2.dat"},
                         "IAU-CSN-2022": {"file": "($SOURCE_DIR)/tests/tablegenerator/fixtures/star-names-iau2022.txt"}},
            "searchorder": {"position": ["HIPPARCOS-311"], "magnitude": ["HIPPARCOS-311"],
                            "name": ["IAU-CSN-2022"]}},
            )");
        return t;
    }();
    return text;
}

const std::string kRequest = R"({"defaultModels": ["Aberration-LightTime-Newton",
    "Aberration-LightDeflection-Relativity1", "Aberration-ProperDirection-Relativity1",
    "TimeScale-GeocentricTTmTDB-SOFA", "TimeScale-TAImUTC-SOFA", "TimeScale-UT1mTT-noUT1mUTC",
    "OrientationBody-Earth-IAU2006A"], "aliasModels": {},
    "startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
    "step": {"value": 30.5, "unit": "Day"}, "countStep": 13,
    "outputFormat": {"date": "JD", "skipEmptyLine": true},
    "table": {"id": [10], "content": [{"frame": "GCRF", "observer": 399, "output": [
        {"type": "ListingStellarMinElongation", "bodies": [301, 199, 299, 499, 5, 6, 7, 8],
         "magnitudeLimits": [6.0], "thresoldElongations": [12.0]}]}]}})";

void BM_ListingOfAYear(benchmark::State& state) {
    const std::unique_ptr<orvel::Orvel> engine =
        orvel::test::makeEngine(orvel::test::makeRequestReader("{}", library(), kSource));
    const orvel::test::ScopedBudget budget(static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        orvel::ConfigReader reader = orvel::test::makeRequestReader(kRequest, library(), kSource);
        const std::string json = orvel::test::computeTableJson(*engine, reader);
        size = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["json_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ListingOfAYear)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
