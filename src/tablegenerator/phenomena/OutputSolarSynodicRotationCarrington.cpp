/*
 * Lists the starts of the Sun's Carrington rotations found in the span, each with its day of the
 * month as a decimal number and its rotation number. The search gives pairs of start date and
 * number; fractionalDay then turns the date into the decimal day in the time scale in force, and
 * fileEvents places the rows.
 */
#include "orvel/tablegenerator/phenomena/OutputSolarSynodicRotationCarrington.h"

#include "orvel/tablegenerator/phenomena/EventTable.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/timescale/GregorianCalendarDate.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orvel::tablegenerator {

OutputSolarSynodicRotationCarrington::OutputSolarSynodicRotationCarrington()
    : OutputBase({"YMDhms", "Scalar", "Integer"}, {"%4dY %2dM %2dD %2dh %2dm %5.2fs ", "%05.02fN", " %dN"},
                 {"Date", "FractionalDay", "CarringtonNumber"}) {
    formatGroups = {1, 1, 1};
}

OutputSolarSynodicRotationCarrington::~OutputSolarSynodicRotationCarrington() = default;

// Returns the day of the month plus a fraction in hundredths, so the 5th at 18h gives 5.75. Time
// scales other than "UTC" and "TT" throw.
double fractionalDay(const JulianDay<TT>& date, const std::string& timescale, const AppliedModel& models) {
    GregorianCalendarDateRaw d;
    if (timescale == "UTC") {
        d = toGregorianCalendarDate(date, UTC(), models).data();
    } else if (timescale == "TT") {
        GregorianCalendarDate<TT> tt;
        convertJulianDayToGregorianCalendarDate(date, tt);
        d = tt.data();
    } else {
        throw std::logic_error("Unkown time scale in retrieveFractionalDay : " + timescale);
    }
    // A leap second can push the seconds field to 60 or above, so it is held at 60.
    const double seconds = d.hour * 3600.0 + d.minute * 60.0 + std::min(d.second, 60.0);
    // Rounds to the nearest hundredth but stops at 99: 23h 58m is 99.86 hundredths, which would
    // round to 100 and show the next day's number, perhaps a 32nd.
    const long hundredths = std::min(std::lround(seconds * 100.0 / 86400.0), 99L);
    return d.day + hundredths / 100.0;
}

void OutputSolarSynodicRotationCarrington::vcompute(Orvel& engine, const OutputDates& dates,
                                                    const OutputSpan& span, const AppliedModel& models,
                                                    VectorResultComputation& result) const {
    // This search takes its precision in days, unlike the others, hence the division: 1 second
    // becomes about 0.0000116 day.
    const ScalarQuantity<double, Day> precision(getAccuracy(0).data() / 86400.0);
    const std::vector<CarringtonEvent> found = withSearches(engine, [&](PhenomenaSearches& searches) {
        return searches.carrington(std::get<0>(span), std::get<1>(span), precision, models);
    });
    std::vector<TableEvent> events;
    for (const auto& [start, number] : found)
        events.push_back({start,
                          {ResultCell(fractionalDay(start, timeScaleInForce, models)),
                           ResultCell(static_cast<std::int32_t>(number))}});
    // The date column is handed unrounded whatever its format, and the rotation starts do not move the
    // outputs computed on dates of events.
    fileEvents(*this, {{missingDouble(), missingInteger()}, false, false}, dates, events, models, result);
}

} // namespace orvel::tablegenerator
