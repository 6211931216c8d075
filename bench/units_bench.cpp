// Speed of the angle conversions that every printed angle goes through.
#include "orvel/units/Angle.h"
#include "orvel/units/NormalizeAngle.h"
#include "orvel/units/RoundAngle.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orvel;

// Rad into Deg: the shortest walk on both sides.
void BM_AngleConvertRadToDeg(benchmark::State& state) {
    const Angle a = makeAngle(1.2345678, Unit::Id::Rad);
    for (auto _ : state) {
        Angle r = a.convertTo(Unit::Id::Deg);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_AngleConvertRadToDeg);

// Rad into HMS24: wrap and split into fields.
void BM_AngleConvertRadToHMS24(benchmark::State& state) {
    const Angle a = makeAngle(-2.5, Unit::Id::Rad);
    for (auto _ : state) {
        Angle r = a.convertTo(Unit::Id::HMS24);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_AngleConvertRadToHMS24);

// DMS180 into DMS360: the carry of the fields.
void BM_AngleConvertDMS180ToDMS360(benchmark::State& state) {
    const Angle a = makeAngle(-123.456, Unit::Id::Deg).convertTo(Unit::Id::DMS180);
    for (auto _ : state) {
        Angle r = a.convertTo(Unit::Id::DMS360);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_AngleConvertDMS180ToDMS360);

// All 19 x 19 pairs, one conversion per iteration on average.
void BM_AngleConvertAllPairs(benchmark::State& state) {
    const Unit::eUnit ids[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 26};
    Angle sources[19];
    for (int i = 0; i < 19; ++i)
        sources[i] = makeAngle(217.3, Unit::Id::Deg).convertTo(ids[i]);
    for (auto _ : state) {
        for (const Angle& s : sources)
            for (Unit::eUnit t : ids) {
                Angle r = s.convertTo(t);
                benchmark::DoNotOptimize(r);
            }
    }
    state.SetItemsProcessed(state.iterations() * 19 * 19);
}
BENCHMARK(BM_AngleConvertAllPairs);

void BM_NormalizeAngleXMSRaw(benchmark::State& state) {
    int u = -3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(u);
        AngleXMSRaw r = normalizeAngleXMSRaw(u, -15, -7.5, {0, 360});
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_NormalizeAngleXMSRaw);

void BM_RoundDMS360Seconds(benchmark::State& state) {
    const AngleValue v = AngleXMSRaw(359, 59, 59.996);
    const UnitAngle unit{DMS360()};
    for (auto _ : state) {
        AngleValue r = round<double>(v, unit, 'd', 's', 2);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RoundDMS360Seconds);

} // namespace
