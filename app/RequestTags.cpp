/*
 * Turns a place, an epoch and a step into the texts that replace the tags of a request template.
 * buildBaseTags writes the base tags from a request, which atNoonTT can first move to noon for
 * tables computed by whole days; addFormatTags then adds the format tags to the same map. Tags
 * already in the map are kept, so the order of the calls decides which text wins.
 */
#include "RequestTags.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/format/FormatTableTextJson.h"
#include "orvel/format/PrintDate.h"
#include "orvel/format/RoundDate.h"

#include <cmath>
#include <cstdio>
#include <sstream>

std::string formatSixDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

std::string formatRequestDate(const orvel::GregorianCalendarDate<orvel::TT>& date, bool timeToZero) {
    std::ostringstream out;
    // Zeroing drops the time of day without rounding: 23:59:59.7 stays on its day, while the
    // rounded form carries to 00:00:00 of the next.
    if (timeToZero)
        out << orvel::FormatData<orvel::GregorianCalendarDate<orvel::TT>>("%4dY %02dM %02dD 00 00 00.", date);
    else
        out << orvel::roundFormatData("%4dY %02dM %02dD %02dh %02dm %02.0fs", date);
    return out.str();
}

std::string formatButtonDate(const orvel::GregorianCalendarDate<orvel::TT>& date) {
    std::ostringstream out;
    out << orvel::roundFormatData("%4dY-%02dM-%02dD %02dh:%02dm:%02.0fs", date);
    return out.str();
}

double stepInWholeDays(double stepValue, const std::string& unit) {
    // A step of 2.7 "Day" gives 2, 0.4 "Day" is raised to 1, and 36 "Hour" gives 1 whatever its
    // value.
    const double days = unit == "Day" ? std::floor(stepValue) : 1.0;
    return days < 1.0 ? 1.0 : days;
}

static orvel::GregorianCalendarDate<orvel::TT>
noonOfDay(const orvel::GregorianCalendarDate<orvel::TT>& date) {
    const orvel::GregorianCalendarDateRaw day = date.data();
    return orvel::GregorianCalendarDate<orvel::TT>(day.year, day.month, day.day, 12, 0, 0.0, orvel::TT());
}

RequestPlaceAndEpoch atNoonTT(const RequestPlaceAndEpoch& request) {
    RequestPlaceAndEpoch noon = request;
    noon.start = noonOfDay(request.start);
    noon.stop = noonOfDay(request.stop);
    noon.stepValue = stepInWholeDays(request.stepValue, request.stepUnit);
    noon.stepUnit = "Day";
    // Must be off, or formatRequestDate would write midnight in place of the noon just set.
    noon.timeToZero = false;
    return noon;
}

// The step appears twice: 6 "Hour" gives "6.000000" as the step and "1.000000" as the step in
// days.
RequestTags buildBaseTags(const RequestPlaceAndEpoch& r) {
    return {
        {"+ID+", std::to_string(r.id)},
        {"+OBSERVER_LON+", formatSixDecimals(r.longitude_deg)},
        {"+OBSERVER_LAT+", formatSixDecimals(r.latitude_deg)},
        {"+OBSERVER_HEIGHT+", formatSixDecimals(r.height_km)},
        {"+VALUE_START_DATE+", formatRequestDate(r.start, r.timeToZero)},
        {"+VALUE_END_DATE+", formatRequestDate(r.stop, r.timeToZero)},
        {"+VALUE_STEP+", formatSixDecimals(r.stepValue)},
        {"+VALUE_STEP_DAY+", formatSixDecimals(stepInWholeDays(r.stepValue, r.stepUnit))},
        {"+UNIT_STEP+", r.stepUnit},
    };
}

void addFormatTags(const orvel::ConfigReader& formatTags, bool isoDates, bool sexagesimal,
                   RequestTags& tags) {
    std::map<std::string, std::string> dateSection;
    formatTags.get(isoDates ? "iso" : "jd", dateSection);
    // The value lands inside a JSON string of the template, where the tag
    // replacement escapes it; escaping here as well would double the escapes.
    for (const auto& [tag, text] : dateSection)
        tags.emplace(tag, text);
    std::map<std::string, std::vector<std::string>> coordinateSection;
    formatTags.get(sexagesimal ? "sexagesimal" : "decimal", coordinateSection);
    for (const auto& [tag, texts] : coordinateSection) {
        // Two texts a and b become "a", "b" with their quotes; an empty list gives an empty text.
        std::string joined;
        for (std::size_t i = 0; i < texts.size(); ++i)
            joined += (i ? ", \"" : "\"") + orvel::tablegenerator::escapeJson(texts[i]) + "\"";
        tags.emplace(tag, joined);
    }
}

// Changes the caller's string as well as returning it. The result is built apart, so added
// backslashes are not scanned again.
std::string escapeDoubleQuote(std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '"')
            escaped += '\\';
        escaped += c;
    }
    text = escaped;
    return text;
}
