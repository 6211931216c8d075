/*
 * Gives the refraction models their zenith-distance limits, several closed-form formulas, and the
 * configuration of those that depend on the atmosphere. The formulas take a zenith distance and
 * return the refraction, both in radians, and ignore the observer and the other models. The limits
 * bound the inverse solver of the base class, so they have to agree with the range tests inside
 * the formulas. Outside their range the Radau, SOFA and analytic VEXA2021 formulas return NaN,
 * whereas the nautical one throws. Loading and saving handle the shared iteration settings first
 * and the model's own parameters after them.
 */
#include "orvel/horizon/RefractionModels.h"

#include <erfa.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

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

// In degrees, unlike the radians of the formulas; the base class converts it before it clamps its
// estimates.
ScalarQuantity<double, DegreeRaw<7>> RefractionRadau::getMaximumIncludedZenithDistance() const {
    return ScalarQuantity<double, DegreeRaw<7>>(90.0);
}
ScalarQuantity<double, DegreeRaw<7>> RefractionBennettG::getMaximumIncludedZenithDistance() const {
    return ScalarQuantity<double, DegreeRaw<7>>(90.0);
}
ScalarQuantity<double, DegreeRaw<7>> RefractionNautical::getMaximumIncludedZenithDistance() const {
    return ScalarQuantity<double, DegreeRaw<7>>(90.0);
}
// The formula accepts exactly 80 degrees, so the limit can be the round value.
ScalarQuantity<double, DegreeRaw<7>> RefractionSOFA::getMaximumIncludedZenithDistance() const {
    return ScalarQuantity<double, DegreeRaw<7>>(80.0);
}
ScalarQuantity<double, DegreeRaw<7>> RefractionVEXA2021Analytic::getMaximumIncludedZenithDistance() const {
    // The formula refuses exactly 70 degrees, so the limit is the largest double below it. With
    // 70.0 itself, an estimate clamped to the limit would give NaN and the inverse would fail.
    return ScalarQuantity<double, DegreeRaw<7>>(std::nextafter(70.0, 0.0));
}
ScalarQuantity<double, DegreeRaw<7>> RefractionHohenkerk1985::getMaximumIncludedZenithDistance() const {
    return ScalarQuantity<double, DegreeRaw<7>>(90.0);
}
// This limit reaches the nadir, so the inverse never rejects a true zenith distance for lying
// beyond it.
ScalarQuantity<double, DegreeRaw<7>> RefractionVEXA2021Numerical::getMaximumIncludedZenithDistance() const {
    return ScalarQuantity<double, DegreeRaw<7>>(180.0);
}

namespace {

constexpr double kHalfPi = 1.5707963267948966;
// Serves both as the switch between the two Radau series and as the last zenith distance the SOFA
// formula accepts.
constexpr double kEightyDeg_rad = 1.3962634015954636;
constexpr double kSeventyDeg_rad = 1.2217304763960306;
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kArcsecToRad = 4.84813681109536e-6;
constexpr double kArcminToRad = 0.0002908882086657216;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Radau's coefficients, arcseconds: the series in tan(z)/10 below 80 degrees
// (alternating signs applied in the sum) and the series in zeta above.
constexpr double kRadauLow[11] = {603.962, 66.8681, 21.1756, 10.8917, 7.7326, 7.0025,
                                  7.7148,  10.0161, 14.9753, 25.3374, 47.8551};
// At the horizon zeta is 1, and the series reduces to the plain sum of these coefficients,
// 2206.522. Changing one of them therefore also requires a new kRadauScale.
constexpr double kRadauHigh[13] = {852.184, 664.094, 406.547, 195.809, 72.323, 18.167, 1.039,
                                   -1.881,  -1.243,  -0.46,   -0.091,  0.013,  0.021};
// Scales the horizontal series value 2206.522" to exactly 2196" (36.6').
constexpr double kRadauScale = 0.9952314094307692;

} // namespace

