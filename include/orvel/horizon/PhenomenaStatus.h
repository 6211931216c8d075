#pragma once
// The per-interval records of the per-date horizon searches, and the
// distribution of a list of events over the intervals between dates.
//
// PhenomenaStatus<D, K>: an ordered map from kind to the events of that kind
// (date, kind, value in radians), in the order added; a kind present has at
// least one event. RiseSetStatus adds one ElevationStatus per reference
// level; TransitStatus adds nothing.

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "orvel/horizon/RiseSetPhenomena.h"

namespace orvel {

template <class D, class K> class PhenomenaStatus {
public:
    using Event = std::tuple<D, K, ScalarQuantity<double, Radian>>;

    /// Appends the event to the list of its kind.
    void add(const Event& event) { phenomena_[std::get<1>(event)].push_back(event); }
    /// The events of a kind; a kind without event throws std::out_of_range.
    const std::vector<Event>& getPhenomena(K kind) const { return phenomena_.at(kind); }
    bool hasPhenomena(K kind) const { return phenomena_.count(kind) != 0; }
    /// Kind to events, in increasing kind.
    const std::map<K, std::vector<Event>>& getAllEvents() const noexcept { return phenomena_; }

private:
    std::map<K, std::vector<Event>> phenomena_;
};

/// What a level's pair did over one interval. Once computed: both flags false
/// when the interval holds an event of the pair, else exactly one true
/// (above: the threshold was positive at the interval's first date).
struct ElevationStatus {
    bool alwaysAbove = false;
    bool alwaysBelow = false;
    bool computed = false;
    RiseSetPhenomena first;  ///< the upward kind of the pair
    RiseSetPhenomena second; ///< the downward kind
};

template <class D> class RiseSetStatus : public PhenomenaStatus<D, RiseSetPhenomena> {
public:
    RiseSetStatus()
        : levels_{{{false, false, false, RiseSetPhenomena::Rise, RiseSetPhenomena::Set},
                   {false, false, false, RiseSetPhenomena::CivilDawn, RiseSetPhenomena::CivilDusk},
                   {false, false, false, RiseSetPhenomena::NauticalDawn, RiseSetPhenomena::NauticalDusk},
                   {false, false, false, RiseSetPhenomena::AstronomicalDawn,
                    RiseSetPhenomena::AstronomicalDusk}}} {}

    /// The eight kinds in enumeration order.
    static std::vector<RiseSetPhenomena> getAllPhenomena() {
        return {RiseSetPhenomena::Rise,
                RiseSetPhenomena::Set,
                RiseSetPhenomena::CivilDawn,
                RiseSetPhenomena::NauticalDawn,
                RiseSetPhenomena::AstronomicalDawn,
                RiseSetPhenomena::CivilDusk,
                RiseSetPhenomena::NauticalDusk,
                RiseSetPhenomena::AstronomicalDusk};
    }

    /// The record of a level; one not computed throws std::runtime_error
    /// "The phenomena has not been computed for the class RiseSetStatus".
    const ElevationStatus& getElevationStatus(RiseSetElevation level) const {
        const ElevationStatus& s = levels_[static_cast<std::size_t>(level)];
        if (!s.computed)
            throw std::runtime_error("The phenomena has not been computed for the class RiseSetStatus");
        return s;
    }
    /// The record of a level, for the service that fills it.
    ElevationStatus& elevationStatus(RiseSetElevation level) {
        return levels_[static_cast<std::size_t>(level)];
    }

private:
    std::array<ElevationStatus, 4> levels_;
};

template <class D> class TransitStatus : public PhenomenaStatus<D, TransitPhenomena> {};

namespace internal {

/// Files each event under the interval (dates[i], dates[i + 1]] that holds
/// it: statuses[i].add(event). The dates are sorted; statuses has one element
/// per interval. An event exactly at the first date goes into the first
/// interval (a search over [first, last] may report an event at its start).
/// An event before the first date or after the last one throws
/// std::logic_error "Internal error. bad time returned by fnFill in
/// Orvel::getPhenomenaStatus"; an index beyond statuses std::out_of_range.
template <class Dates, class Events, class Statuses>
Statuses& fillPhenomenaStatus(const Dates& dates, const Events& events, Statuses& statuses) {
    for (const auto& event : events) {
        const auto& date = std::get<0>(event);
        auto it = std::lower_bound(dates.begin(), dates.end(), date);
        std::size_t i = static_cast<std::size_t>(it - dates.begin());
        if (i == 0 && it != dates.end() && *it == date)
            i = 1;
        if (i == 0 || i == dates.size())
            throw std::logic_error(
                "Internal error. bad time returned by fnFill in Orvel::getPhenomenaStatus");
        statuses.at(i - 1).add(event);
    }
    return statuses;
}

} // namespace internal

} // namespace orvel
