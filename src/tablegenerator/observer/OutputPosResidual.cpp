/*
 * Compares observed positions with computed ones and reports the differences, observed minus
 * computed, in longitude and latitude. loadConfig parses the observations into degrees and, if
 * given, one observer per observation; checkParams then matches them with the dates, and must pass
 * before computeResiduals indexes the lists. Each date yields a plain pair and one whose longitude
 * difference is scaled by the cosine of the latitude. The table prints them as three columns,
 * while the structured output adds statistics over all dates. All work is done in degrees, with
 * conversion to the requested units at the end.
 */
#include "orvel/tablegenerator/observer/OutputPosResidual.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/engine/Orvel.h"
#include "orvel/format/ParseData.h"
#include "orvel/tablegenerator/GeneratorBase.h"
#include "orvel/units/Angle.h"
#include "orvel/units/NormalizeAngle.h"
#include "orvel/units/Unit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvel {

namespace {

constexpr double kDegToRad = 0.017453292519943295;

/// x brought into [-180, 180) degrees; a NaN or an infinity unchanged.
double wrap(double x_deg) {
    return normalizeAngle(x_deg, {-180.0, 180.0});
}

} // namespace

// Returns observed minus computed, in degrees. The difference is wrapped again after its operands,
// because two wrapped angles can still lie almost a full turn apart: 179.5 and -179.5 differ by
// 359, which becomes -1. Without that, a position near the cut would give a huge residual.
ResidualPair getPosResidual(const std::array<double, 2>& observed, const std::array<double, 2>& computed,
                            int kind) {
    const double dLon = wrap(wrap(observed[0]) - wrap(computed[0]));
    const double dLat = wrap(wrap(observed[1]) - wrap(computed[1]));
    if (kind == static_cast<int>(Residual::plain))
        return {dLon, dLat};
    // The cosine turns the longitude difference into a distance on the sky. It uses the computed
    // latitude, not the observed one: at 60 degrees a difference of 2 becomes 1. The latitude
    // residual is the same in both kinds.
    if (kind == static_cast<int>(Residual::scaled))
        return {wrap(wrap(dLon) * std::cos(wrap(computed[1]) * kDegToRad)), wrap(dLat)};
    throw std::logic_error("Orvel::getPosResidual : Unknown kind of computed residuals");
}

// Lets the engine compute the position at the date, in degrees, and passes it on to the overload
// above.
ResidualPair getPosResidual(Orvel& engine, const JulianDay<TT>& date, const std::array<double, 2>& observed,
                            int kind, NaifIdBody body, const Observer& observer, const AppliedModel& models) {
    PosDirLonLat<double, DegreeRaw<9>, DegreeRaw<9>, SpecializePosLonLat> computed;
    engine.getPos(date, Place(body), observer, models, computed);
    return getPosResidual(observed, {computed.lon(), computed.lat()}, kind);
}

// Treats the two components separately and then together. For the residuals (1, 2) and (3, 4) the
// means are 2 and 3, both variances are 1, the first root mean square is sqrt(5), the covariance
// is 1 and the correlation is 1. An empty list returns the default-constructed statistics, which
// avoids a division by zero.
StatisticPosResidual getStatisticsPosResidual(const std::vector<ResidualPair>& residuals) {
    StatisticPosResidual s;
    const std::size_t n = residuals.size();
    if (n == 0)
        return s;
    s.numberOfResiduals = n;
    for (int k = 0; k < 2; ++k) {
        double minimum = residuals[0][k], maximum = residuals[0][k], sum = 0.0, sumAbs = 0.0,
               sumSquares = 0.0;
        for (const ResidualPair& r : residuals) {
            minimum = std::min(minimum, r[k]);
            maximum = std::max(maximum, r[k]);
            sum += r[k];
            sumAbs += std::abs(r[k]);
            sumSquares += r[k] * r[k];
        }
        const double mean = sum / n;
        double variance = 0.0;
        // A second pass is needed because the deviations refer to the mean, known only after the
        // first.
        for (const ResidualPair& r : residuals)
            variance += (r[k] - mean) * (r[k] - mean);
        // Population variance, divided by n and not n - 1. The covariance below uses the same
        // divisor; mixing the two would shift the correlation coefficient.
        variance /= n;
        s.minimum[k] = minimum;
        s.maximum[k] = maximum;
        s.meanArithmeticError[k] = mean;
        s.meanAbsoluteError[k] = sumAbs / n;
        s.rootMeanSquareDeviation[k] = std::sqrt(sumSquares / n);
        s.standardDeviation[k] = std::sqrt(variance);
        (k == 0 ? s.varianceFirst : s.varianceSecond) = variance;
    }
    double covariance = 0.0;
    // Needs both means, so it has to follow the loop over the components.
    for (const ResidualPair& r : residuals)
        covariance += (r[0] - s.meanArithmeticError[0]) * (r[1] - s.meanArithmeticError[1]);
    s.covariance = covariance / n;
    const double product = s.standardDeviation[0] * s.standardDeviation[1];
    // The correlation is undefined if either component does not vary, as with a single residual.
    // NaN marks that case, and the structured output turns it into null.
    s.correlationPearson = product == 0.0 ? std::numeric_limits<double>::quiet_NaN() : s.covariance / product;
    return s;
}

} // namespace orvel

