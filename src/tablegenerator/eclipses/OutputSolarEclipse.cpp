/*
 * Produces the table of solar eclipses, with the type, the magnitude and seven contact dates for
 * each eclipse found in a time span. After checking the target and observer, it searches for one
 * place when the observer has a geodetic position and for the whole Earth on a fixed ellipsoid
 * otherwise. Both kinds of result go through one template that fills the columns. The
 * configuration adds a line step in degrees, which the table itself does not use but the
 * structured document does.
 */
#include "orvel/tablegenerator/eclipses/OutputSolarEclipse.h"

#include <cmath>
#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/OutputDate.h"

namespace orvel::tablegenerator {

namespace {

using Type = SolarEclipseType;

// The finest line step that keeps the line search of the structured output finite and small.
constexpr double kMinStepLine_deg = 0.01;

// The contacts of the seven date columns, in column order.
constexpr EclipseEvent kDateColumns[] = {EclipseEvent::P1,       EclipseEvent::U1, EclipseEvent::U2,
                                         EclipseEvent::Greatest, EclipseEvent::U3, EclipseEvent::U4,
                                         EclipseEvent::P4};

// The row of an eclipse: the last row date strictly before its greatest eclipse, or the first row when
// no row date is earlier (-1 would fail the whole table).
std::uint64_t rowOf(const OutputDates& dates, const JulianDay<TT>& greatest) {
    const std::uint64_t i = OutputBase::findIndexOfTime(dates, greatest);
    // An eclipse before the first row date yields the all-ones index, the unsigned form of -1, and
    // is placed in row 0.
    return i == ~std::uint64_t{0} ? 0 : i;
}

// A template because the local and the global search return different eclipse types that share the
// fields read here. Each cell list grows by one entry per eclipse, so that all stay aligned with
// rows.
template <class Eclipse>
void fillRows(const OutputBase& output, const std::vector<Eclipse>& eclipses, const OutputDates& dates,
              const AppliedModel& models, VectorResultComputation& result) {
    std::vector<OutputDate> writers;
    // Columns 0 and 1 are type and magnitude, so writer c serves column c + 2 and contact
    // kDateColumns[c]. For c = 3 that is column 5, "Greatest-Date". Adding a date column means
    // changing this range, kDateColumns and the constructor lists together.
    for (int i = 2; i <= 8; ++i)
        writers.emplace_back(output.getDateFormat(i), output.getTimeScaleInForce());
    RowIndices rows;
    std::vector<ResultCell> typeCells, magnitudeCells;
    std::vector<std::vector<ResultCell>> dateCells(writers.size());
    for (const Eclipse& e : eclipses) {
        // Greatest eclipse is required: at() throws std::out_of_range for an eclipse without it.
        rows.push_back(rowOf(dates, std::get<0>(e.events.at(EclipseEvent::Greatest))));
        typeCells.emplace_back(OutputSolarEclipse::maptype.at(e.type));
        magnitudeCells.emplace_back(e.characteristics.magnitude);
        for (std::size_t c = 0; c < writers.size(); ++c) {
            // Other contacts may be absent, as the umbral ones are in a partial eclipse. The
            // invalid entry then fills the cell, since skipping it would shift the dates of later
            // eclipses onto the wrong rows.
            const auto it = e.events.find(kDateColumns[c]);
            dateCells[c].push_back(it == e.events.end()
                                       ? writers[c].getInvalidEntry()
                                       : writers[c].compute(std::get<0>(it->second), models));
        }
    }
    // The results are added in column order: type, magnitude, then the dates from P1 to P4.
    result.emplaceBackString(typeCells, rows);
    result.emplaceBack(magnitudeCells, ResultCell(std::nan("")), rows, true);
    // Rounded at their last printed field (unless only the day is printed): unrounded, 17:45:59.996
    // printed to the second or to 0.01 s showed an impossible "60" seconds.
    for (std::size_t c = 0; c < writers.size(); ++c)
        result.emplaceBack(dateCells[c], writers[c].getInvalidEntry(), rows, writers[c].roundEventDates());
}

} // namespace

// Read with at() by both the table and the structured document, so a type without an entry here
// makes either of them throw.
const std::map<SolarEclipseType, std::string> OutputSolarEclipse::maptype{
    {Type::NonCentralPartialEclipse, "NonCentralPartialEclipse"},
    {Type::NonCentralTotalEclipse, "NonCentralTotalEclipse"},
    {Type::NonCentralAnnularEclipse, "NonCentralAnnularEclipse"},
    {Type::NonCentralHybridEclipse, "NonCentralHybridEclipse"},
    {Type::CentralTotalEclipse, "CentralTotalEclipse"},
    {Type::CentralAnnularEclipse, "CentralAnnularEclipse"},
    {Type::CentralHybridEclipse, "CentralHybridEclipse"},
    {Type::ObserverPartialEclipse, "ObserverPartialEclipse"},
    {Type::ObserverTotalEclipse, "ObserverTotalEclipse"},
    {Type::ObserverAnnularEclipse, "ObserverAnnularEclipse"},
};

// A single source for the ellipsoid, so that the table, the structured search and the visibility
// lines refer to the same Earth figure.
CelestiodeticFrameProperty eclipseTableEllipsoid() {
    return makeCelestiodeticFramePropertyWGS84();
}

OutputSolarEclipse::OutputSolarEclipse()
    : OutputObserver(
          {"String", "Scalar", "YMDhms", "YMDhms", "YMDhms", "YMDhms", "YMDhms", "YMDhms", "YMDhms"}, {},
          {"Type", "Magnitude", "P1-Date", "U1-Date", "U2-Date", "Greatest-Date", "U3-Date", "U4-Date",
           "P4-Date"}) {
    formatGroups = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Units of the structured document by format key, not by member name: "duration" serves both
    // the umbral and the penumbral duration, and "physicalRadius" serves Earth, Moon and Sun.
    // generateJsonEclipse reads "calendarDate" with at(), so that entry must stay.
    mapUnit = {{"type", "String"},
               {"magnitude", "Scalar"},
               {"obscuration", "Scalar"},
               {"date", "Iso8601"},
               {"zenith", "Deg360"},
               {"p", "Deg360"},
               {"calendarDate", "Iso8601"},
               {"UT1-TT", "Second"},
               {"apparentRadius", "Deg"},
               {"RA", "HMS"},
               {"DEC", "DMS180"},
               {"parallax", "DMS360"},
               {"deltaRA", "Arcsec"},
               {"deltaDEC", "Arcsec"},
               {"azimuth", "Deg360"},
               {"elevation", "Deg180"},
               {"duration", "Minute"},
               {"physicalRadius", "Km"},
               {"inverseFlattening", "Scalar"}};
}

OutputSolarEclipse::~OutputSolarEclipse() = default;

void OutputSolarEclipse::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    // Starts from the current step, which stays in force when the key is not given.
    double step_deg = stepLine_deg;
    if (reader.getSingle("stepLine", step_deg)) {
        // Written as a negated comparison so that NaN is refused too, since any comparison with
        // NaN is false. A step of 0.005 throws and 0.01 passes. The member changes only after this
        // test.
        if (!(step_deg >= kMinStepLine_deg))
            throw std::runtime_error("For output: " + type +
                                     ", \"stepLine\" must be a number of degrees not below 0.01, not " +
                                     std::to_string(step_deg));
        stepLine_deg = step_deg;
    }
}

