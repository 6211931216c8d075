#pragma once
// OutputBase: the base of every table kind ("output") of a table request.
//
// It holds what all outputs share: one unit name, one format string and one
// column name per printed field (an empty format hides the field), how the
// fields group into result columns (formatGroups), the common keys of an
// output element ("type", "unit", "format", "timescale", "models",
// "startHour", "accuracy", "onDatesOfEvents", "mapUnit", "mapFormat"), the
// time scale and model list in force, and the unit and format of each member
// of the structured output.
//
// Life of an output: the registry creates it (the table kind's constructor
// gives its default units, formats and names), loadConfig reads the request's
// element, the request's defaults fill the time scale and model list in force
// when the element gives none, then the table computation appends its
// formats, units and names to the result and calls vcomputeobs (with a
// target) or vcompute (without). Every operation used while computing is
// const: an output may be computed again, also from several threads.
//
// Default behaviour of the virtual operations:
//  - vcompute: std::runtime_error "type '<type>' should be related to an observer";
//  - vcomputeobs(Place): a place that is not a body: std::runtime_error "type
//    '<type>' should be not have a star as target"; a body goes to
//    vcomputeobs(NaifIdBody), which by default calls vcompute (target and
//    observer dropped);
//  - generateStructured: std::runtime_error "StructuredGenerator doesnot
//    support the type '<type>'"; the two generateobsStructured forward like
//    the two vcomputeobs.
//
// The other errors are those of the steps (see OutputBase.cpp): unit and
// format lists of the wrong length, unknown unit names, incomplete maps, lists
// of different lengths when the result is filled.

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"
#include "orvel/format/FormatStructuredData.h"
#include "orvel/tablegenerator/OutputFormat.h"
#include "orvel/tablegenerator/VectorResultComputation.h"
#include "orvel/timescale/ElapsedTime.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Angle.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"

#include <json/value.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace orvel {
class AppliedModel;
class ConfigReader;
class ConfigWriter;
class Orvel;
} // namespace orvel

namespace orvel::tablegenerator {

/// The document of the structured output and the options its value setters read.
struct StructuredWriter {
    Json::Value document;
    FormatStructuredTextJsonOptions options;
};

/// The row dates of an output and its span (first date, end of the span), all TT.
using OutputDates = std::vector<JulianDay<TT>>;
using OutputSpan = std::tuple<JulianDay<TT>, JulianDay<TT>>;

class OutputBase {
public:
    OutputBase(const std::vector<std::string>& units, const std::vector<std::string>& formats,
               const std::vector<std::string>& names);
    OutputBase(const OutputBase&) = default;
    OutputBase& operator=(const OutputBase&) = default;
    virtual ~OutputBase();

    // ----- computation (the table computation calls one of the first two) -----

