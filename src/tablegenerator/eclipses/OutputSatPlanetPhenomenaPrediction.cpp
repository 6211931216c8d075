#include "orvel/tablegenerator/eclipses/OutputSatPlanetPhenomenaPrediction.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/units/BuildStringFromKeysMap.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

struct KindNames {
    const char* code;
    const char* type;
    const char* subType;
};

/// Looked up with at(): a kind outside 0-7 fails with std::out_of_range.
const std::map<SatPlanetPhenomenaType, KindNames>& kindNames() {
    using K = SatPlanetPhenomenaType;
    static const std::map<K, KindNames> names{
        {K::EclipseDisappearance, {"ECD", "Eclipse", "Disappearance"}},
        {K::EclipseReappearance, {"ECR", "Eclipse", "Reappearance"}},
        {K::OccultationDisappearance, {"OCD", "Occultation", "Disappearance"}},
        {K::OccultationReappearance, {"OCR", "Occultation", "Reappearance"}},
        {K::TransitIngress, {"TRI", "Transit", "Ingress"}},
        {K::TransitEgress, {"TRE", "Transit", "Egress"}},
        {K::ShadowIngress, {"SHI", "Shadow", "Ingress"}},
        {K::ShadowEgress, {"SHE", "Shadow", "Egress"}}};
    return names;
}

/// Eclipses and occultations hide the satellite; transits and shadows darken the planet.
bool hidesSatellite(SatPlanetPhenomenaType type) {
    return static_cast<std::int32_t>(type) <= 3;
}

const char* detailName(SatPlanetPhenomenaRequest level) {
    for (const auto& [name, value] : OutputSatPlanetPhenomenaPrediction::detailNames())
        if (value == level)
            return name.c_str();
    throw std::out_of_range("map::at");
}

} // namespace

OutputSatPlanetPhenomenaPrediction::OutputSatPlanetPhenomenaPrediction()
    : OutputObserver({"YMDhms", "Integer", "String"}, {}, {"Date", "Satellite", "Phenomena"}) {
    formatGroups = {1, 1, 1};
    mapUnit = {{"type", "String"},
               {"subType", "String"},
               {"eclipsedBody", "Integer"},
               {"eclipsingBody", "Integer"},
               {"duration", "Minute"},
               {"impactFactor", "Scalar"},
               {"date", "YMDhms"},
               {"S", "Arcsec"},
               {"positionAngle", "Deg360"},
               {"distanceLimbRadiusPlanet", "Scalar"},
               {"distanceLimbAngle", "Arcsec"},
               {"combinedMagnitude", "Scalar"},
               {"deltaCombinedMagnitude", "Scalar"},
               {"dropNormalizedFlux", "Scalar"},
               {"countLocalGreatest", "Scalar"}};
}

OutputSatPlanetPhenomenaPrediction::~OutputSatPlanetPhenomenaPrediction() = default;

const std::map<std::string, SatPlanetPhenomenaRequest>& OutputSatPlanetPhenomenaPrediction::detailNames() {
    static const std::map<std::string, SatPlanetPhenomenaRequest> names{
        {"Minimal", SatPlanetPhenomenaRequest::Minimal},
        {"DetailedContact", SatPlanetPhenomenaRequest::DetailedContact}};
    return names;
}

void OutputSatPlanetPhenomenaPrediction::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    std::vector<std::int32_t> ids;
    std::optional<std::string> level;
    reader.get("satellites", ids, "details", level);
    const auto& names = detailNames();
    const auto found = names.find(level.value_or("Minimal"));
    if (found == names.end())
        throw std::runtime_error("Possible values for 'details' are : " + buildStringFromKeysMap(names));
    satellites.assign(ids.begin(), ids.end());
    details = found->second;
}

void OutputSatPlanetPhenomenaPrediction::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    const char* name = detailName(details);
    std::vector<std::int32_t> ids;
    for (NaifIdBody id : satellites)
        ids.push_back(static_cast<std::int32_t>(id));
    writer.set("satellites", ids, "details", std::string(name));
}

void OutputSatPlanetPhenomenaPrediction::vcomputeobs(Orvel& engine, const OutputDates& dates,
                                                     const OutputSpan& span, NaifIdBody target,
                                                     const Observer& observer, const AppliedModel& models,
                                                     VectorResultComputation& result) const {
    const ScalarQuantity<double, Second> precision = getAccuracy(0);
    // The rows need only the kind, the satellite and the central instant, whatever "details" says.
    const std::vector<SatPlanetPhenomenaDescription<JulianDay<TT>>> phenomena =
        engine.getSatPlanetPhenomenaPrediction(std::get<0>(span), std::get<1>(span), satellites, target,
                                               observer, SatPlanetPhenomenaRequest::Minimal, precision,
                                               models);
    const OutputDate dateWriter(getDateFormat(0), timeScaleInForce);
    RowIndices rows;
    std::vector<ResultCell> dateCells;
    std::vector<ResultCell> satelliteCells;
    std::vector<ResultCell> codeCells;
    for (const SatPlanetPhenomenaDescription<JulianDay<TT>>& phenomenon : phenomena) {
        const char* code = kindNames().at(phenomenon.type).code;
        // An instant at or before the first row date goes under the first row, which the
        // framework has; the row before it does not exist.
        const std::uint64_t row = findIndexOfTime(dates, phenomenon.greatest.date);
        rows.push_back(row == ~std::uint64_t{0} ? 0 : row);
        dateCells.push_back(dateWriter.compute(phenomenon.greatest.date, models));
        satelliteCells.emplace_back(static_cast<std::int32_t>(phenomenon.satellite));
        codeCells.emplace_back(std::string(code));
    }
    result.emplaceBack(dateCells, dateWriter.getInvalidEntry(), rows, true);
    result.emplaceBackScalar<std::int32_t>(satelliteCells, rows);
    result.emplaceBackString(codeCells, rows);
}

void OutputSatPlanetPhenomenaPrediction::generateobsStructured(Orvel&, const OutputDates&, const OutputSpan&,
                                                               NaifIdBody, const Observer&,
                                                               const AppliedModel&, StructuredWriter&) const {
    throw std::runtime_error("StructuredGenerator doesnot support the type '" + type + "'");
}

} // namespace orvel::tablegenerator
