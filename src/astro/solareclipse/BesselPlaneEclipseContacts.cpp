// The eclipse test, the contacts of a shadow with the receiving body's outline
// around a greatest eclipse, and what an observer sees of the two bodies.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "orvel/astro/solareclipse/BesselPlaneEclipse.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"
#include "orvel/search/SearchEventLocalZero.h"
#include "orvel/units/AngleMath.h"
#include "orvel/units/ConvertUnit.h"
#include "orvel/units/ConvertUnitRuntime.h"
#include "phenomena/LongitudeRateBounds.h"
#include "positions/PositionMemo.h"

namespace orvel {

namespace {

using Days = ScalarQuantity<double, Day>;
using Rad = ScalarQuantity<double, Radian>;
using Search =
    SearchEventLocalZero<double, EclipseEvent, double, BesselPlaneEclipse::EventDate, Days, JulianDay<TT>>;
using Elements = BesselPlaneEclipse::BesselianElements;
using Aux = BesselPlaneEclipse::AuxiliaryElements;

double penumbraOuter(const Elements& b, const Aux& a) {
    return BesselPlaneEclipse::evalDiscrimantContact(b, a, b.l1);
}
double penumbraInner(const Elements& b, const Aux& a) {
    return BesselPlaneEclipse::evalDiscrimantContact(b, a, -b.l1);
}
double umbraOuter(const Elements& b, const Aux& a) {
    return BesselPlaneEclipse::evalDiscrimantContact(b, a, std::abs(b.l2));
}
double umbraInner(const Elements& b, const Aux& a) {
    return BesselPlaneEclipse::evalDiscrimantContact(b, a, -std::abs(b.l2));
}
double axisOnBody(const Elements& b, const Aux& a) {
    const double eta1 = b.y / a.rho1;
    return b.x * b.x + eta1 * eta1 - 1.0;
}

// The contact function of an event and whether it precedes the greatest eclipse.
bool contactOf(EclipseEvent event, BesselPlaneEclipse::ContactFunction& f) {
    switch (event) {
    case EclipseEvent::P1:
    case EclipseEvent::P4:
        f = penumbraOuter;
        return true;
    case EclipseEvent::P2:
    case EclipseEvent::P3:
        f = penumbraInner;
        return true;
    case EclipseEvent::U1:
    case EclipseEvent::U4:
        f = umbraOuter;
        return true;
    case EclipseEvent::U2:
    case EclipseEvent::U3:
        f = umbraInner;
        return true;
    case EclipseEvent::C1:
    case EclipseEvent::C2:
        f = axisOnBody;
        return true;
    default:
        return false;
    }
}

bool isBefore(EclipseEvent event) {
    return static_cast<int>(event) < static_cast<int>(EclipseEvent::Greatest);
}

} // namespace

namespace {

/// The most that the light time, the aberrations and the deflection move the elongation of two bodies
/// from its geometric value, with a wide margin: each direction moves by at most (v_observer + v_body) / c
/// for velocities below 100 km/s (0.04 deg), the deflection by 1.75" at the Sun's limb, and reading TT as
/// TDB by 1.7 ms of motion.
constexpr double kScreenMargin_rad = 0.2 * 3.141592653589793 / 180.0;
double widestRadius(double radius_km, double distance_km) {
    return std::asin(std::min(1.0, BesselPlaneEclipse::kCheapDistanceWidening * radius_km / distance_km));
}

/// Narrowest span of a screen over a bracket, days: below it the bracket is left to the full test.
constexpr double kScreenShortestSpan_days = 1e-3;
/// Most cheap evaluations of a screen over one bracket.
constexpr int kScreenMostEvaluations = 200;
/// The limit's own rate and the latitude motion that the longitude rates leave out, deg a day.
constexpr double kScreenExtraRate_degPerDay = 0.5;

} // namespace

bool BesselPlaneEclipse::surelyNoEclipse(JulianDay<TT> date) const {
    return screenGap(date) > 0.0;
}

bool BesselPlaneEclipse::mayBeEclipseWithin(JulianDay<TT> a, JulianDay<TT> b) const {
    if (sourceIsStar || receivingBody != NaifIdBody(399))
        return true;
    const double rateOcculting = internal::maxLongitudeRate_degPerDay(occulting.getNaifIdBody());
    const double rateSource = internal::maxLongitudeRate_degPerDay(source.getNaifIdBody());
    if (!(rateOcculting > 0.0 && rateSource > 0.0))
        return true;
    // The elongation moves by at most the sum of the two bodies' motions: with a gap g(a), g(b) at the
    // ends of a span, it stays above (g(a) + g(b)) / 2 - L (b - a) / 2 throughout.
    const double L =
        (1.25 * (rateOcculting + rateSource) + kScreenExtraRate_degPerDay) * 3.141592653589793 / 180.0;
    struct Span {
        JulianDay<TT> a, b;
        double ga, gb;
    };
    std::vector<Span> open{{a, b, screenGap(a), screenGap(b)}};
    int evaluations = 2;
    while (!open.empty()) {
        const Span s = open.back();
        open.pop_back();
        if (!(s.ga > 0.0 && s.gb > 0.0))
            return true; // NaN too
        const double width = (s.b - s.a).data();
        if (0.5 * (s.ga + s.gb) - 0.5 * L * width > 0.0)
            continue;
        if (width < kScreenShortestSpan_days || evaluations >= kScreenMostEvaluations)
            return true;
        const JulianDay<TT> m = s.a + Days(0.5 * width);
        const double gm = screenGap(m);
        ++evaluations;
        open.push_back({m, s.b, gm, s.gb});
        open.push_back({s.a, m, s.ga, gm});
    }
    return false;
}

std::pair<VectorND<double, 3>, VectorND<double, 3>>
BesselPlaneEclipse::cheapPlaces(JulianDay<TT> date) const {
    const JulianDay<TDB> tdb(date.data(), TDB());
    const Observer centre(receivingBody, Frame(BCRF{}));
    return {engine.getPosGeometric(tdb, occulting, centre, geometricModel).vector(),
            engine.getPosGeometric(tdb, source, centre, geometricModel).vector()};
}

double BesselPlaneEclipse::screenGap(JulianDay<TT> date) const {
    if (sourceIsStar)
        return std::numeric_limits<double>::quiet_NaN();
    const auto [o, s] = cheapPlaces(date);
    const double dO = norm(o), dS = norm(s);
    const double elongation = getAngleBetweenUnitVectors(o * (1.0 / dO), s * (1.0 / dS)).data();
    // isEclipse's limit is s_occ + s_src + p_occ - p_src: without the source's parallax it only grows.
    double limit = widestRadius(physicalData.radiusOcculting.data(), dO) +
                   widestRadius(physicalData.radiusSource.data(), dS);
    if (!withoutParallax)
        limit += widestRadius(physicalData.radiusReceiving.data(), dO);
    return elongation - kScreenMargin_rad - limit;
}

bool BesselPlaneEclipse::isEclipse(JulianDay<TT> date) const {
    // The six places of the test share their date's time scales, states and rotation into the frame.
    const internal::PositionMemoScope scope;
    // Most candidates lie far from any eclipse: cheap places show it without the frame's rotation.
    if (surelyNoEclipse(date))
        return false;
    const Observer centre(receivingBody, frame);
    const double E = engine.getElongation(date, occulting, source, centre, appliedModel).data();
    const double so =
        engine.getAppAngularRadius(date, occulting, centre, Axis::Equatorial, appliedModel).data();
    const double ss =
        sourceIsStar
            ? 0.0
            : engine.getAppAngularRadius(date, source, centre, Axis::Equatorial, appliedModel).data();
    double limit = so + ss;
    if (!withoutParallax) {
        const Place body(receivingBody);
        const double po =
            engine.getAppAngularRadius(date, body, Observer(occulting, frame), Axis::Equatorial, appliedModel)
                .data();
        const double ps = sourceIsStar ? 0.0
                                       : engine
                                             .getAppAngularRadius(date, body, Observer(source, frame),
                                                                  Axis::Equatorial, appliedModel)
                                             .data();
        limit += po - ps;
    }
    return E < limit;
}

double BesselPlaneEclipse::evalDiscrimantContact(const BesselianElements& b, const AuxiliaryElements& a,
                                                 double L) {
    const double eta1 = b.y / a.rho1;
    const double r2 = b.x * b.x + eta1 * eta1;
    // r / m stretches the shadow radius along the direction of the axis point; with the axis through the
    // centre that direction is undefined and 0 / 0 would lose the whole eclipse: take the unstretched 1.
    const double stretch = a.m > 0.0 ? std::sqrt(r2) / a.m : 1.0;
    const double k = 1.0 + L * stretch;
    return r2 - k * k;
}

std::vector<BesselPlaneEclipse::EventDate>
BesselPlaneEclipse::getEvent(JulianDay<TT> greatest, ScalarQuantity<double, Second> precision,
                             const std::vector<EclipseEvent>& wanted) const {
    const auto [b, a] = computeElements(greatest, SiderealTime::Skipped);
    if (!(penumbraOuter(b, a) < 0.0))
        return {};
    const std::vector<Sample> backward =
        findLimitEvent(greatest, ScalarQuantity<double, Minute>(-1.0), penumbraOuter);
    const std::vector<Sample> forward =
        findLimitEvent(greatest, ScalarQuantity<double, Minute>(1.0), penumbraOuter);
    std::vector<EventDate> found;
    for (const EclipseEvent event : wanted) {
        if (event == EclipseEvent::Greatest) {
            found.emplace_back(greatest, event);
            continue;
        }
        ContactFunction f;
        if (!contactOf(event, f))
            throw std::logic_error("EclipseEvent is missing in mapBeforeFEval or mapAfterFEval");
        const std::optional<JulianDay<TT>> date =
            findSingleEvent(greatest, event, isBefore(event) ? backward : forward, f, precision);
        if (date)
            found.emplace_back(*date, event);
    }
    return found;
}

std::vector<BesselPlaneEclipse::Sample>
BesselPlaneEclipse::findLimitEvent(JulianDay<TT> start, ScalarQuantity<double, Minute> step,
                                   const ContactFunction& f) const {
    std::vector<Sample> samples;
    for (int i = 0; i <= maxScanSteps; ++i) {
        // Each date from the start, so that no rounding accumulates over the scan.
        const JulianDay<TT> date = i == 0 ? start : start + Days(i * step.data() / 1440.0);
        const auto [b, a] = computeElements(date, SiderealTime::Skipped);
        samples.emplace_back(date, b, a);
        if (!(f(b, a) <= 0.0))
            break;
    }
    return samples;
}

std::optional<JulianDay<TT>>
BesselPlaneEclipse::findSingleEvent(JulianDay<TT> greatest, EclipseEvent event,
                                    const std::vector<Sample>& samples, const ContactFunction& f,
                                    ScalarQuantity<double, Second> precision) const {
    const auto valueOf = [&f](const Sample& s) { return f(std::get<1>(s), std::get<2>(s)); };
    std::size_t i = samples.size();
    while (i > 0 && !(valueOf(samples[i - 1]) < 0.0))
        --i;
    if (i == 0)
        return std::nullopt;
    const std::size_t inner = i - 1;
    if (inner + 1 == samples.size()) {
        // Still inside at the end: a scan stopped by its bound has not found the contact.
        if (samples.size() > static_cast<std::size_t>(maxScanSteps))
            return std::nullopt;
        throw std::logic_error("Event of the eclipse is before the last element");
    }
    const Sample& in = samples[inner];
    const Sample& out = samples[inner + 1];
    if (valueOf(in) * valueOf(out) > 0.0)
        throw std::logic_error("Event of the eclipse is not between the given timeslice");
    JulianDay<TT> early = std::get<0>(in), late = std::get<0>(out);
    if (late < early)
        std::swap(early, late);
    return findAccuratelySingleEvent(greatest, event, early, late, f, precision);
}

std::optional<JulianDay<TT>> BesselPlaneEclipse::findAccuratelySingleEvent(
    JulianDay<TT> reference, EclipseEvent event, JulianDay<TT> early, JulianDay<TT> late,
    const ContactFunction& f, ScalarQuantity<double, Second> precision) const {
    const Search::Functions::EvaluateFunction evaluate = [this, &f](JulianDay<TT> t) {
        const auto [b, a] = computeElements(t, SiderealTime::Skipped);
        return f(b, a);
    };
    const Search::Functions::ConvertToResultFunction convert = convToResult;
    const Search::Functions::ConvertToFloatFunction toFloat = Search::Functions::defaultConvertToFloat;
    const Search::Functions::CheckFunction status = checkSolution;
    Search search(Days(precision.data() / 86400.0), engine.parallelAllowed);
    search.find(event, early, late, Days((late - early).data() / 4.0), Days(0.0),
                Search::Functions(evaluate, convert, toFloat, status));
    std::optional<JulianDay<TT>> best;
    double bestDistance = 0.0;
    for (const EventDate& r : search.results) {
        const double d = std::abs((std::get<0>(r) - reference).data());
        if (!best || d < bestDistance) {
            best = std::get<0>(r);
            bestDistance = d;
        }
    }
    return best;
}

BesselPlaneEclipse::EventDate BesselPlaneEclipse::convToResult(JulianDay<TT> date, EclipseEvent event,
                                                               double) {
    return EventDate(date, event);
}

int BesselPlaneEclipse::checkSolution(double previous, double next) {
    if (previous == 0.0)
        return 2;
    if ((previous < 0.0 && next > 0.0) || (previous > 0.0 && next < 0.0))
        return 1;
    return 0;
}

std::tuple<Rad, Rad, Rad>
BesselPlaneEclipse::computeLocalCircumstancesQuantities(JulianDay<TT> date, const Observer& observer) const {
    const Rad E = engine.getElongation(date, occulting, source, observer, appliedModel);
    const Rad so = engine.getAppAngularRadius(date, occulting, observer, Axis::Equatorial, appliedModel);
    const Rad ss = sourceIsStar
                       ? Rad(0.0)
                       : engine.getAppAngularRadius(date, source, observer, Axis::Equatorial, appliedModel);
    return {E, so, ss};
}

bool BesselPlaneEclipse::isValidLocation(const Observer& observer) const {
    if (!observer.place.isPosCelestiodetic())
        return true;
    Place::Celestiodetic site;
    observer.place.getPosCelestiodetic(engine.dataManager, site);
    PosCelestiodeticRaw<Radian, Radian, Km> radians;
    radians.convertFrom(site);
    return !std::isnan(radians.lon()) && !std::isnan(radians.lat());
}

EclipseEventBodyData BesselPlaneEclipse::getEventBodyData(JulianDay<TT> date, const Place& body,
                                                          const Observer& observer) const {
    EclipseEventBodyData data;
    data.raDec.lon() = 0.0;
    data.raDec.lat() = 0.0;
    data.azEl.lon() = 0.0;
    data.azEl.lat() = 0.0;
    data.apparentRadius = Rad(0.0);
    data.parallax = Rad(0.0);
    if (!isValidLocation(observer))
        return data;
    engine.getPos(date, body, observer, appliedModel, data.raDec);
    engine.getPos(date, body, Observer(observer.place, Frame(LocalCelestiodeticENU{})), appliedModel,
                  data.azEl);
    if (!body.isStar()) {
        data.apparentRadius =
            engine.getAppAngularRadius(date, body, observer, Axis::Equatorial, appliedModel);
        data.parallax = engine.getEquatorialHorizontalParallax(date, body, appliedModel);
        if (body.isPosNotAtCenter())
            data.centerOfFigure =
                engine.getPosDiffDelta(date, body, body.getAtCenterOfBody(), observer, appliedModel);
    }
    return data;
}

} // namespace orvel
