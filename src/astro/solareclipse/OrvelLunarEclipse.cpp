// The lunar eclipse search: full moons, the type of each eclipse from the
// geocentric shadow radii (Danjon's enlargement of the Moon's parallax), its
// contacts as zeros of the distance of the Moon from the shadow's edges, and the
// circumstances at each of them.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "BracketRefinement.h"
#include "orvel/astro/solareclipse/CheckSolutionRadian.h"
#include "orvel/astro/solareclipse/LunarEclipseEventData.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/phenomena/PhenomenaKinds.h"
#include "orvel/search/SampleCountBound.h"
#include "orvel/units/AngleMath.h"
#include "search/SharedSamples.h"

namespace orvel {

namespace {

using Rad = ScalarQuantity<double, Radian>;
constexpr double kPi = 3.141592653589793;
using Days = ScalarQuantity<double, Day>;
using EventDate = std::tuple<JulianDay<TT>, LunarEclipseEvent>;

/// Half-width of the window searched on each side of the greatest eclipse, and its scan step.
constexpr double kWindow_days = 4.0 / 24.0;
constexpr double kScanStep_days = 0.02;
/// The full moons are the maxima of the Moon-Sun elongation, sampled every 3.5 days.
constexpr double kCandidateStep_days = 3.5;
/// The full moons are first found on geometric positions; most lie too far from the shadow for any
/// eclipse, and only the others are then found on the apparent ones. The geometric positions move the
/// full moon by less than two minutes, and two parabolas (or the extremum search to 10 minutes where
/// they fail) find the geometric one within minutes: half an hour bounds the error with a wide margin.
constexpr double kCoarsePrecision_s = 600.0;
constexpr double kCoarseError_days = 0.5 / 24.0;
/// Bounds that hold at every date: the Moon moves from the shadow axis at most 0.8 deg/h (its own
/// motion, at most 16.5 deg/day, plus the Sun's); the shadow reaches at most 1.75 deg from its axis
/// (R_p + s_m is about 1.59 deg at the Moon's perigee).
constexpr double kMaxAxisRate_radPerDay = 0.8 * 24.0 * kPi / 180.0;
constexpr double kMaxShadowReach_rad = 1.75 * kPi / 180.0;
/// Half-width of the window in which a retained full moon is searched again where the parabolas fail.
constexpr double kRefineWindow_days = 0.05;

/// The frame of the shadow quantities. They are angles between directions and sizes from distances,
/// the same in every frame; in GCRF no precession-nutation matrix is computed, which in a frame of
/// date would cost most of the search.
const Frame& shadowFrame() {
    static const Frame frame(GCRF{});
    return frame;
}

/// Which edge of the shadow a contact touches, and with which side of the Moon.
enum class Edge { Penumbra, UmbraOutside, UmbraInside };

/// Negative while the contact condition holds: f_P = D - s_m - R_p, f_U = D - s_m - R_u,
/// f_T = D + s_m - R_u.
double contactValue(Edge edge, const LunarShadowQuantities& q) {
    const double d = q.axisDistance.data();
    const double sm = q.moonRadius.data();
    switch (edge) {
    case Edge::Penumbra:
        return d - sm - q.penumbralRadius.data();
    case Edge::UmbraOutside:
        return d - sm - q.umbralRadius.data();
    case Edge::UmbraInside:
        break;
    }
    return d + sm - q.umbralRadius.data();
}

struct ContactSearchCase {
    LunarEclipseEvent event;
    Edge edge;
};

std::vector<ContactSearchCase> contactsOf(LunarEclipseType type) {
    using E = LunarEclipseEvent;
    std::vector<ContactSearchCase> cases;
    if (type == LunarEclipseType::TotalEclipse) {
        cases.push_back({E::beginTotalEclipse, Edge::UmbraInside});
        cases.push_back({E::endTotalEclipse, Edge::UmbraInside});
    }
    if (type == LunarEclipseType::TotalEclipse || type == LunarEclipseType::PartialEclipse) {
        cases.push_back({E::beginPartialEclipse, Edge::UmbraOutside});
        cases.push_back({E::endPartialEclipse, Edge::UmbraOutside});
    }
    cases.push_back({E::beginPenumbralEclipse, Edge::Penumbra});
    cases.push_back({E::endPenumbralEclipse, Edge::Penumbra});
    return cases;
}

JulianDay<TT> addDays(JulianDay<TT> t, double days) {
    return t + Days(days);
}

/// f(i) for i < count: on the engine's threads when it allows them and the budget has two or more,
/// else in order. Each i writes its own slot, so the results do not depend on the threads.
template <class F> void forEachIndex(const Orvel& engine, std::size_t count, const F& f) {
    std::vector<std::size_t> indices(count);
    for (std::size_t i = 0; i < count; ++i)
        indices[i] = i;
    if (engine.parallelAllowed && count >= 2 && execution::getConcurrency() >= 2)
        execution::for_eachException(execution::parallel_policy(), indices.begin(), indices.end(), f);
    else
        std::for_each(indices.begin(), indices.end(), f);
}

/// The date of least axis distance D near `centre`, by parabolas of D^2 (half-widths in days), and the
/// least D of the last parabola; nothing when they fail.
template <class AxisDistance>
std::optional<std::pair<JulianDay<TT>, double>>
leastAxisDistance(const AxisDistance& axisDistance, JulianDay<TT> centre,
                  const std::vector<double>& halfWidths_days) {
    const std::optional<internal::ParabolaVertex> v = internal::leastOfNearParabola(
        [&](double x) {
            const double d = axisDistance(addDays(centre, x));
            return d * d;
        },
        0.0, halfWidths_days);
    if (!v)
        return std::nullopt;
    return std::make_pair(addDays(centre, v->x), std::sqrt(std::max(v->g, 0.0)));
}

/// The greatest Moon-Sun elongation in [a, b] by the extremum search (a step of a third of the span),
/// for the brackets the parabolas do not settle; nothing when there is none.
std::optional<JulianDay<TT>> searchGreatestElongation(Orvel& engine, JulianDay<TT> a, JulianDay<TT> b,
                                                      const Place& moon, const Place& sun,
                                                      const Observer& geocentre,
                                                      ScalarQuantity<double, Second> precision,
                                                      const AppliedModel& models) {
    const std::vector<ElongationEvent> found =
        engine.getElongationPhenomena(a, b, moon, sun, geocentre, {ElongationPhenomena::Maximal},
                                      Days((b - a).data() / 3.0), precision, models);
    if (found.empty())
        return std::nullopt;
    return std::get<0>(found.front());
}

} // namespace

namespace {

/// The dates of the elongation scan, every 3.5 days from t0: one sample before t0 and two past t1. A full
/// moon is examined from the sample nearest to it, the middle one of three, and for a full moon just
/// before t1 that can be the first sample past t1. A span with an end that is not a finite date, or too
/// long for the scan, is refused before anything is allocated.
std::vector<JulianDay<TT>> candidateGrid(JulianDay<TT> t0, JulianDay<TT> t1) {
    internal::checkSearchSpan(internal::SearchScan::Extremum, kCandidateStep_days, t0, t1);
    std::vector<JulianDay<TT>> grid;
    for (std::int64_t i = -1, past = 0; past < 2; ++i) {
        const JulianDay<TT> t = addDays(t0, static_cast<double>(i) * kCandidateStep_days);
        grid.push_back(t);
        if (t1 < t)
            ++past;
    }
    return grid;
}

/// The scan samples of one piece of the span: a piece keeps this many brackets of the grid, a few
/// hundred evaluations with its refinements and eclipses, which outweighs a thread's start.
constexpr std::size_t kPieceSamples = 128;

/// The pieces of a grid of `samples` dates: one when the work runs in sequence.
std::size_t pieceCount(const Orvel& engine, std::size_t samples) {
    if (!engine.parallelAllowed || execution::getConcurrency() < 2)
        return 1;
    return std::max<std::size_t>(1, (samples + kPieceSamples - 1) / kPieceSamples);
}

/// f(p) for every piece p < count: on the engine's threads, each taking the next piece left (the
/// eclipses are unevenly spread over the pieces), or in order with a single piece or a budget below
/// two. Each piece writes its own slot, so the results do not depend on the threads.
template <class F> void forEachPiece(const Orvel& engine, std::size_t count, const F& f) {
    const std::size_t threads = std::min<std::size_t>(count, execution::getConcurrency());
    if (!engine.parallelAllowed || threads < 2) {
        for (std::size_t p = 0; p < count; ++p)
            f(p);
        return;
    }
    std::atomic<std::size_t> next{0};
    forEachIndex(engine, threads, [&](std::size_t) {
        for (std::size_t p = next++; p < count; p = next++)
            f(p);
    });
}

/// The full moons of [t0, t1] whose bracket centres have the grid indices [begin, end), near enough to
/// the shadow's axis for an eclipse, in date order. Each full moon is a pure function of its bracket,
/// whatever the piece.
std::vector<JulianDay<TT>> candidatesOfPiece(Orvel& engine, const std::vector<JulianDay<TT>>& grid,
                                             std::size_t begin, std::size_t end, JulianDay<TT> t0,
                                             JulianDay<TT> t1, ScalarQuantity<double, Second> precision,
                                             const AppliedModel& airless) {
    const Observer geocentre(NaifIdBody(399), shadowFrame());
    const Place moon(NaifIdBody(301));
    const Place sun(NaifIdBody(10));
    // The scan and the screen take geometric positions: they move the full moon by less than two
    // minutes and the Moon's distance from the axis by less than an arcminute, which the bounds below
    // absorb.
    // They also read the TT date as TDB (at most 1.7 ms off, less than 0.001" of the Moon's motion):
    // the ten thousand dates of a century's scan need no TT-TDB.
    const AppliedModel geometric = airless.selectGeometricModels();
    const Observer geocentreBCRF(NaifIdBody(399), Frame(BCRF{}));
    const auto geometricAxisDistance = [&](JulianDay<TT> t) {
        const JulianDay<TDB> tdb(t.data(), TDB());
        const VectorND<double, 3> m = engine.getPosGeometric(tdb, moon, geocentreBCRF, geometric).vector();
        const VectorND<double, 3> s = engine.getPosGeometric(tdb, sun, geocentreBCRF, geometric).vector();
        return kPi - getAngleBetweenUnitVectors(m * (1.0 / norm(m)), s * (1.0 / norm(s))).data();
    };
    const auto apparentAxisDistance = [&](JulianDay<TT> t) {
        return kPi - engine.getElongation(t, moon, sun, geocentre, airless).data();
    };

    // A full moon (one a lunation) is the least axis distance D: a sample below both neighbours lies
    // within a step of it. The piece samples its brackets' neighbours too.
    const std::size_t first = std::max<std::size_t>(begin, 1);
    const std::size_t last = std::min(end, grid.size() - 1);
    std::vector<JulianDay<TT>> fullMoons;
    if (!(first < last))
        return fullMoons;
    std::vector<double> sampled;
    for (std::size_t i = first - 1; i <= last; ++i)
        sampled.push_back(geometricAxisDistance(grid[i]));
    const auto sample = [&](std::size_t i) { return sampled[i - (first - 1)]; };

    // Each full moon found from its bracket by parabolas of D^2, first on geometric positions, then, for
    // those the screen keeps, on the apparent ones to far below the precision asked; where a parabola
    // fails, the extremum search of the elongation takes the bracket.
    for (std::size_t i = first; i < last; ++i) {
        if (!(sample(i) < sample(i - 1) && !(sample(i + 1) < sample(i))))
            continue;
        const JulianDay<TT> centre = grid[i];
        // Two parabolas put the geometric full moon within minutes, enough for the screen and for the
        // first parabola on the apparent positions (it moves its centre by up to 21 minutes).
        std::optional<JulianDay<TT>> coarse;
        double leastDistance = 0.0;
        if (const auto v = leastAxisDistance(geometricAxisDistance, centre, {1.75, 0.15})) {
            coarse = v->first;
            leastDistance = v->second;
        } else {
            coarse = searchGreatestElongation(engine, addDays(centre, -kCandidateStep_days),
                                              addDays(centre, kCandidateStep_days), moon, sun, geocentre,
                                              ScalarQuantity<double, Second>(kCoarsePrecision_s), geometric);
            if (coarse)
                leastDistance = geometricAxisDistance(*coarse);
        }
        if (!coarse)
            continue;
        // At the true full moon the Moon is at least this far from the axis: no eclipse when it is beyond
        // the shadow's reach.
        if (!(leastDistance - kMaxAxisRate_radPerDay * kCoarseError_days < kMaxShadowReach_rad))
            continue;
        std::optional<JulianDay<TT>> fine;
        if (const auto v = leastAxisDistance(apparentAxisDistance, *coarse, {0.01, 6.0e-4, 4.0e-5}))
            fine = v->first;
        else
            fine = searchGreatestElongation(engine, addDays(*coarse, -kRefineWindow_days),
                                            addDays(*coarse, kRefineWindow_days), moon, sun, geocentre,
                                            precision, airless);
        if (fine && !(*fine < t0) && !(t1 < *fine))
            fullMoons.push_back(*fine);
    }
    return fullMoons;
}

/// The grid indices of piece p of `count` pieces of a grid of `size` dates.
std::pair<std::size_t, std::size_t> pieceRange(std::size_t p, std::size_t count, std::size_t size) {
    return {p * size / count, (p + 1) * size / count};
}

} // namespace

namespace internal {

std::vector<JulianDay<TT>> findLunarEclipseCandidates(Orvel& engine, JulianDay<TT> t0, JulianDay<TT> t1,
                                                      ScalarQuantity<double, Second> precision,
                                                      const AppliedModel& airless) {
    const std::vector<JulianDay<TT>> grid = candidateGrid(t0, t1);
    const std::size_t count = pieceCount(engine, grid.size());
    std::vector<std::vector<JulianDay<TT>>> pieces(count);
    forEachPiece(engine, count, [&](std::size_t p) {
        const auto range = pieceRange(p, count, grid.size());
        pieces[p] = candidatesOfPiece(engine, grid, range.first, range.second, t0, t1, precision, airless);
    });
    std::vector<JulianDay<TT>> fullMoons;
    for (const std::vector<JulianDay<TT>>& piece : pieces)
        fullMoons.insert(fullMoons.end(), piece.begin(), piece.end());
    return fullMoons;
}

} // namespace internal

namespace {

/// The shadow quantities of the dates already met in one eclipse. The contact searches of one side of
/// the greatest eclipse scan the same dates, and each contact found was the last date its search
/// evaluated: each is computed once. Shared by the searches' threads.
class ShadowMemo {
public:
    ShadowMemo(Orvel& engine, const AppliedModel& models) : engine_(engine), models_(models) {}

