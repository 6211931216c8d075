// Cost of printing one table row of typical values through parsed formats: a
// calendar date, two sexagesimal angles and a distance. The formats are parsed
// once, outside the loop, as a table column parses them once; the patterns of
// the format language are compiled once for the whole program. The parse
// itself is measured apart.

#include "orvel/format/FormatDataSpecifier.h"
#include "orvel/format/PrintFields.h"
#include "orvel/format/PrintNumber.h"
#include "orvel/format/RoundNumber.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

using namespace orvel;

const char* const kDateFormat = "%04dY-%02dM-%02dDT%02dh:%02dm:%05.02fs%cz ";
const char* const kRaFormat = "%2dh %02dm %06.3fs ";
const char* const kDecFormat = "%+3dd %02dm %05.2fs ";
const char* const kDistanceFormat = "%18.10fN";

void BM_PrintRow(benchmark::State& state) {
    const FormatDataSpecifier date(kDateFormat);
    const FormatDataSpecifier ra(kRaFormat);
    const FormatDataSpecifier dec(kDecFormat);
    const FormatDataSpecifier distance(kDistanceFormat);
    std::ostringstream out;
    for (auto _ : state) {
        out.str(std::string());
        internal::printCalendarDateFields(out, date.getFlags(0), "GregorianCalendarDate", 2024, 3, 5, 4, 5, 6.7, "", "TT");
        internal::printAngleXMSFields(out, ra.getFlags(0), 12, 34, 56.789);
        internal::printAngleXMSFields(out, dec.getFlags(0), -5, -3, -4.5);
        out << FormatData<double>(distance, 1.0123456789);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_PrintRow);

void BM_PrintDistanceRounded(benchmark::State& state) {
    const FormatDataSpecifier distance(kDistanceFormat);
    std::ostringstream out;
    double value = 1.01234567891234;
    for (auto _ : state) {
        out.str(std::string());
        out << FormatData<double>(distance, roundToDecimals(value, 10));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_PrintDistanceRounded);

void BM_ParseDateFormat(benchmark::State& state) {
    for (auto _ : state) {
        FormatDataSpecifier spec(kDateFormat);
        benchmark::DoNotOptimize(spec);
    }
}
BENCHMARK(BM_ParseDateFormat);

} // namespace
