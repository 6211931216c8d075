// The labels and TT dates of table ranges against the pasted output of
// ref/date_sequences.py: seeded ranges 1960-2059 in TT, UTC and TDB by every
// step unit, month ends, ranges across four leap seconds, and Julian-calendar
// ranges. Labels must be exact (the script's datetime labels); TT within
// 1e-9 s of ERFA (eraDtf2d, eraUtctai, eraTaitt: the two-part Julian day
// resolves about 1e-11 s) and 1e-8 s for TDB (the model iterates the series
// to 1e-9 s). UT1 ranges against ref/ut1_sequences.py (astropy on the
// shipped C04 file) within 1e-4 s, the tolerance of the EOP provider tests:
// astropy interpolates UT1-UTC linearly, the provider with Lagrange
// polynomials.

#include "orvel/config/ConfigReader.h"
#include "orvel/dataprovider/DefaultDataProviders.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TAImUTCModel.h"

#include "timescale/CsvTable.h"
#include "timescale/DiffSeconds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace orvel::tablegenerator {
namespace {

enum Col { kId, kKind, kStart, kScale, kStep, kUnit, kForm, kBound, kIndex, kLabel, kTT1, kTT2 };

struct Range {
    std::vector<std::size_t> rows;
};

// The label of a calendar date as the script writes it, with its decimals.
template <class Raw> std::string labelOf(const Raw& r, const std::string& expected) {
    const std::size_t point = expected.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(expected.size() - point - 1);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%0*.*f", decimals ? decimals + 3 : 2, decimals, r.second);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%s", r.year, r.month, r.day, r.hour, r.minute,
                  seconds);
    return text;
}

// The labels of a range of kind CD, before their conversion to TT.
template <class CD>
std::vector<std::string> labelsOf(const RangeDate& range, const AppliedModel& models,
                                  const std::string& sample) {
    GeneratorVectorDate generator;
    std::vector<std::string> out;
    for (const CD& date :
         generator.getProcessedCalendarDates<CD>(range.startDate, range.step, range.end, std::nullopt, models)
             .first)
        out.push_back(labelOf(date.data(), sample));
    return out;
}

// Checks every range of table against its labels and TT dates; returns the
// largest TT difference in seconds per time scale.
std::map<std::string, double> checkRanges(const test::CsvTable& table, const AppliedModel& models,
                                          const std::map<std::string, double>& tolerance_s) {
    std::map<int, Range> ranges;
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        ranges[table.integer(i, kId)].rows.push_back(i);
    std::map<std::string, double> worst_s;
    for (const auto& [id, range] : ranges) {
        const auto& first = table.rows[range.rows.front()];
        const std::string& scale = first[kScale];
        RangeDate request;
        request.startDate = StartDate{first[kStart], first[kKind], scale};
        request.step = Step{std::strtod(first[kStep].c_str(), nullptr), first[kUnit], std::nullopt};
        if (first[kForm] == "count")
            request.end = std::int32_t(std::strtol(first[kBound].c_str(), nullptr, 10));
        else
            request.end = StartDate{first[kBound], first[kKind], scale};
        SCOPED_TRACE("range " + std::to_string(id) + " from " + first[kStart] + " " + scale + " by " +
                     first[kStep] + " " + first[kUnit] + ", " + first[kForm] + " " + first[kBound]);

        GeneratorVectorDate generator;
        const GeneratorVectorDate::Dates dates = generator.getVectorDates(ConfigDate(request), models);
        EXPECT_EQ(dates.size(), range.rows.size());
        if (dates.size() != range.rows.size())
            continue;

        const std::string& sample = first[kLabel];
        const std::vector<std::string> built =
            first[kKind] == "JulianCalendarDate" ? labelsOf<JulianCalendarDate<TT>>(request, models, sample)
            : scale == "UTC" ? labelsOf<GregorianCalendarDate<UTC>>(request, models, sample)
            : scale == "TDB" ? labelsOf<GregorianCalendarDate<TDB>>(request, models, sample)
                             : labelsOf<GregorianCalendarDate<TT>>(request, models, sample);
        EXPECT_EQ(built.size(), range.rows.size());
        if (built.size() != range.rows.size())
            continue;

        for (std::size_t k = 0; k < range.rows.size(); ++k) {
            const std::size_t row = range.rows[k];
            EXPECT_EQ(built[k], table.rows[row][kLabel]) << "date " << k;
            const double diff_s =
                test::diffSeconds(dates[k].data(), table.number(row, kTT1), table.number(row, kTT2));
            EXPECT_LE(std::fabs(diff_s), tolerance_s.at(scale))
                << "date " << k << " " << table.rows[row][kLabel];
            worst_s[scale] = std::max(worst_s[scale], std::fabs(diff_s));
        }
    }
    return worst_s;
}

TEST(DateSequenceReference, LabelsAndTTDatesOfSeededRanges) {
    const test::CsvTable table = test::readCsv("date_sequences.csv");
    ASSERT_GT(table.rows.size(), 1000u);
    AppliedModel models;
    models.taimUTC = std::make_shared<TAImUTC_SOFA>();
    models.geocentricTTmTDB = std::make_shared<GeocentricTTmTDB_SOFA>();
    for (const auto& [scale, worst] :
         checkRanges(table, models, {{"TT", 1e-9}, {"UTC", 1e-9}, {"TDB", 1e-8}}))
        std::printf("%s: largest TT difference %.3g s\n", scale.c_str(), worst);
}

TEST(DateSequenceReference, UT1RangesOnTheC04File) {
    Orvel engine;
    checkInDefaultDataProviders(engine.dataManager.providerFactory);
    std::istringstream config(R"({"use": "2022.0", "data": {"eopprovider": {"fileSolution": ")" +
                              std::string(ORVEL_DATA_DIR) +
                              R"(/eop/eopc04_IAU2000.62-now", "filePrediction": "", "interpolationPoints": 4,
                              "interpolationMethod": "Lagrange"}}, "TimeScale-UT1mTT-EOPUT1mUTC": {}})");
    ConfigReader reader;
    config >> reader;
    engine.loadConfig(reader);
    const AppliedModel models(engine.getModels({"TimeScale-UT1mTT-EOPUT1mUTC"}));
    for (const auto& [scale, worst] :
         checkRanges(test::readCsv("ut1_sequences.csv"), models, {{"UT1", 1e-4}}))
        std::printf("%s: largest TT difference %.3g s\n", scale.c_str(), worst);
}

} // namespace
} // namespace orvel::tablegenerator