    LunarShadowQuantities at(JulianDay<TT> t) {
        return samples_.get(t,
                            [&] { return computeOccurenceQuantities(engine_, t, shadowFrame(), models_); });
    }

private:
    Orvel& engine_;
    const AppliedModel& models_;
    internal::SharedSamples<LunarShadowQuantities> samples_;
};

JulianDay<TT> windowStart(JulianDay<TT> greatest, bool before) {
    return before ? addDays(greatest, -kWindow_days) : greatest;
}

/// The dates of the window scan on one side of the greatest eclipse: every scan step from the window's
/// start, then its end.
std::vector<JulianDay<TT>> windowScan(JulianDay<TT> greatest, bool before) {
    const JulianDay<TT> t0 = windowStart(greatest, before);
    std::vector<JulianDay<TT>> dates;
    for (int i = 0; static_cast<double>(i) * kScanStep_days < kWindow_days; ++i)
        dates.push_back(i == 0 ? t0 : addDays(t0, static_cast<double>(i) * kScanStep_days));
    dates.push_back(before ? greatest : addDays(greatest, kWindow_days));
    return dates;
}

/// Every contact of the type in its window: the scan every 0.02 day, a sample where a contact function
/// is exactly zero taken as it is, a sign change between two samples refined to a quarter of the
/// precision from the cubic through the samples about it (secant steps, Brent's method where they
/// stray). On each side of the greatest eclipse the distance from the axis only
/// grows, far faster than the shadow's radii and the Moon's change, so a contact function has one root
/// there and no pair of them hides between two samples. Each refinement takes a handful of
/// evaluations, too few to pay for a thread: the contacts are searched one after the other.
std::vector<EventDate> findContacts(JulianDay<TT> greatest, LunarEclipseType type,
                                    ScalarQuantity<double, Second> precision, ShadowMemo& memo) {
    const double tolerance_days = 0.25 * precision.data() / 86400.0;
    std::vector<EventDate> found;
    for (const bool before : {true, false}) {
        const std::vector<JulianDay<TT>> dates = windowScan(greatest, before);
        std::vector<LunarShadowQuantities> samples;
        std::vector<double> offsets;
        for (const JulianDay<TT>& t : dates) {
            samples.push_back(memo.at(t));
            offsets.push_back((t - dates[0]).data());
        }
        for (const ContactSearchCase& c : contactsOf(type)) {
            if ((static_cast<int>(c.event) < static_cast<int>(LunarEclipseEvent::maximumEclipse)) != before)
                continue;
            std::vector<double> values;
            for (const LunarShadowQuantities& q : samples)
                values.push_back(contactValue(c.edge, q));
            for (std::size_t k = 0; k + 1 < dates.size(); ++k) {
                const int status = checkSolutionRadian(Rad(values[k]), Rad(values[k + 1]));
                if (status == 2) {
                    found.emplace_back(dates[k], c.event);
                } else if (status == 1) {
                    const double offset = internal::rootFromScan(
                        [&](double x) { return contactValue(c.edge, memo.at(addDays(dates[0], x))); },
                        offsets, values, k, tolerance_days);
                    found.emplace_back(addDays(dates[0], offset), c.event);
                }
            }
        }
    }
    found.emplace_back(greatest, LunarEclipseEvent::maximumEclipse);
    std::sort(found.begin(), found.end(), [](const EventDate& a, const EventDate& b) {
        if (std::get<1>(a) != std::get<1>(b))
            return std::get<1>(a) < std::get<1>(b);
        return std::get<0>(a) < std::get<0>(b);
    });
    return found;
}

} // namespace

std::vector<std::tuple<JulianDay<TT>, LunarEclipseEvent>>
Orvel::getLunarEclipseEvent(JulianDay<TT> greatest, LunarEclipseType type,
                            ScalarQuantity<double, Second> precision, Frame /*frame*/,
                            const AppliedModel& models) {
    ShadowMemo memo(*this, models);
    return findContacts(greatest, type, precision, memo);
}

std::vector<LunarEclipseSearchResult> Orvel::searchLunarEclipse(JulianDay<TT> t0, JulianDay<TT> t1,
                                                                ScalarQuantity<double, Second> precision,
                                                                Frame frame, const AppliedModel& models) {
    const AppliedModel airless = models.selectAirlessModels();
    // One pass per piece of the span: its full moons, then the eclipses among them with their contacts,
    // on the same thread (no wait for the other pieces between the two stages).
    const std::vector<JulianDay<TT>> grid = candidateGrid(t0, t1);
    const std::size_t count = pieceCount(*this, grid.size());
    std::vector<std::vector<LunarEclipseSearchResult>> pieces(count);
    const auto examine = [&](JulianDay<TT> t, std::vector<LunarEclipseSearchResult>& found) {
        ShadowMemo memo(*this, airless);
        const LunarShadowQuantities q = memo.at(t);
        const std::optional<LunarEclipseType> kind = internal::classifyLunarEclipse(q);
        if (!kind)
            return;
        // The contacts searched are those of the type before the total penumbral test: that type keeps
        // the penumbral contacts alone.
        const LunarEclipseType type = *kind;
        std::vector<std::tuple<LunarEclipseEvent, JulianDay<TT>, LunarEclipseEventData>> events;
        for (const EventDate& e : findContacts(t, type, precision, memo))
            events.emplace_back(
                std::get<1>(e), std::get<0>(e),
                internal::lunarEclipseEventData(*this, e, memo.at(std::get<0>(e)), frame, airless));
        LunarEclipseCharacteristics characteristics;
        characteristics.magnitude = internal::lunarEclipseMagnitude(type, q);
        found.emplace_back(type, events, characteristics, internal::lunarEclipsePhaseDurations(type, events));
    };
    forEachPiece(*this, count, [&](std::size_t p) {
        const auto range = pieceRange(p, count, grid.size());
        for (const JulianDay<TT>& t :
             candidatesOfPiece(*this, grid, range.first, range.second, t0, t1, precision, airless))
            examine(t, pieces[p]);
    });
    std::vector<LunarEclipseSearchResult> eclipses;
    for (std::vector<LunarEclipseSearchResult>& piece : pieces)
        for (LunarEclipseSearchResult& eclipse : piece)
            eclipses.push_back(std::move(eclipse));
    return eclipses;
}

std::vector<LunarEclipse<JulianDay<TT>>> Orvel::getLunarEclipse(JulianDay<TT> t0, JulianDay<TT> t1,
                                                                ScalarQuantity<double, Second> precision,
                                                                Frame frame, const AppliedModel& models) {
    std::vector<LunarEclipse<JulianDay<TT>>> result;
    for (LunarEclipseSearchResult& found : searchLunarEclipse(t0, t1, precision, frame, models)) {
        LunarEclipse<JulianDay<TT>> eclipse;
        eclipse.type = std::get<0>(found);
        for (auto& e : std::get<1>(found))
            eclipse.events.emplace(std::get<0>(e),
                                   std::make_tuple(std::get<1>(e), std::move(std::get<2>(e))));
        eclipse.characteristics = std::get<2>(found);
        eclipse.phaseDurations = std::move(std::get<3>(found));
        result.push_back(std::move(eclipse));
    }
    return result;
}

} // namespace orvel