namespace orvel::tablegenerator {

namespace {

/// How many of `unit` one degree holds, for a decimal angle unit (the covariance's factor).
double perDegree(const std::string& unit) {
    // For Arcsec the factor is 3600. A unit whose converted value is not a plain number, such as a
    // sexagesimal one, cannot serve as a factor and is refused.
    const Angle converted = makeAngle(1.0, Unit::Id::Deg).convertTo(Unit::getUnitFromName(unit));
    if (!std::holds_alternative<double>(converted.data()))
        throw std::runtime_error("Posresidual : the covariance needs a decimal angle unit (received : '" +
                                 unit + "')");
    return std::get<double>(converted.data());
}

} // namespace

// The three columns are the longitude residual, the same scaled by the cosine of the latitude, and
// the latitude residual. vcomputeobs fills them in this order.
OutputPosResidual::OutputPosResidual()
    : OutputObserver({"Arcsec", "Arcsec", "Arcsec"}, {"%23.16fN", "%23.16fN", "%23.16fN"},
                     {"Residual-Longitude", "Residual-LongitudeCosLatitude", "Residual-Latitude"}) {
    formatGroups = {1, 1, 1};
    // Units for the structured output, by key. They also set the units of the covariances there.
    mapUnit = {
        {"date", "Iso8601"}, {"deltaRA", "Arcsec"}, {"deltaRAcosDEC", "Arcsec"}, {"deltaDEC", "Arcsec"}};
}

OutputPosResidual::~OutputPosResidual() = default;

// The observations are kept twice: as the JSON that was read, which saveConfig writes back, and as
// degrees for the computation. Both parsed lists are cleared first, so that loading again does not
// append to old values. The number of dates is not known here and is compared later in
// checkParams.
void OutputPosResidual::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    reader.get("observationsUnit", observationsUnit);
    const ConfigReader data = reader.getConfigReader("observationsData");
    observationsData = data.getLayers().front();
    observations_deg.clear();
    for (const Json::Value& element : observationsData) {
        if (!element.isArray() || element.size() != 2)
            throw std::runtime_error("Posresidual : invalid position size in observationsData");
        // The first unit applies to longitudes and the second to latitudes.
        const Angle lon = ParseData::parseDataAngle(observationsUnit[0], element[0].asString());
        const Angle lat = ParseData::parseDataAngle(observationsUnit[1], element[1].asString());
        observations_deg.push_back({static_cast<double>(lon.convertTo(Unit::Id::Deg180)),
                                    static_cast<double>(lat.convertTo(Unit::Id::Deg180))});
    }
    reader.get("observationsLocation", observationsLocation);
    observers.clear();
    for (const Location& location : observationsLocation)
        observers.push_back(GeneratorBase::validateObserver(location));
    // The list of locations is optional, but if present it must give one observer for each
    // observation, since they are paired by index.
    if (!observers.empty() && observers.size() != observations_deg.size())
        throw std::runtime_error("Posresidual : The size of the vectors must be the same, between the "
                                 "observationsLocation and observationsData vector");
}

