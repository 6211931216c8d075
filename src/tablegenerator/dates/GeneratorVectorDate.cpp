// GeneratorVectorDate: the request-level checks and the dispatch of a range
// or a set to the operation of its date kind and time scale.

#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"

#include "orvel/tablegenerator/dates/JulianDaySequence.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

using RangeOperation = GeneratorVectorDate::RangeDates (GeneratorVectorDate::*)(
    const StartDate&, const Step&, const GeneratorVectorDate::End&, const AppliedModel&,
    std::optional<std::string>);
using SetOperation = GeneratorVectorDate::Dates (GeneratorVectorDate::*)(const SetDate&, const AppliedModel&);

// The two member functions that serve one key, one for a stepped range and one for a listed set.
// They are pointers to members, so they need an object to be called on.
struct Operations {
    RangeOperation range;
    SetOperation set;
};

using G = GeneratorVectorDate;

// The fixed table of "<kind>+<scale>" keys.
const std::map<std::string, Operations>& dispatchTable() {
    // Built once, on the first call, and constant afterwards, so references into it stay valid.
    // There is no "JD+UTC" entry, as Julian days are not supported in UTC.
    static const std::map<std::string, Operations> table = {
        {"JD+TT", {&G::getVectorBoundDatesJulianDays<TT>, &G::getVectorDatesJulianDays<TT>}},
        {"JD+TDB", {&G::getVectorBoundDatesJulianDays<TDB>, &G::getVectorDatesJulianDays<TDB>}},
        {"JD+UT1", {&G::getVectorBoundDatesJulianDays<UT1>, &G::getVectorDatesJulianDays<UT1>}},
        {"GregorianCalendarDate+TT",
         {&G::getVectorBoundDatesCalendarDate<GregorianCalendarDate<TT>>,
          &G::getVectorDatesCalendarDate<GregorianCalendarDate<TT>>}},
        {"GregorianCalendarDate+TDB",
         {&G::getVectorBoundDatesCalendarDate<GregorianCalendarDate<TDB>>,
          &G::getVectorDatesCalendarDate<GregorianCalendarDate<TDB>>}},
        {"GregorianCalendarDate+UT1",
         {&G::getVectorBoundDatesCalendarDate<GregorianCalendarDate<UT1>>,
          &G::getVectorDatesCalendarDate<GregorianCalendarDate<UT1>>}},
        {"GregorianCalendarDate+UTC",
         {&G::getVectorBoundDatesCalendarDate<GregorianCalendarDate<UTC>>,
          &G::getVectorDatesCalendarDate<GregorianCalendarDate<UTC>>}},
        {"JulianCalendarDate+TT",
         {&G::getVectorBoundDatesCalendarDate<JulianCalendarDate<TT>>,
          &G::getVectorDatesCalendarDate<JulianCalendarDate<TT>>}},
        {"JulianCalendarDate+TDB",
         {&G::getVectorBoundDatesCalendarDate<JulianCalendarDate<TDB>>,
          &G::getVectorDatesCalendarDate<JulianCalendarDate<TDB>>}},
        {"JulianCalendarDate+UT1",
         {&G::getVectorBoundDatesCalendarDate<JulianCalendarDate<UT1>>,
          &G::getVectorDatesCalendarDate<JulianCalendarDate<UT1>>}},
        {"JulianCalendarDate+UTC",
         {&G::getVectorBoundDatesCalendarDate<JulianCalendarDate<UTC>>,
          &G::getVectorDatesCalendarDate<JulianCalendarDate<UTC>>}},
    };
    return table;
}

// The kind key of a date unit, or nothing for a unit that is no date kind.
std::optional<std::string> kindKey(const std::string& unit) {
    if (unit == "JD")
        return unit;
    // Three unit names share one key, so a request may use any of them and reach the same
    // operations.
    if (unit == "GregorianCalendarDate" || unit == "Iso8601" || unit == "GregorianDate")
        return std::string("GregorianCalendarDate");
    if (unit == "JulianCalendarDate")
        return unit;
    return std::nullopt;
}