    virtual void vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                          const AppliedModel& models, VectorResultComputation& result) const;
    virtual void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                             const Place& target, const Observer& observer, const AppliedModel& models,
                             VectorResultComputation& result) const;
    virtual void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                             NaifIdBody target, const Observer& observer, const AppliedModel& models,
                             VectorResultComputation& result) const;
    virtual void generateStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                    const AppliedModel& models, StructuredWriter& writer) const;
    virtual void generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                       const Place& target, const Observer& observer,
                                       const AppliedModel& models, StructuredWriter& writer) const;
    virtual void generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                       NaifIdBody target, const Observer& observer,
                                       const AppliedModel& models, StructuredWriter& writer) const;

    // ----- configuration -----

    /// Reads "unit" and "format", the common keys, then "mapUnit" and "mapFormat".
    virtual void loadConfig(ConfigReader& reader);
    /// Writes "type", "unit", "format", the optional keys that the element gave (the values read, not
    /// those in force), and the two maps when mapFormat is not empty.
    virtual void saveConfig(ConfigWriter& writer) const;
    /// The common keys with the unit and format lists already chosen by the caller.
    void loadConfig(ConfigReader& reader, std::optional<std::vector<std::string>> units,
                    std::optional<std::vector<std::string>> formats);
    /// When `given` is present, every key of `map` must be in it (else "'<key>' is missing in the array
    /// '<name>'  of '<type>'"), and `map` becomes `given`.
    void fill(std::map<std::string, std::string>& map,
              std::optional<std::map<std::string, std::string>>& given, const char* name) const;

    // ----- what the table computation reads -----

    /// Appends the output's column format lists (one list, or one per format group).
    void vgetFormat(std::vector<std::vector<std::string>>& out) const;
    /// Appends one unit (name) per printed field, an empty text where the format is empty.
    void vgetUnit(std::vector<std::string>& out) const;
    void vgetName(std::vector<std::string>& out) const;

    const std::string& getType() const noexcept { return type; }
    const std::string& getTimeScaleInForce() const noexcept { return timeScaleInForce; }
    const std::vector<std::string>& getModelsInForce() const noexcept { return modelsInForce; }
    const std::optional<std::string>& getStartHour() const noexcept { return startHour; }
    const std::optional<std::string>& getTimeScale() const noexcept { return timescale; }
    const std::optional<std::vector<std::string>>& getModels() const noexcept { return models; }
    const std::vector<std::string>& getUnits() const noexcept { return units; }
    const std::vector<std::string>& getFormats() const noexcept { return formats; }
    const std::vector<std::string>& getNames() const noexcept { return names; }
    const std::map<std::string, std::string>& getMapUnit() const noexcept { return mapUnit; }
    const std::map<std::string, std::string>& getMapFormat() const noexcept { return mapFormat; }
    /// The request's defaults, put in force when the element gave none (the table computation).
    void setTimeScaleInForce(const std::string& text) { timeScaleInForce = text; }
    void setModelsInForce(const std::vector<std::string>& list) { modelsInForce = list; }

    /// "onDatesOfEvents", false when absent.
    bool isCalculatedOnDateOfEvents() const { return onDatesOfEvents.value_or(false); }

    // ----- helpers of the table kinds -----

    /// The 39 unit names a printed field may take, each with its default format (built at each call).
    std::map<std::string, std::string> getDefaultMapFormat() const;
    /// Throws "missing unit for '<key>' : <keys of mapUnit>" unless mapUnit has the key.
    void checkValidUnitKey(const char* key) const;
    /// An output format of date key `key`, "roundDate" true, nothing else set.
    OutputFormat getDateFormat(std::string key) const;
    /// The same with the unit of printed field i; std::out_of_range past the end.
    OutputFormat getDateFormat(int i) const;
    /// The tolerance of a search that prints its dates with `format`: "accuracy" when given; else
    /// 10^-(p+1) s when the least significant printed field is seconds with p decimals; else
    /// `accuracy` (1 s by default).
    ScalarQuantity<double, Second> getAccuracy(const std::string& format) const;
    /// "accuracy" when the first unit is "JD", else getAccuracy(format of field i); std::out_of_range
    /// for a field past the end or no unit.
    ScalarQuantity<double, Second> getAccuracy(int i) const;
    /// The index of the last row date strictly before `date` (dates in increasing order); all bits set
    /// for an empty list or a date not after the first row date.
    static std::uint64_t findIndexOfTime(const std::vector<JulianDay<TT>>& dates, const JulianDay<TT>& date);
    // ----- members of the structured output (OutputBaseStructured.cpp) -----
    // Each writes member `name` of `object`: the value in the unit mapUnit[key], formatted with
    // mapFormat[key] (a JSON number when the text is a plain decimal number, else a string). Throws
    // "missing unit for '<key>' : <keys of mapUnit>" when mapUnit lacks the key (nothing written),
    // std::out_of_range when mapFormat lacks it, and the unit and format errors unchanged.

    /// The TT date in the date key mapUnit[key] and the time scale in force (the engine is not used);
    /// std::bad_variant_access for a date key whose cell is no Date ("HM").
    void generateJsonDate(ConfigWriter& object, const FormatStructuredTextJsonOptions& options,
                          const char* key, const char* name, const JulianDay<TT>& date, Orvel& engine,
                          const AppliedModel& models) const;
    void generateJsonDistance(ConfigWriter& object, const FormatStructuredTextJsonOptions& options,
                              const char* key, const char* name,
                              const ScalarQuantity<double, UnitSignedDistance>& distance) const;
    void generateJsonElapsedTime(ConfigWriter& object, const FormatStructuredTextJsonOptions& options,
                                 const char* key, const char* name, const ElapsedTime& duration) const;
    void generateJsonAngle(ConfigWriter& object, const FormatStructuredTextJsonOptions& options,
                           const char* key, const char* name, const Angle& angle) const;
    /// Member `name`: a GeoJSON point feature, longitude and latitude (degrees) brought into [-180, 180).
    void generateGeoJSON(ConfigWriter& object, const char* name, double longitude_deg, double latitude_deg,
                         double height_km) const;
    /// Member "body": the NAIF identifier of a body as a JSON integer, the text of any other place as a
    /// string; for a catalogue star with a name record, member "name" too: the designation, a blank and
    /// the constellation when the designation is not empty, else the proper name when not empty.
    /// Throws what the engine's star look-up throws (no star catalogue provider configured).
    static void generateBodyWithName(Orvel& engine, const Place& place, ConfigWriter& object);
    /// A catalogue star's name as one word: the proper name when its name record has one, else the
    /// designation directly followed by the constellation, else (no record, or both empty) the star
    /// identifier's printed text ("HIP-677"). The empty identifier gives its printed text (nothing).
    static std::string generateStarNameSingleWord(Orvel& engine, const StarId& star);

    /// Passes for an observer on the Earth whose frame is not LocalCelestiodeticENU; else
    /// "The observer should be related to the Earth." or "The frame of the observer should not be
    /// 'LocalCelestiodeticENU'".
    static void checkParamsEarthObserver(const Observer& observer);

protected:
    std::string type;
    std::vector<std::int32_t> formatGroups;
    std::vector<std::string> units;
    std::vector<std::string> formats;
    std::vector<std::string> names;
    std::optional<std::string> timescale;
    std::string timeScaleInForce;
    std::optional<std::vector<std::string>> models;
    std::vector<std::string> modelsInForce;
    std::optional<std::string> startHour;
    ScalarQuantity<double, Second> accuracy;
    std::optional<double> accuracyInSeconds;
    std::map<std::string, std::string> mapUnit;
    std::map<std::string, std::string> mapFormat;
    std::optional<bool> onDatesOfEvents;
};

/// The base of the table kinds computed for an observer; nothing tests for it at run time.
class OutputObserver : public OutputBase {
public:
    using OutputBase::OutputBase;
    ~OutputObserver() override;
};

} // namespace orvel::tablegenerator
