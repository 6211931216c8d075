// Cost of one ephemeris query on the real DE405 files: the Moon relative to
// the Earth (chained through the Earth-Moon barycentre: two segments), and
// longer chains for comparison.

#include "orvel/ephemfile/Ephemeris.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using orvel::ephemfile::Ephemeris;

namespace {

const Ephemeris& handle(const char* file) {
    static std::unique_ptr<Ephemeris> spk =
        Ephemeris::open({std::string(ORVEL_DATA_DIR) + "/ephem/de405_1960_2060.bsp"});
    static std::unique_ptr<Ephemeris> de =
        Ephemeris::open({std::string(ORVEL_DATA_DIR) + "/ephem/lnxp1960p2060.405"});
    static std::unique_ptr<Ephemeris> pck =
        Ephemeris::open({std::string(ORVEL_DATA_DIR) + "/ephem/de405_1960_2060.bpc"});
    const std::string f = file;
    return f == "spk" ? *spk : (f == "de" ? *de : *pck);
}

// Dates step through the span so that records change from call to call.
void query(benchmark::State& state, const char* file, int target, int centre, int order) {
    const Ephemeris& eph = handle(file);
    double v[6];
    double day = 0;
    for (auto _ : state) {
        eph.computeOrder(2440000.5, day, target, centre, order == 0 ? 38 : 42, order, v);
        benchmark::DoNotOptimize(v);
        day += 1.37;
        if (day > 30000)
            day = 0;
    }
}

void moonFromEarthSpk(benchmark::State& s) {
    query(s, "spk", 301, 399, 0);
}
void moonFromEarthSpkVelocity(benchmark::State& s) {
    query(s, "spk", 301, 399, 1);
}
void moonFromEarthDe(benchmark::State& s) {
    query(s, "de", 301, 399, 0);
}
void marsFromEarthSpk(benchmark::State& s) {
    query(s, "spk", 499, 399, 1);
}
void emBarycentreSpk(benchmark::State& s) {
    query(s, "spk", 3, 0, 0);
}

void moonLibrations(benchmark::State& state) {
    const Ephemeris& eph = handle("pck");
    double v[3];
    double day = 0;
    for (auto _ : state) {
        eph.orientOrder(2440000.5, day, 301, 52, 0, v);
        benchmark::DoNotOptimize(v);
        day += 1.37;
        if (day > 30000)
            day = 0;
    }
}

} // namespace

BENCHMARK(moonFromEarthSpk);
BENCHMARK(moonFromEarthSpkVelocity);
BENCHMARK(moonFromEarthDe);
BENCHMARK(marsFromEarthSpk);
BENCHMARK(emBarycentreSpk);
BENCHMARK(moonLibrations);
