/*
 * Finds the key letters by which the unit of a quantity is rounded. The unit is known only at run
 * time, so a visitor turns it into its tag type, and PriorityOf copies the list that UnitRound
 * keeps for that tag. getQuantityRoundPriority collects these lists for whole quantities, one per
 * component and in component order.
 */
#include "orvel/format/RoundPriority.h"

#include "orvel/units/UnitRound.h"
#include "orvel/units/VisitUnit.h"

namespace orvel {

namespace {

struct PriorityOf {
    // A reference to the caller's vector, so the const call operator can still fill it and the
    // result does not depend on the lifetime of the visitor.
    std::vector<char>& out;
    template <typename Tag>
    void operator()(const Tag&) const {
        out = UnitRound<Tag>::roundPriority;
    }
};

} // namespace

std::vector<char> getUnitRoundPriority(const UnitAngle& unit) {
    std::vector<char> priority;
    visitUnitAngle(PriorityOf{priority}, unit.getUnit());
    return priority;
}

std::vector<char> getUnitRoundPriority(const UnitElapsedTime& unit) {
    std::vector<char> priority;
    visitUnitElapsedTime(PriorityOf{priority}, unit.getUnit());
    return priority;
}

std::vector<char> getUnitRoundPriority(const UnitSignedDistance& unit) {
    std::vector<char> priority;
    visitUnitDistance(PriorityOf{priority}, unit.getUnit());
    return priority;
}

std::vector<char> getUnitRoundPriority(const UnitLuminance& unit) {
    std::vector<char> priority;
    // The tuple spells out the luminance tags to match and the string repeats their names, so the
    // two have to be kept in step.
    visitUnitImpl<1>(PriorityOf{priority}, unit.getUnit(), std::tuple<NanoLambert, MPSAS>{},
                     "NanoLambert, MPSAS");
    return priority;
}

QuantityRoundPriority getQuantityRoundPriority(const Angle& value) {
    return {getUnitRoundPriority(value.cunit<0>())};
}

QuantityRoundPriority getQuantityRoundPriority(const ElapsedTime& value) {
    return {getUnitRoundPriority(value.cunit<0>())};
}

QuantityRoundPriority getQuantityRoundPriority(const GregorianCalendarDate<TT>& value) {
    return {getUnitRoundPriority(value.cunit<0>())};
}

QuantityRoundPriority getQuantityRoundPriority(const TupleAngleQuantityParent<double, UnitAngle, UnitAngle>& value) {
    return {getUnitRoundPriority(value.firstUnit()), getUnitRoundPriority(value.secondUnit())};
}

QuantityRoundPriority
getQuantityRoundPriority(const internal::AngleAngleLength<UnitAngle, UnitAngle, UnitSignedDistance>& value) {
    return {getUnitRoundPriority(value.cunit<0>()), getUnitRoundPriority(value.cunit<1>()),
            getUnitRoundPriority(value.cunit<2>())};
}

} // namespace orvel
