// The Besselian elements of one shadow and the conversions between the
// fundamental system and the surface of the receiving body.
#include "orvel/astro/solareclipse/BesselPlaneEclipse.h"

#include <cmath>
#include <limits>

#include "orvel/coordinates/PosConversions.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/timescale/TimeScaleConversion.h"
#include "orvel/units/AngleMath.h"
#include "orvel/units/NormalizeAngle.h"
#include "positions/PositionMemo.h"

namespace orvel {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kLightKmPerS = 299792.458;

using Direction = PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>;

Direction directionOf(const VectorND<double, 3>& v) {
    Direction out;
    convertCartesianToDirLonLat(PosCartesian<Km>(v), out);
    return out;
}

/// Whether the frame turns with a body or a site (the frames of date only precess, by 1e-11 rad a second).
bool rotates(const Frame& frame) {
    return std::holds_alternative<BodyFixed>(frame.value) ||
           std::holds_alternative<LocalCelestiodeticENU>(frame.value);
}

double cosHalfAngle(double sinF) {
    return std::sqrt(1.0 - sinF * sinF);
}

VectorND<double, 3> unitVectorOf(const Direction& d) {
    const double cd = std::cos(d.lat());
    VectorND<double, 3> v;
    v[0] = cd * std::cos(d.lon());
    v[1] = cd * std::sin(d.lon());
    v[2] = std::sin(d.lat());
    return v;
}

// The occulting body's position (receiving-body radii) on the axes x (east), y (north) and z (along the
// shadow's axis, towards the source).
void projectOnAxes(const VectorND<double, 3>& M, const Direction& axis,
                   BesselPlaneEclipse::BesselianElements& out) {
    const double a = axis.lon(), d = axis.lat();
    const double sa = std::sin(a), ca = std::cos(a), sd = std::sin(d), cd = std::cos(d);
    out.x = -sa * M[0] + ca * M[1];
    out.y = -sd * ca * M[0] - sd * sa * M[1] + cd * M[2];
    out.z = cd * ca * M[0] + cd * sa * M[1] + sd * M[2];
    out.sinD = sd;
    out.cosD = cd;
}

} // namespace

const char* toText(EclipseEvent event) noexcept {
    static const char* const texts[] = {"P1", "U1", "C1", "U2", "P2", "greatest",
                                        "P3", "U3", "C2", "U4", "P4"};
    const auto i = static_cast<std::int32_t>(event);
    return i >= 0 && i <= 10 ? texts[i] : "";
}

const char* toText(EclipseShadow shadow) noexcept {
    switch (shadow) {
    case EclipseShadow::Umbra:
        return "umbra";
    case EclipseShadow::Penumbra:
        return "penumbra";
    }
    return "";
}

BesselPlaneEclipse::BesselPlaneEclipse(Orvel& engine_, Place source_, Place occulting_,
                                       NaifIdBody receivingBody_, bool withoutParallax_,
                                       CelestiodeticFrameProperty surfaceEllipsoid_, const Frame& frame_,
                                       const AppliedModel& models)
    : engine(engine_), source(std::move(source_)), occulting(std::move(occulting_)),
      receivingBody(receivingBody_), withoutParallax(withoutParallax_), frame(frame_),
      appliedModel(models.selectAirlessModels()),
      surfaceEllipsoid(surfaceEllipsoid_), physicalData{ScalarQuantity<double, Km>(kNaN),
                                                        ScalarQuantity<double, Km>(kNaN),
                                                        ScalarQuantity<double, Km>(kNaN),
                                                        surfaceEllipsoid_.flattening},
      sourceIsStar(source.isStar()) {
    PosEphProvider& provider = engine.dataManager.getProvider<PosEphProvider>();
    physicalData.radiusSource = sourceIsStar
                                    ? ScalarQuantity<double, Km>(0.0)
                                    : provider.getBodyRadius(source.getNaifIdBody(), Axis::Equatorial);
    physicalData.radiusOcculting = provider.getBodyRadius(occulting.getNaifIdBody(), Axis::Equatorial);
    physicalData.radiusReceiving = provider.getBodyRadius(receivingBody, Axis::Equatorial);
    unaberratedModel = appliedModel;
    unaberratedModel.properDirection.reset();
    geometricModel = appliedModel.selectGeometricModels();
}

BesselPlaneEclipse::BesselianElements BesselPlaneEclipse::computeBesselianElements(JulianDay<TT> date,
                                                                                   SiderealTime mu) const {
    return sourceIsStar ? computeBesselianElementsStar(date, mu) : computeBesselianElementsBody(date, mu);
}