void OutputPosResidual::saveConfig(ConfigWriter& writer) const {
    // The data go out in the units in which they were read, so observationsUnit has to be saved
    // with them.
    writer["observationsData"] = observationsData;
    writer.set("observationsUnit", std::vector<std::string>{observationsUnit[0], observationsUnit[1]});
    writer.set("observationsLocation", observationsLocation);
    OutputBase::saveConfig(writer);
}

// Both output paths call this before computing. It guarantees one observation for each date and,
// when row observers are given, that they can stand in for the main one.
void OutputPosResidual::checkParams(const OutputDates& dates, const Observer& observer) const {
    if (observations_deg.size() != dates.size())
        throw std::runtime_error("Posresidual : The size of the vectors must be the same, between the time "
                                 "and observation vector");
    if (observers.empty())
        return;
    const NaifIdBody* body = std::get_if<NaifIdBody>(&observer.place.value);
    // Row observers replace the main one entirely, so the request must name body 0 there and not a
    // place that would be ignored. get_if yields null when the place is not given as a body
    // identifier.
    if (body == nullptr || body->id != 0)
        throw std::runtime_error("Posresidual : if the array observersLocation is not empty, then the main "
                                 "'observer' should be 0.");
    // All rows share one table and one set of statistics, which would be meaningless if the frames
    // differed.
    for (const Observer& rowObserver : observers)
        if (!(rowObserver.frame == observer.frame))
            throw std::runtime_error("Posresidual : all frames of observationsLocation should have the same "
                                     "value as the main 'frame'.");
}

// Fills both lists in date order, with one plain and one scaled pair per date. The position is
// computed once for each kind. The indexing is unchecked and relies on the sizes verified by
// checkParams.
void OutputPosResidual::computeResiduals(Orvel& engine, const OutputDates& dates, NaifIdBody body,
                                         const Observer& observer, const AppliedModel& models,
                                         std::vector<ResidualPair>& plain,
                                         std::vector<ResidualPair>& scaled) const {
    plain.clear();
    scaled.clear();
    plain.reserve(dates.size());
    scaled.reserve(dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const Observer& rowObserver = observers.empty() ? observer : observers[i];
        plain.push_back(getPosResidual(engine, dates[i], observations_deg[i], 0, body, rowObserver, models));
        scaled.push_back(getPosResidual(engine, dates[i], observations_deg[i], 1, body, rowObserver, models));
    }
}

void OutputPosResidual::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                    NaifIdBody target, const Observer& observer, const AppliedModel& models,
                                    VectorResultComputation& result) const {
    const Unit::eUnit unitOf[3] = {Unit::getUnitFromName(units.at(0)), Unit::getUnitFromName(units.at(1)),
                                   Unit::getUnitFromName(units.at(2))};
    checkParams(dates, observer);
    std::vector<ResidualPair> plain;
    std::vector<ResidualPair> scaled;
    computeResiduals(engine, dates, target, observer, models, plain, scaled);
    std::vector<ResultCell> columns[3];
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The scaled latitude is not shown because it equals the plain one. For a plain pair (2,
        // 1) at latitude 60 the row is 2, 1, 1 degrees before conversion.
        const double values[3] = {plain[i][0], scaled[i][0], plain[i][1]};
        for (int k = 0; k < 3; ++k)
            columns[k].emplace_back(
                makeAngle(normalizeAngle(values[k], {-180.0, 180.0}), Unit::Id::Deg180).convertTo(unitOf[k]));
    }
    for (int k = 0; k < 3; ++k)
        result.emplaceBackAngle(columns[k], unitOf[k], std::nullopt);
}

