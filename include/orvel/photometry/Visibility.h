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
// The criteria arrive with the photometry subsystem and report that they are
// not available yet; only the Schaefer model gives a sky brightness, the
// others refuse it with the family's messages.

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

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

/// "Visibility-Schaefer1993" (Schaefer 1993): sky brightness and extinction.
class VisibilitySchaefer1993 : public Visibility {
public:
    ~VisibilitySchaefer1993() override;
    /// Not available yet: throws std::logic_error.
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                   const AppliedModel& models) const override;
    /// Not available yet: throws std::logic_error.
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

    double getRelativeHumidity() const noexcept { return relativeHumidity_; }
    double getBCity_nL() const noexcept { return bCity_nL_; }
    std::int32_t getEquationbNight() const noexcept { return equationbNight_; }

private:
    double relativeHumidity_ = std::numeric_limits<double>::quiet_NaN();
    double bCity_nL_ = std::numeric_limits<double>::quiet_NaN();
    std::int32_t equationbNight_ = 0;
};

/// "Visibility-FixedArcusVisionis": a fixed arcus visionis per target.
class VisibilityFixedArcusVisionis : public Visibility {
public:
    ~VisibilityFixedArcusVisionis() override;
    /// Not available yet: throws std::logic_error.
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                   const AppliedModel& models) const override;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    double getMinimalElevation_deg() const noexcept { return minimalElevation_deg_; }
    double getMinimalElongation_deg() const noexcept { return minimalElongation_deg_; }
    const std::map<std::string, double>& getArcusVisionis_deg() const noexcept { return arcusVisionis_deg_; }
    double getDefault_deg() const noexcept { return default_deg_; }

private:
    double minimalElevation_deg_ = std::numeric_limits<double>::quiet_NaN();
    double minimalElongation_deg_ = std::numeric_limits<double>::quiet_NaN();
    std::map<std::string, double> arcusVisionis_deg_;
    double default_deg_ = std::numeric_limits<double>::quiet_NaN();
};

/// "Visibility-MagnitudeArcusVisionis": an arcus visionis linear in the magnitude.
class VisibilityMagnitudeArcusVisionis : public Visibility {
public:
    ~VisibilityMagnitudeArcusVisionis() override;
    /// Not available yet: throws std::logic_error.
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                   const AppliedModel& models) const override;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    double getMinimalElevation_deg() const noexcept { return minimalElevation_deg_; }
    /// a: arcus visionis at magnitude 0; b: its change per magnitude (degrees).
    const std::array<double, 2>& getArcusVisionis_deg() const noexcept { return arcusVisionis_deg_; }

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

/// "Visibility-Belokrylov2011" (Belokrylov 2011).
class VisibilityBelokrylov2011 : public Visibility {
public:
    ~VisibilityBelokrylov2011() override;
    /// Not available yet: throws std::logic_error.
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                   const AppliedModel& models) const override;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;
    const VisibilityBelokrylov2011ConfigData& getConfigData() const noexcept { return config_; }

private:
    VisibilityBelokrylov2011ConfigData config_;
};

/// "Visibility-Time": visible a delay after sunset or before sunrise.
class VisibilityTime : public Visibility {
public:
    ~VisibilityTime() override;
    /// Not available yet: throws std::logic_error.
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                   const AppliedModel& models) const override;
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
    /// Not available yet: throws std::logic_error.
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                   const AppliedModel& models) const override;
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
