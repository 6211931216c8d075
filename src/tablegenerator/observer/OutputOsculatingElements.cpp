/*
 * Writes the osculating elements of a body around the Sun, as six table columns or as a structured
 * JSON block. The requested order of elements selects a static writer function from a fixed map,
 * and vcomputeobs checks the geometry and calls that writer, so loadConfig has to come first. The
 * two layouts that start with the periapsis date share one routine and differ only in their last
 * column. The structured path does not use the order: it writes the full set of elements with the
 * units and formats of the key maps.
 */
#include "orvel/tablegenerator/observer/OutputOsculatingElements.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/units/BuildStringFromKeysMap.h"
#include "orvel/units/ConvertUnitRuntime.h"
#include "orvel/units/Unit.h"

#include <limits>
#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

const char* const kMeanAnomalyMessage = "Mean anomaly unit should be 'Rad' or 'Deg', otherwise the "
                                        "hyperbolic or parabolic cases will be invalid.";

// A hyperbolic mean anomaly is not periodic and can exceed a full turn, so units other than these
// are refused, Deg180 and Deg360 included. Both the table and the structured path apply this test.
bool isMeanAnomalyUnit(Unit::eUnit unit) {
    return unit == Unit::Id::Rad || unit == Unit::Id::Deg || unit == Unit::Id::AngleKind;
}

double kmTo(double km, Unit::eUnit unit) {
    // The signed distance type is needed because the semi-major axis of a hyperbola is negative.
    return convertTo(ScalarQuantity<double, UnitSignedDistance>(km, UnitSignedDistance(Km())), unit).data();
}

ResultCell angleCell(double rad, Unit::eUnit unit) {
    return ResultCell(makeAngle(rad, Unit::Id::Rad).convertTo(unit));
}

/// q = a (1 - e), or a itself for a parabola (e = 1 exactly).
double periapsisDistance_km(double a_km, double e) {
    // The product is positive for a hyperbola too: a = -2 km and e = 1.5 give -2 * -0.5 = 1 km.
    // For e = 1 the product would be 0 or undefined, hence the separate case.
    return e == 1.0 ? a_km : a_km * (1.0 - e);
}

const std::vector<std::string> kNamesAeioOM{"OsculatingElement-SemiMajorAxis",
                                            "OsculatingElement-Eccentricity",
                                            "OsculatingElement-Inclination",
                                            "OsculatingElement-ArgumentPeriapsis",
                                            "OsculatingElement-LongitudeAscendingNode",
                                            "OsculatingElement-MeanAnomaly"};

} // namespace

// The defaults passed to the base fit the aeioOM order, and loadConfig replaces them for the other
// two. Units, formats and names are matched by position, so a change to one list needs the same
// change in the others.
OutputOsculatingElements::OutputOsculatingElements()
    : OutputObserver({"Km", "Scalar", "Deg180", "Deg360", "Deg360", "Deg"},
                     {"%.03fN", "%.06fN", "%.06fN", "%.06fN", "%.06fN", "%.06fN"}, kNamesAeioOM) {
    formatGroups = {1, 1, 1, 1, 1, 1};
    // Units for the structured output, looked up by key; the table columns use the positional
    // units instead.
    mapUnit = {{"date", "Iso8601"},
               {"semiMajorAxis", "Km"},
               {"eccentricity", "Scalar"},
               {"inclination", "Deg180"},
               {"period", "Day"},
               {"argumentPeriapsis", "Deg360"},
               {"longitudeAscendingNode", "Deg360"},
               {"timePeriapsisPassage", "Iso8601"},
               {"meanAnomaly", "Deg"},
               {"distancePeriapsis", "Km"},
               {"distanceApoapsis", "Km"},
               {"meanMotion", "Scalar"}};
}

OutputOsculatingElements::~OutputOsculatingElements() = default;

// The map is static and constant, so the address of an entry stays valid for the whole run.
// loadConfig relies on this when it keeps a pointer to the chosen writer. A new order needs an
// entry here and, if its columns differ from aeioOM, its own defaults in loadConfig.
const std::map<std::string, OutputOsculatingElements::Writer>& OutputOsculatingElements::availableOrders() {
    static const std::map<std::string, Writer> orders{
        {"aeioOM", &OutputOsculatingElements::writeData_aeioOM},
        {"toOiea", &OutputOsculatingElements::writeData_toOiea},
        {"toOieq", &OutputOsculatingElements::writeData_toOieq}};
    return orders;
}

