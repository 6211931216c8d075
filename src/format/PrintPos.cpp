/*
 * Streams positions and angle pairs, with one format string per component and in component order.
 * For a position, std::visit picks the PosPrinter overload of the coordinate kind, which feeds the
 * components one by one to ComponentPrinter; that in turn chooses number or angle printing by the
 * type of the component.
 */
#include "orvel/format/PrintPos.h"

#include "orvel/format/PrintAngle.h"
#include "orvel/format/PrintFields.h"

#include <variant>

namespace orvel {

namespace {

// Writes coordinate k with format string k, by the kind of the component.
struct ComponentPrinter {
    std::ostream& out;
    const FormatDataSpecifier& specifier;
    // Index of the next format string. Each call uses it and moves it on, so the order of the
    // print calls decides which format a component gets.
    int k = 0;

    void operator()(double value) { internal::printNumberFields(out, specifier.getFlags(k++), value); }
    void operator()(const AngleValue& value) { internal::printAngleValue(out, specifier.getFlags(k++), value); }
};

struct PosPrinter {
    ComponentPrinter print;

    void operator()(const Pos::Cartesian& c) {
        print(c.x());
        print(c.y());
        print(c.z());
    }
    template <typename ThreeComponents>
    void threeComponents(const ThreeComponents& c) {
        print(c.template cvalue<0>());
        print(c.template cvalue<1>());
        print(c.template cvalue<2>());
    }
    void operator()(const Pos::LonLatDist& c) { threeComponents(c); }
    void operator()(const Pos::Celestiodetic& c) { threeComponents(c); }
    void operator()(const Pos::Planetographic& c) { threeComponents(c); }
    // Takes the remaining kinds, which must offer first() and second(); for the kinds named above,
    // overload resolution prefers the non-template functions.
    template <typename TwoAngles>
    void operator()(const TwoAngles& c) {
        print(c.first());
        print(c.second());
    }
};

} // namespace

std::ostream& operator<<(std::ostream& out, const FormatData<Pos>& data) {
    std::visit(PosPrinter{ComponentPrinter{out, data.getSpecifier()}}, data.getValue().coordinates);
    return out;
}

std::ostream& operator<<(std::ostream& out, const FormatData<AngleDifferencePair>& data) {
    const FormatDataSpecifier& specifier = data.getSpecifier();
    // Both flag lists are fetched before anything is written, so a failing lookup leaves the
    // stream as it was.
    const std::vector<FormatFlag>& first = specifier.getFlags(0);
    const std::vector<FormatFlag>& second = specifier.getFlags(1);
    internal::printAngleValue(out, first, data.getValue().first());
    internal::printAngleValue(out, second, data.getValue().second());
    return out;
}

} // namespace orvel
