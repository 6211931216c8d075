/*
 * Fills a column with one integer per date, read from the civil calendar date, such as the day of
 * the week or of the year. vcompute chooses a conversion from the time scale in force, turns each
 * TT date into a Gregorian date of that scale and passes it to the eval of the derived class. eval
 * goes through visitCivilDate to reach the typed date behind the Date variant. The integers are
 * then wrapped into cells and appended to the result in the order of the dates.
 */
#include "orvel/tablegenerator/OutputCalendarBase.h"

#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"

#include "orvel/engine/AppliedModel.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/timescale/TimeZoneModel.h"

#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

/// The Gregorian alternatives that carry a civil date: TT, UTC, a UTC offset, local time.
template <class F> bool visitCivilDate(const Date& date, F f) {
    return std::visit(
        [&](const auto& d) {
            using D = std::decay_t<decltype(d)>;
            // The choice is made at compile time, so f is instantiated for these four types alone
            // and may call methods that the other alternatives of Date lack. For the others f is
            // not called and the result is false.
            if constexpr (std::is_same_v<D, GregorianCalendarDate<TT>> ||
                          std::is_same_v<D, GregorianCalendarDate<UTC>> ||
                          std::is_same_v<D, GregorianCalendarDate<UTCOffset>> ||
                          std::is_same_v<D, GregorianCalendarDate<LocalTime>>) {
                f(d);
                return true;
            } else {
                return false;
            }
        },
        date.value());
}

} // namespace

OutputCalendarBase::OutputCalendarBase(std::string unit, std::string format, std::string name)
    : OutputBase({std::move(unit)}, {std::move(format)}, {std::move(name)}) {}

OutputCalendarBase::~OutputCalendarBase() = default;

template <class S>
std::vector<std::int32_t> OutputCalendarBase::evalCalendarDateTscale(const OutputDates& dates,
                                                                     const AppliedModel& models,
                                                                     const S& scale) const {
    // The scale is passed as an object and not just as a type, because a UTC offset or a local
    // time zone carries data that the conversion needs.
    std::vector<std::int32_t> values;
    values.reserve(dates.size());
    for (const JulianDay<TT>& date : dates)
        values.push_back(eval(Date(toGregorianCalendarDate(date, scale, models))));
    return values;
}

// The template body lives in this source file, so these lines make it available to other sources.
// A further scale used elsewhere needs its own line.
template std::vector<std::int32_t>
OutputCalendarBase::evalCalendarDateTscale(const OutputDates&, const AppliedModel&, const UTC&) const;
template std::vector<std::int32_t>
OutputCalendarBase::evalCalendarDateTscale(const OutputDates&, const AppliedModel&, const UTCOffset&) const;
template std::vector<std::int32_t>
OutputCalendarBase::evalCalendarDateTscale(const OutputDates&, const AppliedModel&, const LocalTime&) const;

void OutputCalendarBase::vcompute(Orvel&, const OutputDates& dates, const OutputSpan&,
                                  const AppliedModel& models, VectorResultComputation& result) const {
    const std::string& scale = timeScaleInForce;
    std::vector<std::int32_t> values;
    // TT has its own conversion, which fills an output argument and needs no models.
    if (scale == "TT") {
        values.reserve(dates.size());
        for (const JulianDay<TT>& date : dates) {
            GregorianCalendarDate<TT> calendar;
            convertJulianDayToGregorianCalendarDate(date, calendar);
            values.push_back(eval(Date(calendar)));
        }
    } else if (scale == "UTC") {
        // The exact name must be tested before the prefix below, which "UTC" itself would also
        // match and which would send it to the offset parser.
        values = evalCalendarDateTscale(dates, models, UTC());
    } else if (scale.rfind("UTC", 0) == 0) {
        values = evalCalendarDateTscale(dates, models, GeneratorVectorDate::parseUTCOffset(scale));
    } else if (scale.rfind("LocalTime:", 0) == 0) {
        const TimeZoneModel& zones = models.getSafeTimeZone();
        // "LocalTime:" has 10 characters, so "LocalTime:Europe/Paris" hands "Europe/Paris" to the
        // zone parser.
        values = evalCalendarDateTscale(dates, models, LocalTime(zones.parseTimeZone(scale.substr(10))));
    } else {
        // Scales without a civil date here, such as TAI or TDB, end in this error.
        throw std::runtime_error(scale + " is not supported with " + type);
    }
    std::vector<ResultCell> cells(values.begin(), values.end());
    // The marker cell is the largest 32-bit integer, far from any day number of a week or year.
    result.emplaceBack(cells, ResultCell(std::int32_t{2147483647}), std::nullopt, true);
}

OutputDayOfWeek::OutputDayOfWeek() : OutputCalendarBase("DayOfWeek", " %1dN", "DayOfWeek") {}
OutputDayOfWeek::~OutputDayOfWeek() = default;

// The error is a logic_error because vcompute builds only the date types that visitCivilDate
// accepts; reaching it means a caller passed another kind of Date.
std::int32_t OutputDayOfWeek::eval(const Date& date) const {
    std::int32_t value = 0;
    if (!visitCivilDate(date, [&](const auto& d) { value = d.getDayOfWeek(); }))
        throw std::logic_error("OutputDayOfWeek get an unknown calendar date");
    return value;
}

OutputDayOfYear::OutputDayOfYear() : OutputCalendarBase("DayOfYear", " %3dN", "DayOfYear") {}
OutputDayOfYear::~OutputDayOfYear() = default;

// The lambda writes into value by reference, since visitCivilDate returns only whether the date
// was accepted.
std::int32_t OutputDayOfYear::eval(const Date& date) const {
    std::int32_t value = 0;
    if (!visitCivilDate(date, [&](const auto& d) { value = d.getDayOfYear(); }))
        throw std::logic_error("OutputDayOfYear get an unknown calendar date");
    return value;
}

} // namespace orvel::tablegenerator
