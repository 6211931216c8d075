#pragma once
// The seven refraction models and their own configuration records. Every
// own key is mandatory and read after "maxIteration" and "tolerance", in the
// order of the record's fields; a new model holds NaN in every real field
// and an empty integrator name.

#include <functional>
#include <limits>
#include <string>

#include "orvel/horizon/Refraction.h"

namespace orvel {

/// "Refraction-Radau": no own keys.
class RefractionRadau : public RefractionChild<RefractionRadau> {
public:
    ~RefractionRadau() override;
    /// 90 degrees.
    ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const override;
    /// Radau's refraction (radians) at the apparent zenith distance z: the
    /// low-distance series below 80 degrees, the high-distance one from 80 to
    /// 90 degrees, both scaled so that the horizon gives exactly 2196"; NaN
    /// above 90 degrees. The two series meet within 0.03" at 80 degrees.
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z,
                                                     const Observer& observer, Orvel& engine,
                                                     const AppliedModel& models) const;
    /// The series in t = tan(z) / 10 (arcseconds, before the scale factor).
    ScalarQuantity<double, Arcsecond> computeAtLowDistZenith(ScalarQuantity<double, Radian> z) const;
    /// The series in zeta (arcseconds, before the scale factor); zeta = 1 at exactly 90 degrees.
    ScalarQuantity<double, Arcsecond> computeAtHighDistZenith(ScalarQuantity<double, Radian> z) const;
    /// The high-distance series as a function of its auxiliary variable zeta, arcseconds.
    double rFromZeta(double zeta) const;
};

/// "Refraction-Bennett-G": no own keys.
class RefractionBennettG : public RefractionChild<RefractionBennettG> {
public:
    ~RefractionBennettG() override;
    /// 90 degrees.
    ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const override;
    /// Bennett's formula G (Bennett 1982): cot(h + 7.31 / (h + 4.4)) arcminutes
    /// with h the apparent elevation in degrees; no limit of its own (at
    /// h = -4.4 degrees it divides by zero).
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z,
                                                     const Observer& observer, Orvel& engine,
                                                     const AppliedModel& models) const;
};

/// "Refraction-Nautical": no own keys.
class RefractionNautical : public RefractionChild<RefractionNautical> {
public:
    ~RefractionNautical() override;
    /// 90 degrees.
    ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const override;
    /// 34 arcminutes at exactly 90 degrees; any other zenith distance (NaN
    /// included) throws std::logic_error.
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z,
                                                     const Observer& observer, Orvel& engine,
                                                     const AppliedModel& models) const;
};

/// The base of the models with an atmosphere: their own record of keys,
/// read and written after the shared ones ("maxIteration", "tolerance").
/// Instantiated in RefractionModels.cpp for the four models below.
template <class T, class ConfigData> class RefractionWithConfig : public RefractionChild<T> {
public:
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;
    const ConfigData& getConfigData() const noexcept { return config_; }

protected:
    ConfigData config_;
};

struct RefractionSOFAConfigData {
    double temperature_C = std::numeric_limits<double>::quiet_NaN();    ///< "temperature", degrees Celsius
    double pressure_hPa = std::numeric_limits<double>::quiet_NaN();     ///< "pressure"
    double relativeHumidity = std::numeric_limits<double>::quiet_NaN(); ///< "relativeHumidity", 0 to 1
    double waveLength_um = std::numeric_limits<double>::quiet_NaN();    ///< "waveLength", micrometres
};
ConfigReader& operator>>(ConfigReader& reader, RefractionSOFAConfigData& data);
ConfigWriter& operator<<(ConfigWriter& writer, const RefractionSOFAConfigData& data);

/// "Refraction-SOFA": the refraction constants of ERFA's eraRefco.
class RefractionSOFA : public RefractionWithConfig<RefractionSOFA, RefractionSOFAConfigData> {
public:
    ~RefractionSOFA() override;
    /// 80 degrees.
    ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const override;
    /// A tan z + B tan^3 z with the refraction constants of eraRefco for the
    /// configured atmosphere, recomputed at every call; NaN above 80 degrees.
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z,
                                                     const Observer& observer, Orvel& engine,
                                                     const AppliedModel& models) const;
    /// The refraction constants A and B (radians) of the configured atmosphere (eraRefco).
    void getCoefficientFromRefco(double& a, double& b) const;
};

struct RefractionVEXA2021AnalyticConfigData {
    double temperature_C = std::numeric_limits<double>::quiet_NaN(); ///< "temperature", degrees Celsius
    double pressure_hPa = std::numeric_limits<double>::quiet_NaN();  ///< "pressure"
};
ConfigReader& operator>>(ConfigReader& reader, RefractionVEXA2021AnalyticConfigData& data);
ConfigWriter& operator<<(ConfigWriter& writer, const RefractionVEXA2021AnalyticConfigData& data);

/// "Refraction-VEXA2021-Analytic".
class RefractionVEXA2021Analytic
    : public RefractionWithConfig<RefractionVEXA2021Analytic, RefractionVEXA2021AnalyticConfigData> {
public:
    ~RefractionVEXA2021Analytic() override;
    /// the largest double below 70 degrees.
    ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const override;
    /// computeCorrection() * computeRefractionWithoutCorrection(z); NaN from
    /// 70 degrees on.
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z,
                                                     const Observer& observer, Orvel& engine,
                                                     const AppliedModel& models) const;
    /// 288.15 / (273.15 + temperature) * pressure / 1013.25 (1 for 15 C and 1013.25 hPa).
    double computeCorrection() const;
    /// 57.085" tan z - 0.0675" tan^3 z, radians.
    ScalarQuantity<double, Radian> computeRefractionWithoutCorrection(ScalarQuantity<double, Radian> z) const;
};

