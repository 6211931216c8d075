/*
 * Finds the occultations of a target by a configured body within a time span and writes them as
 * table rows, each with its kind and seven contact dates. loadConfig has to run before a
 * computation, because the constructor puts only a placeholder id in occulting. vcomputeobs then
 * checks the target, settles the search step and asks the engine for contacts either at one place
 * or over the surface of a whole body. Both results go through fillRows, which turns them into
 * columns. The target check and the step choice are separate methods so that the structured output
 * can share them.
 */
#include "orvel/tablegenerator/eclipses/OutputOccultation.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/tablegenerator/phenomena/EventTable.h"

namespace orvel::tablegenerator {

namespace {

using Type = OccultationType;

// The finest line step that keeps the line search of the structured output finite and small.
constexpr double kMinStepLine_deg = 0.01;

// The contacts of the seven date columns, in column order.
constexpr EclipseEvent kDateColumns[] = {EclipseEvent::P1,       EclipseEvent::U1, EclipseEvent::U2,
                                         EclipseEvent::Greatest, EclipseEvent::U3, EclipseEvent::U4,
                                         EclipseEvent::P4};

// Data is the event payload, which differs between one observer and a whole surface. Only the date
// of each event is read here, so one template serves both.
template <class Data>
void fillRows(const OutputBase& output, const std::vector<Occultation<JulianDay<TT>, Data>>& occultations,
              const OutputDates& dates, const AppliedModel& models, VectorResultComputation& result) {
    // Column 0 is the kind, so the date formats start at index 1: writers[c] belongs to column c +
    // 1 and to the contact kDateColumns[c].
    std::vector<OutputDate> writers;
    for (int i = 1; i <= 7; ++i)
        writers.emplace_back(output.getDateFormat(i), output.getTimeScaleInForce());
    RowIndices rows;
    std::vector<JulianDay<TT>> greatestDates;
    std::vector<ResultCell> typeCells;
    std::vector<std::vector<ResultCell>> dateCells(writers.size());
    for (const auto& o : occultations) {
        // The greatest phase is the one contact that has to exist, as at() throws without it. Its
        // date also chooses the table row of the occultation.
        const JulianDay<TT> greatest = std::get<0>(o.events.at(EclipseEvent::Greatest));
        greatestDates.push_back(greatest);
        rows.push_back(eventRow(dates, greatest));
        typeCells.emplace_back(OutputOccultation::maptype.at(o.type));
        for (std::size_t c = 0; c < writers.size(); ++c) {
            // A contact that did not occur, such as U2 in a partial occultation, still gets a
            // cell. Every column must keep one cell per entry of rows, or later dates would slide
            // to another occultation.
            const auto it = o.events.find(kDateColumns[c]);
            dateCells[c].push_back(it == o.events.end()
                                       ? writers[c].getInvalidEntry()
                                       : writers[c].compute(std::get<0>(it->second), models));
        }
    }
    // Columns are added in the order the constructor declares them: the kind first, then the
    // dates.
    result.emplaceBackString(typeCells, rows);
    // Rounded at their last printed field, as the eclipse tables' contacts (unless only the day is printed).
    for (std::size_t c = 0; c < writers.size(); ++c)
        result.emplaceBack(dateCells[c], writers[c].getInvalidEntry(), rows, writers[c].roundEventDates());
    // Same order and length as rows, one date per occultation.
    result.setDateOfEvents(std::move(greatestDates));
}

} // namespace

// The names serve both the table and the structured output. They are read with at(), so a kind
// without an entry here throws std::out_of_range: a new kind needs its name first.
const std::map<OccultationType, std::string> OutputOccultation::maptype{
    {Type::None, "None"},
    {Type::NonCentralPartialOccultation, "NonCentralPartialOccultation"},
    {Type::NonCentralAnnularOccultation, "NonCentralAnnularOccultation"},
    {Type::NonCentralTotalOccultation, "NonCentralTotalOccultation"},
    {Type::CentralTotalOccultation, "CentralTotalOccultation"},
    {Type::CentralAnnularOccultation, "CentralAnnularOccultation"},
    {Type::ObserverPartialOccultation, "ObserverPartialOccultation"},
    {Type::ObserverTotalOccultation, "ObserverTotalOccultation"},
    {Type::ObserverAnnularOccultation, "ObserverAnnularOccultation"},
};

// The unit list, the titles and formatGroups each have eight entries in the same column order, so
// a new column has to be added to all three and to fillRows.
OutputOccultation::OutputOccultation()
    : OutputObserver(
          {"String", "YMDhms", "YMDhms", "YMDhms", "YMDhms", "YMDhms", "YMDhms", "YMDhms"}, {},
          {"Type", "P1-Date", "U1-Date", "U2-Date", "Greatest-Date", "U3-Date", "U4-Date", "P4-Date"}),
      occulting(NaifIdBody(std::numeric_limits<std::int32_t>::min())) {
    formatGroups = {1, 1, 1, 1, 1, 1, 1, 1};
    // Default units of the structured output. The keys are lookup keys rather than member names:
    // three different "radius" members, for example, share "physicalRadius".
    mapUnit = {{"type", "String"},
               {"date", "Iso8601"},
               {"zenith", "Deg360"},
               {"p", "Deg360"},
               {"calendarDate", "Iso8601"},
               {"illuminatedFraction", "Scalar"},
               {"UT1-TT", "Second"},
               {"apparentRadius", "Deg"},
               {"bodiesElongation", "Arcmin"},
               {"solarElongation", "Deg360"},
               {"RA", "HMS"},
               {"DEC", "DMS180"},
               {"parallax", "DMS360"},
               {"deltaRA", "Arcsec"},
               {"deltaDEC", "Arcsec"},
               {"defectIlluminationPositionAngle", "Deg360"},
               {"cuspAngle", "Deg180"},
               {"azimuth", "Deg360"},
               {"elevation", "Deg180"},
               {"magnitude", "Scalar"},
               {"duration", "Minute"},
               {"physicalRadius", "Km"},
               {"inverseFlattening", "Scalar"}};
}

OutputOccultation::~OutputOccultation() = default;

// Values are read into locals and assigned only after all checks have passed, so a rejected
// setting leaves the members of this class as they were. The base part is already loaded by then.
void OutputOccultation::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    // Starts from the current value, which is kept if the key is absent. The negated comparison
    // also rejects NaN, which a plain "less than" test would let through; 0.01 passes and 0.005
    // throws.
    double step_deg = stepLine_deg;
    if (reader.getSingle("stepLine", step_deg) && !(step_deg >= kMinStepLine_deg))
        throw std::runtime_error("For output: " + type +
                                 ", \"stepLine\" must be a number of degrees not below 0.01, not " +
                                 std::to_string(step_deg));
    std::string text;
    bool lines = false;
    std::optional<double> step_days;
    reader.get("occulting", text, "produceGeoJsonLines", lines, "stepSearch", step_days);
    // Digits only, so an empty text, a sign or a space is refused and negative ids cannot be
    // given.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error("'occulting' should be a NAIF identification number");
    // std::stoi accepts the leading zeros and throws std::out_of_range beyond 32 bits.
    const int id = std::stoi(text);
    // Zero, negative values and NaN all fail this test; an absent key is allowed and leaves the
    // choice of step to the engine.
    if (step_days && !(*step_days > 0.0))
        throw std::runtime_error("For output: " + type +
                                 ", \"stepSearch\" must be a positive number of days, not " +
                                 std::to_string(*step_days));
    stepLine_deg = step_deg;
    produceGeoJsonLines = lines;
    occulting = Place(NaifIdBody(id));
    // The text is kept as given next to the parsed id, so that "010" is searched as 10 but saved
    // again as "010".
    occultingText = std::move(text);
    stepSearch_days = step_days;
}

