// A table request, as text, to the JSON text of its table through the test
// driver (two-layer reader, TableGenerator::compute, the desktop's writer
// options): a year of hourly rows (8784, leap year 2024) with only the date
// column (Iso8601, UTC), and with "DayOfWeek" added. The engine is made once,
// as the desktop caches it. Figures: time per request; divide by 8784 rows.

#include "TableRequestDriver.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const char* const kLibrary = R"({"library": {"use": "2022.0", "data": {}}})";

std::string yearRequest(const char* outputs) {
    return std::string(R"({"defaultModels": ["TimeScale-TAImUTC-SOFA"], "aliasModels": {},
        "startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "UTC"},
        "step": {"value": 1, "unit": "Hour"}, "countStep": 8784,
        "outputFormat": {"date": "Iso8601"}, "table": {"content": [{"output": [)") +
           outputs + "]}]}}";
}

void requestToJson(benchmark::State& state, const char* outputs) {
    const std::string request = yearRequest(outputs);
    orvel::ConfigReader reader = orvel::test::makeRequestReader(request, kLibrary, "");
    const std::unique_ptr<orvel::Orvel> engine = orvel::test::makeEngine(reader);
    std::size_t bytes = 0;
    for (auto _ : state) {
        orvel::ConfigReader fresh = orvel::test::makeRequestReader(request, kLibrary, "");
        const std::string json = orvel::test::computeTableJson(*engine, fresh);
        bytes += json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 8784);
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void BM_YearHourlyDateColumn(benchmark::State& state) {
    requestToJson(state, "");
}
BENCHMARK(BM_YearHourlyDateColumn)->Unit(benchmark::kMillisecond);

void BM_YearHourlyDayOfWeek(benchmark::State& state) {
    requestToJson(state, R"({"type": "DayOfWeek"})");
}
BENCHMARK(BM_YearHourlyDayOfWeek)->Unit(benchmark::kMillisecond);

} // namespace
