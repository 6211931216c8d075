#include "orvel/horizon/RefractionModels.h"

#include <cmath>

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel {

using internal::setRealParameter;

RefractionRadau::~RefractionRadau() = default;
RefractionBennettG::~RefractionBennettG() = default;
RefractionNautical::~RefractionNautical() = default;
RefractionSOFA::~RefractionSOFA() = default;
RefractionVEXA2021Analytic::~RefractionVEXA2021Analytic() = default;
RefractionHohenkerk1985::~RefractionHohenkerk1985() = default;
RefractionVEXA2021Numerical::~RefractionVEXA2021Numerical() = default;

ScalarQuantity<double, DegreeRaw<7>> RefractionRadau::getMaximumIncludedZenithDistance() const {
    return ScalarQuantity<double, DegreeRaw<7>>(90.0);
}
ScalarQuantity<double, DegreeRaw<7>> RefractionBennettG::getMaximumIncludedZenithDistance() const {
    return ScalarQuantity<double, DegreeRaw<7>>(90.0);
}
ScalarQuantity<double, DegreeRaw<7>> RefractionNautical::getMaximumIncludedZenithDistance() const {
    return ScalarQuantity<double, DegreeRaw<7>>(90.0);
}
ScalarQuantity<double, DegreeRaw<7>> RefractionSOFA::getMaximumIncludedZenithDistance() const {
    return ScalarQuantity<double, DegreeRaw<7>>(80.0);
}
ScalarQuantity<double, DegreeRaw<7>> RefractionVEXA2021Analytic::getMaximumIncludedZenithDistance() const {
    return ScalarQuantity<double, DegreeRaw<7>>(std::nextafter(70.0, 0.0));
}
ScalarQuantity<double, DegreeRaw<7>> RefractionHohenkerk1985::getMaximumIncludedZenithDistance() const {
    return ScalarQuantity<double, DegreeRaw<7>>(90.0);
}
ScalarQuantity<double, DegreeRaw<7>> RefractionVEXA2021Numerical::getMaximumIncludedZenithDistance() const {
    return ScalarQuantity<double, DegreeRaw<7>>(180.0);
}

ScalarQuantity<double, Radian> RefractionRadau::computeRefraction(ScalarQuantity<double, Radian>,
                                                                  const Observer&, Orvel&,
                                                                  const AppliedModel&) const {
    internal::throwNotAvailableYet("RefractionRadau::computeRefraction");
}
ScalarQuantity<double, Radian> RefractionBennettG::computeRefraction(ScalarQuantity<double, Radian>,
                                                                     const Observer&, Orvel&,
                                                                     const AppliedModel&) const {
    internal::throwNotAvailableYet("RefractionBennettG::computeRefraction");
}
ScalarQuantity<double, Radian> RefractionNautical::computeRefraction(ScalarQuantity<double, Radian>,
                                                                     const Observer&, Orvel&,
                                                                     const AppliedModel&) const {
    internal::throwNotAvailableYet("RefractionNautical::computeRefraction");
}
ScalarQuantity<double, Radian> RefractionSOFA::computeRefraction(ScalarQuantity<double, Radian>,
                                                                 const Observer&, Orvel&,
                                                                 const AppliedModel&) const {
    internal::throwNotAvailableYet("RefractionSOFA::computeRefraction");
}
ScalarQuantity<double, Radian> RefractionVEXA2021Analytic::computeRefraction(ScalarQuantity<double, Radian>,
                                                                             const Observer&, Orvel&,
                                                                             const AppliedModel&) const {
    internal::throwNotAvailableYet("RefractionVEXA2021Analytic::computeRefraction");
}
ScalarQuantity<double, Radian> RefractionHohenkerk1985::computeRefraction(ScalarQuantity<double, Radian>,
                                                                          const Observer&, Orvel&,
                                                                          const AppliedModel&) const {
    internal::throwNotAvailableYet("RefractionHohenkerk1985::computeRefraction");
}
ScalarQuantity<double, Radian> RefractionVEXA2021Numerical::computeRefraction(ScalarQuantity<double, Radian>,
                                                                              const Observer&, Orvel&,
                                                                              const AppliedModel&) const {
    internal::throwNotAvailableYet("RefractionVEXA2021Numerical::computeRefraction");
}

ConfigReader& operator>>(ConfigReader& reader, RefractionSOFAConfigData& data) {
    reader.get("temperature", data.temperature_C, "pressure", data.pressure_hPa, "relativeHumidity",
               data.relativeHumidity, "waveLength", data.waveLength_um);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const RefractionSOFAConfigData& data) {
    setRealParameter(writer, "temperature", data.temperature_C);
    setRealParameter(writer, "pressure", data.pressure_hPa);
    setRealParameter(writer, "relativeHumidity", data.relativeHumidity);
    setRealParameter(writer, "waveLength", data.waveLength_um);
    return writer;
}

ConfigReader& operator>>(ConfigReader& reader, RefractionVEXA2021AnalyticConfigData& data) {
    reader.get("temperature", data.temperature_C, "pressure", data.pressure_hPa);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const RefractionVEXA2021AnalyticConfigData& data) {
    setRealParameter(writer, "temperature", data.temperature_C);
    setRealParameter(writer, "pressure", data.pressure_hPa);
    return writer;
}

ConfigReader& operator>>(ConfigReader& reader, RefractionHohenkerk1985ConfigData& data) {
    reader.get("temperature", data.temperature_C, "pressure", data.pressure_hPa, "relativeHumidity",
               data.relativeHumidity, "waveLength", data.waveLength_um, "tropopauseHeight",
               data.tropopauseHeight_km);
    reader.get("negligibleRefractionHeight", data.negligibleRefractionHeight_km,
               "temperatureLapseRateKelvinPerKm", data.temperatureLapseRate_KPerKm, "exponentOfTemperature",
               data.exponentOfTemperature);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const RefractionHohenkerk1985ConfigData& data) {
    setRealParameter(writer, "temperature", data.temperature_C);
    setRealParameter(writer, "pressure", data.pressure_hPa);
    setRealParameter(writer, "relativeHumidity", data.relativeHumidity);
    setRealParameter(writer, "waveLength", data.waveLength_um);
    setRealParameter(writer, "tropopauseHeight", data.tropopauseHeight_km);
    setRealParameter(writer, "negligibleRefractionHeight", data.negligibleRefractionHeight_km);
    setRealParameter(writer, "temperatureLapseRateKelvinPerKm", data.temperatureLapseRate_KPerKm);
    setRealParameter(writer, "exponentOfTemperature", data.exponentOfTemperature);
    return writer;
}

ConfigReader& operator>>(ConfigReader& reader, RefractionVEXA2021NumericalConfigData& data) {
    reader.get("temperature", data.temperature_C, "pressure", data.pressure_hPa, "relativeHumidity",
               data.relativeHumidity, "waveLength", data.waveLength_um, "integrator", data.integrator);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const RefractionVEXA2021NumericalConfigData& data) {
    setRealParameter(writer, "temperature", data.temperature_C);
    setRealParameter(writer, "pressure", data.pressure_hPa);
    setRealParameter(writer, "relativeHumidity", data.relativeHumidity);
    setRealParameter(writer, "waveLength", data.waveLength_um);
    writer.set("integrator", data.integrator);
    return writer;
}

// The models with an atmosphere read and write the shared keys first.
#define ORVEL_REFRACTION_OWN_CONFIG(Class)                                                                   \
    void Class::loadConfig(ConfigReader& reader) {                                                           \
        Refraction::loadConfig(reader);                                                                      \
        reader >> config_;                                                                                   \
    }                                                                                                        \
    void Class::saveConfig(ConfigWriter& writer) const {                                                     \
        Refraction::saveConfig(writer);                                                                      \
        writer << config_;                                                                                   \
    }

ORVEL_REFRACTION_OWN_CONFIG(RefractionSOFA)
ORVEL_REFRACTION_OWN_CONFIG(RefractionVEXA2021Analytic)
ORVEL_REFRACTION_OWN_CONFIG(RefractionHohenkerk1985)
ORVEL_REFRACTION_OWN_CONFIG(RefractionVEXA2021Numerical)

#undef ORVEL_REFRACTION_OWN_CONFIG

} // namespace orvel
