#pragma once
// The Earth-orientation series read from IERS EOP C04 files: the concrete
// evaluator and the provider created for "eopprovider".
//
// Section (all mandatory): "fileSolution" (C04 solution file),
// "filePrediction" (a prediction in the same layout, "" for none: its rows
// after the solution's last date are appended), "interpolationPoints" (rows
// per interpolation window), "interpolationMethod" ("Lagrange").
//
// Each row is dated at 0 h UTC; with ERFA's leap-second table (whatever
// TAI-UTC model the engine uses) it gets its TT date, TAI-UTC, TT-UTC =
// TAI-UTC + 32.184 s, UT1-TT = (UT1-UTC) - (TT-UTC), and its UT1 date = TT +
// (UT1-TT). Any column interpolates at a TT (or UT1) date by Lagrange's
// polynomial over the window of rows around it (ends of the table
// included); outside the table an interpolation gives 0 or the edge value.
//
// Errors: the file errors of FileReaderEOP; "Unknown interpolation method
// '<m>'. Possible values : [ 'Lagrange' ]" (after both files were read);
// "interpolationPoints" outside [1, 100] (ParameterRange.h); "In the file
// '<solution>' : the table holds <n> rows, fewer than the <p> points of one
// interpolation ("interpolationPoints")" at load; std::out_of_range for a
// column index beyond the table, getLastDateUT1 without a centred row. After
// loadConfig everything is const and may be read from several threads.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orvel/dataprovider/EopEvaluator.h"
#include "orvel/dataprovider/EopProvider.h"
#include "orvel/dataprovider/FileReaderEOP.h"
#include "orvel/engine/Factory.h"
#include "orvel/search/Interpolation.h"

namespace orvel {

class TAImUTCModel;

class EopTableEvaluator : public EopEvaluator {
public:
    /// Keeps a copy of the table (so that an evaluator shared by models never
    /// refers to a provider reloaded or destroyed since) and derives the dates
    /// and differences of every row with ERFA's leap seconds.
    EopTableEvaluator(std::shared_ptr<const Interpolation> interpolation, const FileReaderEOP& source);

    /// The same derivation with model, appending one entry per row.
    void initializeDerivedDates(const TAImUTCModel& model);

    const std::vector<JulianDay<TT>>& getDatesTT() const override { return datesTT; }
    const std::vector<JulianDay<UT1>>& getDatesUT1() const override { return datesUT1; }
    const std::vector<Seconds>& getUT1mTT() const override { return ut1MinusTt; }
    std::pair<std::size_t, std::size_t> getFirstLastCenteredPoint() const override;
    std::optional<JulianDay<UT1>> getLastDateUT1() const override;
    Seconds interpolate(const std::vector<JulianDay<TT>>& dates, const std::vector<Seconds>& values,
                        const JulianDay<TT>& date, int outside) const override;
    Seconds interpolate(const std::vector<JulianDay<UT1>>& dates, const std::vector<Seconds>& values,
                        const JulianDay<UT1>& date, int outside) const override;
    using EopEvaluator::interpolate;
    /// Several table columns at one TT date, appended to out as arcseconds.
    void interpolate(const std::vector<JulianDay<TT>>& dates, const std::vector<EOPColumn>& columns,
                     JulianDay<TT> date, Outside outside, std::vector<Arcseconds>& out) const;
    void interpolateAngles(const JulianDay<TT>& date, const std::vector<EOPColumn>& columns,
                           std::vector<Arcseconds>& out) const override;

    std::shared_ptr<const Interpolation> interpolation;
    std::shared_ptr<const FileReaderEOP> source;
    std::vector<JulianDay<TT>> datesTT;
    std::vector<JulianDay<UT1>> datesUT1;
    std::vector<Seconds> taiMinusUtc;
    std::vector<Seconds> ttMinusUtc;
    std::vector<Seconds> ut1MinusTt;
};

struct EopConfigData {
    std::string fileSolution;
    std::string filePrediction;
    std::uint32_t interpolationPoints = 0;
    std::string interpolationMethod;
};

ConfigReader& operator>>(ConfigReader& reader, EopConfigData& data);
ConfigWriter& operator<<(ConfigWriter& writer, const EopConfigData& data);

class EopC04Provider : public EopProvider {
public:
    using InterpolationFactory =
        Factory<std::shared_ptr<const Interpolation>,
                std::function<std::shared_ptr<const Interpolation>(std::uint64_t)>, std::string>;

    EopC04Provider();
    ~EopC04Provider() override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;
    std::shared_ptr<const EopEvaluator> getEopEvaluator() const override { return evaluator; }
    std::shared_ptr<const EopTableEvaluator> getEvaluator() const { return evaluator; }

    void checkInDefaultInterpolationMethod();
    void appendPrediction();

    FileReaderEOP eopData;
    EopConfigData config;
    InterpolationFactory interpolationFactory;
    std::shared_ptr<const EopTableEvaluator> evaluator;
};

} // namespace orvel
