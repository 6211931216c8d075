/*
 * Rounds quantities to the decimals their format will show, and returns them with that format as a
 * FormatData. The unit of a component supplies a priority list of key letters, getUnitPrecision
 * matches it with the keys of the format to find a target, and the value is rounded at that target
 * or kept if there is none. Angle pairs and angle-angle-length triples gather all their targets
 * first and pass them to handleRoundMulti, which stores its results only after the last one is
 * computed.
 */
#include "orvel/format/RoundFormatData.h"

#include "orvel/format/RoundNumber.h"
#include "orvel/format/RoundPriority.h"

#include <stdexcept>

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

// A plain number has no smaller fields, so just the third part of the target, the number of
// decimals, matters.
double roundDecimal(double value, const std::optional<UnitPrecision>& target) {
    return target ? roundToDecimals(value, std::get<2>(*target)) : value;
}

AngleValue roundAngle(const AngleValue& value, const UnitAngle& unit, const std::optional<UnitPrecision>& target) {
    return target ? internal::roundAngleValue(value, unit, *target) : value;
}

// The key list of coordinate k of a position or a pair: nothing when the specifier has no key
// lists at all (a FormatData made from flags), std::out_of_range when it lacks list k.
std::optional<UnitPrecision> coordinateTarget(const std::vector<char>& priority,
                                              const FormatDataSpecifier& specifier, std::size_t k) {
    if (specifier.keyPrecisions().empty())
        return std::nullopt;
    return getUnitPrecision(priority, specifier.keyPrecisions().at(k));
}

// A target may be nullopt, which leaves its value alone, but it must still take its place in the
// list: the count has to match exactly.
void checkTargets(const std::vector<std::optional<UnitPrecision>>& targets, std::size_t count) {
    if (targets.size() != count)
        throw std::invalid_argument("handleRoundMulti: " + std::to_string(targets.size()) +
                                    " rounding targets for " + std::to_string(count) + " values");
}

// Rounds the kinds of a position; every priority is looked up (and may fail) before
// any value changes.
struct PosRounder {
    const FormatDataSpecifier& specifier;

    Pos::Coordinates operator()(const Pos::Cartesian& c) const {
        // The coordinates x, y and z share one unit and so one target, taken from the first key
        // list.
        const auto target = coordinateTarget(getUnitRoundPriority(c.unit()), specifier, 0);
        Pos::Cartesian rounded = c;
        for (std::size_t i = 0; i < 3; ++i)
            rounded.vector()[i] = roundDecimal(c.vector()[i], target);
        return rounded;
    }
    template <typename Triple>
    Pos::Coordinates triple(const Triple& c) const {
        // The target list is complete before handleRoundMulti runs, so a missing key list throws
        // while no component has been rounded.
        const std::vector<char> p0 = getUnitRoundPriority(c.template cunit<0>());
        const std::vector<char> p1 = getUnitRoundPriority(c.template cunit<1>());
        const std::vector<char> p2 = getUnitRoundPriority(c.template cunit<2>());
        Triple rounded = c;
        handleRoundMulti(rounded, {coordinateTarget(p0, specifier, 0), coordinateTarget(p1, specifier, 1),
                                   coordinateTarget(p2, specifier, 2)});
        return rounded;
    }
    Pos::Coordinates operator()(const Pos::LonLatDist& c) const { return triple(c); }
    Pos::Coordinates operator()(const Pos::Celestiodetic& c) const { return triple(c); }
    Pos::Coordinates operator()(const Pos::Planetographic& c) const { return triple(c); }
    // Catches the kinds that have two angles; the overloads above are non-templates and win for
    // their own kinds.
    template <typename Pair>
    Pos::Coordinates operator()(const Pair& c) const {
        const std::vector<char> p0 = getUnitRoundPriority(c.firstUnit());
        const std::vector<char> p1 = getUnitRoundPriority(c.secondUnit());
        Pair rounded = c;
        handleRoundMulti(rounded, {coordinateTarget(p0, specifier, 0), coordinateTarget(p1, specifier, 1)});
        return rounded;
    }
};

} // namespace

// A plain double has no unit and hence no priority list, so it is passed on unrounded with its
// format.
FormatData<double> roundFormatData(const char* format, const double& value) {
    return FormatData<double>(format, value);
}

FormatData<double> roundFormatData(const std::vector<std::string>& formats, const double& value) {
    return FormatData<double>(formats, value);
}

// The unit decides the priority list, and goes back into the new luminance so that only the number
// changes.
FormatData<Luminance> roundFormatData(const FormatDataSpecifier& specifier, const Luminance& value) {
    const std::vector<char> priority = getUnitRoundPriority(value.getUnit());
    const double rounded = roundDecimal(value.getValue(), targetOf(priority, specifier, 0));
    return FormatData<Luminance>(specifier, Luminance(rounded, value.getUnit()));
}

// Rounding needs no model here. The overload gives this type the same three-argument call as a
// Date, which the table cell printer uses for the types it rounds.
FormatData<Luminance> roundFormatData(const FormatDataSpecifier& specifier, const Luminance& value,
                                      const AppliedModel&) {
    return roundFormatData(specifier, value);
}

// The value is rounded in its own unit, without conversion: 1.26 with one decimal becomes 1.3 of
// that unit.
FormatData<ScalarQuantity<double, UnitSignedDistance>>
roundFormatData(const FormatDataSpecifier& specifier, const ScalarQuantity<double, UnitSignedDistance>& value) {
    const UnitSignedDistance& unit = value.cunit<0>();
    const std::vector<char> priority = getUnitRoundPriority(unit);
    const double rounded = roundDecimal(value.data(), targetOf(priority, specifier, 0));
    return FormatData<ScalarQuantity<double, UnitSignedDistance>>(
        specifier, ScalarQuantity<double, UnitSignedDistance>(rounded, unit));
}

