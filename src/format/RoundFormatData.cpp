#include "orvel/format/RoundFormatData.h"

#include "orvel/format/RoundNumber.h"
#include "orvel/format/RoundPriority.h"

namespace orvel {

namespace {

// The target of one component: the priority's letters looked up in key list k;
// nothing when the specifier has no such list (a FormatData made from flags).
std::optional<UnitPrecision> targetOf(const std::vector<char>& priority, const FormatDataSpecifier& specifier,
                                      std::size_t k) {
    if (k >= specifier.keyPrecisions().size())
        return std::nullopt;
    return getUnitPrecision(priority, specifier.keyPrecisions()[k]);
}

double roundDecimal(double value, const std::optional<UnitPrecision>& target) {
    return target ? roundToDecimals(value, std::get<2>(*target)) : value;
}

} // namespace

FormatData<double> roundFormatData(const char* format, const double& value) {
    return FormatData<double>(format, value);
}

FormatData<double> roundFormatData(const std::vector<std::string>& formats, const double& value) {
    return FormatData<double>(formats, value);
}

FormatData<Luminance> roundFormatData(const FormatDataSpecifier& specifier, const Luminance& value) {
    const std::vector<char> priority = getUnitRoundPriority(value.getUnit());
    const double rounded = roundDecimal(value.getValue(), targetOf(priority, specifier, 0));
    return FormatData<Luminance>(specifier, Luminance(rounded, value.getUnit()));
}

FormatData<Luminance> roundFormatData(const FormatDataSpecifier& specifier, const Luminance& value,
                                      const AppliedModel&) {
    return roundFormatData(specifier, value);
}

FormatData<ScalarQuantity<double, UnitSignedDistance>>
roundFormatData(const FormatDataSpecifier& specifier, const ScalarQuantity<double, UnitSignedDistance>& value) {
    const UnitSignedDistance& unit = value.cunit<0>();
    const std::vector<char> priority = getUnitRoundPriority(unit);
    const double rounded = roundDecimal(value.data(), targetOf(priority, specifier, 0));
    return FormatData<ScalarQuantity<double, UnitSignedDistance>>(
        specifier, ScalarQuantity<double, UnitSignedDistance>(rounded, unit));
}

} // namespace orvel