struct RefractionHohenkerk1985ConfigData {
    double temperature_C = std::numeric_limits<double>::quiet_NaN();       ///< "temperature", at the observer
    double pressure_hPa = std::numeric_limits<double>::quiet_NaN();        ///< "pressure", at the observer
    double relativeHumidity = std::numeric_limits<double>::quiet_NaN();    ///< "relativeHumidity", 0 to 1
    double waveLength_um = std::numeric_limits<double>::quiet_NaN();       ///< "waveLength", micrometres
    double tropopauseHeight_km = std::numeric_limits<double>::quiet_NaN(); ///< "tropopauseHeight"
    double negligibleRefractionHeight_km =
        std::numeric_limits<double>::quiet_NaN(); ///< "negligibleRefractionHeight"
    double temperatureLapseRate_KPerKm =
        std::numeric_limits<double>::quiet_NaN(); ///< "temperatureLapseRateKelvinPerKm"
    double exponentOfTemperature = std::numeric_limits<double>::quiet_NaN(); ///< "exponentOfTemperature"
};
ConfigReader& operator>>(ConfigReader& reader, RefractionHohenkerk1985ConfigData& data);
ConfigWriter& operator<<(ConfigWriter& writer, const RefractionHohenkerk1985ConfigData& data);

/// "Refraction-Hohenkerk-1985" (Hohenkerk and Sinclair 1985).
class RefractionHohenkerk1985
    : public RefractionWithConfig<RefractionHohenkerk1985, RefractionHohenkerk1985ConfigData> {
public:
    ~RefractionHohenkerk1985() override;
    /// 90 degrees.
    ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const override;
    /// The refraction (radians) at the apparent zenith distance z for the
    /// observer's celestiodetic height and latitude: the refraction integral
    /// over the ray's zenith angle through a troposphere of constant lapse
    /// rate and an isothermal stratosphere up to
    /// "negligibleRefractionHeight", each by Simpson's rule over 256 steps.
    /// Exactly 0 at z = 0. NaN for an observer above "tropopauseHeight", for
    /// "negligibleRefractionHeight" not above it, and where the ray cannot be
    /// placed (an arcsine beyond 1, a radius that Newton's method does not
    /// find). Throws "The observer should have a celestiodetic position" for a
    /// place without one.
    /// Accuracy: within 0.01" of palRefro (same atmosphere) to 80 degrees,
    /// 0.05" at 85, 0.5" at the horizon.
    /// Method: Hohenkerk and Sinclair (1985), NAO Technical Note 63.
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z,
                                                     const Observer& observer, Orvel& engine,
                                                     const AppliedModel& models) const;
    /// The integral over the ray's zenith angle from z0 to z1 (radians) of
    /// r n'(r) / (n + r n'(r)) for the invariant a = n r sin(zeta) (metres),
    /// `atmosphere` giving n and dn/dr (per metre) at a radius r (metres).
    /// Each radius solves r n(r) = a / sin(zeta) by Newton's method from the
    /// previous one (rStart first): at most 50 evaluations, a step below a
    /// thousandth of r accepted; NaN when f' vanishes or after the 50th.
    double computeRefractionIntegral(double a,
                                     const std::function<void(double r, double& n, double& dndr)>& atmosphere,
                                     double z0, double z1, double rStart) const;
};

struct RefractionVEXA2021NumericalConfigData {
    double temperature_C = std::numeric_limits<double>::quiet_NaN();    ///< "temperature", at sea level
    double pressure_hPa = std::numeric_limits<double>::quiet_NaN();     ///< "pressure", at sea level
    double relativeHumidity = std::numeric_limits<double>::quiet_NaN(); ///< "relativeHumidity", 0 to 1
    double waveLength_um = std::numeric_limits<double>::quiet_NaN();    ///< "waveLength", micrometres
    std::string integrator; ///< "integrator", checked when computing
};
ConfigReader& operator>>(ConfigReader& reader, RefractionVEXA2021NumericalConfigData& data);
ConfigWriter& operator<<(ConfigWriter& writer, const RefractionVEXA2021NumericalConfigData& data);

/// "Refraction-VEXA2021-Numerical": a ray traced through a layered atmosphere.
class RefractionVEXA2021Numerical
    : public RefractionWithConfig<RefractionVEXA2021Numerical, RefractionVEXA2021NumericalConfigData> {
public:
    ~RefractionVEXA2021Numerical() override;
    /// 180 degrees.
    ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const override;
    /// The refraction (radians) at the apparent zenith distance z for the
    /// observer's celestiodetic height, by VEXA2021NumericalComputer with the
    /// integrator named by "integrator" ("Dopri8" or "Bulirsch1966", exactly;
    /// another name throws std::runtime_error
    /// "VEXA2021NumericalComputer: Unknown integrator name '<name>'" at the
    /// first computation). Exactly 0 at z = 0; NaN above 120 km and for a ray
    /// under the surface.
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z,
                                                     const Observer& observer, Orvel& engine,
                                                     const AppliedModel& models) const;
};

} // namespace orvel
