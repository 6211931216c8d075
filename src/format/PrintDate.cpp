/*
 * Streams calendar dates and Julian days by splitting them into number fields and, for calendar
 * dates, two texts that describe the time scale. Gregorian and Julian calendar dates share
 * printDate, which takes those texts from ScaleTexts; local time has its own operator because its
 * texts come from the date itself. The templates are defined here and instantiated at the end for
 * fixed lists of scales, which lets other source files link to them.
 */
#include "orvel/format/PrintDate.h"

#include "orvel/format/PrintFields.h"

#include <string>
#include <type_traits>

namespace orvel {

namespace {

// The unit name of the key error and the texts of the keys z and Z.
template <class S>
struct ScaleTexts {
    // Stays empty for a general scale, which has only a name to show.
    std::string z;
    std::string zone;
    explicit ScaleTexts(const S&) : zone(S::name) {}
};

template <>
struct ScaleTexts<UTCOffset> {
    // Must be declared before zone: members are initialised in declaration order, and zone is
    // built from z. An offset text of +01:00 would give the zone UTC+01:00.
    std::string z;
    std::string zone;
    explicit ScaleTexts(const UTCOffset& offset) : z(offset.toString()), zone("UTC" + z) {}
};

template <class S, class Raw>
void printDate(std::ostream& out, const std::vector<FormatFlag>& flags, const char* unitName, const Raw& r,
               const S& scale) {
    // Kept in a named local so that the strings outlive the call, which takes them as string
    // views.
    const ScaleTexts<S> texts(scale);
    internal::printCalendarDateFields(out, flags, unitName, r.year, r.month, r.day, r.hour, r.minute, r.second,
                                      texts.z, texts.zone);
}

} // namespace

template <class S>
std::ostream& operator<<(std::ostream& out, const FormatData<GregorianCalendarDate<S>>& data) {
    const GregorianCalendarDate<S>& date = data.getValue();
    constexpr bool offset = std::is_same_v<S, UTCOffset>;
    printDate(out, data.getFlags(0), offset ? "GregorianCalendarDateUTCOffset" : "GregorianCalendarDate",
              date.data(), date.template cunit<0>());
    return out;
}

// For local time this non-template overload wins over the template above. The zone name serves
// both keys, z and Z.
std::ostream& operator<<(std::ostream& out, const FormatData<GregorianCalendarDate<LocalTime>>& data) {
    const GregorianCalendarDate<LocalTime>& date = data.getValue();
    const GregorianCalendarDateRaw r = date.data();
    internal::printCalendarDateFields(out, data.getFlags(0), "GregorianCalendarDateLocalTime", r.year, r.month,
                                      r.day, r.hour, r.minute, r.second, date.getZoneName(), date.getZoneName());
    return out;
}

template <class S>
std::ostream& operator<<(std::ostream& out, const FormatData<JulianCalendarDate<S>>& data) {
    const JulianCalendarDate<S>& date = data.getValue();
    constexpr bool offset = std::is_same_v<S, UTCOffset>;
    printDate(out, data.getFlags(0), offset ? "JulianCalendarDateUTCOffset" : "JulianCalendarDate", date.data(),
              date.template cunit<0>());
    return out;
}

template <class S>
std::ostream& operator<<(std::ostream& out, const FormatData<JulianDay<S>>& data) {
    const JulianDay<S>& day = data.getValue();
    internal::printJulianDayFields(out, data.getFlags(0), day.date1(), day.date2());
    return out;
}

#define ORVEL_FORMAT_DATE_PRINTERS(S)                                                                        \
    template std::ostream& operator<<(std::ostream&, const FormatData<GregorianCalendarDate<S>>&);           \
    template std::ostream& operator<<(std::ostream&, const FormatData<JulianCalendarDate<S>>&);
// A scale absent from this list compiles in a caller but fails to link.
ORVEL_FORMAT_FOR_EACH_CALENDAR_DATE_SCALE(ORVEL_FORMAT_DATE_PRINTERS)
#undef ORVEL_FORMAT_DATE_PRINTERS

#define ORVEL_FORMAT_JULIAN_DAY_PRINTER(S)                                                                   \
    template std::ostream& operator<<(std::ostream&, const FormatData<JulianDay<S>>&);
ORVEL_FORMAT_FOR_EACH_JULIAN_DAY_SCALE(ORVEL_FORMAT_JULIAN_DAY_PRINTER)
#undef ORVEL_FORMAT_JULIAN_DAY_PRINTER

} // namespace orvel
