// Node passages through the plane of the observer's frame, and the starts of
// the Carrington rotations of the Sun.
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "PhenomenaSearch.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForBockVector.h"
#include "orvel/phenomena/PhenomenaStatusRules.h"
#include "orvel/positions/SubObserverPointModel.h"
#include "orvel/search/SampleCountBound.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/units/AngleMath.h"
#include "positions/EphemerisAtSpanEnds.h"
#include "positions/SeenFromItself.h"

namespace orvel {

namespace {

using internal::Days;
using Rad = ScalarQuantity<double, Radian>;
using KmValue = ScalarQuantity<double, Km>;
using NodeSearch = SearchEventLocalZero<double, NodePhenomena, KmValue, NodeEvent, Days, JulianDay<TT>>;
using CarringtonSearch = SearchEventLocalZero<double, int, Rad, CarringtonEvent, Days, JulianDay<TT>>;

// The scan step of the nodes, and the days skipped after a node found (documented: faster bodies lose
// passages).
constexpr double kNodeStep_days = 1.0;
constexpr double kNodeJump_days = 10.0;

// Carrington's epoch, 1853-11-09 12:00 TT, and the synodic period.
constexpr double kCarringtonEpoch_jd = 2398167.0;
// Divides the elapsed days when a rotation is numbered and sets the skip after a start is found,
// so a change here moves both.
constexpr double kCarringtonPeriod_days = 27.2753;
constexpr double kCarringtonStep_days = 2.0;
// An upper limit, 6 / 86400 day: a request for a looser precision is tightened to it, a finer one
// is kept.
constexpr double kCarringtonMaxTolerance_days = 6.944444444444444e-05; // 6 s

std::string julianDayText(const JulianDay<TT>& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", t.date1() + t.date2());
    return text;
}

} // namespace

// Finds the nodes with one zero search per entry of `kinds`, all on the same height z, then merges
// and sorts the lists. An entry given twice is searched twice.
std::vector<NodeEvent> Orvel::getNodePhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                               Observer observer, const std::vector<NodePhenomena>& kinds,
                                               ScalarQuantity<double, Second> precision,
                                               const AppliedModel& models) {
    internal::refuseSeenFromItself(Place(body), observer, "nodes");
    internal::checkSearchSpan(internal::SearchScan::ZeroCrossing, kNodeStep_days, t0, t1);
    const AppliedModel geometric = models.selectGeometricModels();
    const Observer sampled = internal::withoutNutationInLongitude(observer);
    // The signed height in km above the reference plane of the sampled observer's frame: a node is
    // where it changes sign. Searches of several kinds may call this at the same time, so it must
    // keep no state between calls.
    const NodeSearch::Functions::EvaluateFunction z = [&](JulianDay<TT> t) {
        PosCartesian<Km> p;
        getPos(t, Place(body), sampled, geometric, p);
        return KmValue(p.vector()[2]);
    };
    // The skip after a node may pass over the end of the span unevaluated.
    internal::requireEphemerisAtSpanEnds(*this, t0, t1, kNodeStep_days, {body}, sampled.place.getNaifIdBody(),
                                         [&](const JulianDay<TT>& t) { z(t); });
    // The search supplies only a date, so the position is computed again here. It uses the full
    // `observer`, not `sampled`, because the longitude put in the event belongs to the caller's
    // own frame.
    const NodeSearch::Functions::ConvertToResultFunction convert = [&](JulianDay<TT> t, NodePhenomena kind,
                                                                       KmValue) {
        PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> direction;
        getPos(t, Place(body), observer, geometric, direction);
        return NodeEvent(t, kind, Rad(direction.lon()));
    };
    const NodeSearch::Functions::ConvertToFloatFunction toFloat =
        NodeSearch::Functions::defaultConvertToFloat;
    std::vector<std::vector<NodeEvent>> found(kinds.size());
    // Indices rather than kinds are handed out: each search then fills its own element of `found`,
    // sized beforehand, and parallel calls need no lock.
    std::vector<std::size_t> blocks;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        blocks.push_back(i);
    const auto searchKind = [&](const std::size_t& i) {
        const bool ascending = kinds[i] == NodePhenomena::AscendingNode;
        // Both kinds share z; this rule on the values at two dates is what tells one kind from the
        // other.
        const NodeSearch::Functions::CheckFunction status = [ascending](KmValue a, KmValue b) {
            return internal::checkNode(a.data(), b.data(), ascending);
        };
        NodeSearch search(Days(precision.data() / 86400.0), parallelAllowed);
        search.find(kinds[i], t0, t1, Days(kNodeStep_days), Days(kNodeJump_days),
                    NodeSearch::Functions(z, convert, toFloat, status));
        found[i] = std::move(search.results);
    };
    if (parallelAllowed && kinds.size() >= 2 && execution::getConcurrency() >= 2) {
        execution::forBockVector(execution::parallel_policy{}, blocks, searchKind);
    } else {
        for (const std::size_t i : blocks)
            searchKind(i);
    }
    std::vector<NodeEvent> events;
    for (auto& list : found)
        events.insert(events.end(), list.begin(), list.end());
    internal::sortByDateThenKind(events);
    return events;
}