void OutputOsculatingElements::loadConfig(ConfigReader& reader) {
    std::string text;
    reader.get("elements", text);
    const auto& orders = availableOrders();
    const auto found = orders.find(text);
    // An unknown order is rejected before the order, the writer or the column defaults are
    // changed, and the message lists the accepted keys.
    if (found == orders.end())
        throw std::runtime_error("The order of the elements of the osculating elements is not supported. The "
                                 "accepted order are :" +
                                 buildStringFromKeysMap(orders));
    order = text;
    writer = &found->second;
    if (order != "aeioOM") {
        // The T layouts get defaults that fit them and names that say what each column holds; a request that
        // gives its own six units reads them as before.
        units = {"Iso8601", "Deg360", "Deg360", "Deg180", "Scalar", "Km"};
        formats = {getDefaultMapFormat().at("Iso8601"), "%.06fN", "%.06fN", "%.06fN", "%.06fN", "%.03fN"};
        names = {"OsculatingElement-TimePeriapsisPassage",
                 "OsculatingElement-ArgumentPeriapsis",
                 "OsculatingElement-LongitudeAscendingNode",
                 "OsculatingElement-Inclination",
                 "OsculatingElement-Eccentricity",
                 order == "toOiea" ? "OsculatingElement-SemiMajorAxis"
                                   : "OsculatingElement-PeriapsisDistance"};
    }
    // The base reads its part last, so that units, formats or names given in the request replace
    // the defaults set above. Called earlier, it would have its values overwritten by them.
    OutputBase::loadConfig(reader);
}

void OutputOsculatingElements::saveConfig(ConfigWriter& out) const {
    OutputBase::saveConfig(out);
    out.set("elements", order);
}

void OutputOsculatingElements::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                           NaifIdBody target, const Observer& observer,
                                           const AppliedModel& models,
                                           VectorResultComputation& result) const {
    // The element computation takes the Sun as origin whatever observer is passed, so these tests
    // make sure that the request asks for exactly that. The Sun as target is refused too, since it
    // has no orbit around itself.
    if (!(observer.frame == Frame(EclipticJ2000{})))
        throw std::runtime_error("Osculating elements must be computed in the frame 'EclipticJ2000'");
    if (observer.place.getNaifIdBody().id != 10)
        throw std::runtime_error(
            "Osculating elements must have an observer located at the center of Sun (10)");
    if (target.id == 10)
        throw std::runtime_error("Osculating elements must have a target different from the Sun (10)");
    // The writer is set only by a successful loadConfig; without this test a null pointer would be
    // dereferenced.
    if (writer == nullptr)
        throw std::logic_error("The output 'OsculatingElements' is computed before its request was read");
    (*writer)(this, engine, dates, target, observer.frame, models, result);
}

// Columns are a, e, i, omega, Omega and M, in that order. Units are taken from the same positions,
// except position 1, because the eccentricity has no dimension. The cells are converted here, and
// the angle columns also pass their unit on to the result.
void OutputOsculatingElements::writeData_aeioOM(const OutputOsculatingElements* self, Orvel& engine,
                                                const OutputDates& dates, NaifIdBody target, Frame frame,
                                                const AppliedModel& models, VectorResultComputation& result) {
    std::vector<KepEltAEIOOM> elements;
    getOsculatingElements(engine, dates, target, frame, models, elements);
    const std::vector<std::string>& units = self->units;
    const Unit::eUnit aUnit = Unit::getUnitFromName(units.at(0));
    const Unit::eUnit iUnit = Unit::getUnitFromName(units.at(2));
    const Unit::eUnit omegaUnit = Unit::getUnitFromName(units.at(3));
    const Unit::eUnit nodeUnit = Unit::getUnitFromName(units.at(4));
    const Unit::eUnit mUnit = Unit::getUnitFromName(units.at(5));
    // Tested before any cell is built, so a refused unit adds no column to the result.
    if (!isMeanAnomalyUnit(mUnit))
        throw std::runtime_error(kMeanAnomalyMessage);
    std::vector<ResultCell> columns[6];
    for (const KepEltAEIOOM& element : elements) {
        columns[0].emplace_back(kmTo(element.a_km, aUnit));
        columns[1].emplace_back(element.e);
        columns[2].push_back(angleCell(element.i_rad, iUnit));
        columns[3].push_back(angleCell(element.omega_rad, omegaUnit));
        columns[4].push_back(angleCell(element.Omega_rad, nodeUnit));
        columns[5].push_back(angleCell(element.M_rad, mUnit));
    }
    // There is one cell for each date, so no row indices are passed, unlike outputs whose events
    // may leave a date with no row or several.
    result.emplaceBackScalar<double>(columns[0], std::nullopt);
    result.emplaceBackScalar<double>(columns[1], std::nullopt);
    result.emplaceBackAngle(columns[2], iUnit, std::nullopt);
    result.emplaceBackAngle(columns[3], omegaUnit, std::nullopt);
    result.emplaceBackAngle(columns[4], nodeUnit, std::nullopt);
    result.emplaceBackAngle(columns[5], mUnit, std::nullopt);
}