// Writes the residuals of each date and their statistics into one JSON record. Statistics are
// computed in degrees from the unrounded residuals, so the units and formats of the rows do not
// affect their accuracy.
void OutputPosResidual::generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                              NaifIdBody target, const Observer& observer,
                                              const AppliedModel& models, StructuredWriter& writer) const {
    checkParams(dates, observer);
    std::vector<ResidualPair> plain;
    std::vector<ResidualPair> scaled;
    computeResiduals(engine, dates, target, observer, models, plain, scaled);
    const StatisticPosResidual plainStatistics = getStatisticsPosResidual(plain);
    const StatisticPosResidual scaledStatistics = getStatisticsPosResidual(scaled);
    // The covariances in the units of the record: square degrees times the two unit factors. (The product
    // std x Pearson x std gives NaN as soon as a standard deviation is 0, a single residual for one.)
    const double plainCovariance =
        plainStatistics.covariance * perDegree(mapUnit.at("deltaRA")) * perDegree(mapUnit.at("deltaDEC"));
    const double scaledCovariance = scaledStatistics.covariance * perDegree(mapUnit.at("deltaRAcosDEC")) *
                                    perDegree(mapUnit.at("deltaDEC"));

    const FormatStructuredTextJsonOptions& options = writer.options;
    const auto deg = [](double value) { return makeAngle(value, Unit::Id::Deg); };
    // Passes the object through a temporary writer to obtain it as a JSON value.
    const auto member = [](const ConfigWriter& object) {
        ConfigWriter holder;
        holder.set("x", object);
        return holder["x"];
    };
    Json::Value data(Json::arrayValue);
    for (std::size_t i = 0; i < dates.size(); ++i) {
        ConfigWriter row;
        generateJsonDate(row, options, "date", "date", dates[i], engine, models);
        generateJsonAngle(row, options, "deltaRA", "deltaRA", deg(plain[i][0]));
        generateJsonAngle(row, options, "deltaDEC", "deltaDEC", deg(plain[i][1]));
        generateJsonAngle(row, options, "deltaRAcosDEC", "deltaRAcosDEC", deg(scaled[i][0]));
        data.append(member(row));
    }
    ConfigWriter statistics;
    // Adds one statistic with the same three keys as a data row. Only the longitude part of the
    // scaled pair is used, as the latitude part repeats the plain one.
    const auto diffLonLat = [&](const char* name, const ResidualPair& p, const ResidualPair& s) {
        ConfigWriter object;
        generateJsonAngle(object, options, "deltaRA", "deltaRA", deg(p[0]));
        generateJsonAngle(object, options, "deltaDEC", "deltaDEC", deg(p[1]));
        generateJsonAngle(object, options, "deltaRAcosDEC", "deltaRAcosDEC", deg(s[0]));
        statistics.set(name, object);
    };
    diffLonLat("minimum", plainStatistics.minimum, scaledStatistics.minimum);
    diffLonLat("maximum", plainStatistics.maximum, scaledStatistics.maximum);
    diffLonLat("meanArithmeticError", plainStatistics.meanArithmeticError,
               scaledStatistics.meanArithmeticError);
    diffLonLat("meanAbsoluteError", plainStatistics.meanAbsoluteError, scaledStatistics.meanAbsoluteError);
    diffLonLat("rootMeanSquareDeviation", plainStatistics.rootMeanSquareDeviation,
               scaledStatistics.rootMeanSquareDeviation);
    diffLonLat("standardDeviation", plainStatistics.standardDeviation, scaledStatistics.standardDeviation);
    // JSON has no NaN, so an undefined coefficient is written as null.
    const auto pair = [](double plainValue, double scaledValue) {
        Json::Value object(Json::objectValue);
        object["deltaRA-deltaDEC"] = std::isnan(plainValue) ? Json::Value() : Json::Value(plainValue);
        object["deltaRAcosDEC-deltaDEC"] = std::isnan(scaledValue) ? Json::Value() : Json::Value(scaledValue);
        return object;
    };
    statistics["correlationCoefficientPearson"] =
        pair(plainStatistics.correlationPearson, scaledStatistics.correlationPearson);
    // With both units in Arcsec a covariance of 1 square degree appears as 3600 * 3600 = 12960000.
    // The correlation above needs no such factor, being a ratio without dimension.
    statistics["covariance"] = pair(plainCovariance, scaledCovariance);
    statistics["numberOfResiduals"] =
        Json::Value(static_cast<Json::UInt64>(plainStatistics.numberOfResiduals));
    Json::Value record(Json::objectValue);
    record["data"] = data;
    record["statistics"] = member(statistics);
    writer.document["positionResiduals"] = record;
}

} // namespace orvel::tablegenerator
