// The time, orientation and orbital-element tables through the test driver on the DE405 library: a year
// of hourly TT rows (8784, leap year 2024), request text to the JSON text of the table, the engine made once.
// Figures: time per request; divide by 8784 rows.

#include "TableRequestDriver.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const std::string kSource = std::string(ORVEL_DATA_DIR) + "/..";

// The file is read on the first call and kept, so a run that filters out these benchmarks never
// opens it, and later calls cost no reading.
const std::string& library() {
    static const std::string text =
        orvel::test::readTextFile(kSource + "/tests/tablegenerator/cases/library-de405.json");
    return text;
}

// part must open the content array and its object and stop where another key can follow, either
// right after the brace or after a comma. The closing text then ends, in order, the outputs, that
// object, the content array, the table and the request.
std::string yearRequest(const std::string& part, const std::string& outputs) {
    return R"({"defaultModels": ["TimeScale-TAImUTC-SOFA", "TimeScale-GeocentricTTmTDB-SOFA",
        "TimeScale-UT1mTT-EOPUT1mUTC", "OrientationBody-Earth-IAU2006A"], "aliasModels": {},
        "startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 1, "unit": "Hour"}, "countStep": 8784,
        "outputFormat": {"date": "JD"}, "table": {)" +
           part + R"("output": [)" + outputs + "]}]}}";
}

void requestToJson(benchmark::State& state, const std::string& part, const std::string& outputs) {
    const std::string request = yearRequest(part, outputs);
    // The engine is made from an empty request and the library, before the timing starts; the
    // models are named only in the request read in the loop.
    const std::unique_ptr<orvel::Orvel> engine =
        orvel::test::makeEngine(orvel::test::makeRequestReader("{}", library(), kSource));
    for (auto _ : state) {
        // A new reader is made for every pass, so parsing the request and the library text is part
        // of the measured time.
        orvel::ConfigReader reader = orvel::test::makeRequestReader(request, library(), kSource);
        const std::string json = orvel::test::computeTableJson(*engine, reader);
        benchmark::DoNotOptimize(json.data());
    }
    // Items are rows, so the reported items per second are table rows per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 8784);
}

// Opens the content object with no key in it, so "output" follows without a comma.
const std::string kNoTarget = R"("content": [{)";

// All three outputs share one request, so the figure is for the whole table and not for a single
// column.
void BM_YearHourlyTimeTables(benchmark::State& state) {
    requestToJson(state, kNoTarget,
                  R"({"type": "TimeTransformation", "outputTimescale": "UTC", "unit": ["Iso8601"]},
                     {"type": "TimeDifference", "difference": "TT-UT1"},
                     {"type": "TimeDifference", "difference": "TT-TDB"})");
}
BENCHMARK(BM_YearHourlyTimeTables)->Unit(benchmark::kMillisecond);

void BM_YearHourlyCipAndNutation(benchmark::State& state) {
    requestToJson(state, kNoTarget, R"({"type": "CIPXYs"}, {"type": "NutationAngle"})");
}
BENCHMARK(BM_YearHourlyCipAndNutation)->Unit(benchmark::kMillisecond);

// This part sets the body and the observer as well, and ends in a comma because "output" comes
// next in the same object.
void BM_YearHourlyOsculatingElements(benchmark::State& state) {
    requestToJson(state, R"("id": [5], "content": [{"frame": "EclipticJ2000", "observer": 10, )",
                  R"({"type": "OsculatingElements", "elements": "aeioOM"})");
}
BENCHMARK(BM_YearHourlyOsculatingElements)->Unit(benchmark::kMillisecond);

} // namespace