void OutputOccultation::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    writer.set("stepLine", stepLine_deg);
    writer.set("occulting", occultingText);
    writer.set("produceGeoJsonLines", produceGeoJsonLines);
    // Written only when it was configured; otherwise reloading the saved file would turn the
    // engine's default into a fixed step.
    if (stepSearch_days)
        writer.set("stepSearch", *stepSearch_days);
}

// Refuses the Moon only as a plain body. A star, or a position away from a body's centre, passes
// before the id is compared.
void OutputOccultation::checkParams(const Place& target) {
    if (!target.isStar() && !target.isPosNotAtCenter() && target.getNaifIdBody() == NaifIdBody(301))
        throw std::runtime_error("The target cannot be the moon");
}

// A configured step wins. The default depends on both the target and the occulting body, so it is
// asked for at each computation and not stored.
ScalarQuantity<double, Day> OutputOccultation::getSearchStep(const Orvel& engine, const Place& target) const {
    if (stepSearch_days)
        return ScalarQuantity<double, Day>(*stepSearch_days);
    return engine.getOccultationDefaultInitialStep(target, occulting);
}

void OutputOccultation::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                    const Place& target, const Observer& observer, const AppliedModel& models,
                                    VectorResultComputation& result) const {
    checkParams(target);
    const ScalarQuantity<double, Day> step = getSearchStep(engine, target);
    const ScalarQuantity<double, Second> precision = accuracy;
    const auto& [t0, t1] = span;
    // A celestiodetic place gives the contacts seen from that point. For other places, the body of
    // the place supplies the surface searched below.
    if (observer.place.isPosCelestiodetic())
        return fillRows(*this,
                        engine.getOccultation(t0, t1, target, occulting, observer, step, precision,
                                              observer.frame, models),
                        dates, models, result);
    const CelestiodeticFrameProperty surface =
        engine.getCelestiodeticFrameProperty(observer.place.getNaifIdBody());
    fillRows(
        *this,
        engine.getOccultation(t0, t1, target, occulting, surface, step, precision, observer.frame, models),
        dates, models, result);
}

} // namespace orvel::tablegenerator
