// The magnitude models with published laws: the Astronomical Almanac 2013
// polynomials, Saturn with its rings (Mallama & Hilton 2018) and the two
// lunar laws (Allen 1976, Liu 2023).
#include <cmath>
#include <stdexcept>

#include "orvel/coordinates/Pos.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/photometry/Magnitude.h"
#include "orvel/positions/SubObserverPointModel.h"
#include "orvel/search/LagrangeInterpolationAlgorithm.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/units/NormalizeAngle.h"
#include "photometry/PhotometryInternal.h"

namespace orvel {

using internal::kDegToRad;
using internal::kmToAu;
using internal::kRadToDeg;

namespace {

double phase_deg(Orvel& engine, JulianDay<TT> date, NaifIdBody target, const Observer& observer,
                 const AppliedModel& models) {
    return engine.getPhase(date, target, observer, models).data() * kRadToDeg;
}

} // namespace

// ---- Astronomical Almanac 2013 ------------------------------------------------------------------

MagnitudeAstronomicalAlmanac2013::~MagnitudeAstronomicalAlmanac2013() = default;

// Each planet's law is stored under its body id and its barycentre id, such as 199 and 1. The
// entries reach laws_ through the add methods, so the map parameter stays unused.
void MagnitudeAstronomicalAlmanac2013::fillMap(std::map<int, Law>&) {
    // Venus is listed by hand because addValidtargetFunction stores a law without listing the
    // body; addValidTargetCoeff does both.
    addValidTarget({299, 2});
    addValidObserver({399});
    for (int id : {199, 1})
        addValidTargetCoeff<4>(id, {-0.6, 0.0498, -0.000488, 3.02e-6});
    // Venus: the cubic holds up to 163.6 degrees, a line beyond (Hilton 2005).
    for (int id : {299, 2})
        addValidtargetFunction(id, [](JulianDay<TT>, ScalarQuantity<double, Km> delta,
                                      ScalarQuantity<double, Km> r,
                                      ScalarQuantity<double, DegreeRaw<7>> alpha) {
            const double a = alpha.data();
            // At 90 degrees the cubic gives -2.987. The two branches nearly meet at 163.6 degrees,
            // with -0.690 against -0.689, so the switch makes a step of about a thousandth of a
            // magnitude.
            const double p = (a >= 0.0 && a <= 163.6) ? ((1.3e-7 * a + 5.7e-5) * a + 0.0103) * a - 4.47
                                                      : -0.0102 * a + 0.98;
            return p + 5.0 * std::log10(kmToAu(delta.data()) * kmToAu(r.data()));
        });
    for (int id : {399, 3})
        addValidTargetCoeff<4>(id, {-3.87, 0.013, 0.000019, 4.8e-7});
    for (int id : {499, 4})
        addValidTargetCoeff<2>(id, {-1.52, 0.016});
    for (int id : {599, 5})
        addValidTargetCoeff<2>(id, {-9.4, 0.005});
    for (int id : {699, 6})
        addValidTargetCoeff<2>(id, {-8.88, 0.044});
    for (int id : {799, 7})
        addValidTargetCoeff<2>(id, {-7.19, 0.002});
    for (int id : {899, 8})
        addValidTargetCoeff<1>(id, {-6.87});
    for (int id : {999, 9})
        addValidTargetCoeff<1>(id, {-1.01});
    // These four are Jupiter's Galilean moons. For 501 at 10 degrees the polynomial gives -1.68 +
    // 0.46 - 0.10 = -1.32.
    addValidTargetCoeff<3>(501, {-1.68, 0.046, -0.001});
    addValidTargetCoeff<3>(502, {-1.41, 0.0312, -0.00125});
    addValidTargetCoeff<3>(503, {-2.09, 0.0323, -0.00066});
    addValidTargetCoeff<3>(504, {-1.05, 0.078, -0.00274});
}

// ---- Saturn with its rings ----------------------------------------------------------------------

MagnitudeMallama2018::~MagnitudeMallama2018() = default;

// Adds no law, because computeApparent is overridden and does not look in laws_.
void MagnitudeMallama2018::fillMap(std::map<int, Law>&) {
    addValidTarget({699, 6});
    addValidObserver({399});
}

double MagnitudeMallama2018::computeApparent(JulianDay<TT> date, NaifIdBody target, Observer observer,
                                             Orvel& engine, const AppliedModel& models) const {
    const internal::MagnitudeGeometry g =
        internal::magnitudeDistances(date, target, observer, engine, models);
    // From here on g.observer stands in for the caller's observer, so that the phase and both
    // sub-points use the same frame as the distances.
    const double alpha = phase_deg(engine, date, target, g.observer, models);
    // Planetocentric latitudes of the sub-points: the ring-plane latitudes of the law.
    const PosLonLatDist<Radian, Radian, Km> sop = models.getSafeSubObserverPoint().compute(
        toJulianDay(date, TDB{}, models), target, g.observer, engine, models);
    const double betaObs = Pos(sop, Frame(BodyFixed{})).getLonLatDistDegreeKm().lat();
    const double betaSun =
        engine.getSubSolarPoint(date, target, g.observer, models).getLonLatDistDegreeKm().lat();
    return ringedSaturn(kmToAu(g.r_km), kmToAu(g.delta_km), alpha, betaObs, betaSun);
}

// Takes au and degrees. beta is the geometric mean of the two latitudes, so it comes out positive
// on either side of the ring plane. With r = 9, delta = 8, zero phase and latitudes of 20 and 22,
// beta is 20.98 and the magnitude about -0.42, of which the rings contribute -0.79.
double MagnitudeMallama2018::ringedSaturn(double r_au, double delta_au, double alpha_deg, double betaObs_deg,
                                          double betaSun_deg) {
    // Observer and Sun on opposite sides of the ring plane see the rings edge-on in effect.
    double beta = 0.0;
    // The sign test also keeps a negative argument away from sqrt.
    if (betaObs_deg * betaSun_deg >= 0.0) {
        beta = std::sqrt(betaObs_deg * betaSun_deg);
        if (beta > 27.0)
            throw std::runtime_error("Magnitude-Mallama-2018 doesnot support beta of Saturn >27°");
    }
    // Exactly 6.5 degrees is still accepted, as is a beta of exactly 27. getAppMagnitude does not
    // catch these exceptions, so they reach its caller.
    if (alpha_deg > 6.5)
        throw std::runtime_error("Magnitude-Mallama-2018 doesnot support a phase of Saturn >6.5°");
    const double sinBeta = std::sin(beta * kDegToRad);
    return 5.0 * std::log10(r_au * delta_au) - 8.914 - 1.825 * sinBeta + 0.026 * alpha_deg -
           0.378 * sinBeta * std::exp(-2.25 * alpha_deg);
}

// ---- The Moon -----------------------------------------------------------------------------------

MagnitudeAllen1976::~MagnitudeAllen1976() = default;

void MagnitudeAllen1976::fillMap(std::map<int, Law>&) {
    addValidTarget(301);
    addValidObserver({399});
}

// The phase alone decides the result; the Moon's actual distance does not enter.
double MagnitudeAllen1976::computeApparent(JulianDay<TT> date, NaifIdBody target, Observer observer,
                                           Orvel& engine, const AppliedModel& models) const {
    return moonAtMeanDistance(phase_deg(engine, date, target, observer, models));
}

// At 90 degrees the sum is -12.73 + 2.34 + 0.262 = -10.13.
double MagnitudeAllen1976::moonAtMeanDistance(double alpha_deg) {
    const double a = normalizeAngle(alpha_deg, {0.0, 360.0});
    return -12.73 + 0.026 * std::fabs(a) + 4e-9 * a * a * a * a;
}

MagnitudeLiu2023::~MagnitudeLiu2023() = default;

void MagnitudeLiu2023::fillMap(std::map<int, Law>&) {
    addValidTarget(301);
    addValidObserver({399});
    static const double waxing[][2] = {
        {10, 0.787},   {20, 0.603},  {30, 0.466},  {40, 0.356},   {50, 0.275},   {60, 0.211},
        {70, 0.161},   {80, 0.12},   {90, 0.0824}, {100, 0.056},  {110, 0.0377}, {120, 0.0249},
        {130, 0.0151}, {155, 0.003}, {160, 0.002}, {165, 0.0015}, {170, 0.001},  {175, 0.0005}};
    static const double waning[][2] = {{10, 0.759},   {20, 0.586},   {30, 0.453},   {40, 0.35},
                                       {50, 0.273},   {60, 0.211},   {70, 0.156},   {80, 0.111},
                                       {90, 0.078},   {100, 0.0581}, {110, 0.0405}, {120, 0.0261},
                                       {130, 0.0158}, {140, 0.0093}, {150, 0.0046}, {155, 0.003},
                                       {160, 0.002},  {165, 0.0015}, {170, 0.001},  {175, 0.0005}};
    // Clearing first keeps a second call from appending the curve again. The points then go in
    // with x ascending from -175 to 535, and the order of the calls below must preserve that.
    curveX_deg_.clear();
    curveY_.clear();
    const auto point = [this](double x, double y) {
        curveX_deg_.push_back(x);
        curveY_.push_back(y);
    };
    // Walks the table backwards, because with sign -1 the largest phase gives the smallest x.
    const auto waxingDown = [&](double offset, double sign) {
        for (auto it = std::rbegin(waxing); it != std::rend(waxing); ++it)
            point(offset + sign * (*it)[0], (*it)[1]);
    };
    const auto waningUp = [&](double offset) {
        for (const auto& p : waning)
            point(offset + p[0], p[1]);
    };
    // Running past 0 and 360 repeats parts of the curve, which gives each x from 0 to 360
    // neighbours on both sides.
    waxingDown(0.0, -1.0); // -175 .. -10
    point(0.0, 1.0);
    waningUp(0.0); // 10 .. 175
    // A tiny positive value in place of zero keeps the logarithm in computeApparent finite: 1e-40
    // adds 100 magnitudes.
    point(180.0, 1e-40);
    waxingDown(360.0, -1.0); // 185 .. 350
    point(360.0, 1.0);
    waningUp(360.0); // 370 .. 535
}

double MagnitudeLiu2023::interpolateCurve(double x_deg) const {
    static const LagrangeInterpolation linear(2);
    return linear.interpolate(curveX_deg_, curveY_, x_deg);
}

double MagnitudeLiu2023::computeApparent(JulianDay<TT> date, NaifIdBody target, Observer observer,
                                         Orvel& engine, const AppliedModel& models) const {
    const double delta_au =
        kmToAu(norm(engine.getPos(date, Place(target), observer, models.selectAstrometricModels())
                        .getCartesianKm()
                        .vector()));
    const double alpha1 = phase_deg(engine, date, target, observer, models);
    // The phase 0.1 day (2.4 hours) later shows whether the angle is growing. Equal values count
    // as waxing.
    const double alpha2 =
        phase_deg(engine, JulianDay<TT>(date.date1(), date.date2() + 0.1), target, observer, models);
    // Waning (phase angle growing) reads the curve at +alpha, waxing at 360 - alpha.
    const double x = normalizeAngle(alpha2 > alpha1 ? alpha1 : 360.0 - alpha1, {0.0, 360.0});
    // The curve is brightness relative to zero phase, where it is 1. At 0.00257 au that gives
    // -12.72, while a waxing Moon at 60 degrees reads x = 300, finds 0.211 and gets -11.03. The
    // distance to the Sun does not enter.
    return 0.23 + 5.0 * std::log10(delta_au) - 2.5 * std::log10(interpolateCurve(x));
}

} // namespace orvel
