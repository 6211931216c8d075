#pragma once
// Visibility: the family of visibility criteria. Six models, each with its
// own mandatory keys (angles in degrees, durations in minutes):
//   "Visibility-Schaefer1993"            "relativeHumidity", "bCity" (nL),
//                                        "equationbNight" (integer, 0 or 1);
//   "Visibility-FixedArcusVisionis"      "minimalElevation", "minimalElongation",
//                                        "arcusVisionis" (target id to degrees),
//                                        "default";
//   "Visibility-MagnitudeArcusVisionis"  "minimalElevation", "arcusVisionis" [a, b],
//                                        all three wrapped into [-180, 180);
//   "Visibility-Belokrylov2011"          "extinctionCoefficient" (mag per air mass);
//   "Visibility-Time"                    "accuracy", "delayCriterion" (target id
//                                        to minutes), "default";
//   "Visibility-Elongation"              "elongationCriterion" (target id to
//                                        degrees), "default", "minimalElevation"
//                                        (wrapped into [-180, 180)).
//
// Only the Schaefer model gives a sky brightness; the others refuse it with
// the family's messages. Angles read, computed or compared by the arcus
// visionis and Belokrylov criteria are wrapped into [-180, 180) degrees; a
// NaN anywhere gives "not visible", never an error.

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class AppliedModel;

class Visibility : public ModelBase {
public:
    /// Azimuth and elevation in degrees, each in [-180, 180).
    using Direction = PosDirLonLat<double, DegreeRaw<9>, DegreeRaw<9>, SpecializePosAzEl>;

    ~Visibility() override;

    /// Whether the target is visible to the observer at the date by the model's criterion.
    virtual bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                           const AppliedModel& models) const = 0;
    /// The sky brightness in a direction. The default throws std::runtime_error
    /// "The current model Visibility-... doesnot support the computation of the sky brightness".
    virtual ScalarQuantity<double, NanoLambert> getSkyBrightness(JulianDay<TT> date, Direction direction,
                                                                 Observer observer, Orvel& engine,
                                                                 const AppliedModel& models) const;
    /// A brightness in magnitudes per square arcsecond. The default throws
    /// std::runtime_error "The current model Visibility-... doesnot support the
    /// computation of the sky brightness, expressed in magnitude per square arcsecond".
    virtual ScalarQuantity<double, MPSAS> toSkyBrightness(ScalarQuantity<double, NanoLambert> brightness,
                                                          MPSAS) const;

protected:
    Visibility() = default;
};

/// The sky quantities of one direction (VisibilitySchaefer1993::computeSkyQuantities).
struct SkyQuantities {
    /// The loss of light of a source in that direction, in magnitudes.
    double extinction = std::numeric_limits<double>::quiet_NaN();
    /// The brightness of the sky in that direction.
    ScalarQuantity<double, NanoLambert> skyBrightness{std::numeric_limits<double>::quiet_NaN()};
    /// Whether the Sun's apparent elevation is not above 0 (NaN counts as below).
    bool sunBelowHorizon = false;
};

