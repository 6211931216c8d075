// GeneratorVectorDate: the texts of a request read as dates: sets, start and
// end dates with an output's start hour, UTC offsets and local times.

#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"

#include "orvel/engine/AppliedModel.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/tablegenerator/dates/CalendarDateSequence.h"
#include "orvel/tablegenerator/dates/DateTexts.h"
#include "orvel/timescale/TimeZoneModel.h"
#include "orvel/timescale/UTCOffsetDate.h"

#include "tablegenerator/dates/DateKinds.h"

#include <regex>
#include <sstream>
#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

const char kSpacedGregorianPattern[] =
    R"(^\s*(-?[0-9]{1,4})\s+([0-9]+)\s+([0-9]+)\s+([0-9]+)\s+([0-9]+)\s+([0-9]+\.[0-9]*|[0-9]+)?\s*$)";
const char kLocalTimePrefix[] = "LocalTime:";

// The six fields of a parsed text; the seconds stay text until they are read.
struct ParsedDate {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    std::string seconds;
};

// The first field of a date text that is out of its range, reported as the
// text's own form errors are: without it a month 13 reached the sequences and
// was taken for a leap second ("2024 13 45 99 99 99."). A UTC second may be 60
// (a leap second, refused with its own message by the UTC sequences). The
// year and the day of a year the calendar cannot hold are left to the
// calendar conversions, which name them.
template <class CD> void checkFields(const std::string& text, const ParsedDate& p, double second) {
    auto refuse = [&text](const char* field, const std::string& value, const std::string& range) {
        throw std::runtime_error("'" + utf8Quoted(text) + "' is not a valid date : its " + field + " " +
                                 value + " is not in " + range);
    };
    if (p.month < 1 || p.month > 12)
        refuse("month", std::to_string(p.month), "[1, 12]");
    int days = 31;
    try {
        days = CD::getDaysInMonth(p.year, p.month);
    } catch (const std::exception&) {
        // a year out of the calendar: its conversion says so
    }
    if (p.day < 1 || p.day > days)
        refuse("day", std::to_string(p.day), "[1, " + std::to_string(days) + "]");
    if (p.hour < 0 || p.hour > 23)
        refuse("hour", std::to_string(p.hour), "[0, 23]");
    if (p.minute < 0 || p.minute > 59)
        refuse("minute", std::to_string(p.minute), "[0, 59]");
    const double secondsInMinute = internal::isUTCKind<CD> ? 61.0 : 60.0;
    if (!(second >= 0.0 && second < secondsInMinute))
        refuse("second", p.seconds, internal::isUTCKind<CD> ? "[0, 61[" : "[0, 60[");
}

template <class CD> CD makeDate(const ParsedDate& p, double second) {
    using Raw = decltype(std::declval<CD>().data());
    return CD(Raw{p.year, p.month, p.day, p.hour, p.minute, second}, internal::ScaleOf<CD>());
}

template <class CD>
using AtOffset = std::conditional_t<internal::isJulianCalendarKind<CD>, JulianCalendarDate<UTCOffset>,
                                    GregorianCalendarDate<UTCOffset>>;

// A UTC date of fields read in the time scale text: "UTC" as they are, a
// local time at the zone's offset of that local date, an offset taken off.
template <class CD>
CD toUTCFromTimeScale(const CD& fields, const std::string& timescale, const AppliedModel& models) {
    if (timescale == "UTC")
        return fields;
    UTCOffset offset;
    if (timescale.rfind(kLocalTimePrefix, 0) == 0) {
        const auto raw = fields.data();
        const GregorianCalendarDateRaw asGregorian{raw.year, raw.month,  raw.day,
                                                   raw.hour, raw.minute, raw.second};
        offset = models.getSafeTimeZone()
                     .parseLocalTime(asGregorian, timescale.substr(sizeof(kLocalTimePrefix) - 1))
                     .getOffset();
    } else {
        offset = GeneratorVectorDate::parseUTCOffset(timescale);
    }
    return convertTimeScale(AtOffset<CD>(fields.data(), offset), UTC());
}

} // namespace

void GeneratorVectorDate::parseSpacedGregorianCalendarDate(const std::string& text, int& year, int& month,
                                                           int& day, int& hour, int& minute,
                                                           std::string& seconds) {
    // Compiled once: a set may hold millions of texts.
    static const std::regex pattern(kSpacedGregorianPattern, std::regex::ECMAScript);
    internal::parseRegexGregorianCalendarDate(pattern,
                                              " is not a valid gregorian date : YYYY MM DD hh mm ss.ssss",
                                              text, year, month, day, hour, minute, seconds);
}

