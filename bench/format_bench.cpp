// Cost of printing one table row of typical values through parsed formats: a
// date cell (the date variant holding a TT calendar date), two sexagesimal angles (right ascension in HMS24,
// declination in DMS180) and a distance, each first rounded at its last
// printed field, as the table writer does. The formats are parsed once,
// outside the loop, as a table column parses them once; no pattern is matched
// while printing. Parsing a format and printing without rounding are measured
// apart.

#include "orvel/format/FormatDataSpecifier.h"
#include "orvel/format/PrintAngle.h"
#include "orvel/format/PrintDate.h"
#include "orvel/format/PrintDateVariant.h"
#include "orvel/format/PrintNumber.h"
#include "orvel/format/RoundDate.h"
#include "orvel/format/RoundDateVariant.h"
#include "orvel/format/RoundFormatData.h"
#include "orvel/format/RoundNumber.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

using namespace orvel;

const char* const kDateFormat = "%04dY-%02dM-%02dDT%02dh:%02dm:%05.02fs%cz ";
const char* const kRaFormat = "%2dh %02dm %06.3fs ";
const char* const kDecFormat = "%+3dd %02dm %05.2fs ";
const char* const kDistanceFormat = "%18.10fN";

struct Row {
    Date date{GregorianCalendarDate<TT>(2024, 3, 5, 23, 59, 59.9996, TT{})};
    Angle ra{ScalarQuantity<AngleValue, UnitAngle>(AngleValue(AngleXMSRaw(12, 34, 56.78951)),
                                                   UnitAngle(HMSRaw<18>{}))};
    Angle dec{ScalarQuantity<AngleValue, UnitAngle>(AngleValue(AngleXMSRaw(-5, -3, -4.49999)),
                                                    UnitAngle(DMS180{}))};
    double distance_au = 1.01234567891234;
};

void BM_PrintRowRounded(benchmark::State& state) {
    const FormatDataSpecifier date(kDateFormat);
    const FormatDataSpecifier ra(kRaFormat);
    const FormatDataSpecifier dec(kDecFormat);
    const FormatDataSpecifier distance(kDistanceFormat);
    const Row row;
    const AppliedModel models;
    std::ostringstream out;
    for (auto _ : state) {
        out.str(std::string());
        out << roundFormatData(date, row.date, models) << roundFormatData(ra, row.ra) << roundFormatData(dec, row.dec)
            << FormatData<double>(distance, roundToDecimals(row.distance_au, 10));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_PrintRowRounded);

void BM_PrintRowUnrounded(benchmark::State& state) {
    const FormatData<Date> date(kDateFormat, Row().date);
    const FormatData<Angle> ra(kRaFormat, Row().ra);
    const FormatData<Angle> dec(kDecFormat, Row().dec);
    const FormatData<double> distance(kDistanceFormat, Row().distance_au);
    std::ostringstream out;
    for (auto _ : state) {
        out.str(std::string());
        out << date << ra << dec << distance;
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_PrintRowUnrounded);

void BM_ParseDateFormat(benchmark::State& state) {
    for (auto _ : state) {
        FormatDataSpecifier spec(kDateFormat);
        benchmark::DoNotOptimize(spec);
    }
}
BENCHMARK(BM_ParseDateFormat);

} // namespace