/// "Visibility-Schaefer1993": the naked-eye visibility model of Schaefer
/// (1993). Extinction by Rayleigh scattering, aerosols and ozone above an
/// observer on the Earth; the sky brightness in a direction as night sky,
/// moonlight, the smaller of twilight and daylight, and a constant city term
/// (nanolamberts); the threshold intensity of the eye against it. A target
/// is visible, only while the Sun is not above the horizon, when its
/// intensity dimmed by the extinction of its line of sight reaches the
/// threshold; a NaN anywhere gives not visible.
///
/// Angles in degrees unless a name says radians; heights in km. The aerosol
/// factor (1 - 0.32 / ln RH)^(4/3) takes the relative humidity RH as a
/// fraction, as in Schaefer's program (ln of the percentage over 100): 1 at
/// RH 0, growing to infinity at RH 1; just above 1 it is NaN. Nothing is then
/// visible (not an error).
///
/// The observer must stand on the Earth in LocalCelestiodeticENU
/// (std::runtime_error "The observer should be located on Earth :
/// Orvel::isVisible" or "The frame of the observer should be a celestiodetic
/// frame : Orvel::isVisible", also from getSkyBrightness); the failures of
/// the positions, magnitudes ("Magnitude-..." models for the Moon and the
/// target) and air mass pass through.
class VisibilitySchaefer1993 : public Visibility {
public:
    ~VisibilitySchaefer1993() override;
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                   const AppliedModel& models) const override;
    /// The skyBrightness of computeSkyQuantities (NaN below the horizon).
    ScalarQuantity<double, NanoLambert> getSkyBrightness(JulianDay<TT> date, Direction direction,
                                                         Observer observer, Orvel& engine,
                                                         const AppliedModel& models) const override;
    /// (20.7233 - ln(B / 34.08)) / 0.92104 magnitudes per square arcsecond of B nanolamberts.
    ScalarQuantity<double, MPSAS> toSkyBrightness(ScalarQuantity<double, NanoLambert> brightness,
                                                  MPSAS) const override;
    /// Reads "relativeHumidity", "bCity" and "equationbNight"; no range check.
    void loadConfig(ConfigReader& reader) override;
    /// Writes the three keys, then throws std::runtime_error
    /// "equationbNight should be 0 or 1" when it is neither.
    void saveConfig(ConfigWriter& writer) const override;

    /// Extinction, sky brightness and the Sun's state for a direction (azimuth
    /// and elevation in degrees); a direction below the horizon (e < 0 or NaN)
    /// gives NaN extinction and brightness and sunBelowHorizon false.
    SkyQuantities computeSkyQuantities(JulianDay<TT> date, Direction direction, Observer observer,
                                       Orvel& engine, const AppliedModel& models) const;

    /// kR = 0.1066 exp(-h / 8.2), h the observer's height (km).
    double computeExtinctionRayleigh(const Observer& observer, Orvel& engine) const;
    /// kA = 0.12 exp(-h / 1.5) (1 - 0.32 / ln RH)^(4/3) (1 + 0.33 sin alpha), alpha the Sun's right
    /// ascension.
    double computeExtinctionMie(double alpha_rad, const Observer& observer, Orvel& engine) const;
    /// kO = 0.031 (3 + 0.4 (phi cos alpha - cos 3 phi)) / 3, phi the observer's latitude (rad).
    double computeExtinctionOzone(double alpha_rad, const Observer& observer, Orvel& engine) const;
    static double computeTotalExtinction(double kA, double kR, double kO);
    /// 1 / (cos Z + 0.01 sqrt(H) exp(-30 cos Z / sqrt(H))) for a scale height H (km).
    static double computeExtinctionComponentAirMass(double zenithDistance_deg, double scaleHeight_km);
    /// 1 / sqrt(1 - (sin Z / (1 + height / 6378))^2) for a layer at `height` (km).
    static double computeExtinctionLayerAirMass(double zenithDistance_rad, double height_km);
    static double computeLightLoss(double kA, double kR, double kO, double XA, double XR, double XO);
    /// F(rho) = 6.2e7 / rho^2 + 10^5.36 (1.06 + cos^2 rho) + 10^(6.15 - rho / 40).
    static double computeScatteringLight(double rho_deg);
    /// 1 / sqrt(1 - 0.96 sin^2 Z).
    static double computeScatteringAirmass(double zenithDistance_deg);
    static double computeBrightNight1993(double zenithDistance_deg, double k, double X);
    static double computeBrightNight2001(double zenithDistance_deg, double k, double X);
    /// Moonlight (nL), m the Moon's apparent magnitude.
    static double computeBrightMoon(double rho_deg, double k, double X, double XM, double m);
    /// Twilight (nL), hS the Sun's true elevation.
    static double computeBrightTwilight(double rho_deg, double k, double X, double sunElevation_deg);
    static double computeBrightDay(double rho_deg, double k, double XS, double X);
    /// pos(night) + pos(moon) + min(pos(twilight), pos(day)) + city, pos(x) = x > 0 ? x : 0.
    static double computeBrightSky(double night, double moon, double twilight, double day, double city);
    /// I 10^(-m / 2.5).
    static double computeApparentIntensity(double m, double I);
    /// The eye's threshold c2 (1 + sqrt(c1 B))^2 at the sky brightness B (nL).
    static double computeTheoricalIntensity(double B_nL);

    double getRelativeHumidity() const noexcept { return relativeHumidity_; }
    double getBCity_nL() const noexcept { return bCity_nL_; }
    std::int32_t getEquationbNight() const noexcept { return equationbNight_; }

private:
    double relativeHumidity_ = std::numeric_limits<double>::quiet_NaN();
    double bCity_nL_ = std::numeric_limits<double>::quiet_NaN();
    std::int32_t equationbNight_ = 0;
};