// Differs from writeData_toOieq only in the last column, which holds the semi-major axis here and
// the periapsis distance there.
void OutputOsculatingElements::writeData_toOiea(const OutputOsculatingElements* self, Orvel& engine,
                                                const OutputDates& dates, NaifIdBody target, Frame frame,
                                                const AppliedModel& models, VectorResultComputation& result) {
    std::vector<KepEltAEIOOT> elements;
    getOsculatingElements(engine, dates, target, frame, models, elements);
    self->writeData_toOieX(engine, elements, TypeX::SemiMajorAxis, models, result);
}

void OutputOsculatingElements::writeData_toOieq(const OutputOsculatingElements* self, Orvel& engine,
                                                const OutputDates& dates, NaifIdBody target, Frame frame,
                                                const AppliedModel& models, VectorResultComputation& result) {
    std::vector<KepEltAEIOOT> elements;
    getOsculatingElements(engine, dates, target, frame, models, elements);
    self->writeData_toOieX(engine, elements, TypeX::PeriapsisDistance, models, result);
}

// Columns are T, omega, Omega, i, e and a distance. The first is governed by a date format instead
// of an angle or length unit, and the eccentricity at position 4 needs none, so the units at 0 and
// 4 are not looked up here.
void OutputOsculatingElements::writeData_toOieX(Orvel&, const std::vector<KepEltAEIOOT>& elements, TypeX type,
                                                const AppliedModel& models,
                                                VectorResultComputation& result) const {
    const Unit::eUnit omegaUnit = Unit::getUnitFromName(units.at(1));
    const Unit::eUnit nodeUnit = Unit::getUnitFromName(units.at(2));
    const Unit::eUnit iUnit = Unit::getUnitFromName(units.at(3));
    const Unit::eUnit distanceUnit = Unit::getUnitFromName(units.at(5));
    const OutputDate periapsisDate(getDateFormat(0), timeScaleInForce);
    std::vector<ResultCell> columns[6];
    for (const KepEltAEIOOT& element : elements) {
        columns[0].push_back(periapsisDate.compute(element.T, models));
        columns[1].push_back(angleCell(element.omega_rad, omegaUnit));
        columns[2].push_back(angleCell(element.Omega_rad, nodeUnit));
        columns[3].push_back(angleCell(element.i_rad, iUnit));
        columns[4].emplace_back(element.e);
        // The elements carry a in both layouts, and the periapsis distance is derived from it.
        // With a = 100 km and e = 0.2 the column shows 100 or 80 km, before conversion to the
        // requested unit.
        const double distance_km =
            type == TypeX::SemiMajorAxis ? element.a_km : periapsisDistance_km(element.a_km, element.e);
        columns[5].emplace_back(kmTo(distance_km, distanceUnit));
    }
    // The date column also hands over the entry that stands for an invalid date in the chosen
    // format.
    result.emplaceBack(columns[0], periapsisDate.getInvalidEntry(), std::nullopt, true);
    result.emplaceBackAngle(columns[1], omegaUnit, std::nullopt);
    result.emplaceBackAngle(columns[2], nodeUnit, std::nullopt);
    result.emplaceBackAngle(columns[3], iUnit, std::nullopt);
    result.emplaceBackScalar<double>(columns[4], std::nullopt);
    result.emplaceBackScalar<double>(columns[5], std::nullopt);
}

