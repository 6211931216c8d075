#pragma once
// The base of the dated-event string tables ("MoonPhase", "EquinoxSolstice"):
// a date column "Date" (YMDhms) and a text column named after the table
// (String), one row per event filed under the last row date before it (an
// event at or before the first row date under the first), the event dates
// published for the outputs computed "onDatesOfEvents".
// Throws: a second output of the table that publishes event dates,
// "Date of events are already produced by another content".

#include <string>
#include <tuple>
#include <vector>

#include "orvel/tablegenerator/OutputBase.h"

namespace orvel::tablegenerator {

class OutputDateString : public OutputBase {
public:
    explicit OutputDateString(const char* name);
    ~OutputDateString() override;

protected:
    /// The search precision of the table's events: the date column's accuracy, in days.
    ScalarQuantity<double, Day> getEventPrecision() const;

    /// Files the (date, text) events under the row dates, appends the two columns and publishes the
    /// event dates.
    void fileEvents(const OutputDates& dates,
                    const std::vector<std::tuple<JulianDay<TT>, std::string>>& events,
                    const AppliedModel& models, VectorResultComputation& result) const;
};

} // namespace orvel::tablegenerator