/// "Visibility-FixedArcusVisionis": a fixed arcus visionis per target.
/// The target (apparent elevation h) must stand at least A above the Sun
/// (apparent elevation s, the airless one beyond the refraction model's
/// limit) while the Sun is below the horizon; A is the target's entry
/// (Place::toStringId) or "default". A positive "minimalElongation" also asks
/// for that elongation from the Sun. The target must stand at or above
/// "minimalElevation" even under a dark sky (Sun at or below -18 degrees,
/// where the arcus visionis no longer matters): a target below the horizon is
/// never seen.
class VisibilityFixedArcusVisionis : public Visibility {
public:
    ~VisibilityFixedArcusVisionis() override;
    /// Checks the observer (Earth, LocalCelestiodeticENU; the messages of
    /// Orvel::checkTerrestrialObserverLocalFrame with "Orvel::isVisible").
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                   const AppliedModel& models) const override;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    double getMinimalElevation_deg() const noexcept { return minimalElevation_deg_; }
    double getMinimalElongation_deg() const noexcept { return minimalElongation_deg_; }
    const std::map<std::string, double>& getArcusVisionis_deg() const noexcept { return arcusVisionis_deg_; }
    double getDefault_deg() const noexcept { return default_deg_; }

    /// The decision from the elevations h (target) and s (Sun), the
    /// elongation E (read only when minimalElongation > 0) and the arcus
    /// visionis A, all in degrees.
    static bool decide(double h_deg, double s_deg, double E_deg, double A_deg, double minimalElevation_deg,
                       double minimalElongation_deg);

private:
    double minimalElevation_deg_ = std::numeric_limits<double>::quiet_NaN();
    double minimalElongation_deg_ = std::numeric_limits<double>::quiet_NaN();
    std::map<std::string, double> arcusVisionis_deg_;
    double default_deg_ = std::numeric_limits<double>::quiet_NaN();
};

/// "Visibility-MagnitudeArcusVisionis": an arcus visionis A = a + b m linear
/// in the target's apparent magnitude m. Visible when h >= minimalElevation,
/// the Sun is below the horizon and h - s >= A. With the defaults
/// [-2.47, -1.23] (the numbers of Belokrylov's limiting solar altitude) A is
/// negative for every magnitude above about -2: such a target is visible as
/// soon as the Sun is down.
class VisibilityMagnitudeArcusVisionis : public Visibility {
public:
    ~VisibilityMagnitudeArcusVisionis() override;
    /// Checks the observer as the fixed model does.
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                   const AppliedModel& models) const override;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    double getMinimalElevation_deg() const noexcept { return minimalElevation_deg_; }
    /// a: arcus visionis at magnitude 0; b: its change per magnitude (degrees).
    const std::array<double, 2>& getArcusVisionis_deg() const noexcept { return arcusVisionis_deg_; }

    /// The decision from h, s (degrees), the magnitude m and [a, b].
    static bool decide(double h_deg, double s_deg, double m, const std::array<double, 2>& ab_deg,
                       double minimalElevation_deg);

private:
    double minimalElevation_deg_ = std::numeric_limits<double>::quiet_NaN();
    std::array<double, 2> arcusVisionis_deg_{std::numeric_limits<double>::quiet_NaN(),
                                             std::numeric_limits<double>::quiet_NaN()};
};

struct VisibilityBelokrylov2011ConfigData {
    double extinctionCoefficient = std::numeric_limits<double>::quiet_NaN(); ///< magnitudes per air mass
};
ConfigReader& operator>>(ConfigReader& reader, VisibilityBelokrylov2011ConfigData& data);
ConfigWriter& operator<<(ConfigWriter& writer, const VisibilityBelokrylov2011ConfigData& data);

/// "Visibility-Belokrylov2011" (Belokrylov 2011): visible when the target is
/// above the horizon and the Sun below the limiting solar altitude of the
/// target's magnitude (corrected for the extinction of its air mass below 40
/// degrees) and of its elongation from the Sun; always under a dark sky (Sun
/// at or below -18 degrees).
class VisibilityBelokrylov2011 : public Visibility {
public:
    ~VisibilityBelokrylov2011() override;
    /// Checks the observer as the fixed model does.
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                   const AppliedModel& models) const override;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;
    const VisibilityBelokrylov2011ConfigData& getConfigData() const noexcept { return config_; }

    /// ((X - 1) k + m) + (k - 0.25): the magnitude m seen through the air mass X.
    static double correctedMagnitude(double m, double airMass, double k);
    /// The Sun's limiting elevation (degrees) for a magnitude m and an
    /// elongation E (degrees): 15.62 - 6.61 m above magnitude 4.2, else
    /// -2.47 - 1.23 m (the two laws do not meet at 4.2), plus
    /// -0.0338 (58 - E) below an elongation of 58 degrees.
    static double limitingSunElevation_deg(double m, double E_deg);
    /// The decision from h, s, E (degrees), the magnitude m, the target's air
    /// mass X (read only below 40 degrees; m and X only read when
    /// -18 < s <= 0 < h) and the extinction coefficient k.
    static bool decide(double h_deg, double s_deg, double E_deg, double m, double airMass, double k);

