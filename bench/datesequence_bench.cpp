// Speed and memory of the table dates: 10^7 dates (the most a request may
// ask for) by 1 Second in the count form, as Julian days in TT, as TT
// calendar dates and as UTC calendar dates (which also pay for the calendar
// conversions, the rounding of the labels and the TAI-UTC model), and a set
// of 10^6 UTC date texts.
//
// Reported per date: the time (ns_per_date) and the peak memory that the
// building of the dates added to the process (bytes_per_date: the peak
// resident size, VmHWM, reset before each run, less the resident size before
// it; the dates returned are counted, their 16 bytes each included).

#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"
#include "orvel/timescale/TAImUTCModel.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace orvel;
using namespace orvel::tablegenerator;

constexpr int kDates = 10000000;
constexpr int kSetDates = 1000000;

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when it cannot be read.
double statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stod(line.substr(field.size() + 1));
    return 0.0;
}

// Sets the peak resident size back to the current one (Linux 4.0 and later).
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void measure(benchmark::State& state, const ConfigDate& dates, int count) {
    AppliedModel models;
    models.taimUTC = std::make_shared<TAImUTC_SOFA>();
    double addedKiB = 0.0;
    for (auto _ : state) {
        resetPeak();
        const double before = statusKiB("VmRSS");
        GeneratorVectorDate generator;
        const GeneratorVectorDate::Dates built = generator.getVectorDates(dates, models);
        benchmark::DoNotOptimize(built.data());
        addedKiB = std::max(addedKiB, statusKiB("VmHWM") - before);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_date"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_date"] = addedKiB * 1024.0 / count;
}

void range(benchmark::State& state, const StartDate& start) {
    measure(state, RangeDate{Step{1.0, "Second", std::nullopt}, start, kDates}, kDates);
}

void BM_JulianDaysTT(benchmark::State& state) {
    range(state, StartDate{"2460310.5", "JD", "TT"});
}
BENCHMARK(BM_JulianDaysTT)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CalendarDatesTT(benchmark::State& state) {
    range(state, StartDate{"2024-01-01T00:00:00", "Iso8601", "TT"});
}
BENCHMARK(BM_CalendarDatesTT)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CalendarDatesUTC(benchmark::State& state) {
    range(state, StartDate{"2024-01-01T00:00:00", "Iso8601", "UTC"});
}
BENCHMARK(BM_CalendarDatesUTC)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CalendarDatesUTCResetEachMonth(benchmark::State& state) {
    measure(state,
            RangeDate{Step{1.0, "Second", true}, StartDate{"2024-01-01T00:00:00", "Iso8601", "UTC"}, kDates},
            kDates);
}
BENCHMARK(BM_CalendarDatesUTCResetEachMonth)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SetOfDatesUTC(benchmark::State& state) {
    SetDate set{{}, "GregorianDate", "UTC"};
    set.value.reserve(kSetDates);
    for (int i = 0; i < kSetDates; ++i)
        set.value.push_back("2024 01 01 00 00 " + std::to_string(i % 60) + ".5");
    measure(state, ConfigDate(std::move(set)), kSetDates);
}
BENCHMARK(BM_SetOfDatesUTC)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
