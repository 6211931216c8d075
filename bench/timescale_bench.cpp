// Speed of the date conversions that every table row goes through.
#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianCalendarDate.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/timescale/RoundCalendarDate.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orvel;

void BM_GregorianToJulianDay(benchmark::State& state) {
    const GregorianCalendarDate<TT> date(2024, 2, 28, 13, 45, 30.5, TT());
    JulianDay<TT> jd;
    for (auto _ : state) {
        convertGregorianCalendarDateToJulianDay(date, jd);
        benchmark::DoNotOptimize(jd);
    }
}
BENCHMARK(BM_GregorianToJulianDay);

void BM_JulianDayToGregorian(benchmark::State& state) {
    // The two parts add up to one date: 2460369.0 is noon on 2024-02-28 and the fraction is 6330.5
    // s, giving 13:45:30.5, the same instant as in BM_GregorianToJulianDay.
    JulianDay<TT> jd(2460369.0, 0.0732696759259259);
    GregorianCalendarDate<TT> date;
    for (auto _ : state) {
        convertJulianDayToGregorianCalendarDate(jd, date);
        benchmark::DoNotOptimize(date);
    }
}
BENCHMARK(BM_JulianDayToGregorian);

void BM_AddOneSecond(benchmark::State& state) {
    JulianDay<TT> jd(2460369.0, 0.25);
    const ScalarQuantity<double, Second> step(1.0);
    for (auto _ : state) {
        // The sum feeds the next iteration, so the additions form a chain and the date moves on by
        // a day every 86400 iterations.
        jd = jd + step;
        benchmark::DoNotOptimize(jd);
    }
}
BENCHMARK(BM_AddOneSecond);

void BM_RoundAtSeconds(benchmark::State& state) {
    // At one decimal 59.96 s becomes 60.0, so the carry runs through every field into 2024-01-01.
    const GregorianCalendarDate<TT> date(2023, 12, 31, 23, 59, 59.96, TT());
    for (auto _ : state)
        benchmark::DoNotOptimize(round(date, 'Y', 's', 1));
}
BENCHMARK(BM_RoundAtSeconds);

void BM_RoundUTCLastMinute(benchmark::State& state) {
    // This minute ended with a leap second and had 61 seconds, so 59.6 rounded to 60 is a valid
    // UTC second here, unlike in an ordinary minute.
    const GregorianCalendarDate<UTC> date(2016, 12, 31, 23, 59, 59.6, UTC());
    for (auto _ : state)
        benchmark::DoNotOptimize(roundUTC(date, 'Y', 's', 0));
}
BENCHMARK(BM_RoundUTCLastMinute);

void BM_WeekOfYear(benchmark::State& state) {
    // A Sunday that ISO 8601 counts in week 53 of 2020, so week year and calendar year differ.
    const GregorianCalendarDate<TT> date(2021, 1, 3, 0, 0, 0.0, TT());
    for (auto _ : state)
        benchmark::DoNotOptimize(date.getWeekOfYear());
}
BENCHMARK(BM_WeekOfYear);

void BM_JulianCalendarFromGregorian(benchmark::State& state) {
    // The first day of the Gregorian calendar, which is 5 October 1582 in the Julian one.
    const GregorianCalendarDate<TT> date(1582, 10, 15, 6, 0, 0.0, TT());
    for (auto _ : state)
        benchmark::DoNotOptimize(JulianCalendarDate<TT>::fromGregorianCalendarDate(date));
}
BENCHMARK(BM_JulianCalendarFromGregorian);

} // namespace