// Searching backwards from position 0 tests for a prefix: "UTC+1" and names starting with
// "LocalTime:" both become "UTC". Any other name is returned unchanged, and lookUp refuses it if
// the table has no such scale.
std::string scaleKey(const std::string& timescale) {
    if (timescale.rfind("UTC", 0) == 0 || timescale.rfind("LocalTime:", 0) == 0)
        return "UTC";
    return timescale;
}

[[noreturn]] void throwUnknownUnit(const std::string& unit) {
    throw std::logic_error("Unknown unit date (getVectorDates): " + unit);
}

// Joins kind and scale into the table key: "GregorianCalendarDate" with "UTC+1" looks up
// "GregorianCalendarDate+UTC". The unit serves only the error message, which shows the name the
// request used and not the key.
const Operations& lookUp(const std::string& kind, const std::string& timescale, const std::string& unit) {
    const auto& table = dispatchTable();
    const auto found = table.find(kind + "+" + scaleKey(timescale));
    if (found == table.end())
        throw std::logic_error("orvel does not support this timescale " + timescale +
                               " with the calendar system " + unit);
    return found->second;
}

// A range whose step could never reach its end, or would date its rows with
// undefined dates, is refused before any date is built.
void checkStep(const Step& step, bool endForm) {
    // The end form needs a step above zero, while the count form also accepts zero and negative
    // steps, because the count alone ends it. NaN and infinities are refused in both forms.
    const bool finite = std::isfinite(step.value);
    if (finite && (!endForm || step.value > 0.0))
        return;
    std::ostringstream message;
    // Seventeen significant digits identify a double exactly, so a tiny step is not shown rounded
    // to something else.
    message.precision(17);
    message << "The step of a range of dates must be "
            << (endForm ? "strictly positive and finite" : "finite") << " (received: " << step.value << " "
            << step.unit << ")";
    throw std::runtime_error(message.str());
}

} // namespace

// Checks the request, looks up the operation for its kind and scale, and runs it. The checks on
// step and count come before the call, so a refused request builds no dates.
GeneratorVectorDate::BoundDates
GeneratorVectorDate::getVectorBoundDates(const StartDate& start, const Step& step, const End& end,
                                         const AppliedModel& models, std::optional<std::string> startHour) {
    const std::optional<std::string> kind = kindKey(start.unit);
    if (!kind)
        throwUnknownUnit(start.unit);
    // The pointer is null when the range ends by a count; from here on that null tells the two
    // forms apart.
    const StartDate* endDate = std::get_if<StartDate>(&end);
    if (endDate) {
        // The names are compared as written, so "UTC" with "UTC+1" is refused although both lead
        // to the same table key. The same holds for the units: "Iso8601" with "GregorianDate" is
        // refused too.
        if (endDate->timescale != start.timescale)
            throw std::runtime_error("start and stop date should be in the same timescale (" +
                                     start.timescale + ", " + endDate->timescale + ")");
        if (endDate->unit != start.unit)
            throw std::runtime_error(
                "start and stop date should have the same unit (gregorian date or julian day)");
    }
    if (start.unit == "JD" && start.timescale == "UTC")
        throw std::runtime_error("JD is not supported in UTC");
    // This member outlives the call, so what an earlier range left in it is dropped before the new
    // one is built. A request refused by the checks above leaves it untouched.
    firstDayHours.clear();
    const Operations& operations = lookUp(*kind, start.timescale, start.unit);
    checkStep(step, endDate != nullptr);
    // Only a count gives the length directly; with an end date the length depends on the step and
    // is not checked at this point.
    if (!endDate)
        internal::checkSequenceLength(std::get<std::int32_t>(end));

    RangeDates built = (this->*operations.range)(start, step, end, models, std::move(startHour));
    // An empty result becomes an error here, which is also what makes the front() below valid.
    if (built.first.empty())
        throw std::runtime_error(
            "The end date must be after the start date or the number of step must be positive ");
    // The first date must be copied before the return, because the braces are evaluated from left
    // to right and the vector has already been moved from when the second element is read.
    JulianDay<TT> first = built.first.front();
    return {std::move(built.first), first, built.second};
}

GeneratorVectorDate::Dates GeneratorVectorDate::getVectorDates(const StartDate& start, const Step& step,
                                                               const End& end, const AppliedModel& models,
                                                               std::optional<std::string> startHour) {
    // Element 0 holds the dates; the two bounds are dropped.
    return std::get<0>(getVectorBoundDates(start, step, end, models, std::move(startHour)));
}

