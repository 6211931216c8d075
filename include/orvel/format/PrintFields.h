#pragma once
// Printers of the raw fields of sexagesimal values, calendar dates and Julian
// days: the steps shared by the typed printers of Angle, ElapsedTime, Date and
// the calendar dates, which only take the fields out of their value.
//
// Inputs: one field list (the first of a specifier, or the list of one
// coordinate of a position), the fields, and for
// dates the unit name of the key error ("GregorianCalendarDate",
// "JulianCalendarDate", "...UTCOffset", "GregorianCalendarDateLocalTime") and
// the texts of the keys z and Z.
//
// Keys, in lookup order:
//  - seconds form: d, h the units; m the minutes; i units * 60 + minutes; s the seconds.
//  - minutes form: d, h the units; m the minutes (decimal).
//  - calendar date: Y M D h m (integers), s (decimal), z, Z (texts).
//  - Julian day: T, whole day + fraction as one number (unit name "JD").
// Sexagesimal values and dates are written with one sign for the whole value,
// before the first field (after its prefix): "-" when a numeric field is below
// 0, else "+" when any field has the + flag; the fields are then written as
// absolute values. For sexagesimal values the sign takes one column of the
// first field's width; dates keep their widths. A Julian day is one number.
// An empty format writes nothing. Throws what FormatField.h throws.

#include "orvel/format/FormatDataSpecifier.h"

#include <ostream>
#include <string_view>
#include <vector>

namespace orvel {
namespace internal {

/// A plain number: every field has the key N (unit name "TFloat").
void printNumberFields(std::ostream& out, const std::vector<FormatFlag>& flags, double value);

void printAngleXMSFields(std::ostream& out, const std::vector<FormatFlag>& flags, int units, int minutes,
                         double seconds);

void printAngleXMFields(std::ostream& out, const std::vector<FormatFlag>& flags, int units, double minutes);

void printCalendarDateFields(std::ostream& out, const std::vector<FormatFlag>& flags, const char* unitName,
                             int year, int month, int day, int hour, int minute, double second,
                             std::string_view zText, std::string_view zoneText);

void printJulianDayFields(std::ostream& out, const std::vector<FormatFlag>& flags, double day, double fraction);

} // namespace internal
} // namespace orvel
