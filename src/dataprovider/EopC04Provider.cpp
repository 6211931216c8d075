/*
 * Loads an EOP table from a solution file, optionally extended from a prediction file, and builds
 * the evaluator that interpolates it in time. The evaluator keeps its own copy of the table and
 * derives further vectors from it, with one element per row: dates in TT and UT1 and the offsets
 * between time scales. Each interpolation finds its window of rows in a date vector and reads the
 * values at the same indices, so these vectors must stay aligned. The constructor registers the
 * interpolation methods by name before loadConfig asks for one.
 */
#include "orvel/dataprovider/EopC04Provider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/ParameterRange.h"
#include "orvel/search/LagrangeInterpolationAlgorithm.h"
#include "orvel/timescale/TAImUTCModel.h"

namespace orvel {

namespace {

// More points than this make a Lagrange polynomial useless (and slow) on daily values.
constexpr long long kMaxInterpolationPoints = 100;

// The dates must be in ascending order; the first and the last count as inside.
template <class S> bool insideTable(const std::vector<JulianDay<S>>& dates, const JulianDay<S>& date) {
    return !dates.empty() && dates.front() <= date && date <= dates.back();
}

template <class S>
EopEvaluator::Seconds
interpolateSeconds(const Interpolation* interpolation, const std::vector<JulianDay<S>>& dates,
                   const std::vector<EopEvaluator::Seconds>& values, const JulianDay<S>& date, int outside) {
    if (insideTable(dates, date)) {
        // A missing method is an error only for a date inside the table; outside it, nothing is
        // interpolated.
        if (!interpolation)
            throw std::runtime_error("The EOP evaluator has no interpolation method");
        // The window is found in the dates and carried over to the values by its offset: if it
        // starts at the third date, the values are read from index 2.
        const auto [first, last] = interpolation->search_indices(dates, date);
        return interpolation->interpolate(first, last, values.begin() + (first - dates.begin()), date);
    }
    if (outside == EopEvaluator::EdgeValue && !values.empty())
        return !dates.empty() && date < dates.front() ? values.front() : values.back();
    return EopEvaluator::Seconds(0.0);
}

} // namespace

// The table is copied, so later changes to the caller's table do not reach this evaluator.
EopTableEvaluator::EopTableEvaluator(std::shared_ptr<const Interpolation> method, const FileReaderEOP& table)
    : interpolation(std::move(method)), source(std::make_shared<const FileReaderEOP>(table)) {
    initializeDerivedDates(TAImUTC_SOFA());
}

// Appends to the derived vectors without clearing them, so it must run just once per evaluator.
void EopTableEvaluator::initializeDerivedDates(const TAImUTCModel& model) {
    const std::vector<double>& ut1mutc = source->reader.columns.at(EOPUT1mUTC);
    for (std::size_t i = 0; i < source->dates.size(); ++i) {
        JulianDay<TT> tt;
        Seconds taimutc;
        model.compute(source->dates[i], tt, taimutc);
        datesTT.push_back(tt);
        taiMinusUtc.push_back(taimutc);
        // TT is ahead of TAI by 32.184 s by definition. With TAI - UTC = 37 s and UT1 - UTC = -0.1
        // s, TT - UTC is 69.184 s and UT1 - TT is -69.284 s.
        const double ttmutc_s = taimutc.data() + 32.184;
        ttMinusUtc.push_back(Seconds(ttmutc_s));
        const double ut1mtt_s = ut1mutc.at(i) - ttmutc_s;
        ut1MinusTt.push_back(Seconds(ut1mtt_s));
        ensureWellFormated(tt.data());
        const double d = ut1mtt_s / 86400.0;
        // floor keeps the fraction in [0, 1) for negative offsets too: -69.284 s is about
        // -0.000802 day, so date1 gets -1 and date2 gets 0.999198.
        const double w = std::floor(d);
        datesUT1.emplace_back(makeJulianDayRaw(tt.date1() + w, tt.date2() + (d - w)), UT1());
    }
}

std::pair<std::size_t, std::size_t> EopTableEvaluator::getFirstLastCenteredPoint() const {
    const std::size_t rows = datesTT.size();
    if (interpolation) {
        const std::size_t n = static_cast<std::size_t>(interpolation->getNumberOfPoints());
        // Leaves half a window free at either end: 100 rows and 8 points give rows 4 and 95. The
        // test also keeps the unsigned subtraction from wrapping when the table is shorter than
        // the window.
        if (rows >= std::max<std::size_t>(n, 2))
            return {n / 2, rows - 1 - n / 2};
    }
    return {0, rows};
}

std::optional<JulianDay<UT1>> EopTableEvaluator::getLastDateUT1() const {
    if (datesUT1.empty())
        return std::nullopt;
    const auto [first, last] = getFirstLastCenteredPoint();
    (void)first;
    return datesUT1.at(last);
}

EopEvaluator::Seconds EopTableEvaluator::interpolate(const std::vector<JulianDay<TT>>& dates,
                                                     const std::vector<Seconds>& values,
                                                     const JulianDay<TT>& date, int outside) const {
    return interpolateSeconds(interpolation.get(), dates, values, date, outside);
}

EopEvaluator::Seconds EopTableEvaluator::interpolate(const std::vector<JulianDay<UT1>>& dates,
                                                     const std::vector<Seconds>& values,
                                                     const JulianDay<UT1>& date, int outside) const {
    return interpolateSeconds(interpolation.get(), dates, values, date, outside);
}

// Appends one value per requested column to `out`, whose earlier content stays. The columns share
// the dates, so one search for the window serves them all.
void EopTableEvaluator::interpolate(const std::vector<JulianDay<TT>>& dates,
                                    const std::vector<EOPColumn>& columns, JulianDay<TT> date,
                                    Outside outside, std::vector<Arcseconds>& out) const {
    if (!interpolation)
        throw std::runtime_error("The EOP evaluator has no interpolation method");
    const auto [first, last] = interpolation->search_indices(dates, date);
    const auto offset = first - dates.begin();
    const bool inside = insideTable(dates, date);
    const auto& table = source->reader.columns;
    for (EOPColumn column : columns) {
        if (column < 0 || static_cast<std::size_t>(column) >= table.size())
            throw std::out_of_range("EOP column " + std::to_string(static_cast<int>(column)) +
                                    " is not below the number of columns " + std::to_string(table.size()));
        const std::vector<double>& values = table[static_cast<std::size_t>(column)];
        double value = 0.0;
        if (inside)
            value = interpolation->interpolate(first, last, values.begin() + offset, date);
        else if (outside == EdgeValue && !values.empty())
            value = date < dates.front() ? values.front() : values.back();
        // The number is wrapped without conversion, whatever unit the column has;
        // interpolateAngles therefore admits angle columns only.
        out.push_back(Arcseconds(value));
    }
}

void EopTableEvaluator::interpolateAngles(const JulianDay<TT>& date, const std::vector<EOPColumn>& columns,
                                          std::vector<Arcseconds>& out) const {
    // The columns are checked first and the results gathered in a local vector, so `out` stays
    // untouched when something throws. A date outside the table yields 0 for each column.
    for (EOPColumn column : columns)
        if (column != EOPPoleX && column != EOPPoleY && column != EOPdX && column != EOPdY)
            throw std::logic_error(
                "The interpolated data of the EOP ephemerids can't be converted to an angle");
    std::vector<Arcseconds> values;
    interpolate(datesTT, columns, date, Zero, values);
    out = std::move(values);
}

ConfigReader& operator>>(ConfigReader& reader, EopConfigData& data) {
    reader.get("fileSolution", data.fileSolution, "filePrediction", data.filePrediction,
               "interpolationPoints", data.interpolationPoints, "interpolationMethod",
               data.interpolationMethod);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const EopConfigData& data) {
    writer.set("fileSolution", data.fileSolution, "filePrediction", data.filePrediction,
               "interpolationPoints", data.interpolationPoints, "interpolationMethod",
               data.interpolationMethod);
    return writer;
}

EopC04Provider::EopC04Provider() {
    checkInDefaultInterpolationMethod();
}

EopC04Provider::~EopC04Provider() = default;

void EopC04Provider::checkInDefaultInterpolationMethod() {
    interpolationFactory.add("Lagrange", [](std::uint64_t n) -> std::shared_ptr<const Interpolation> {
        return std::make_shared<InterpolationSpecialization<LagrangeInterpolationAlgorithm>>(n);
    });
}

void EopC04Provider::loadConfig(ConfigReader& reader) {
    reader >> config;
    eopData.readFile(config.fileSolution, -1, -1);
    if (!config.filePrediction.empty())
        appendPrediction();
    // Each interpolation takes that many rows: fewer rows leave it nothing to stand on.
    internal::checkIntegerRange("interpolationPoints", config.interpolationPoints, 1,
                                kMaxInterpolationPoints);
    // The count includes what the prediction added: five rows in all with eight points per
    // interpolation stop here.
    if (eopData.dates.size() < config.interpolationPoints)
        throw std::runtime_error("In the file '" + config.fileSolution + "' : the table holds " +
                                 std::to_string(eopData.dates.size()) +
                                 (eopData.dates.size() == 1 ? " row" : " rows") + ", fewer than the " +
                                 std::to_string(config.interpolationPoints) +
                                 " points of one interpolation (\"interpolationPoints\")");
    std::shared_ptr<const Interpolation> method =
        interpolationFactory.checkAndCreate("Unknown interpolation method", config.interpolationMethod,
                                            static_cast<std::uint64_t>(config.interpolationPoints));
    // Comes last because the evaluator copies the table as it is now. A failure in the steps above
    // leaves the previous evaluator in place.
    evaluator = std::make_shared<const EopTableEvaluator>(std::move(method), eopData);
}

void EopC04Provider::saveConfig(ConfigWriter& writer) const {
    writer << config;
}

void EopC04Provider::appendPrediction() {
    FileReaderEOP prediction;
    prediction.readFile(config.filePrediction, -1, -1);
    const GregorianCalendarDate<UTC>& lastSolution = eopData.dates.at(eopData.dates.size() - 1);
    // Finds the first prediction row strictly later than the last solution row, so a date in both
    // keeps the solution's values. With no later row the table stays as it is.
    for (std::size_t i = 0; i < prediction.dates.size(); ++i)
        if (lastSolution < prediction.dates[i]) {
            // lastSolution refers into the table being extended and may dangle after this call, so
            // the loop must not go on comparing with it.
            eopData.pushBack(prediction, i);
            return;
        }
}

} // namespace orvel
