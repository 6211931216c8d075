// A year of hourly "PosAzEl" rows of the Moon from Paris (LocalCelestiodeticENU,
// Radau refraction; 2024-01-01 UTC by 1 hour, 8784 rows), from the request text
// to the JSON text through the test driver, at thread budgets 1 and 8; and the
// same positions alone (Orvel::getPos over the 8784 TT dates, the table's
// models). The rest of a row (dates, conversion, cells, writer) is the
// difference of the two. Figures: time per request; divide by 8784 rows.

#include "TableRequestDriver.h"

#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/execution/Concurrency.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kSource = std::string(ORVEL_DATA_DIR) + "/..";
constexpr int kRows = 8784;

const char* const kModels = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Collection",
    "TimeScale-UT1mTT-EOPUT1mUTC", "TimeScale-TAImUTC-SOFA", "Refraction-Radau")";

std::string moonFromParis() {
    return std::string(R"({"defaultModels": [)") + kModels + R"(], "aliasModels": {},
        "startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "UTC"},
        "step": {"value": 1, "unit": "Hour"}, "countStep": 8784, "outputFormat": {"date": "Iso8601"},
        "table": {"id": [301], "content": [{"frame": "LocalCelestiodeticENU",
            "observer": {"body": 399, "longitude": "2.3522", "latitude": "48.8566", "altitude": "0.035",
                         "celestiodeticFrame": "WGS84"},
            "output": [{"type": "PosAzEl"}]}]}})";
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

/// The thread budget set to `budget` while the object lives.
class Budget {
public:
    explicit Budget(std::int64_t budget)
        : change_(static_cast<std::int64_t>(orvel::execution::getConcurrency()) - budget) {
        if (change_ > 0)
            orvel::execution::decreaseConcurrency(static_cast<std::uint64_t>(change_));
        else
            orvel::execution::increaseConcurrency(static_cast<std::uint64_t>(-change_));
    }
    ~Budget() {
        if (change_ > 0)
            orvel::execution::increaseConcurrency(static_cast<std::uint64_t>(change_));
        else
            orvel::execution::decreaseConcurrency(static_cast<std::uint64_t>(-change_));
    }
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;

private:
    std::int64_t change_;
};

void BM_MoonAzElYearHourlyRequestToJson(benchmark::State& state) {
    const Budget budget(state.range(0));
    const std::string request = moonFromParis();
    orvel::Orvel& e = engine(); // made once, outside the timing, as the desktop caches it
    {
        orvel::ConfigReader warm = orvel::test::makeRequestReader(request, library(), kSource);
        orvel::test::computeTableJson(e, warm); // the ephemeris and EOP data read on first use
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        orvel::ConfigReader reader = orvel::test::makeRequestReader(request, library(), kSource);
        const std::string json = orvel::test::computeTableJson(e, reader);
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["us/row"] = benchmark::Counter(static_cast<double>(kRows) * state.iterations(),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                  benchmark::Counter::kIs1000);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MoonAzElYearHourlyRequestToJson)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MoonAzElYearHourlyPositionsOnly(benchmark::State& state) {
    const Budget budget(state.range(0));
    orvel::Orvel& e = engine();
    const orvel::AppliedModel models(
        e.getModels({"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                     "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                     "OrientationBody-Collection", "TimeScale-UT1mTT-EOPUT1mUTC", "TimeScale-TAImUTC-SOFA",
                     "Refraction-Radau"}));
    // 2024-01-01T00:00 UTC is 69.184 s later in TT.
    std::vector<orvel::JulianDay<orvel::TT>> dates;
    for (int i = 0; i < kRows; ++i)
        dates.emplace_back(2460310.5, 69.184 / 86400.0 + i / 24.0);
    orvel::Place site;
    const orvel::Pos paris(orvel::PosCelestiodetic<orvel::Radian, orvel::Radian, orvel::Km>(
        orvel::PosCelestiodeticRaw<orvel::Radian, orvel::Radian, orvel::Km>(
            2.3522 * 0.017453292519943295, 48.8566 * 0.017453292519943295, 0.035),
        orvel::makeCelestiodeticFramePropertyWGS84()));
    site.value = std::get<orvel::Pos::Celestiodetic>(paris.coordinates);
    const orvel::Observer observer(site, orvel::Frame(orvel::LocalCelestiodeticENU{}));
    for (auto _ : state) {
        const std::vector<orvel::Pos> positions =
            e.getPos(dates, orvel::Place(orvel::NaifIdBody(301)), observer, models);
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["us/row"] = benchmark::Counter(static_cast<double>(kRows) * state.iterations(),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                  benchmark::Counter::kIs1000);
}
BENCHMARK(BM_MoonAzElYearHourlyPositionsOnly)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
