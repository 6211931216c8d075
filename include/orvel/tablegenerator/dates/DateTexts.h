#pragma once
// The date texts of a table request: Julian days and ISO 8601 dates.
//
// Each text is matched whole against its pattern (ECMAScript grammar):
//   Julian day  ^\s*([0-9]{1,9})(\.[0-9]{0,40})?\s*$
//   ISO 8601    ^\s*(-?[0-9]{4})-(1[0-2]|0[1-9])-(3[01]|0[1-9]|[12][0-9])T
//               (2[0-3]|[01][0-9]):([0-5][0-9]):([0-5][0-9]\.|[0-5][0-9]\.[0-9]+|[0-5][0-9])?\s*$
// No calendar check follows (2023-02-31 passes); the conversions that come
// after refuse impossible days. A second of 60 cannot be typed.
//
// Throws std::runtime_error, the outputs untouched:
//   "'<text>'  is not a valid julian day : JJJJJJJJ.JJJJJJJ"
//   "'<text>'  is not a valid date <unit> : YYYY-MM-DDThh:mm:ss.ssss"
// (two blanks after the closing quote). A text of more than 256 characters
// is refused before it is matched (the regex matcher would overflow the
// stack), with its first 64 bytes (fewer when a UTF-8 character would be cut:
// the quote ends before it) and "..." in the quotes and
// " (a date text holds at most 256 characters, this one <n>)" after the
// message; the pattern tests give false for it. The patterns are compiled once and
// only read afterwards, so the parsers may run on several threads.

#include <regex>
#include <string>

namespace orvel {

/// day, fraction = the whole day and the fraction of day of a Julian-day text:
/// "60.25" gives 60 and 0.25, "60." and "60" give 60 and 0. Both parts are
/// exact decimal readings (nine digits at most in the whole day).
void parseJulianDay(const std::string& text, double& day, double& fraction);

/// The pattern tests alone (part of the library's interface; no parser needs them).
bool matchRegexJulianDay(const std::string& text);
bool matchRegexIso8601Date(const std::string& text);

/// The fields of an ISO 8601 text; seconds is the seconds text as typed ("07",
/// "07.", "07.125"), empty when the text ends at its second colon. unit only
/// enters the message.
void parseISO8601Date(const std::string& text, int& year, int& month, int& day, int& hour, int& minute,
                      std::string& seconds, std::string unit);

namespace internal {

/// Shared core of the two calendar-text parsers: the whole text must match
/// pattern, else "'<text>' " + message; groups 1 to 5 are read as decimal
/// integers (std::out_of_range "stoi" beyond 32 bits), group 6 is the seconds
/// text (empty when absent).
void parseRegexGregorianCalendarDate(const std::regex& pattern, const std::string& message,
                                     const std::string& text, int& year, int& month, int& day, int& hour,
                                     int& minute, std::string& seconds);

/// The seconds of a seconds text, read as a decimal number from its start
/// ("07." is 7). An empty text, or one that starts with no number, reads 0:
/// the sequences need a finite second.
double readSeconds(const std::string& seconds);

} // namespace internal

} // namespace orvel
