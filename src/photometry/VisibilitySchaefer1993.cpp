// Schaefer's (1993) extinction, sky brightness and naked-eye threshold.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/photometry/Visibility.h"
#include "orvel/units/AngleMath.h"
#include "orvel/units/ConvertUnit.h"
#include "orvel/units/ConvertUnitRuntime.h"
#include "orvel/units/NormalizeAngle.h"
#include "photometry/PhotometryInternal.h"

namespace orvel {

using internal::kDegToRad;
using internal::kRadToDeg;

namespace {

// Brings an angle into the -180 to 180 degree range, so that elevations below the horizon are
// negative and can be tested by sign.
double normalize180(double deg) {
    return normalizeAngle(deg, {-180.0, 180.0});
}

// An elevation of 30 degrees gives 60, and a body 10 degrees below the horizon gives 100.
double zenithDistance_deg(double elevation_deg) {
    return normalize180(normalize180(90.0) - normalize180(elevation_deg));
}

/// The unit vector of an azimuth and an elevation (degrees) in east-north-up axes.
VectorND<double, 3> unitVector(double azimuth_deg, double elevation_deg) {
    // Azimuth runs clockwise from north while the longitude runs counterclockwise from east, hence
    // 90 minus the azimuth: north (0) falls on the second axis and east (90) on the first.
    const double lon = (90.0 - azimuth_deg) * kDegToRad;
    const double lat = elevation_deg * kDegToRad;
    const VectorND<double, 3> v(std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat));
    return v * (1.0 / norm(v));
}

/// Latitude (rad) and height (km) of the observer's site.
PosCelestiodeticRaw<Radian, Radian, Km> site(const Observer& observer, Orvel& engine) {
    Place::Celestiodetic celestiodetic;
    observer.place.getPosCelestiodetic(engine.dataManager, celestiodetic);
    PosCelestiodeticRaw<Radian, Radian, Km> out;
    out.convertFrom(celestiodetic);
    return out;
}

// A NaN fails the comparison and becomes 0, so an undefined brightness term drops out of the sum
// in computeBrightSky instead of spoiling it.
double positive(double x) {
    return x > 0.0 ? x : 0.0;
}

} // namespace

VisibilitySchaefer1993::~VisibilitySchaefer1993() = default;

void VisibilitySchaefer1993::loadConfig(ConfigReader& reader) {
    reader.get("relativeHumidity", relativeHumidity_, "bCity", bCity_nL_, "equationbNight", equationbNight_);
}

void VisibilitySchaefer1993::saveConfig(ConfigWriter& writer) const {
    internal::setRealParameter(writer, "relativeHumidity", relativeHumidity_);
    internal::setRealParameter(writer, "bCity", bCity_nL_);
    writer.set("equationbNight", equationbNight_);
    // computeSkyQuantities takes 0 as the 1993 formula and any other value as the 2001 one; the
    // strict check is made here, after the values have been written.
    if (equationbNight_ != 0 && equationbNight_ != 1)
        throw std::runtime_error("equationbNight should be 0 or 1");
}

ScalarQuantity<double, MPSAS>
VisibilitySchaefer1993::toSkyBrightness(ScalarQuantity<double, NanoLambert> brightness, MPSAS) const {
    // Inverts B = 34.08 * exp(20.7233 - 0.92104 * V). A brightness of 34.08 nL gives 22.5, and ten
    // times as much gives 20.0, since brighter skies have smaller magnitudes.
    return ScalarQuantity<double, MPSAS>((20.7233 - std::log(brightness.data() / 34.08)) / 0.92104);
}

// ---- The formulas ------------------------------------------------------------------------------

double VisibilitySchaefer1993::computeExtinctionRayleigh(const Observer& observer, Orvel& engine) const {
    // Falls off with the height of the site over a scale of 8.2 km: 0.1066 magnitude per air mass
    // at height 0, about 0.039 at 8.2 km.
    return 0.1066 * std::exp(-site(observer, engine).height() / 8.2);
}