std::pair<BesselPlaneEclipse::BesselianElements, BesselPlaneEclipse::AuxiliaryElements>
BesselPlaneEclipse::computeElements(JulianDay<TT> date, SiderealTime mu) const {
    // The places of the elements (the source, the occulting body, their motions) share their dates'
    // time scales, ephemeris states and rotations into the frame.
    const internal::PositionMemoScope scope;
    const BesselianElements e = computeBesselianElements(date, mu);
    return {e, computeAuxiliaryElements(e)};
}

BesselPlaneEclipse::BesselianElements
BesselPlaneEclipse::computeBesselianElementsBody(JulianDay<TT> date, SiderealTime mu) const {
    // The shadow of the Sun keeps the almanac's elements: apparent places, so that d and mu give the
    // apparent direction of the axis, and the occulting body's distance seen from it. There both terms that
    // the star form removes nearly vanish (the occulting body stands near the Sun, the receiving body's
    // velocity roughly across their direction). For any other source they do not: a planet far from
    // opposition was missed by up to 0.37" on the receiving body's outline. Its shadow is then built as a
    // star's is: both places without aberration, the distance the length of the light-time position.
    const bool almanac = !source.isStar() && source.getNaifIdBody().id == 10;
    const AppliedModel& places = almanac ? appliedModel : unaberratedModel;
    const Observer centre(receivingBody, frame);
    PosCartesian<Km> s, m;
    engine.getPos(date, source, centre, places, s);
    engine.getPos(date, occulting, centre, places, m);
    const VectorND<double, 3> S = s.vector();
    const VectorND<double, 3> M = m.vector();
    const double rs = physicalData.radiusSource.data();
    const double rm = physicalData.radiusOcculting.data();
    const double re = physicalData.radiusReceiving.data();

    const double G = norm(S - M);
    const double sinF1 = (rs + rm) / G;
    const double sinF2 = (rs - rm) / G;
    BesselianElements e{};
    e.tanF1 = std::abs(sinF1) / cosHalfAngle(sinF1);
    e.tanF2 = -std::abs(sinF2) / cosHalfAngle(sinF2);

    const VectorND<double, 3> u = (M - S) / norm(M - S);
    const VectorND<double, 3> w = -S / norm(S);
    const double theta = getAngleBetweenUnitVectors(u, w).data();
    const double zKm = norm(S) * std::cos(theta) - G;
    // The vertex distances of the two cones from the plane times their slopes.
    e.l1 = (zKm + rm / sinF1) * e.tanF1 / re;
    e.l2 = (zKm - rm / sinF2) * e.tanF2 / re;

    if (almanac) {
        const Direction axis = directionOf(S - M);
        const Direction moving = directionOf(M);
        const double r = distanceSeenFromOcculting(date);
        const double a = axis.lon(), d = axis.lat();
        const double h = moving.lon() - a;
        const double sd = std::sin(d), cd = std::cos(d);
        const double sdelta = std::sin(moving.lat()), cdelta = std::cos(moving.lat());
        e.x = r * cdelta * std::sin(h);
        e.y = r * (sdelta * cd - cdelta * sd * std::cos(h));
        e.z = r * (sdelta * sd + cdelta * cd * std::cos(h));
        e.sinD = sd;
        e.cosD = cd;
        e.mu = mu == SiderealTime::Computed ? computeBesselianElementsMu(date, axis) : kNaN;
        return e;
    }
    computeLeaningAxisElements(date, (S - M) / norm(S - M), M, places, e, mu);
    return e;
}

void BesselPlaneEclipse::computeLeaningAxisElements(JulianDay<TT> date, const VectorND<double, 3>& toSource,
                                                    const VectorND<double, 3>& M, const AppliedModel& places,
                                                    BesselianElements& out, SiderealTime mu) const {
    // Light that passes the occulting body at a distance L from the receiving body passed it L / c
    // earlier, so the shadow's axis leans by the occulting body's own motion: in the rest frame it runs
    // along the source's direction aberrated by that body's barycentric velocity (some 1e-4 rad, 0.6 km
    // over an Earth radius), through the point where the unaberrated line from the body's light-time
    // position meets the receiving body's plane.
    // Seen from the receiving body's centre (the frame may need that body's orientation): the occulting
    // body's motion less that of the barycentre.
    const Observer centre(receivingBody, frame);
    VectorND<double, 3> beta;
    if (!rotates(frame)) {
        // That difference is the occulting body's barycentric velocity at the emission date, which the
        // ephemeris gives directly: at the light time |M| / c before the date, turned into the frame.
        const ScalarQuantity<double, Second> lightTime(-norm(M) / kLightKmPerS);
        const VectorND<double, 3> v = engine
                                          .getVelGeometric(date + lightTime, occulting.getNaifIdBody(),
                                                           Observer(NaifIdBody(0), Frame(BCRF{})), places)
                                          .vector();
        beta =
            engine.getCoordinateTransformationMatrix(date, Frame(BCRF{}), centre, places) * v / kLightKmPerS;
    } else {
        const ScalarQuantity<double, Second> h(30.0);
        const auto motion = [&](const Place& body) {
            PosCartesian<Km> before, after;
            engine.getPos(date + ScalarQuantity<double, Second>(-h.data()), body, centre, places, before);
            engine.getPos(date + h, body, centre, places, after);
            return after.vector() - before.vector();
        };
        beta = (motion(occulting) - motion(Place(NaifIdBody(0)))) / (2.0 * h.data() * kLightKmPerS);
    }
    const double re = physicalData.radiusReceiving.data();
    const double along = dot(M, toSource);
    const Direction axis = directionOf(toSource + beta);
    projectOnAxes((M - toSource * along) / re, axis, out);
    out.z = along / re;
    out.mu = mu == SiderealTime::Computed ? computeBesselianElementsMu(date, axis) : kNaN;
}

