#pragma once
// OutputDate: TT dates as result cells in the date key and time scale a table asks for.
//
// Serves the date column of every table (vcompute over the row dates), the
// dates of events that the event tables write beside their events (compute of
// one date, getInvalidEntry for an event that does not occur) and whole date
// columns of other tables. Constructed directly, not through the registry.
//
// Date keys (unit name; cell): "YMD", "YMDh", "YMDhm", "YMDhms", "Iso8601",
// "GregorianCalendarDate", "HMS" (the key; Date of a GregorianCalendarDate),
// "GregorianDate" (unit "YMDhms"; the same cells), "HM" (an Angle in "HM": the
// time of day in hours and minutes), "JulianCalendarDate" (Date of a
// JulianCalendarDate), "JD" (Date of a JulianDay).
//
// Time scales: "TT", "TAI", "TCB", "TDB", "UT1" on every path; "UTC" on the
// calendar paths only; "UTC+hh:mm"/"UTC-hh:mm" on the calendar paths
// (UTCOffset cells); "LocalTime:<zone>" on the Gregorian path only. The
// conversions use the models in force (TDB and TCB the TT-TDB model, UT1 the
// UT1-TT model, UTC the TAI-UTC model with its leap seconds, local time the
// time-zone model); TAI needs none.
//
// Throws:
//  - constructor: std::runtime_error "Format for the Date could only be : [ 'GregorianCalendarDate', ... ]
//    (received : '<key>')" for an unknown key (compared exactly);
//  - compute: std::runtime_error "Julian Date may not be expressed in UTC (leap-second problem) " for "JD"
//    in "UTC"; std::logic_error "Unkown time scale in OutputDate::compute : <text>" for a scale the path
//    does not know; std::runtime_error "<text> is not supported with JulianCalendarDate" for local time in
//    the Julian calendar; the UTC-offset, missing-model and time-zone errors of the conversions.
// These checks come before any conversion, so an empty list fails the same way.
// compute of one date converts and refuses exactly as the list form, "JD" included: an event date in
// UT1 or TDB is that instant read in UT1 or TDB, not the TT value relabelled.
//
// OutputDate never rounds: the column's flag ("roundDate", true when absent) tells the JSON writer to
// round each date at the last field its format prints. An undefined row date (NaN parts) gives the
// undefined date of its kind (fields 2147483647 and a NaN second, or NaN parts; an "HM" cell of
// 2147483647 h and NaN min), which the writer prints as a cell without value.
// Read-only after construction; compute and vcompute may run concurrently.

#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/tablegenerator/ResultCell.h"

#include <optional>
#include <string>
#include <vector>

namespace orvel::tablegenerator {

class OutputDate : public OutputBase {
public:
    OutputDate(OutputFormat format, const std::string& timescale);
    ~OutputDate() override;

    /// One cell per date, in order.
    std::vector<ResultCell> compute(const std::vector<JulianDay<TT>>& dates,
                                    const AppliedModel& models) const;
    /// The cell of one date (the list form over one date).
    ResultCell compute(const JulianDay<TT>& date, const AppliedModel& models) const;
    /// The column's missing-value cell, in TT: NaN Julian day for "JD", the undefined Gregorian date
    /// otherwise ("HM" included).
    ResultCell getInvalidEntry() const;
    /// Appends the column of the row dates (no row indices; rounded unless "roundDate" is false).
    void vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const AppliedModel& models,
                  VectorResultComputation& result) const override;

    /// False only for "YMD": the event tables that list dates to the day do not round them.
    bool roundEventDates() const noexcept { return roundEventDates_; }

    /// The eleven date keys and their unit names.
    static const std::map<std::string, std::string>& dateKeys();

private:
    std::optional<bool> roundDate_;
    bool roundEventDates_ = true;
};

} // namespace orvel::tablegenerator