ScalarQuantity<double, Radian> RefractionRadau::computeRefraction(ScalarQuantity<double, Radian> z,
                                                                  const Observer&, Orvel&,
                                                                  const AppliedModel&) const {
    const double z_rad = z.data();
    if (z_rad > kHalfPi)
        return ScalarQuantity<double, Radian>(kNaN);
    // Exactly 80 degrees goes to the second series. Both return unscaled arcseconds, and the
    // common factor below is applied to either, so neither helper may apply it itself.
    const double s_arcsec =
        z_rad < kEightyDeg_rad ? computeAtLowDistZenith(z).data() : computeAtHighDistZenith(z).data();
    return ScalarQuantity<double, Radian>(s_arcsec * kRadauScale * kArcsecToRad);
}

ScalarQuantity<double, Arcsecond>
RefractionRadau::computeAtLowDistZenith(ScalarQuantity<double, Radian> z) const {
    const double t = std::tan(z.data()) / 10.0;
    // Multiplying by -t^2 steps through the odd powers and alternates the sign: t, -t^3, t^5 and
    // so on. At 45 degrees t is 0.1 and the sum starts 60.396 - 0.067, giving about 60.33", or
    // 60.04" after scaling.
    const double minusT2 = -t * t;
    double term = t;
    double sum = 0.0;
    for (double a : kRadauLow) {
        sum += a * term;
        term *= minusT2;
    }
    return ScalarQuantity<double, Arcsecond>(sum);
}

ScalarQuantity<double, Arcsecond>
RefractionRadau::computeAtHighDistZenith(ScalarQuantity<double, Radian> z) const {
    // tan(pi/2) of the double nearest pi/2 is finite but huge; the horizon
    // itself is pinned to zeta = 1 so that it gives exactly 36.6'.
    const double zeta =
        z.data() == kHalfPi ? 1.0 : std::tan(std::atan(0.141736596532203 * std::tan(z.data())) / 2.0);
    return ScalarQuantity<double, Arcsecond>(rFromZeta(zeta));
}

// Sums the odd powers zeta, zeta^3, zeta^5 and so on; the signs are in the coefficients here, so
// the step factor is positive.
double RefractionRadau::rFromZeta(double zeta) const {
    const double zeta2 = zeta * zeta;
    double term = zeta;
    double sum = 0.0;
    for (double b : kRadauHigh) {
        sum += b * term;
        term *= zeta2;
    }
    return sum;
}

ScalarQuantity<double, Radian> RefractionBennettG::computeRefraction(ScalarQuantity<double, Radian> z,
                                                                     const Observer&, Orvel&,
                                                                     const AppliedModel&) const {
    const double h_deg = (kHalfPi - z.data()) * 57.29577951308232;
    // The constants expect an elevation in degrees, and the cotangent comes out in arcminutes. At
    // the horizon the argument is 7.31 / 4.4 = 1.661 degrees, whose cotangent gives about 34.5'.
    const double cotArg_rad = (h_deg + 7.31 / (h_deg + 4.4)) * kDegToRad;
    return ScalarQuantity<double, Radian>(1.0 / std::tan(cotArg_rad) * kArcminToRad);
}

ScalarQuantity<double, Radian> RefractionNautical::computeRefraction(ScalarQuantity<double, Radian> z,
                                                                     const Observer&, Orvel&,
                                                                     const AppliedModel&) const {
    // The comparison is exact on purpose of the definition: an elevation of 0 turned into kHalfPi
    // - 0 matches, but a value one rounding step away does not and throws.
    if (z.data() == kHalfPi)
        return ScalarQuantity<double, Radian>(34.0 / 60.0 * kDegToRad);
    std::ostringstream text;
    // Seventeen significant digits distinguish any two doubles, so the message shows a difference
    // from kHalfPi even when it is only a rounding step.
    text.precision(17);
    text << "The Nautical refraction model is only defined at the horizon (zenith distance of 90 degrees); "
            "it is not implemented for the zenith distance "
         << z.data() << " rad";
    throw std::logic_error(text.str());
}

// ERFA takes the pressure in hPa before the temperature in Celsius, then the relative humidity as
// a fraction and the wavelength in micrometres. All are doubles, so a swapped pair would still
// compile.
void RefractionSOFA::getCoefficientFromRefco(double& a, double& b) const {
    eraRefco(config_.pressure_hPa, config_.temperature_C, config_.relativeHumidity, config_.waveLength_um, &a,
             &b);
}

