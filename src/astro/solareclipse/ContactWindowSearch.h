#pragma once
// The contact search shared by the global and the local solar eclipse
// searches: each contact a zero of its own function of the date in a window of
// four hours before or after the greatest eclipse.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "orvel/astro/solareclipse/BesselPlaneEclipse.h"
#include "orvel/astro/solareclipse/CheckSolutionRadian.h"
#include "orvel/astro/solareclipse/SolarEclipse.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "search/SharedSamples.h"

namespace orvel::internal {

/// Hours of a contact window on each side of the greatest eclipse.
inline constexpr double kContactWindow_days = 4.0 / 24.0;
/// Sampling of a contact window.
inline constexpr double kContactScanStep_days = 0.02;

template <class Value> struct ContactItem {
    EclipseEvent event;
    std::function<Value(JulianDay<TT>)> function; // negative while the contact condition holds
};

/// Every root of every item in its window, refined to `precision`, ordered by (event, date), then
/// (greatest, Greatest). The items run one after the other: those of one side sample the same dates,
/// which their shared memo computes once, where threads would each compute them at the same time; a
/// window holds a few dozen evaluations, too few to pay for a thread.
template <class Value>
SolarEclipseContactList searchContactWindows(const Orvel& /*engine*/, JulianDay<TT> greatest,
                                             ScalarQuantity<double, Second> precision,
                                             const std::vector<ContactItem<Value>>& items,
                                             const std::function<int(Value, Value)>& status) {
    using Days = ScalarQuantity<double, Day>;
    using Entry = std::tuple<JulianDay<TT>, EclipseEvent>;
    using Search = SearchEventLocalZero<double, EclipseEvent, Value, Entry, Days, JulianDay<TT>>;
    std::vector<std::vector<Entry>> found(items.size());
    std::vector<std::size_t> indices(items.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = i;
    const auto findSolution = [&](std::size_t i) {
        const ContactItem<Value>& item = items[i];
        const bool before = static_cast<int>(item.event) < static_cast<int>(EclipseEvent::Greatest);
        const JulianDay<TT> t0 = before ? greatest + Days(-kContactWindow_days) : greatest;
        const JulianDay<TT> t1 = before ? greatest : greatest + Days(kContactWindow_days);
        const typename Search::Functions::ConvertToResultFunction convert =
            Search::Functions::defaultConvertNoValueToResult;
        const typename Search::Functions::ConvertToFloatFunction toFloat =
            Search::Functions::defaultConvertToFloat;
        Search search(Days(precision.data() / 86400.0), false);
        search.find(item.event, t0, t1, Days(kContactScanStep_days), Days(0.0),
                    typename Search::Functions(item.function, convert, toFloat, status));
        found[i] = std::move(search.results);
    };
    std::for_each(indices.begin(), indices.end(), findSolution);
    SolarEclipseContactList contacts;
    for (auto& list : found)
        contacts.insert(contacts.end(), list.begin(), list.end());
    std::sort(contacts.begin(), contacts.end(), [](const Entry& a, const Entry& b) {
        if (std::get<1>(a) != std::get<1>(b))
            return static_cast<int>(std::get<1>(a)) < static_cast<int>(std::get<1>(b));
        return std::get<0>(a) < std::get<0>(b);
    });
    contacts.emplace_back(greatest, EclipseEvent::Greatest);
    return contacts;
}

/// The first entry of each event of a contact list.
inline std::map<EclipseEvent, JulianDay<TT>> firstOfEachEvent(const SolarEclipseContactList& contacts) {
    std::map<EclipseEvent, JulianDay<TT>> first;
    for (const auto& [date, event] : contacts)
        first.emplace(event, date);
    return first;
}

/// The contact functions of the whole receiving body on the fundamental plane of `plane`: the outer
/// penumbral contacts P1 and P4, with `innerPenumbra` the inner ones P2 and P3, the umbral contacts U1, U4
/// (outer) and U2, U3 (inner), and the axis contacts C1 and C2. The elements of a date are computed once
/// for all the functions (`plane` must outlive the items).
std::vector<ContactItem<double>> fundamentalPlaneContactItems(const BesselPlaneEclipse& plane,
                                                              bool innerPenumbra);

/// How many of the greatest eclipse, U1 and U4 were found, and at how many of those `isAnnular(date,
/// event)` holds: the points found decide the type, a contact beyond its window is not tested.
template <class IsAnnular>
std::pair<int, int> countAnnularContacts(const std::map<EclipseEvent, JulianDay<TT>>& first,
                                         const IsAnnular& isAnnular) {
    int tested = 0, annular = 0;
    for (const EclipseEvent event : {EclipseEvent::Greatest, EclipseEvent::U1, EclipseEvent::U4}) {
        const auto it = first.find(event);
        if (it == first.end())
            continue;
        ++tested;
        annular += isAnnular(it->second, event) ? 1 : 0;
    }
    return {tested, annular};
}

/// The contacts of two discs seen by one observer around `greatest` (as searchContactWindows): P1 and P4
/// where E - |s1 + s2| changes sign, U1 and U4 where E - |s1 - s2| does, with (E, s1, s2) =
/// compute(date) the separation of the centres and the two apparent radii (rad), computed once a date
/// for the four functions.
template <class Compute>
SolarEclipseContactList searchDiscContacts(const Orvel& engine, JulianDay<TT> greatest,
                                           ScalarQuantity<double, Second> precision, const Compute& compute) {
    using Rad = ScalarQuantity<double, Radian>;
    using Quantities = std::tuple<Rad, Rad, Rad>;
    const auto memo = std::make_shared<SharedSamples<Quantities>>();
    const auto quantities = [compute, memo](const JulianDay<TT>& date) {
        return memo->get(date, [&] { return compute(date); });
    };
    const auto outer = [quantities](JulianDay<TT> date) {
        const auto [E, s1, s2] = quantities(date);
        return Rad(E.data() - std::abs(s1.data() + s2.data()));
    };
    const auto inner = [quantities](JulianDay<TT> date) {
        const auto [E, s1, s2] = quantities(date);
        return Rad(E.data() - std::abs(s1.data() - s2.data()));
    };
    const std::vector<ContactItem<Rad>> items{{EclipseEvent::P1, outer},
                                              {EclipseEvent::P4, outer},
                                              {EclipseEvent::U1, inner},
                                              {EclipseEvent::U4, inner}};
    const std::function<int(Rad, Rad)> status = checkSolutionRadian;
    return searchContactWindows<Rad>(engine, greatest, precision, items, status);
}

/// A celestiodetic place at `p` (radians, km, its ellipsoid).
Place placeAt(const PosCelestiodetic<Radian, Radian, Km>& p);

/// The surface place of an observer (radians, km, its ellipsoid): the inverse of placeAt.
PosCelestiodetic<Radian, Radian, Km> siteOf(const Orvel& engine, const Observer& observer);

} // namespace orvel::internal
