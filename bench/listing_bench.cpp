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

#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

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

// ---- occultation listings --------------------------------------------------------------------------
// Ten years (2015-2025) from the Earth's centre with light time, deflection and aberration, contacts to 1 s:
// "ListingStellarOccultation" of the Moon against the named stars of the same name list (limit 6), and
// "ListingSSBodiesOccultation" of the Moon against Mercury, Venus, Mars and the barycentres of Jupiter to
// Neptune, whose radii and rotation elements a kernel written here gives (copied from the planets' own,
// without the nutation-precession terms). One iteration each; the
// pairs run one after another, each search may use threads: figures at thread budgets 1 and 8.

namespace {

const std::string& occultationLibrary() {
    static const std::string text = [] {
        const std::string kernel = "/tmp/orvel-bench-barycentre-radii-" + std::to_string(::getpid()) + ".tpc";
        std::ofstream(kernel)
            << "Radii and rotation of the barycentres 5 to 8, those of their planets.\n\\begindata\n"
               "BODY5_RADII = ( 71492 71492 66854 )\nBODY6_RADII = ( 60268 60268 54364 )\n"
               "BODY7_RADII = ( 25559 25559 24973 )\nBODY8_RADII = ( 24764 24764 24341 )\n"
               "BODY5_POLE_RA = ( 268.056595 -0.006499 0. )\nBODY5_POLE_DEC = ( 64.495303 0.002413 0. )\n"
               "BODY5_PM = ( 284.95 870.536 0. )\nBODY6_POLE_RA = ( 40.589 -0.036 0. )\n"
               "BODY6_POLE_DEC = ( 83.537 -0.004 0. )\nBODY6_PM = ( 38.90 810.7939024 0. )\n"
               "BODY7_POLE_RA = ( 257.311 0. 0. )\nBODY7_POLE_DEC = ( -15.175 0. 0. )\n"
               "BODY7_PM = ( 203.81 -501.1600928 0. )\nBODY8_POLE_RA = ( 299.36 0. 0. )\n"
               "BODY8_POLE_DEC = ( 43.46 0. 0. )\nBODY8_PM = ( 253.18 536.3128492 0. )\n"
               "\\begintext\n";
        std::string t = library();
        const std::string anchor = R"("($SOURCE_DIR)/tests/positions/fixtures/clight.tpc")";
        t.replace(t.find(anchor) + anchor.size(), 0, ", \"" + kernel + "\"");
        return t;
    }();
    return text;
}

std::string occultationRequest(const std::string& output) {
    return R"({"defaultModels": ["Aberration-LightTime-Newton",
    "Aberration-LightDeflection-Relativity1", "Aberration-ProperDirection-Relativity1",
    "TimeScale-GeocentricTTmTDB-SOFA", "TimeScale-TAImUTC-SOFA", "TimeScale-UT1mTT-noUT1mUTC",
    "OrientationBody-Collection", "SubSolarPoint-Center", "Magnitude-AstronomicalAlmanac-2013",
    "Occultation-VEXA2021-CenterOfMass"], "aliasModels": {},
    "startDate": {"value": "2015-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
    "step": {"value": 30.5, "unit": "Day"}, "countStep": 120,
    "outputFormat": {"date": "JD", "skipEmptyLine": true},
    "table": {"id": [10], "content": [{"frame": "TrueOfDate", "observer": 399, "output": [)" +
           output + R"(]}]}})";
}

void runOccultationListing(benchmark::State& state, const std::string& output) {
    const std::unique_ptr<orvel::Orvel> engine =
        orvel::test::makeEngine(orvel::test::makeRequestReader("{}", occultationLibrary(), kSource));
    const orvel::test::ScopedBudget budget(static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        orvel::ConfigReader reader =
            orvel::test::makeRequestReader(occultationRequest(output), occultationLibrary(), kSource);
        const std::string json = orvel::test::computeTableJson(*engine, reader);
        size = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["json_bytes"] = static_cast<double>(size);
}

const char* const kListingFormats = R"("unit": ["JD", "String", "String", "Scalar"],
    "format": ["%.6fT", "%s", "%s", "%.2fN"])";

void BM_StellarOccultationsOfTenYears(benchmark::State& state) {
    runOccultationListing(
        state, R"({"type": "ListingStellarOccultation", "occulting": [301], "magnitudeLimit": 6, )" +
                   std::string(kListingFormats) + "}");
}
BENCHMARK(BM_StellarOccultationsOfTenYears)
    ->Arg(1)
    ->Arg(8)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_PlanetOccultationsOfTenYears(benchmark::State& state) {
    runOccultationListing(state, R"({"type": "ListingSSBodiesOccultation", "occulting": [301],
        "occulted": [199, 299, 499, 5, 6, 7, 8], )" +
                                     std::string(kListingFormats) + "}");
}
BENCHMARK(BM_PlanetOccultationsOfTenYears)
    ->Arg(1)
    ->Arg(8)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