ScalarQuantity<double, Radian> RefractionSOFA::computeRefraction(ScalarQuantity<double, Radian> z,
                                                                 const Observer&, Orvel&,
                                                                 const AppliedModel&) const {
    if (z.data() > kEightyDeg_rad)
        return ScalarQuantity<double, Radian>(kNaN);
    double a_rad = 0.0;
    double b_rad = 0.0;
    // The coefficients are derived anew at each call, so a newly loaded configuration takes effect
    // at once; the inverse solver repeats this work at every step.
    getCoefficientFromRefco(a_rad, b_rad);
    const double t = std::tan(z.data());
    // The two-term law A tan z + B tan^3 z, with both coefficients in radians. It is zero at the
    // zenith and grows without bound towards the horizon, hence the cut above.
    return ScalarQuantity<double, Radian>(a_rad * t + b_rad * t * t * t);
}

// Scales for air density relative to 15 degrees Celsius and 1013.25 hPa, where the factor is 1. At
// 10 degrees and the same pressure it is 288.15 / 283.15 = 1.018: colder, denser air bends more.
double RefractionVEXA2021Analytic::computeCorrection() const {
    return 288.15 / (273.15 + config_.temperature_C) * config_.pressure_hPa / 1013.25;
}

ScalarQuantity<double, Radian>
RefractionVEXA2021Analytic::computeRefractionWithoutCorrection(ScalarQuantity<double, Radian> z) const {
    const double t = std::tan(z.data());
    // Refraction for the reference atmosphere, in radians. At 45 degrees tan is 1 and the result
    // is 2.764e-4, about 57.0"; the factor for 10 degrees Celsius makes it 58.0".
    return ScalarQuantity<double, Radian>(0.0002767558898613786 * t - 3.272492347489368e-7 * t * t * t);
}

ScalarQuantity<double, Radian> RefractionVEXA2021Analytic::computeRefraction(ScalarQuantity<double, Radian> z,
                                                                             const Observer&, Orvel&,
                                                                             const AppliedModel&) const {
    if (z.data() >= kSeventyDeg_rad)
        return ScalarQuantity<double, Radian>(kNaN);
    return ScalarQuantity<double, Radian>(computeCorrection() * computeRefractionWithoutCorrection(z).data());
}

// The keys carry no units, but the fields do: Celsius, hPa and micrometres. The keys must stay the
// same as in the writer below, or a saved configuration will not load back.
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

// The names and fields are passed as pairs, split over two calls; the four further parameters have
// heights in km and a lapse rate in K per km.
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
    // The integrator goes through the plain set, while the physical quantities use
    // setRealParameter.
    writer.set("integrator", data.integrator);
    return writer;
}

// The models with an atmosphere read and write the shared keys first.
template <class T, class ConfigData>
void RefractionWithConfig<T, ConfigData>::loadConfig(ConfigReader& reader) {
    // The base class has a config_ of its own, with maxIteration and the tolerance. Without this
    // call those settings would not be read, and the inverse solver would not follow the
    // configuration.
    this->Refraction::loadConfig(reader);
    reader >> config_;
}

template <class T, class ConfigData>
void RefractionWithConfig<T, ConfigData>::saveConfig(ConfigWriter& writer) const {
    this->Refraction::saveConfig(writer);
    writer << config_;
}

// The template's members are defined in this source file, so they must be instantiated here for
// other translation units to link. A further model with its own configuration type needs a line as
// well.
template class RefractionWithConfig<RefractionSOFA, RefractionSOFAConfigData>;
template class RefractionWithConfig<RefractionVEXA2021Analytic, RefractionVEXA2021AnalyticConfigData>;
template class RefractionWithConfig<RefractionHohenkerk1985, RefractionHohenkerk1985ConfigData>;
template class RefractionWithConfig<RefractionVEXA2021Numerical, RefractionVEXA2021NumericalConfigData>;

} // namespace orvel