// Builds one JSON record for each date from the fullest element set. Values that do not exist for
// the type of orbit are written as null, so each record has the same keys whatever the orbit.
void OutputOsculatingElements::generateobsStructured(Orvel& engine, const OutputDates& dates,
                                                     const OutputSpan&, NaifIdBody target,
                                                     const Observer& observer, const AppliedModel& models,
                                                     StructuredWriter& out) const {
    std::vector<KepEltSet1> elements;
    getOsculatingElements(engine, dates, target, observer.frame, models, elements);
    // The key is checked before at() reads it, and the unit is then held to the same rule as in
    // the table.
    checkValidUnitKey("meanAnomaly");
    if (!isMeanAnomalyUnit(Unit::getUnitFromName(mapUnit.at("meanAnomaly"))))
        throw std::runtime_error(kMeanAnomalyMessage);
    const FormatStructuredTextJsonOptions& options = out.options;
    const auto km = [](double value) {
        return ScalarQuantity<double, UnitSignedDistance>(value, UnitSignedDistance(Km()));
    };
    const auto rad = [](double value) { return makeAngle(value, Unit::Id::Rad); };
    Json::Value data(Json::arrayValue);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const KepEltSet1& element = elements[i];
        ConfigWriter record;
        generateJsonDate(record, options, "date", "date", dates[i], engine, models);
        // A hyperbola has a negative semi-major axis, which is written as null here, whereas the
        // aeioOM and toOiea tables show the signed value. The periapsis distance below remains
        // available for such an orbit.
        if (element.a_km > 0.0)
            generateJsonDistance(record, options, "semiMajorAxis", "semiMajorAxis", km(element.a_km));
        else
            record.setNull("semiMajorAxis");
        FormatStructuredData::set(record, options, "eccentricity", mapFormat.at("eccentricity"), element.e);
        generateJsonAngle(record, options, "inclination", "inclination", rad(element.i_rad));
        generateJsonAngle(record, options, "argumentPeriapsis", "argumentPeriapsis", rad(element.omega_rad));
        generateJsonAngle(record, options, "longitudeAscendingNode", "longitudeAscendingNode",
                          rad(element.Omega_rad));
        generateJsonAngle(record, options, "meanAnomaly", "meanAnomaly", rad(element.M_rad));
        generateJsonDate(record, options, "timePeriapsisPassage", "timePeriapsisPassage", element.T, engine,
                         models);
        generateJsonDistance(record, options, "distancePeriapsis", "distancePeriapsis",
                             km(periapsisDistance_km(element.a_km, element.e)));
        // The period is set only for e < 1.
        if (element.period_days)
            generateJsonElapsedTime(record, options, "period", "period",
                                    makeElapsedTime(*element.period_days, Unit::Id::Day));
        else
            record.setNull("period");
        // Written in degrees per day without conversion; the mapped unit is Scalar and only the
        // format applies.
        FormatStructuredData::set(record, options, "meanMotion", mapFormat.at("meanMotion"),
                                  element.meanMotion_deg_day);
        // The apoapsis is a (1 + e) for an ellipse: a = 100 km and e = 0.2 give 120 km. A positive
        // a with e of 1 or more is the parabolic limit, whose apoapsis lies at infinity, and a
        // hyperbola has none.
        if (element.a_km > 0.0)
            generateJsonDistance(record, options, "distanceApoapsis", "distanceApoapsis",
                                 km(element.e >= 1.0 ? std::numeric_limits<double>::infinity()
                                                     : element.a_km * (1.0 + element.e)));
        else
            record.setNull("distanceApoapsis");
        // In km^3/s^2, the sum of the GM of the Sun and of the body, written without unit
        // conversion or format.
        record.set("standardGravitationalParameter", element.mu_km3_s2);
        // Storing the record under a key of a temporary writer gives it back as a JSON value that
        // the array can take.
        ConfigWriter holder;
        holder.set("record", record);
        data.append(holder["record"]);
    }
    Json::Value block(Json::objectValue);
    block["data"] = data;
    // The block is assigned, so an earlier one under the same key would be replaced.
    out.document["osculatingElements"] = block;
}

} // namespace orvel::tablegenerator