double BesselPlaneEclipse::distanceSeenFromOcculting(JulianDay<TT> date) const {
    // The receiving body's radius seen from the occulting body gives its distance in body radii.
    const double s = engine
                         .getAppAngularRadius(date, Place(receivingBody), Observer(occulting, frame),
                                              Axis::Equatorial, appliedModel)
                         .data();
    return 1.0 / std::sin(s);
}

BesselPlaneEclipse::BesselianElements
BesselPlaneEclipse::computeBesselianElementsStar(JulianDay<TT> date, SiderealTime mu) const {
    // The shadow of a star is a cylinder of parallel rays: it is one only where the star's direction and
    // the Moon's position belong to one frame of light rays. Aberration is no rotation of the sky: from the
    // receiving body's centre it moves the Moon by a length scaled by its distance from that centre, not
    // from the observer. And the Moon's distance must be that of the same position: seen from the Moon, the
    // Earth is taken 1.3 s of light time earlier, some 80 km along the two bodies' motion. Together they put
    // the limb up to 0.55" off the star on the receiving body's outline, with a sign changing with the
    // season. So the star's direction (with light deflection) and the Moon's position (with light time) are
    // both taken without aberration from the receiving body's centre, the distance being the length of that
    // position; an observer's own aberration moves the star and the Moon's limb alike and does not change
    // when the one crosses the other.
    const AppliedModel& unaberrated = unaberratedModel;
    const Observer centre(receivingBody, frame);
    Direction axis;
    PosCartesian<Km> moving;
    engine.getPos(date, source, centre, unaberrated, axis);
    engine.getPos(date, occulting, centre, unaberrated, moving);
    BesselianElements e{};
    const double re = physicalData.radiusReceiving.data();
    const double k = physicalData.radiusOcculting.data() / re;
    e.l1 = k;
    e.l2 = -k;
    e.tanF1 = 0.0;
    e.tanF2 = 0.0;
    computeLeaningAxisElements(date, unitVectorOf(axis), moving.vector(), unaberrated, e, mu);
    return e;
}

double BesselPlaneEclipse::computeBesselianElementsMu(JulianDay<TT> date, const Direction& axis) const {
    if (receivingBody.id != 399)
        return kNaN;
    const JulianDay<UT1> ut1 = convertTimeScale(date, UT1{}, appliedModel.getSafeUT1mTT());
    return appliedModel.getSafeOrientationBodyEarth().computeGreenwichApparentSiderealTime(ut1, date) -
           axis.lon();
}

BesselPlaneEclipse::AuxiliaryElements
BesselPlaneEclipse::computeAuxiliaryElements(const BesselianElements& b) const {
    const double e2 = std::pow(surfaceEllipsoid.getFirstExcentricity(), 2);
    const double f = surfaceEllipsoid.flattening;
    AuxiliaryElements a{};
    a.rho1 = std::sqrt(1.0 - e2 * b.cosD * b.cosD);
    a.rho2 = std::sqrt(b.cosD * b.cosD + (1.0 - e2) * b.sinD * b.sinD);
    a.cosD1 = (1.0 - f) * b.cosD / a.rho1;
    a.sinD1 = b.sinD / a.rho1;
    a.sinD2 = (1.0 - f) * b.sinD / a.rho2;
    a.cosD1MinusD2 = (1.0 - f) / (a.rho1 * a.rho2);
    a.sinD1MinusD2 = e2 * b.sinD * b.cosD / (a.rho1 * a.rho2);
    a.m = std::sqrt(b.x * b.x + b.y * b.y);
    a.mAngle = std::atan2(b.x, b.y);
    return a;
}