// The AngleValue may be a single number or split into fields; internal::roundAngleValue gets it
// whole, so a carry between fields is left to it.
FormatData<Angle> roundFormatData(const FormatDataSpecifier& specifier, const Angle& value) {
    const UnitAngle& unit = value.cunit<0>();
    const auto target = targetOf(getUnitRoundPriority(unit), specifier, 0);
    return FormatData<Angle>(specifier, Angle(ScalarQuantity<AngleValue, UnitAngle>(
                                            roundAngle(value.data(), unit, target), unit)));
}

FormatData<Angle> roundFormatData(const FormatDataSpecifier& specifier, const Angle& value, const AppliedModel&) {
    return roundFormatData(specifier, value);
}

FormatData<ElapsedTime> roundFormatData(const FormatDataSpecifier& specifier, const ElapsedTime& value) {
    const UnitElapsedTime& unit = value.cunit<0>();
    const auto target = targetOf(getUnitRoundPriority(unit), specifier, 0);
    // Same path as for an angle, but the unit type selects the other roundAngleValue overload, so
    // roundAngle cannot be used.
    const AngleValue rounded = target ? internal::roundAngleValue(value.data(), unit, *target) : value.data();
    return FormatData<ElapsedTime>(specifier, ElapsedTime(ScalarQuantity<AngleValue, UnitElapsedTime>(rounded, unit)));
}

FormatData<ElapsedTime> roundFormatData(const FormatDataSpecifier& specifier, const ElapsedTime& value,
                                        const AppliedModel&) {
    return roundFormatData(specifier, value);
}

FormatData<ScalarQuantity<AngleXMSRaw, DMS180>> roundFormatData(const FormatDataSpecifier& specifier,
                                                                const ScalarQuantity<AngleXMSRaw, DMS180>& value) {
    // This quantity carries its unit in its type, so a runtime unit is built from the tag to look
    // up the priority.
    const UnitAngle unit{DMS180{}};
    const auto target = targetOf(getUnitRoundPriority(unit), specifier, 0);
    const AngleValue rounded = roundAngle(AngleValue(value.data()), unit, target);
    // std::get requires the rounding to keep the AngleXMSRaw alternative, and throws
    // std::bad_variant_access otherwise.
    return FormatData<ScalarQuantity<AngleXMSRaw, DMS180>>(
        specifier, ScalarQuantity<AngleXMSRaw, DMS180>(std::get<AngleXMSRaw>(rounded)));
}

FormatData<ScalarQuantity<AngleXMSRaw, DMS180>> roundFormatData(const char* format,
                                                                const ScalarQuantity<AngleXMSRaw, DMS180>& value) {
    return roundFormatData(FormatDataSpecifier(format), value);
}

// The targets come from key lists 0 and 1, the same indices the printer of the pair uses for the
// flags.
FormatData<AngleDifferencePair> roundFormatData(const FormatDataSpecifier& specifier,
                                                const AngleDifferencePair& value) {
    const std::vector<char> p0 = getUnitRoundPriority(value.firstUnit());
    const std::vector<char> p1 = getUnitRoundPriority(value.secondUnit());
    AngleDifferencePair rounded = value;
    handleRoundMulti(rounded, {coordinateTarget(p0, specifier, 0), coordinateTarget(p1, specifier, 1)});
    return FormatData<AngleDifferencePair>(specifier, rounded);
}

FormatData<AngleDifferencePair> roundFormatData(const FormatDataSpecifier& specifier,
                                                const AngleDifferencePair& value, const AppliedModel&) {
    return roundFormatData(specifier, value);
}

FormatData<Pos> roundFormatData(const FormatDataSpecifier& specifier, const Pos& value) {
    // Copying the whole position keeps whatever it holds besides the coordinates, which are then
    // replaced by the same kind in rounded form.
    Pos rounded = value;
    rounded.coordinates = std::visit(PosRounder{specifier}, value.coordinates);
    return FormatData<Pos>(specifier, rounded);
}

FormatData<Pos> roundFormatData(const FormatDataSpecifier& specifier, const Pos& value, const AppliedModel&) {
    return roundFormatData(specifier, value);
}

// Each result goes to a local first, so that if rounding the second angle throws, the caller's
// first angle is still unchanged.
void handleRoundMulti(TupleAngleQuantityParent<double, UnitAngle, UnitAngle>& values,
                      const std::vector<std::optional<UnitPrecision>>& targets) {
    checkTargets(targets, 2);
    const AngleValue first = roundAngle(values.first(), values.firstUnit(), targets[0]);
    const AngleValue second = roundAngle(values.second(), values.secondUnit(), targets[1]);
    values.first() = first;
    values.second() = second;
}

// The first two components are angles and may hold split fields; the third is a plain number,
// rounded by its decimals alone. As with pairs, nothing is stored until all three are ready.
void handleRoundMulti(internal::AngleAngleLength<UnitAngle, UnitAngle, UnitSignedDistance>& values,
                      const std::vector<std::optional<UnitPrecision>>& targets) {
    checkTargets(targets, 3);
    const AngleValue lon = roundAngle(values.lon(), values.cunit<0>(), targets[0]);
    const AngleValue lat = roundAngle(values.lat(), values.cunit<1>(), targets[1]);
    const double distance = roundDecimal(values.cvalue<2>(), targets[2]);
    values.lon() = lon;
    values.lat() = lat;
    values.value<2>() = distance;
}

} // namespace orvel
