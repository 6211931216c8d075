// The tags of a request template and the texts written for them: the place,
// the epoch and the step as the library reads them, and the format tags of a
// table's format-tag file.
#pragma once

#include "orvel/timescale/GregorianCalendarDate.h"

#include <map>
#include <string>

namespace orvel {
class ConfigReader;
}

using RequestTags = std::map<std::string, std::string>;

// printf's "%f": six decimals, a point (the numeric locale is "C").
std::string formatSixDecimals(double value);

// The date as the request reads it: "YYYY MM DD hh mm ss" rounded to the
// whole second with carry; with `timeToZero`, "YYYY MM DD 00 00 00." without
// rounding.
std::string formatRequestDate(const orvel::GregorianCalendarDate<orvel::TT>& date, bool timeToZero);

// The date shown on the main window's buttons: "YYYY-MM-DD hh:mm:ss",
// rounded to the whole second with carry.
std::string formatButtonDate(const orvel::GregorianCalendarDate<orvel::TT>& date);

// The whole days of a step: floor(step) for the unit "Day", else 1; never below 1.
double stepInWholeDays(double stepValue, const std::string& unit);

struct RequestPlaceAndEpoch {
    int id = -1;                // body id, -1 without body
    double longitude_deg = 0.0; // east positive
    double latitude_deg = 0.0;  // north positive
    double height_km = 0.0;
    orvel::GregorianCalendarDate<orvel::TT> start;
    orvel::GregorianCalendarDate<orvel::TT> stop;
    double stepValue = 0.0;
    std::string stepUnit; // "Day", "Hour", "Minute" or "Second"
    bool timeToZero = false;
};

// The place and epoch of a table that the library computes only for dates
// at 12h TT (the integer Julian day, which is the day's): 12:00:00 TT of the
// start date's day to 12:00:00 TT of the stop date's day (the days as the
// dates hold them, as with "timetozero"), the step in whole days
// (stepInWholeDays) with the unit "Day". The place is kept.
RequestPlaceAndEpoch atNoonTT(const RequestPlaceAndEpoch& request);

// The nine base tags ("+TIMESCALE_DATE+" comes once the scale is known).
RequestTags buildBaseTags(const RequestPlaceAndEpoch& request);

// Inserts without overwriting: every tag of the "iso" or "jd" section as its
// text, then every tag of the "sexagesimal" or "decimal" section as its texts,
// each JSON-escaped between double quotes, joined by ", ".
void addFormatTags(const orvel::ConfigReader& formatTags, bool isoDates, bool sexagesimal, RequestTags& tags);

// Replaces every double quote of `text` by a backslash and a double quote;
// returns a copy of the result.
std::string escapeDoubleQuote(std::string& text);