BesselPlaneEclipse::DerivativeBesselianElements
BesselPlaneEclipse::computeDerivativesBessel(const BesselianElements& middle, const BesselianElements& before,
                                             const BesselianElements& after, double interval,
                                             EclipseShadow shadow) {
    const bool umbra = shadow == EclipseShadow::Umbra;
    const double L = umbra ? middle.l2 : middle.l1;
    const double tanF = umbra ? middle.tanF2 : middle.tanF1;
    const double Ldot = ((umbra ? after.l2 : after.l1) - (umbra ? before.l2 : before.l1)) / interval;
    double dMu = after.mu - before.mu;
    // Sidereal time wraps by whole turns; a real step of mu stays far below 1 rad.
    if (dMu < -1.0)
        dMu += kTwoPi;
    if (dMu > 1.0)
        dMu -= kTwoPi;
    DerivativeBesselianElements r{};
    r.xDot = (after.x - before.x) / interval;
    r.yDot = (after.y - before.y) / interval;
    r.muDot = dMu / interval;
    r.dDot = (std::atan2(after.sinD, after.cosD) - std::atan2(before.sinD, before.cosD)) / interval;
    r.a = -Ldot - r.muDot * middle.x * tanF * middle.cosD + middle.y * r.dDot * tanF;
    r.b = -r.yDot + r.muDot * middle.x * middle.sinD + L * r.dDot * tanF;
    r.c = r.xDot + r.muDot * middle.y * middle.sinD + r.muDot * L * tanF * middle.cosD;
    return r;
}

BesselPlaneEclipse::PosBessel BesselPlaneEclipse::toPosBessel(const BesselianElements& b,
                                                              const PosCelestiodetic<Radian, Radian, Km>& p) {
    const double A = p.frameProperty.equatorialRadius.data();
    const double e2 = std::pow(p.frameProperty.getFirstExcentricity(), 2);
    const double phi = p.lat(), h = p.height();
    const double sphi = std::sin(phi), cphi = std::cos(phi);
    const double W = std::sqrt(1.0 - e2 * sphi * sphi);
    const double rhoSin = ((1.0 - e2) / W + h / A) * sphi;
    const double rhoCos = (1.0 / W + h / A) * cphi;
    const double theta = b.mu + p.lon();
    return PosBessel{rhoCos * std::sin(theta), rhoSin * b.cosD - rhoCos * b.sinD * std::cos(theta),
                     rhoSin * b.sinD + rhoCos * b.cosD * std::cos(theta)};
}

PosCelestiodetic<Radian, Radian, Km> BesselPlaneEclipse::convertPosFundSystemToGeodetic(
    double xi, double eta1, double zeta1, const BesselianElements& b, const AuxiliaryElements& a) const {
    const double phi1 = std::asin(eta1 * a.cosD1 + zeta1 * a.sinD1);
    const double theta = std::atan2(xi, zeta1 * a.cosD1 - eta1 * a.sinD1);
    const double lon = normalizeAngle(theta - b.mu, {-kPi, kPi});
    const double lat = std::atan2(std::sin(phi1), (1.0 - surfaceEllipsoid.flattening) * std::cos(phi1));
    return PosCelestiodetic<Radian, Radian, Km>(PosCelestiodeticRaw<Radian, Radian, Km>(lon, lat, 0.0),
                                                surfaceEllipsoid);
}

PosCelestiodetic<Radian, Radian, Km> BesselPlaneEclipse::convertPosFundPlaneToGeodetic(
    ScalarQuantity<double, Radian> q, const BesselianElements& b, const AuxiliaryElements& a) const {
    return convertPosFundSystemToGeodetic(std::sin(q.data()), std::cos(q.data()), 0.0, b, a);
}

BesselPlaneEclipse::PosBessel BesselPlaneEclipse::getVelocityObserver(const BesselianElements& b,
                                                                      const DerivativeBesselianElements& r,
                                                                      PosBessel p) {
    return PosBessel{r.muDot * (p.zeta * b.cosD - p.eta * b.sinD), r.muDot * p.xi * b.sinD - p.zeta * r.dDot,
                     p.eta * r.dDot - r.muDot * p.xi * b.cosD};
}

double BesselPlaneEclipse::computeDerivativeP(const BesselianElements& b,
                                              const DerivativeBesselianElements& r, double zeta, double q) {
    return r.a - r.b * std::cos(q) + r.c * std::sin(q) -
           zeta * (r.muDot * b.cosD * std::sin(q) - r.dDot * std::cos(q));
}

} // namespace orvel