void OutputSolarEclipse::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    // Saved in degrees, the unit loadConfig expects; the conversion to radians happens at the line
    // search.
    writer.set("stepLine", stepLine_deg);
}

// Both output paths call this before any search. Body 10 is the Sun in NAIF numbering; the
// observer is judged by the base class check.
void OutputSolarEclipse::checkParams(NaifIdBody target, const Observer& observer) {
    if (target.id != 10)
        throw std::runtime_error("The target must be located the Sun");
    checkParamsEarthObserver(observer);
}

void OutputSolarEclipse::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                     NaifIdBody target, const Observer& observer, const AppliedModel& models,
                                     VectorResultComputation& result) const {
    checkParams(target, observer);
    const ScalarQuantity<double, Second> precision = accuracy;
    const auto& [t0, t1] = span;
    // The two searches return vectors of different types, hence two calls of the template. The
    // global search takes the ellipsoid in place of the observer, of which it uses just the frame.
    if (observer.place.isPosCelestiodetic())
        fillRows(*this, engine.getSolarEclipse(t0, t1, observer, precision, observer.frame, models), dates,
                 models, result);
    else
        fillRows(*this,
                 engine.getSolarEclipse(t0, t1, eclipseTableEllipsoid(), precision, observer.frame, models),
                 dates, models, result);
}

} // namespace orvel::tablegenerator