double VisibilitySchaefer1993::computeExtinctionMie(double alpha_rad, const Observer& observer,
                                                    Orvel& engine) const {
    // ln of the humidity fraction: Schaefer's program takes ln(RH% / 100).
    const double humidity = std::pow(1.0 - 0.32 / std::log(relativeHumidity_), 4.0 / 3.0);
    // The humidity must be a fraction below 1: 0.5 gives a factor of about 1.66, while at 1 the
    // logarithm is 0 and the extinction becomes infinite. The sine term varies the result by up to
    // 33 percent with the Sun's longitude.
    return 0.12 * std::exp(-site(observer, engine).height() / 1.5) * humidity *
           (1.0 + 0.33 * std::sin(alpha_rad));
}

double VisibilitySchaefer1993::computeExtinctionOzone(double alpha_rad, const Observer& observer,
                                                      Orvel& engine) const {
    // The latitude enters the formula both as a plain number and inside a cosine, so it must be in
    // radians.
    const double phi = site(observer, engine).lat();
    return 0.031 * (3.0 + 0.4 * (phi * std::cos(alpha_rad) - std::cos(3.0 * phi))) / 3.0;
}

double VisibilitySchaefer1993::computeTotalExtinction(double kA, double kR, double kO) {
    return kA + kR + kO;
}

double VisibilitySchaefer1993::computeExtinctionComponentAirMass(double zenithDistance_deg,
                                                                 double scaleHeight_km) {
    // The exponential term matters near the horizon, where it keeps the result finite. For a scale
    // height of 8.2 km the air mass is about 1 at the zenith and 1 / (0.01 * 2.864) = 34.9 at the
    // horizon.
    const double c = std::cos(zenithDistance_deg * kDegToRad);
    const double s = std::sqrt(scaleHeight_km);
    return 1.0 / (c + 0.01 * s * std::exp(-30.0 * c / s));
}

// Takes the zenith distance in radians, unlike the component air mass above. For a height above 0
// the sine is scaled below 1, so the root never reaches 0: a layer at 20 km gives about 12.7 at
// the horizon.
double VisibilitySchaefer1993::computeExtinctionLayerAirMass(double zenithDistance_rad, double height_km) {
    const double s = std::sin(zenithDistance_rad) / (1.0 + height_km / 6378.0);
    return 1.0 / std::sqrt(1.0 - s * s);
}

double VisibilitySchaefer1993::computeLightLoss(double kA, double kR, double kO, double XA, double XR,
                                                double XO) {
    return kA * XA + kR * XR + kO * XO;
}

double VisibilitySchaefer1993::computeScatteringLight(double rho_deg) {
    // The angle is in degrees and appears both directly and through its cosine. At 90 degrees the
    // sum is about 7654 + 242832 + 7943 = 258430; toward 0 the first term grows without bound.
    const double c = std::cos(rho_deg * kDegToRad);
    return 6.2e7 / (rho_deg * rho_deg) + 229086.76527677747 * (1.06 + c * c) +
           std::pow(10.0, 6.15 - rho_deg / 40.0);
}

double VisibilitySchaefer1993::computeScatteringAirmass(double zenithDistance_deg) {
    // Runs from 1 at the zenith to 1 / sqrt(0.04) = 5 at the horizon. The sine is symmetric about
    // 90 degrees, so a source 10 degrees below the horizon gets the same value as one 10 degrees
    // above it.
    const double s = std::sin(zenithDistance_deg * kDegToRad);
    return 1.0 / std::sqrt(1.0 - 0.96 * s * s);
}

double VisibilitySchaefer1993::computeBrightNight1993(double zenithDistance_deg, double k, double X) {
    return 180.0 * (0.4 + 0.6 * computeScatteringAirmass(zenithDistance_deg)) * std::pow(10.0, -0.4 * k * X);
}

double VisibilitySchaefer1993::computeBrightNight2001(double zenithDistance_deg, double k, double X) {
    // d is the fraction of light that gets through. At the zenith the bracket is d + 1 - d, so the
    // result is 120 nL whatever the extinction.
    const double d = std::pow(10.0, -0.4 * k * X);
    return 120.0 * ((0.4 + 0.6 * computeScatteringAirmass(zenithDistance_deg)) * d + 1.0 - d);
}

