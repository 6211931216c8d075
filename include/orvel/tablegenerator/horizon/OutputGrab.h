#pragma once
// OutputGrab: the base of the horizon event tables (risings and settings,
// transits, twilight durations).
//
// Such a table searches events rather than evaluating a quantity at each row
// date: row date i opens the window (date i, date i + 1], the last window
// closing "step" days (or the last spacing, or 1 day) after the last date, and
// every event goes on a row of the date that opens its window. An event at or
// before the first date is filed under the first date (the per-date searches
// file it so too), so it never stops the table.
//
// Request key "grabEvent": an object with the optional members "step" (days:
// a window keeps only events at most that far after its start; also the
// length of the last window) and "firstOnly" (a window keeps only the first
// event of each kind). The object of the highest-priority layer that has it is
// read as a whole.
//
// Throws: "grabEvent" not an object, or a member of the wrong type: the
// reader's type error for the key "grabEvent"; a malformed last date: the
// logic error of the date checks.

#include <cstdint>
#include <optional>
#include <vector>

#include "orvel/tablegenerator/OutputBase.h"

namespace orvel::tablegenerator {

class OutputGrab : public OutputObserver {
public:
    struct Grab {
        std::optional<double> step; ///< days
        std::optional<bool> firstOnly;
    };

    using OutputObserver::OutputObserver;
    ~OutputGrab() override;

    /// The row dates followed by the end of the last window; empty for no date.
    std::vector<JulianDay<TT>> generateGrab(const std::vector<JulianDay<TT>>& dates) const;
    /// Whether the window starting at windowStart keeps the `ordinal`-th event (from 0) of its kind,
    /// dated `event`.
    bool shouldKeepEvent(const JulianDay<TT>& event, const JulianDay<TT>& windowStart,
                         std::uint64_t ordinal) const;
    /// The row (window index) of an event: the last bound strictly before it, 0 for an event at or
    /// before the first bound; std::out_of_range for no bound.
    static std::uint64_t windowOf(const std::vector<JulianDay<TT>>& windows, const JulianDay<TT>& event);

    /// Reads "grabEvent" alone.
    void loadConfigGrab(ConfigReader& reader);
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    const Grab& getGrab() const noexcept { return grab; }

    /// The cells of one event kind as the events are kept: the row of each, its date cell and its
    /// value cell.
    struct Grabbed {
        RowIndices rows;
        std::vector<ResultCell> dates;
        std::vector<ResultCell> values;
    };
    /// Files an event: when its window keeps it (shouldKeepEvent with `ordinal`), appends its row,
    /// its date cell and `value` to `into` and returns true.
    bool grabEvent(const std::vector<JulianDay<TT>>& windows, const JulianDay<TT>& event,
                   std::uint64_t ordinal, const ResultCell& dateCell, ResultCell value, Grabbed& into) const;

protected:
    /// One format group per column, so that each column is a list of its own.
    void setOneFormatPerColumn() { formatGroups.assign(units.size(), 1); }

    Grab grab;
};

/// Writes "step" then "firstOnly", each when set.
ConfigWriter& operator<<(ConfigWriter& writer, const OutputGrab::Grab& grab);
/// Reads the optional "step" (number) and "firstOnly" (boolean); a missing member keeps its value.
ConfigReader& operator>>(ConfigReader& reader, OutputGrab::Grab& grab);

} // namespace orvel::tablegenerator