// Finds where the Sun's sub-observer longitude for the Earth passes through zero, and numbers each
// such date from the time elapsed since the epoch.
std::vector<CarringtonEvent> Orvel::getSolarSynodicRotationCarrington(JulianDay<TT> t0, JulianDay<TT> t1,
                                                                      ScalarQuantity<double, Day> precision,
                                                                      const AppliedModel& models) {
    const JulianDay<TT> epoch(kCarringtonEpoch_jd, 0.0);
    const JulianDay<TT> lower(kCarringtonEpoch_jd, 0.5);
    // 136376.5 days after the epoch is 5000 periods of 27.2753 days. Both limits are themselves
    // accepted, as the tests below are strict.
    const JulianDay<TT> upper(kCarringtonEpoch_jd + 136376.0, 0.5);
    if (t0 < lower)
        throw std::runtime_error(
            "The time of the computations of the solar synodic rotation using Carrington "
            "numbers can't be less than " +
            julianDayText(lower));
    if (upper < t1)
        throw std::runtime_error(
            "The time of the computations of the solar synodic rotation using Carrington "
            "numbers can't be greater than " +
            julianDayText(upper));
    internal::checkSearchSpan(internal::SearchScan::ZeroCrossing, kCarringtonStep_days, t0, t1);
    const double tolerance_days = std::min(precision.data(), kCarringtonMaxTolerance_days);
    const Observer earth(NaifIdBody(399), Frame(BCRF{}));
    // Wrapped about zero so that a start shows as a change of sign. The wrap also makes the value
    // jump by a full turn half a rotation away, which changes the sign too; `status` therefore
    // gets both values.
    const CarringtonSearch::Functions::EvaluateFunction longitude = [&](JulianDay<TT> t) {
        const JulianDay<TDB> tau = toJulianDay(t, TDB{}, models);
        const PosLonLatDist<Radian, Radian, Km> p =
            models.getSafeSubObserverPoint().compute(tau, NaifIdBody(10), earth, *this, models);
        return wrapToPi(Rad(p.lon()));
    };
    // The skip of a rotation passes over the end of the span unevaluated.
    internal::requireEphemerisAtSpanEnds(*this, t0, t1, kCarringtonStep_days, {NaifIdBody(10)},
                                         NaifIdBody(399), [&](const JulianDay<TT>& t) { longitude(t); });
    const CarringtonSearch::Functions::ConvertToResultFunction number = [epoch](JulianDay<TT> t, int, Rad) {
        // The cast drops the fraction, so two days are added to keep a start that comes a little
        // before a whole number of periods from getting the previous number. At 27.0 days, 29.0 /
        // 27.2753 + 1 = 2.06 gives 2, while 27.0 / 27.2753 + 1 = 1.99 would give 1.
        const double elapsed_days = ((t + Days(2.0)) - epoch).data();
        return CarringtonEvent(t, static_cast<int>(elapsed_days / kCarringtonPeriod_days + 1.0));
    };
    const CarringtonSearch::Functions::ConvertToFloatFunction toFloat =
        CarringtonSearch::Functions::defaultConvertToFloat;
    const CarringtonSearch::Functions::CheckFunction status = [](Rad a, Rad b) {
        return internal::checkCarrington(a.data(), b.data());
    };
    CarringtonSearch search(Days(tolerance_days), parallelAllowed);
    // The kind 0 is a placeholder that `number` ignores. After a start the scan skips 25.2753
    // days, one step less than a period, so that it resumes before the next start is due.
    search.find(0, t0, t1, Days(kCarringtonStep_days), Days(kCarringtonPeriod_days - kCarringtonStep_days),
                CarringtonSearch::Functions(longitude, number, toFloat, status));
    std::vector<CarringtonEvent> events = std::move(search.results);
    internal::sortByDateThenKind(events);
    return events;
}

} // namespace orvel