private:
    VisibilityBelokrylov2011ConfigData config_;
};

/// "Visibility-Time": visible when, a delay after the sunset or before the
/// sunrise of the day starting at the date, the Sun (upper limb, refraction
/// of the models) is geometrically below the horizon and the target above it.
/// In a polar night (Sun always below) any target that rises or stays up is
/// visible; in a polar day nothing is; a target always above the horizon is
/// visible whenever the Sun sets or rises.
class VisibilityTime : public Visibility {
public:
    ~VisibilityTime() override;
    /// The rule with the target's "delayCriterion" entry (else "default")
    /// and the accuracy of the configuration.
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                   const AppliedModel& models) const override;
    /// The time-delay rule at one date. The observer must be on the Earth in
    /// LocalCelestiodeticENU ("Orvel::isVisible" messages); the failures of
    /// the rise and set search pass (a refraction model without horizontal
    /// refraction among them).
    static bool isVisible(JulianDay<TT> date, Place target, Observer observer,
                          ScalarQuantity<double, Second> accuracy, ScalarQuantity<double, Minute> delay,
                          Orvel& engine, const AppliedModel& models);
    /// The rule at each date (Orvel::transformVector); no partial result on failure.
    static std::vector<bool> isVisible(const std::vector<JulianDay<TT>>& dates, Place target,
                                       Observer observer, ScalarQuantity<double, Second> accuracy,
                                       ScalarQuantity<double, Minute> delay, Orvel& engine,
                                       const AppliedModel& models);
    /// Reads "accuracy", then "delayCriterion" and "default" in one call.
    void loadConfig(ConfigReader& reader) override;
    /// Writes "accuracy", "delayCriterion", "default".
    void saveConfig(ConfigWriter& writer) const override;

    double getAccuracy_min() const noexcept { return accuracy_min_; }
    const std::map<std::string, double>& getDelayCriterion_min() const noexcept { return delay_min_; }
    double getDefault_min() const noexcept { return default_min_; }

private:
    double accuracy_min_ = 0.0;
    std::map<std::string, double> delay_min_;
    double default_min_ = 0.0;
};

/// "Visibility-Elongation": visible beyond an elongation from the Sun.
class VisibilityElongation : public Visibility {
public:
    ~VisibilityElongation() override;
    /// Visible when the target's apparent elevation is at least
    /// "minimalElevation", the Sun's is below 0 (airless beyond the
    /// refraction model's limit) and the elongation rule holds with the
    /// target's "elongationCriterion" entry, else "default".
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                   const AppliedModel& models) const override;
    /// The elongation rule alone: |elongation from the Sun (airless)| > |threshold|.
    static bool isVisible(JulianDay<TT> date, Place target, Observer observer,
                          ScalarQuantity<double, Radian> elongation, Orvel& engine,
                          const AppliedModel& models);
    /// The rule at each date (Orvel::transformVector); no partial result on failure.
    static std::vector<bool> isVisible(const std::vector<JulianDay<TT>>& dates, Place target,
                                       Observer observer, ScalarQuantity<double, Radian> elongation,
                                       Orvel& engine, const AppliedModel& models);
    /// Reads "elongationCriterion", "default" and "minimalElevation" in one
    /// call, then wraps the minimal elevation into [-180, 180).
    void loadConfig(ConfigReader& reader) override;
    /// Writes "elongationCriterion", "default", "minimalElevation".
    void saveConfig(ConfigWriter& writer) const override;

    const std::map<std::string, double>& getElongationCriterion_deg() const noexcept {
        return criterion_deg_;
    }
    double getDefault_deg() const noexcept { return default_deg_; }
    double getMinimalElevation_deg() const noexcept { return minimalElevation_deg_; }

private:
    double minimalElevation_deg_ = std::numeric_limits<double>::quiet_NaN();
    std::map<std::string, double> criterion_deg_;
    double default_deg_ = 0.0;
};

} // namespace orvel
