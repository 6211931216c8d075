// The frame of the line search: the grid of exact Besselian data, its
// interpolation, the samples and the driver. The outlines and the central
// line are in EclipseLineOutline.inc and EclipseLineCentral.inc, the paths in
// EclipseLinePaths.inc, compiled here
// so that each instance of the template is made once.
#include "orvel/astro/solareclipse/EclipseLineSearch.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>

#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/positions/BodyFigure.h"
#include "orvel/positions/SolarEclipseModel.h"
#include "orvel/search/SolveACosBSinC.h"
#include "orvel/search/SolveInverseQuadraticInterpolation.h"
#include "orvel/timescale/TimeScaleConversion.h"
#include "orvel/timescale/UT1mTTModel.h"
#include "orvel/units/AngleMath.h"
#include "orvel/units/Rotation.h"

namespace orvel {

namespace {

using Sec = ScalarQuantity<double, Second>;
using Days = ScalarQuantity<double, Day>;
using Elements = BesselPlaneEclipse::BesselianElements;
constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Julian days compared by their whole parts, then by their fractions.
bool isBefore(const JulianDay<TT>& a, const JulianDay<TT>& b) {
    // Comparing the parts avoids their sum, which near day 2.45 million resolves only about 40
    // microseconds. It assumes both dates are split the same way: one instant split differently
    // compares as two dates.
    return a.date1() < b.date1() || (a.date1() == b.date1() && a.date2() < b.date2());
}
bool isSame(const JulianDay<TT>& a, const JulianDay<TT>& b) {
    return a.date1() == b.date1() && a.date2() == b.date2();
}

// The ten elements in their order; mu is the sixth.
constexpr double Elements::*kElementFields[] = {
    &Elements::x,  &Elements::y,  &Elements::z,  &Elements::sinD,  &Elements::cosD,
    &Elements::mu, &Elements::l1, &Elements::l2, &Elements::tanF1, &Elements::tanF2};

// Most grid dates: beyond this a step is too fine to be meant (a full turn at 0.0001 rad).
constexpr double kMaxGridDates = 100000.0;

// The data of one date from its elements and those `interval` seconds apart around it.
BesselianData withDerivatives(const Elements& elements, const BesselPlaneEclipse::AuxiliaryElements& aux,
                              const Elements& before, const Elements& after, double interval) {
    // Both shadows are differentiated from the same three element sets, so the second shadow needs
    // no further evaluation. The interval is the whole distance from `before` to `after`, twice
    // the derivative step.
    return {elements, aux,
            BesselPlaneEclipse::computeDerivativesBessel(elements, before, after, interval,
                                                         EclipseShadow::Penumbra),
            BesselPlaneEclipse::computeDerivativesBessel(elements, before, after, interval,
                                                         EclipseShadow::Umbra)};
}

} // namespace

// The grid stays empty here; initializeInterpolationPoints must fill it before anything is
// interpolated. The derivative step of 1.0 is in minutes: its users multiply it by 60 for seconds
// or divide it by 1440 for days.
template <class Search>
EclipseLineSearch<Search>::EclipseLineSearch(Orvel& engine, Place source, Place occulting,
                                             const Record& record, ScalarQuantity<double, Radian> step,
                                             CelestiodeticFrameProperty ellipsoid, const Frame& frame,
                                             const AppliedModel& models)
    : search(engine, source, occulting, ellipsoid, frame, models), eclipse(record), stepLine(step),
      interpolation(7), derivativeStep(1.0) {}

// Builds the grid of exact data that all later interpolation reads. The grid reaches from before
// P1 to after P4, and its density follows the Earth's rotation over that span, so a finer line
// step gives more dates. Both events must be present, because at() throws for a missing one.
template <class Search> void EclipseLineSearch<Search>::initializeInterpolationPoints() {
    // Two derivative steps, here two minutes, on each side: the derivatives at P1 and P4 need
    // elements one step outside the eclipse.
    const Days margin(2.0 * derivativeStep.data() / 1440.0);
    const JulianDay<TT> start = std::get<0>(eclipse.events.at(EclipseEvent::P1)) + Days(-margin.data());
    const JulianDay<TT> end = std::get<0>(eclipse.events.at(EclipseEvent::P4)) + margin;
    const AppliedModel& models = search.appliedModel;
    const auto& orientation = models.getSafeOrientationBodyEarth();
    const double thetaS =
        orientation.computeEarthRotationAngle(convertTimeScale(start, UT1{}, models.getSafeUT1mTT()));
    double thetaE =
        orientation.computeEarthRotationAngle(convertTimeScale(end, UT1{}, models.getSafeUT1mTT()));
    // The rotation angle can pass a full turn between the two dates. With thetaS = 6.0 and thetaE
    // = 1.0, the end becomes 7.283 and the span 1.283 rad; at a step of 0.01 the count is then
    // ceil(4.425 / 0.01) = 443.
    if (thetaS > thetaE)
        thetaE += 2.0 * kPi;
    // The count in double precision: a zero or NaN step gives no finite count and the floor of 300.
    const double count = std::ceil(std::fabs(thetaE - thetaS + kPi) / std::fabs(stepLine.data()));
    int n = 300;
    if (std::isfinite(count)) {
        // The limit is tested in double precision before the cast, since converting a double too
        // large for int is undefined behaviour. The 42 are the extra dates added below.
        if (count + 42.0 > kMaxGridDates)
            throw std::invalid_argument(
                "EclipseLineSearch::initializeInterpolationPoints : the step of the lines " +
                std::to_string(stepLine.data()) + " rad would need more than " +
                std::to_string(static_cast<int>(kMaxGridDates)) + " grid dates");
        n = std::max(n, static_cast<int>(count));
    }
    // n dates enclose n - 1 intervals. The grid then starts 21 steps early and ends 21 steps late,
    // which leaves grid points on both sides of every date near P1 and P4. With n = 300 there are
    // 342 dates: index 21 is `start` and index 320 is `end`, up to rounding.
    const double h = (end - start).data() / (n - 1);
    const JulianDay<TT> first = start + Days(-21.0 * h);
    auto grid = computeInitialElements(first, end, n + 42, Sec(h * 86400.0));
    // The two vectors must stay parallel: interpolateBesselianElements finds an offset in the
    // dates and uses it to index the points.
    interpolationPoints = std::move(grid.first);
    interpolationDates = std::move(grid.second);
}

template <class Search>
std::pair<std::vector<EclipseLinePrecomputedData>, std::vector<JulianDay<TT>>>
EclipseLineSearch<Search>::computeInitialElements(JulianDay<TT> start, JulianDay<TT> end, int count,
                                                  ScalarQuantity<double, Second> step) const {
    // Each date is computed from `start` and not from the one before it, so rounding errors do not
    // add up along the grid.
    std::vector<JulianDay<TT>> dates;
    dates.reserve(static_cast<std::size_t>(std::max(count, 0)) + 1);
    for (int i = 0; i < count; ++i)
        dates.push_back(start + Sec(i * step.data()));
    // Guarantees that the grid reaches `end`: a count of zero or less gives `end` alone, and a
    // grid that stops short gets it as an extra, unevenly spaced date. The grid of
    // initializeInterpolationPoints already runs past `end`, so nothing is added there.
    if (dates.empty() || isBefore(dates.back(), end))
        dates.push_back(end);
    std::vector<EclipseLinePrecomputedData> data =
        search.engine.transformVector(dates, [this](const JulianDay<TT>& d) {
            return EclipseLinePrecomputedData{d, computeBesselianData(d)};
        });
    return {std::move(data), std::move(dates)};
}

// The exact route, with the elements computed at three dates: the date itself and one derivative
// step on either side. Only the middle date needs the auxiliary elements. With a step of one
// minute the difference spans 120 seconds.
template <class Search>
BesselianData EclipseLineSearch<Search>::computeBesselianData(JulianDay<TT> date) const {
    const Sec dt(derivativeStep.data() * 60.0);
    const auto [elements, aux] = search.computeElements(date);
    return withDerivatives(elements, aux, search.computeBesselianElements(date + Sec(-dt.data())),
                           search.computeBesselianElements(date + dt), 2.0 * dt.data());
}

// Interpolates each of the ten elements separately over the same window of grid dates. The grid
// must have been initialized. The caller owns `scratch`, so one buffer serves many calls without a
// new allocation.
template <class Search>
BesselPlaneEclipse::BesselianElements
EclipseLineSearch<Search>::interpolateBesselianElements(JulianDay<TT> date,
                                                        std::vector<double>& scratch) const {
    const auto [first, last] = interpolation.search_indices(interpolationDates, date);
    const std::size_t offset = static_cast<std::size_t>(first - interpolationDates.cbegin());
    const std::size_t n = static_cast<std::size_t>(last - first);
    // The buffer only grows. Values left beyond the first n by an earlier call are not part of the
    // window.
    scratch.resize(std::max<std::size_t>(scratch.size(), n));
    Elements out{};
    for (std::size_t f = 0; f < std::size(kElementFields); ++f) {
        for (std::size_t k = 0; k < n; ++k)
            scratch[k] = interpolationPoints[offset + k].besselianData.elements.*kElementFields[f];
        if (kElementFields[f] == &Elements::mu) {
            // mu grows by about 2 pi a day: bring the window onto one branch before interpolating.
            for (std::size_t k = 1; k < n; ++k) {
                // Neighbours on the grid differ by far less than 1 rad, so a larger jump is a wrap
                // at a full turn. Each value is compared with its already corrected predecessor,
                // which carries the shift along: 6.25, 0.01, 0.05 becomes 6.25, 6.293, 6.333.
                const double d = scratch[k] - scratch[k - 1];
                if (d < -1.0)
                    scratch[k] += 2.0 * kPi;
                else if (d > 1.0)
                    scratch[k] -= 2.0 * kPi;
            }
        }
        const std::vector<double>& ys = scratch;
        // For mu the result stays on the branch of the window's first value, so it can lie outside
        // a single turn.
        out.*kElementFields[f] = interpolation.interpolate(first, last, ys.cbegin(), date);
    }
    return out;
}

// The counterpart of computeBesselianData that reads the grid: the elements at the three dates are
// interpolated, and the auxiliary ones are recomputed from the interpolated elements so that they
// agree with them. The date and its neighbours one step away must lie within the grid.
template <class Search>
BesselianData EclipseLineSearch<Search>::interpolateBesselianData(JulianDay<TT> date,
                                                                  std::vector<double>& scratch) const {
    const Sec dt(derivativeStep.data() * 60.0);
    const Elements elements = interpolateBesselianElements(date, scratch);
    const Elements before = interpolateBesselianElements(date + Sec(-dt.data()), scratch);
    const Elements after = interpolateBesselianElements(date + dt, scratch);
    return withDerivatives(elements, search.computeAuxiliaryElements(elements), before, after,
                           2.0 * dt.data());
}

// Samples t0 to t1 evenly with interpolated data, both ends included. Fewer than two points gives
// t0, followed by t1 if that is later.
template <class Search>
std::vector<EclipseLinePrecomputedData>
EclipseLineSearch<Search>::refinePrecomputeData(JulianDay<TT> t0, JulianDay<TT> t1, int n) const {
    std::vector<JulianDay<TT>> dates;
    if (n >= 2) {
        const double h = (t1 - t0).data() / (n - 1);
        for (int i = 0; i < n; ++i)
            dates.push_back(t0 + Days(i * h));
    } else {
        dates.push_back(t0);
    }
    // Rounding in t0 + i * h can leave the last date just short of t1. Then t1 is added, so the
    // result can hold n + 1 samples.
    if (isBefore(dates.back(), t1))
        dates.push_back(t1);
    std::vector<double> scratch(interpolation.getNumberOfPoints());
    std::vector<EclipseLinePrecomputedData> out;
    out.reserve(dates.size());
    for (const JulianDay<TT>& d : dates)
        out.push_back({d, interpolateBesselianData(d, scratch)});
    return out;
}

// Returns samples in ascending date order: an even series from P1 to P4, twice as many as the grid
// has dates (684 for a grid of 342), with 20 more in each of the umbral phases U1 to U2 and U3 to
// U4.
template <class Search>
std::vector<EclipseLinePrecomputedData> EclipseLineSearch<Search>::precomputeData() const {
    const auto& events = eclipse.events;
    std::vector<EclipseLinePrecomputedData> samples = refinePrecomputeData(
        std::get<0>(events.at(EclipseEvent::P1)), std::get<0>(events.at(EclipseEvent::P4)),
        static_cast<int>(2 * interpolationDates.size()));
    const std::pair<EclipseEvent, EclipseEvent> phases[] = {{EclipseEvent::U1, EclipseEvent::U2},
                                                            {EclipseEvent::U3, EclipseEvent::U4}};
    for (const auto& [a, b] : phases) {
        // An eclipse lacking either contact of a phase keeps just the even series there.
        if (!events.count(a) || !events.count(b))
            continue;
        const auto fine = refinePrecomputeData(std::get<0>(events.at(a)), std::get<0>(events.at(b)), 20);
        // Both ranges are already sorted, so merging keeps the order without a new sort. Equal
        // dates are not removed: a date found in both ranges appears twice.
        std::vector<EclipseLinePrecomputedData> merged;
        merged.reserve(samples.size() + fine.size());
        // std::merge takes the first range's element first on equal keys.
        std::merge(samples.begin(), samples.end(), fine.begin(), fine.end(), std::back_inserter(merged),
                   [](const EclipseLinePrecomputedData& x, const EclipseLinePrecomputedData& y) {
                       return isBefore(x.date, y.date);
                   });
        samples = std::move(merged);
    }
    return samples;
}

// Copies each stamped line into the plain lines, dropping the dates but keeping the split into
// pieces. A key that already has plain lines is left alone, so a repeated call does not duplicate
// anything.
template <class Search>
void EclipseLineSearch<Search>::createLinesWithoutDateStamp(EclipseDateStampLines& lines) {
    for (const auto& [key, pieces] : lines.dateStampLines) {
        if (lines.lines.count(key))
            continue;
        std::list<EclipsePolyline> plain;
        for (const DateStampLine& piece : pieces) {
            EclipsePolyline p;
            p.reserve(piece.size());
            for (const DateStampPosition& q : piece)
                p.push_back(std::get<1>(q));
            plain.push_back(std::move(p));
        }
        lines.lines.emplace(key, std::move(plain));
    }
}

// Drives the whole computation. The grid must exist before the samples are taken from it, and the
// samples before any line is built; from then on both are only read here, so the two shadows can
// share them across threads.
template <class Search>
typename EclipseLineSearch<Search>::EclipseDateStampLines EclipseLineSearch<Search>::computeDateStampLines() {
    EclipseDateStampLines result;
    initializeInterpolationPoints();
    const std::vector<EclipseLinePrecomputedData> samples = precomputeData();
    // The central line needs both axis contacts. It is written directly into the result, without
    // the mutex, because no thread has been started yet.
    if (eclipse.events.count(EclipseEvent::C1) && eclipse.events.count(EclipseEvent::C2)) {
        addCentralLine(samples, result);
        createLinesWithoutDateStamp(result);
    }
    std::mutex resultMutex;
    // The lines of one shadow, built apart and merged under the mutex; a key already in the result keeps
    // its entry. The rise, set, maximum and limit lines and the paths join here as they are built.
    auto shadowLines = [&](EclipseShadow shadow) {
        EclipseDateStampLines local;
        RiseSetLines riseSet;
        // Fills `riseSet` and also returns a date, which addMaximumRiseSet takes below; this call
        // therefore has to come first.
        const std::optional<JulianDay<TT>> middle = getLimitRiseSet(samples, shadow, riseSet);
        for (auto& [kind, pieces] : riseSet)
            local.dateStampLines.emplace(EclipseLineKey{shadow, kind}, std::move(pieces));
        addMaximumRiseSet(samples, shadow, middle, local);
        addLimitNorthSouth(samples, shadow, local);
        // The plain copies are made before addArea runs, so it receives a `local` that holds both
        // the stamped and the plain lines.
        createLinesWithoutDateStamp(local);
        addArea(shadow, local);
        // The lock covers the merge alone, so the long computations of the two shadows do not wait
        // for each other.
        std::lock_guard<std::mutex> lock(resultMutex);
        for (auto& entry : local.dateStampLines)
            result.dateStampLines.emplace(entry.first, std::move(entry.second));
        for (auto& entry : local.lines)
            result.lines.emplace(entry.first, std::move(entry.second));
        for (auto& entry : local.paths)
            result.paths.emplace(entry.first, std::move(entry.second));
    };
    const EclipseShadow shadows[] = {EclipseShadow::Penumbra, EclipseShadow::Umbra};
    if (search.engine.parallelAllowed && execution::getConcurrency() >= 2) {
        std::exception_ptr failure;
        std::mutex failureMutex;
        execution::decreaseConcurrency(2);
        std::vector<std::thread> threads;
        for (EclipseShadow s : shadows)
            threads.emplace_back([&, s] {
                execution::decreaseConcurrency(1);
                try {
                    shadowLines(s);
                } catch (...) {
                    // An exception leaving a thread function would end the program, so it is
                    // stored for the calling thread. If both shadows fail, the later one replaces
                    // the earlier.
                    std::lock_guard<std::mutex> lock(failureMutex);
                    failure = std::current_exception();
                }
                execution::increaseConcurrency(1);
            });
        // Both threads must be joined before `failure` is read and before the locals they refer to
        // go away. After the joins no lock is needed.
        for (std::thread& t : threads)
            t.join();
        execution::increaseConcurrency(2);
        if (failure)
            std::rethrow_exception(failure);
    } else {
        for (EclipseShadow s : shadows)
            shadowLines(s);
    }
    return result;
}

// Selects one shadow's radius, cone tangent and derivatives so that the line code can use the same
// formulas for both. Any value other than Penumbra gets the umbral set, and l2 keeps its sign.
template <class Search>
typename EclipseLineSearch<Search>::ShadowParameters
EclipseLineSearch<Search>::shadowParameters(EclipseShadow shadow, const BesselianData& data) const {
    if (shadow == EclipseShadow::Penumbra)
        return {data.elements.l1, data.elements.tanF1, data.derivativesPenumbra};
    return {data.elements.l2, data.elements.tanF2, data.derivativesUmbra};
}

#include "EclipseLineCentral.inc"
#include "EclipseLineLimits.inc"
#include "EclipseLineOutline.inc"
#include "EclipseLinePaths.inc"
#include "EclipseLineRiseSet.inc"

// The member definitions are visible only in this translation unit, so another search type needs
// its own line here or its users will not link. These lines must follow the includes above,
// because an explicit instantiation covers just the members defined before it.
template class EclipseLineSearch<SolarEclipseSearch>;
template class EclipseLineSearch<OccultationSearch>;

// The Sun is fixed as NAIF body 10, while the Moon's place comes from the applied eclipse model,
// so a model with another centre of the Moon shifts the lines.
EclipseLineSearch<SolarEclipseSearch> createInstanceSolarEclipseLineSearch(
    Orvel& engine, const SolarEclipseGlobal& eclipse, ScalarQuantity<double, Radian> stepLine,
    CelestiodeticFrameProperty ellipsoid, const Frame& frame, const AppliedModel& models) {
    const Place moon = models.getSafeSolarEclipse().getCenterOfMoon();
    return EclipseLineSearch<SolarEclipseSearch>(engine, Place(NaifIdBody(10)), moon, eclipse, stepLine,
                                                 ellipsoid, frame, models);
}

} // namespace orvel
