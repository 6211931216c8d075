// A table request, as text, to the JSON text of its table through the test
// driver (two-layer reader, TableGenerator::compute, the desktop's writer
// options): a year of hourly rows (8784, leap year 2024) with only the date
// column (Iso8601, UTC), and with "DayOfWeek" added. The engine is made once,
// as the desktop caches it. Figures: time per request; divide by 8784 rows.
//
// The bound on the cells a table computed whole holds is checked after every
// output: BM_HeldCellsCheck computes a table of one output that gives 100
// events (one a row date of 1000, empty lines skipped) and then 1,000 to
// 10,000 outputs of one column on the dates of those events, each output doing
// next to nothing itself. Figures: time per table and per output; a check
// that costs in proportion to the outputs keeps the time per output flat.

#include "TableRequestDriver.h"

#include "orvel/tablegenerator/ConfigTableGenerator.h"
#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/tablegenerator/TableGenerator.h"
#include "orvel/tablegenerator/VectorResultComputation.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

using orvel::JulianDay;
using orvel::TT;
using orvel::tablegenerator::OutputBase;
using orvel::tablegenerator::OutputDates;
using orvel::tablegenerator::OutputSpan;
using orvel::tablegenerator::ResultCell;
using orvel::tablegenerator::RowIndices;
using orvel::tablegenerator::VectorResultComputation;

// Events at every tenth row date, at 6h past it; their dates are handed to the outputs after it.
class TenthRowEvents : public OutputBase {
public:
    TenthRowEvents() : OutputBase({"String"}, {"%s"}, {"Event"}) { type = "TenthRowEvents"; }
    void vcompute(orvel::Orvel&, const OutputDates& dates, const OutputSpan&, const orvel::AppliedModel&,
                  VectorResultComputation& result) const override {
        std::vector<ResultCell> cells;
        RowIndices rows;
        std::vector<JulianDay<TT>> events;
        for (std::size_t t = 0; t < dates.size(); t += 10) {
            cells.emplace_back(std::string("event"));
            rows.push_back(t);
            events.emplace_back(dates[t].date1(), dates[t].date2() + 0.25);
        }
        result.setDateOfEvents(std::move(events));
        result.emplaceBackString(cells, rows);
    }
};

// One double a date it is given, on the dates of events.
class OnEventDates : public OutputBase {
public:
    OnEventDates() : OutputBase({"Scalar"}, {"%5.3fN"}, {"Value"}) {
        type = "OnEventDates";
        onDatesOfEvents = true;
    }
    void vcompute(orvel::Orvel&, const OutputDates& dates, const OutputSpan&, const orvel::AppliedModel&,
                  VectorResultComputation& result) const override {
        std::vector<ResultCell> cells(dates.size(), ResultCell(1.0));
        result.emplaceBackScalar<double>(cells, std::nullopt);
    }
};

void BM_HeldCellsCheck(benchmark::State& state) {
    const std::string text = R"({"defaultModels": ["TimeScale-TAImUTC-SOFA"], "aliasModels": {},
        "startDate": {"value": "2451545.0", "unit": "JD", "timescale": "TT"},
        "step": {"value": 1, "unit": "Day"}, "countStep": 1000,
        "outputFormat": {"date": "JD", "skipEmptyLine": true}, "table": {"content": [{"output": []}]}})";
    orvel::ConfigReader reader = orvel::test::makeRequestReader(text, kLibrary, "");
    const std::unique_ptr<orvel::Orvel> engine = orvel::test::makeEngine(reader);
    orvel::ConfigTableGenerator request;
    reader >> request;
    std::vector<std::shared_ptr<OutputBase>>& outputs = request.table.content.at(0).output;
    outputs.push_back(std::make_shared<TenthRowEvents>());
    const auto onEvents = std::make_shared<OnEventDates>();
    for (std::int64_t i = 0; i < state.range(0); ++i)
        outputs.push_back(onEvents);
    orvel::NullOstream messages;
    for (auto _ : state) {
        const orvel::TableGenerator::Result result =
            orvel::TableGenerator::compute(*engine, request, messages);
        benchmark::DoNotOptimize(result.columns.data());
    }
    state.counters["outputs"] = static_cast<double>(state.range(0));
    state.counters["per_output"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeldCellsCheck)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