// The start hour is taken by value throughout the family, as the callers pass it.
GeneratorVectorDate::Dates GeneratorVectorDate::getVectorDates(
    const SetDate& set, const AppliedModel& models,
    std::optional<std::string> startHour) { // NOLINT(performance-unnecessary-value-param)

    const char* const empty = "The set of dates should have least one element";
    const char* const withStartHour = "set of dates cannot be combined with 'startHour' ";
    if (set.unit == "JD") {
        if (set.value.empty())
            throw std::runtime_error(empty);
        if (startHour)
            throw std::runtime_error(withStartHour);
        if (set.timescale == "UTC")
            throw std::runtime_error("JD is not supported in UTC");
    } else {
        // An unknown unit is reported before an empty set or a start hour. This list must agree
        // with kindKey, whose result is dereferenced further down without a test.
        if (set.unit != "GregorianDate" && set.unit != "Iso8601" && set.unit != "JulianCalendarDate" &&
            set.unit != "GregorianCalendarDate")
            throwUnknownUnit(set.unit);
        if (set.value.empty())
            throw std::runtime_error(empty);
        if (startHour)
            throw std::runtime_error(withStartHour);
    }
    // A set bounded as a range is, from its number of texts, before any of them is read.
    internal::checkSequenceLength(static_cast<double>(set.value.size()));
    // The dereference relies on the checks above, which let through only "JD" and the four
    // calendar names, each of which kindKey maps to a key.
    const Operations& operations = lookUp(*kindKey(set.unit), set.timescale, set.unit);
    return (this->*operations.set)(set, models);
}

GeneratorVectorDate::Dates GeneratorVectorDate::getVectorDates(const ConfigDate& dates,
                                                               const AppliedModel& models,
                                                               std::optional<std::string> startHour) {
    // The configuration holds either a set or a range; when it is no set, std::get takes the range
    // and would throw for anything else.
    if (const SetDate* set = std::get_if<SetDate>(&dates.asVariant()))
        return getVectorDates(*set, models, std::move(startHour));
    const RangeDate& range = std::get<RangeDate>(dates.asVariant());
    return getVectorDates(range.startDate, range.step, range.end, models, std::move(startHour));
}

GeneratorVectorDate::BoundDates
GeneratorVectorDate::getVectorBoundDates(const ConfigDate& dates, const std::string& timescale,
                                         const AppliedModel& models, std::optional<std::string> startHour) {
    if (const SetDate* set = std::get_if<SetDate>(&dates.asVariant())) {
        // The texts of a set are copied only when the output reads them in another time scale
        // than the request's: a set may hold millions of them.
        std::optional<SetDate> copy;
        if (set->timescale != timescale) {
            copy = *set;
            copy->timescale = timescale;
        }
        // Both arms of the conditional are lvalues, so it binds a reference and copies no texts,
        // whichever one is chosen.
        Dates built = getVectorDates(copy ? *copy : *set, models, std::move(startHour));
        // The bounds are taken by position, without any comparison of the dates, and are copied
        // before the vector is moved into the result.
        JulianDay<TT> first = built.front();
        JulianDay<TT> last = built.back();
        return {std::move(built), first, last};
    }
    // A range holds no long list of texts, so it is copied without first comparing the time
    // scales.
    RangeDate copy = std::get<RangeDate>(dates.asVariant());
    copy.startDate.timescale = timescale;
    // The end date must get the new time scale along with the start; otherwise the check for equal
    // time scales in the call below would throw.
    if (StartDate* endDate = std::get_if<StartDate>(&copy.end))
        endDate->timescale = timescale;
    return getVectorBoundDates(copy.startDate, copy.step, copy.end, models, std::move(startHour));
}

// Reads one date through the range code by using the start as its own end: the start is kept, the
// date one day later lies past the end, and front() is the result. As with any range request, this
// clears firstDayHours.
JulianDay<TT> GeneratorVectorDate::getDate(const StartDate& start, const AppliedModel& models) {
    const Step oneDay{1.0, "Day", std::nullopt};
    return std::get<0>(getVectorBoundDates(start, oneDay, End(start), models, std::nullopt)).front();
}

} // namespace orvel::tablegenerator
