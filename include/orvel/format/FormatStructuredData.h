#pragma once
// FormatStructuredData: the setters of the structured output, one JSON object
// member per value.
//
// A value is formatted as text with its format string, exactly as in a table
// cell, then written as a JSON number when the whole text is a plain decimal
// number (regexFloatPattern: optional blanks, sign, digits with at most one
// point and at least one digit after it, optional exponent, optional blanks),
// and as a JSON string, unchanged, otherwise; with the options' `stringify`
// every value is a string. Each setter replaces the member `name` of the
// writer's object.
//   set(stream)             the stream's whole text;
//   set<double>             the number unrounded, every field of the format
//                           with the key N (unit name "TFloat" in the error);
//   set<distance>           the distance rounded at its last printed decimal
//                           in its own unit (Km, AU, TenMm), key N only (unit
//                           name "ScalarQuantity");
//   set<Date, AppliedModel> the date rounded at its last printed field with
//                           carries (UTC dates with the model's leap seconds);
//   setWithoutRound<Date>   the date as it is.
// Throws, before anything is written: std::runtime_error "FormatData: For the
// unit '<unit>' with the format '<format>', the key: '<key>' is invalid." for a
// number field whose key is not N; the errors of the format parser and of the
// rounding. The number test never fails.

#include "orvel/engine/AppliedModel.h"
#include "orvel/timescale/Date.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitRuntime.h"

#include <regex>
#include <sstream>
#include <string>

namespace orvel {

class ConfigWriter;

/// The flags of the structured writer; the setters read only `stringify`.
struct FormatStructuredTextJsonOptions {
    bool printTimescale = true;
    bool printTypes = true;
    /// Every value as a JSON string, without the number test.
    bool stringify = false;
};

class FormatStructuredData {
public:
    /// The number pattern, compiled once on first use.
    static const std::regex& regexFloatPattern();

    static void set(ConfigWriter& writer, const FormatStructuredTextJsonOptions& options, const char* name,
                    const std::stringstream& text);
    template <class T>
    static void set(ConfigWriter& writer, const FormatStructuredTextJsonOptions& options, const char* name,
                    const std::string& format, const T& value);
    template <class T, class M>
    static void set(ConfigWriter& writer, const FormatStructuredTextJsonOptions& options, const char* name,
                    const std::string& format, const T& value, const M& models);
    template <class T>
    static void setWithoutRound(ConfigWriter& writer, const FormatStructuredTextJsonOptions& options,
                                const char* name, const std::string& format, const T& value);
};

template <>
void FormatStructuredData::set<double>(ConfigWriter&, const FormatStructuredTextJsonOptions&, const char*,
                                       const std::string&, const double&);
template <>
void FormatStructuredData::set<ScalarQuantity<double, UnitSignedDistance>>(
    ConfigWriter&, const FormatStructuredTextJsonOptions&, const char*, const std::string&,
    const ScalarQuantity<double, UnitSignedDistance>&);
template <>
void FormatStructuredData::set<Date, AppliedModel>(ConfigWriter&, const FormatStructuredTextJsonOptions&, const char*,
                                                   const std::string&, const Date&, const AppliedModel&);
template <>
void FormatStructuredData::setWithoutRound<Date>(ConfigWriter&, const FormatStructuredTextJsonOptions&, const char*,
                                                 const std::string&, const Date&);

} // namespace orvel