double VisibilitySchaefer1993::computeBrightMoon(double rho_deg, double k, double X, double XM, double m) {
    // The source is dimmed by its own path (XM), then the last factor keeps the share scattered
    // along the line of sight (X). With no extinction that share is 0 and the Moon adds nothing.
    return computeScatteringLight(rho_deg) * std::pow(10.0, -0.4 * (16.57 + m + k * XM)) *
           (1.0 - std::pow(10.0, -0.4 * k * X));
}

double VisibilitySchaefer1993::computeBrightTwilight(double rho_deg, double k, double X,
                                                     double sunElevation_deg) {
    // The maximum makes the angular factor 1 up to 99 degrees from the Sun and lets it grow
    // beyond. Each degree the Sun sinks divides the brightness by about 2.5.
    return std::max(std::pow(10.0, rho_deg / 90.0 - 1.1), 1.0) *
           std::pow(10.0, 0.4 * sunElevation_deg + 8.45) * (1.0 - std::pow(10.0, -0.4 * k * X));
}

double VisibilitySchaefer1993::computeBrightDay(double rho_deg, double k, double XS, double X) {
    return computeScatteringLight(rho_deg) * 11700.0 * std::pow(10.0, -0.4 * k * XS) *
           (1.0 - std::pow(10.0, -0.4 * k * X));
}

double VisibilitySchaefer1993::computeBrightSky(double night, double moon, double twilight, double day,
                                                double city) {
    // The twilight formula keeps growing as the Sun climbs, so the smaller of twilight and day is
    // used and the two are never added. The city term is added unfiltered, so a NaN there reaches
    // the total.
    return positive(night) + positive(moon) + std::min(positive(twilight), positive(day)) + city;
}

double VisibilitySchaefer1993::computeApparentIntensity(double m, double I) {
    return I * std::pow(10.0, -m / 2.5);
}

double VisibilitySchaefer1993::computeTheoricalIntensity(double B_nL) {
    // Night (scotopic) and day (photopic) branches of the eye's response; a NaN log takes the night one.
    const bool day = std::log10(B_nL) > 3.17;
    // At 100 nL the night branch applies: the root is 1 + sqrt(1.259) = 2.122 and the threshold
    // about 7.14e-10, which on the scale used in isVisible is a star of magnitude 6.3 after
    // extinction.
    const double c1 = day ? 1.2589254117941661e-06 : 0.012589254117941675;
    const double c2 = day ? 4.466835921509635e-09 : 1.584893192461111e-10;
    const double root = 1.0 + std::sqrt(c1 * B_nL);
    return c2 * root * root;
}

// ---- The sky in a direction --------------------------------------------------------------------

