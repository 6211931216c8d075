#pragma once
// The seven refraction models and their own configuration records. Every
// own key is mandatory and read after "maxIteration" and "tolerance", in the
// order of the record's fields; a new model holds NaN in every real field
// and an empty integrator name.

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
    /// Not available yet: throws std::logic_error.
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z,
                                                     const Observer& observer, Orvel& engine,
                                                     const AppliedModel& models) const;
};

/// "Refraction-Bennett-G": no own keys.
class RefractionBennettG : public RefractionChild<RefractionBennettG> {
public:
    ~RefractionBennettG() override;
    /// 90 degrees.
    ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const override;
    /// Not available yet: throws std::logic_error.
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
    /// Not available yet: throws std::logic_error.
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z,
                                                     const Observer& observer, Orvel& engine,
                                                     const AppliedModel& models) const;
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
class RefractionSOFA : public RefractionChild<RefractionSOFA> {
public:
    ~RefractionSOFA() override;
    /// 80 degrees.
    ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const override;
    /// Not available yet: throws std::logic_error.
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z,
                                                     const Observer& observer, Orvel& engine,
                                                     const AppliedModel& models) const;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;
    const RefractionSOFAConfigData& getConfigData() const noexcept { return config_; }

private:
    RefractionSOFAConfigData config_;
};

struct RefractionVEXA2021AnalyticConfigData {
    double temperature_C = std::numeric_limits<double>::quiet_NaN(); ///< "temperature", degrees Celsius
    double pressure_hPa = std::numeric_limits<double>::quiet_NaN();  ///< "pressure"
};
ConfigReader& operator>>(ConfigReader& reader, RefractionVEXA2021AnalyticConfigData& data);
ConfigWriter& operator<<(ConfigWriter& writer, const RefractionVEXA2021AnalyticConfigData& data);

/// "Refraction-VEXA2021-Analytic".
class RefractionVEXA2021Analytic : public RefractionChild<RefractionVEXA2021Analytic> {
public:
    ~RefractionVEXA2021Analytic() override;
    /// the largest double below 70 degrees.
    ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const override;
    /// Not available yet: throws std::logic_error.
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z,
                                                     const Observer& observer, Orvel& engine,
                                                     const AppliedModel& models) const;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;
    const RefractionVEXA2021AnalyticConfigData& getConfigData() const noexcept { return config_; }

private:
    RefractionVEXA2021AnalyticConfigData config_;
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
class RefractionHohenkerk1985 : public RefractionChild<RefractionHohenkerk1985> {
public:
    ~RefractionHohenkerk1985() override;
    /// 90 degrees.
    ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const override;
    /// Not available yet: throws std::logic_error.
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z,
                                                     const Observer& observer, Orvel& engine,
                                                     const AppliedModel& models) const;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;
    const RefractionHohenkerk1985ConfigData& getConfigData() const noexcept { return config_; }

private:
    RefractionHohenkerk1985ConfigData config_;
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
class RefractionVEXA2021Numerical : public RefractionChild<RefractionVEXA2021Numerical> {
public:
    ~RefractionVEXA2021Numerical() override;
    /// 180 degrees.
    ScalarQuantity<double, DegreeRaw<7>> getMaximumIncludedZenithDistance() const override;
    /// Not available yet: throws std::logic_error.
    ScalarQuantity<double, Radian> computeRefraction(ScalarQuantity<double, Radian> z,
                                                     const Observer& observer, Orvel& engine,
                                                     const AppliedModel& models) const;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;
    const RefractionVEXA2021NumericalConfigData& getConfigData() const noexcept { return config_; }

private:
    RefractionVEXA2021NumericalConfigData config_;
};

} // namespace orvel
