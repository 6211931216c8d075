// The memory of big tables through the table road: each request runs in a
// child process, the test driver tablerequest, its JSON written to a pipe that
// is only counted. Figures: the output, the child's peak resident size
// (ru_maxrss), the bound it must stay within (2.5 times the output, or 256 MB
// when that is larger), their ratio, the time and whether the request was
// refused. MB are 2^20 bytes.
//
// The requests: "DayOfYear" on 10^6 dates by 1 s and on 10^7, the Sun's
// "PosAzEl" from Paris on 10^6 dates by 3 s and on 10^7, and
// "JulianDayInteger" on 10^7 dates starting off 12h (refused). Each runs on
// the road that writes the table as it is computed; the 10^6 ones also on the
// former road (--whole: the whole table, then its whole text), for comparison.
// The 10^7 "DayOfYear" and "PosAzEl" requests on the former road need about
// 7 GB: they run only with ORVEL_BENCH_WHOLE_1E7=1 set. Run one benchmark at a time on a shared machine
// (--benchmark_filter).
//
// Two of the desktop's event listings over its whole epoch, 1963-2027 (the
// requests of tests/tablegenerator/cases/listing-*): the seasons by 10
// minutes (3,418,561 row dates, 31,912 bytes) and the solar eclipses by 30
// minutes (1,139,521 row dates, 43,910 bytes), computed whole; each must
// peak within 256 MB (the release before them took 738 and 280 MB).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const char* const kHorizonModels = R"("defaultModels": ["Aberration-LightTime-Newton",
    "Aberration-LightDeflection-Relativity1", "Aberration-ProperDirection-Relativity1",
    "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-EOPUT1mUTC",
    "TimeScale-TAImUTC-SOFA"], "aliasModels": {})";

std::string dayRequest(const char* type, long dates) {
    return std::string(R"({"defaultModels": ["TimeScale-TAImUTC-SOFA"], "aliasModels": {},
        "startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 1, "unit": "Second"}, "countStep": )") +
           std::to_string(dates) + R"(, "outputFormat": {"date": "Iso8601"},
        "table": {"content": [{"output": [{"type": ")" +
           type + R"("}]}]}})";
}

std::string sunRequest(long dates) {
    return std::string("{") + kHorizonModels + R"(,
        "startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "UTC"},
        "step": {"value": 3, "unit": "Second"}, "countStep": )" +
           std::to_string(dates) + R"(, "outputFormat": {"date": "Iso8601"},
        "table": {"id": [10], "content": [{"frame": "LocalCelestiodeticENU",
            "observer": {"body": 399, "longitude": "2.3522", "latitude": "48.8566", "altitude": "0.035",
                         "celestiodeticFrame": "WGS84"},
            "output": [{"type": "PosAzEl"}]}]}})";
}

struct Run {
    double outputMB = 0, peakMB = 0, seconds = 0;
    bool refused = false;
};

const std::string kCases = std::string(ORVEL_SOURCE_DIR) + "/tests/tablegenerator/cases/";

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// tablerequest on the request with the library file of the cases, its standard output counted.
Run runTableRequest(const std::string& request, bool whole,
                    const std::string& libraryFile = "library-de405-horizon.json") {
    const std::string path = "/tmp/orvel_tablememory_" + std::to_string(getpid()) + ".json";
    std::ofstream(path) << request;
    const std::string library = kCases + libraryFile;
    std::vector<std::string> args{ORVEL_TABLEREQUEST};
    if (whole)
        args.emplace_back("--whole");
    args.insert(args.end(), {path, library, ORVEL_SOURCE_DIR});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::vector<char> buffer(1 << 20);
    double bytes = 0;
    for (ssize_t n; (n = read(out[0], buffer.data(), buffer.size())) > 0;)
        bytes += static_cast<double>(n);
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.outputMB = bytes / (1024.0 * 1024.0);
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.refused = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    std::remove(path.c_str());
    return run;
}

void tableRequest(benchmark::State& state, const std::string& request, bool whole) {
    Run run;
    for (auto _ : state) {
        run = runTableRequest(request, whole);
        state.SetIterationTime(run.seconds);
    }
    const double bound = std::max(2.5 * run.outputMB, 256.0);
    state.counters["output_MB"] = run.outputMB;
    state.counters["peak_MB"] = run.peakMB;
    state.counters["bound_MB"] = bound;
    state.counters["peak_per_bound"] = run.peakMB / bound;
    state.counters["refused"] = run.refused ? 1 : 0;
    state.counters["seconds"] = run.seconds;
}

bool wholeTenMillion() {
    const char* set = std::getenv("ORVEL_BENCH_WHOLE_1E7");
    return set && std::string(set) == "1";
}

// Argument: 1 for the former road. On 10^7 dates that road runs only on demand.
void BM_TableRequest(benchmark::State& state, const std::string& request, bool tenMillion) {
    const bool whole = state.range(0) != 0;
    if (whole && tenMillion && !wholeTenMillion()) {
        state.SkipWithError("set ORVEL_BENCH_WHOLE_1E7=1 to run (about 7 GB)");
        return;
    }
    tableRequest(state, request, whole);
}

void onePass(benchmark::internal::Benchmark* b) {
    b->ArgName("whole")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}

BENCHMARK_CAPTURE(BM_TableRequest, DayOfYear1e6, dayRequest("DayOfYear", 1000000), false)->Apply(onePass);
BENCHMARK_CAPTURE(BM_TableRequest, SunPosAzEl1e6, sunRequest(1000000), false)->Apply(onePass);
BENCHMARK_CAPTURE(BM_TableRequest, DayOfYear1e7, dayRequest("DayOfYear", 10000000), true)->Apply(onePass);
BENCHMARK_CAPTURE(BM_TableRequest, SunPosAzEl1e7, sunRequest(10000000), true)->Apply(onePass);
BENCHMARK_CAPTURE(BM_TableRequest, JulianDayInteger1e7, dayRequest("JulianDayInteger", 10000000), false)
    ->Apply(onePass);

// An event listing of the desktop, on the road the desktop takes (computed whole: it holds events).
void BM_EventListing(benchmark::State& state, const std::string& name) {
    const std::string request = readFile(kCases + name + "/request.json");
    Run run;
    for (auto _ : state) {
        run = runTableRequest(request, false, "library-de405.json");
        state.SetIterationTime(run.seconds);
    }
    state.counters["output_bytes"] = run.outputMB * 1024.0 * 1024.0;
    state.counters["peak_MB"] = run.peakMB;
    state.counters["bound_MB"] = 256.0;
    state.counters["peak_per_bound"] = run.peakMB / 256.0;
    state.counters["refused"] = run.refused ? 1 : 0;
    state.counters["seconds"] = run.seconds;
}

BENCHMARK_CAPTURE(BM_EventListing, Seasons10min1963to2027, std::string("listing-seasons"))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_EventListing, SolarEclipses30min1963to2027, std::string("listing-solar-eclipses"))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