SkyQuantities VisibilitySchaefer1993::computeSkyQuantities(JulianDay<TT> date, Direction direction,
                                                           Observer observer, Orvel& engine,
                                                           const AppliedModel& models) const {
    engine.checkTerrestrialObserverLocalFrame(observer, "Orvel::isVisible");
    const double e = normalize180(direction.lat());
    const double Z = zenithDistance_deg(e);
    const VectorND<double, 3> D = unitVector(direction.lon(), e);
    const AppliedModel airless = models.selectAirlessModels();

    Direction sunApparent;
    engine.getPos(date, Place(10), observer, models, sunApparent);
    // The airless position feeds the angles and air masses of the brightness formulas, while the
    // apparent one decides whether the Sun is up.
    Direction sunTrue;
    engine.getPos(date, Place(10), observer, airless, sunTrue);
    const double hS = normalize180(sunTrue.lat());
    const double XS = computeScatteringAirmass(zenithDistance_deg(hS));
    const double rhoS = getAngleBetweenUnitVectors(D, unitVector(sunTrue.lon(), hS)).data() * kRadToDeg;
    PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> sunOfDate;
    engine.getPos(date, Place(10), Observer(observer.place, Frame(TrueOfDate{})), models, sunOfDate);
    const double alpha = sunOfDate.lon();

    SkyQuantities q;
    // For a direction below the horizon or without an elevation, the quantities are returned as
    // constructed, and none of the Moon, air mass or extinction work is done.
    if (std::isnan(e) || e < 0.0)
        return q;
    // Written as a negation so that a NaN elevation, as when refraction gives no value, counts as
    // a Sun below the horizon.
    q.sunBelowHorizon = !(normalize180(sunApparent.lat()) > 0.0);

    const double mMoon = engine.getAppMagnitude(date, Place(301), observer, models);
    Direction moon;
    engine.getPos(date, Place(301), observer, airless, moon);
    const double hM = normalize180(moon.lat());
    const double XM = computeScatteringAirmass(zenithDistance_deg(hM));
    // Rounding can push the dot product slightly past 1, where acos gives NaN and the moonlight
    // would silently be counted as 0.
    const double rhoM = std::acos(std::clamp(dot(D, unitVector(moon.lon(), hM)), -1.0, 1.0)) * kRadToDeg;

    const double X = engine.getAirMass(ScalarQuantity<double, Radian>(Z * kDegToRad), observer, models);
    const double kR = computeExtinctionRayleigh(observer, engine);
    const double kA = computeExtinctionMie(alpha, observer, engine);
    const double kO = computeExtinctionOzone(alpha, observer, engine);
    const double k = computeTotalExtinction(kA, kR, kO);

    // The scale heights must match those in the extinction formulas: 8.2 km for Rayleigh and 1.5
    // km for Mie. Each component is weighted by its own air mass, not by the overall X.
    const double XR = computeExtinctionComponentAirMass(Z, 8.2);
    const double XA = computeExtinctionComponentAirMass(Z, 1.5);
    const double XO = computeExtinctionLayerAirMass(Z * kDegToRad, 20.0);
    q.extinction = XO * kO + XR * kR + XA * kA;

    // The two formulas take different inputs: the 1993 one the total extinction with the overall
    // air mass, the 2001 one the Rayleigh part alone with its own air mass.
    const double night =
        equationbNight_ == 0 ? computeBrightNight1993(Z, k, X) : computeBrightNight2001(Z, kR, XR);
    const double moonlight = hM >= 0.0 ? computeBrightMoon(rhoM, k, X, XM, mMoon) : 0.0;
    const double twilight = computeBrightTwilight(rhoS, k, X, hS);
    const double day = computeBrightDay(rhoS, k, XS, X);
    q.skyBrightness =
        ScalarQuantity<double, NanoLambert>(computeBrightSky(night, moonlight, twilight, day, bCity_nL_));
    return q;
}

ScalarQuantity<double, NanoLambert>
VisibilitySchaefer1993::getSkyBrightness(JulianDay<TT> date, Direction direction, Observer observer,
                                         Orvel& engine, const AppliedModel& models) const {
    return computeSkyQuantities(date, direction, observer, engine, models).skyBrightness;
}

bool VisibilitySchaefer1993::isVisible(JulianDay<TT> date, const Place& target, Observer observer,
                                       Orvel& engine, const AppliedModel& models) const {
    Direction direction;
    engine.getPos(date, target, observer, models, direction);
    const SkyQuantities q = computeSkyQuantities(date, direction, observer, engine, models);
    // Leaves before the magnitude is computed when the Sun is up. For a target below the horizon
    // this flag still has its default from SkyQuantities.
    if (!q.sunBelowHorizon)
        return false;
    const double m = engine.getAppMagnitude(date, target, observer, models);
    // The magnitude is first turned into an intensity outside the atmosphere, then dimmed by the
    // extinction along the path; 2.5 magnitudes cost a factor of 10.
    const double I = computeApparentIntensity(q.extinction, std::pow(10.0, (m + 16.57) / -2.5));
    return I >= computeTheoricalIntensity(q.skyBrightness.data());
}

} // namespace orvel