void GeneratorVectorDate::parseDate(const StartDate& date, int& year, int& month, int& day, int& hour,
                                    int& minute, std::string& seconds) {
    if (date.unit == "GregorianDate")
        parseSpacedGregorianCalendarDate(date.value, year, month, day, hour, minute, seconds);
    else
        parseISO8601Date(date.value, year, month, day, hour, minute, seconds, date.unit);
}

UTCOffset GeneratorVectorDate::parseUTCOffset(const std::string& text) {
    static const std::regex pattern(R"(^UTC([\+\-])([0-9]{2}):([0-9]{2})$)", std::regex::ECMAScript);
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        throw std::runtime_error("'" + utf8Quoted(text) +
                                 "' is not a valid UTC offset : UTC+hh:mm or UTC-hh:mm");
    const int sign = match[1].str() == "-" ? -1 : 1;
    return UTCOffset(sign * std::stoi(match[2].str()), sign * std::stoi(match[3].str()));
}

void GeneratorVectorDate::computePrecisionSecond(const std::string& seconds) {
    const std::size_t point = seconds.find('.');
    if (point == std::string::npos)
        return;
    std::size_t stop = seconds.find(' ', point + 1);
    if (stop == std::string::npos)
        stop = seconds.size();
    precisionSecond = std::max(precisionSecond, static_cast<std::int32_t>(stop - point - 1));
}

template <class CD>
std::vector<CD> GeneratorVectorDate::getProcessedCalendarDates(const SetDate& set,
                                                               const AppliedModel& models) const {
    std::vector<CD> dates;
    StoringCalendarDateSink<CD> sink(dates);
    visitSetCalendarDates(set, models, sink);
    return dates;
}

template <class CD>
void GeneratorVectorDate::visitSetCalendarDates(const SetDate& set, const AppliedModel& models,
                                                CalendarDateSink<CD>& sink) const {
    if constexpr (internal::isJulianCalendarKind<CD>) {
        if (set.unit == "GregorianDate")
            throw std::logic_error(
                "Internal error in   GeneratorVectorDate::getProcessedCalendarDates : unit "
                "'GregorianCalendarDate' is not compatible with the type JulianCalendarDate");
    }
    sink.reserve(set.value.size());
    for (const std::string& text : set.value) {
        ParsedDate p;
        if (!internal::isJulianCalendarKind<CD> && set.unit == "GregorianDate")
            parseSpacedGregorianCalendarDate(text, p.year, p.month, p.day, p.hour, p.minute, p.seconds);
        else
            parseISO8601Date(text, p.year, p.month, p.day, p.hour, p.minute, p.seconds, set.unit);
        const double second = internal::readSeconds(p.seconds);
        checkFields<CD>(text, p, second);
        CD date = makeDate<CD>(p, second);
        if constexpr (internal::isUTCKind<CD>)
            date = toUTCFromTimeScale(date, set.timescale, models);
        if (!sink.add(date))
            return;
    }
}

template <class CD>
CD GeneratorVectorDate::getStartDate(const AppliedModel& models, const StartDate& date,
                                     std::optional<std::string> startHour) {
    ParsedDate p;
    parseDate(date, p.year, p.month, p.day, p.hour, p.minute, p.seconds);
    if (startHour) {
        // "h m s": each item read replaces its field; fewer items replace fewer.
        std::istringstream in(*startHour);
        int hour = 0, minute = 0;
        std::string seconds;
        if (in >> hour) {
            p.hour = hour;
            if (in >> minute) {
                p.minute = minute;
                if (in >> seconds)
                    p.seconds = seconds;
            }
        }
    }
    const double second = internal::readSeconds(p.seconds);
    checkFields<CD>(date.value, p, second);
    computePrecisionSecond(p.seconds);
    const CD fields = makeDate<CD>(p, second);
    if constexpr (internal::isUTCKind<CD>)
        return toUTCFromTimeScale(fields, date.timescale, models);
    else
        return fields;
}

#define ORVEL_START_DATES(CD)                                                                                \
    template std::vector<CD> GeneratorVectorDate::getProcessedCalendarDates(const SetDate&,                  \
                                                                            const AppliedModel&) const;      \
    template void GeneratorVectorDate::visitSetCalendarDates(const SetDate&, const AppliedModel&,            \
                                                             CalendarDateSink<CD>&) const;                   \
    template CD GeneratorVectorDate::getStartDate(const AppliedModel&, const StartDate&,                     \
                                                  std::optional<std::string>);

ORVEL_FOR_EACH_CALENDAR_KIND(ORVEL_START_DATES)

} // namespace orvel::tablegenerator
