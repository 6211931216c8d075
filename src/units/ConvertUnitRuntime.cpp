/*
 * Converts angles and distances whose unit is known only at run time. Each conversion visits the
 * unit number to obtain a static tag and then calls the compile-time conversion for that pair of
 * units. Angles end in a static target unit; distances can also go to a target chosen at run time,
 * where the result carries its new unit with it.
 */
#include "orvel/units/ConvertUnitRuntime.h"

#include "orvel/units/AngleConversion.h"
#include "orvel/units/ConvertUnit.h"
#include "orvel/units/VisitUnit.h"

#include <stdexcept>
#include <string>
#include <variant>

namespace orvel {

namespace {

[[noreturn]] void throwUnsupportedType() {
    throw std::logic_error("internal error : Unsupported type (function convertUnitDynToStatic)");
}

// The unit name may be null, and building a string from a null pointer is undefined, so an empty
// text stands in for it.
[[noreturn]] void throwUnsupportedDistanceSource(const char* target, const UnitSignedDistance& src) {
    throw std::runtime_error(std::string("Unsupported runtime Unit (UnitSignedDistance -> ") + target +
                             ") : sid:" + std::to_string(src.getUnit()) +
                             " unit:" + (src.getUnitName() ? src.getUnitName() : ""));
}

// The distance v, whose unit is srcUnit (1, 4 or 5), in the static distance unit UD.
template <typename UD> double distanceFromRuntime(double v, const UnitSignedDistance& srcUnit) {
    double out = 0.0;
    visitUnitDistance(
        [&](auto srcTag) {
            UD dstTag;
            convertUnit(out, dstTag, v, srcTag);
        },
        srcUnit.getUnit());
    return out;
}

} // namespace

template <typename T, typename TU>
void convertUnitDynToStatic(typename UnitStorage<T, TU>::value_type& out, TU&,
                            const typename UnitStorage<T, UnitAngle>::value_type& in,
                            const UnitAngle& inUnit) {
    visitUnitAngle(
        [&](auto srcTag) {
            using S = decltype(srcTag);
            using SV = typename UnitStorage<double, S>::value_type;
            // Several units share one storage type, so this catches a value of the wrong form for
            // its unit, not a wrong unit of the same form.
            const SV* v = std::get_if<SV>(&in);
            if (!v)
                throwUnsupportedType();
            out = internal::convertAngle<S, TU>(*v);
        },
        inUnit.getUnit());
}

// A tag is a template argument and cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ORVEL_UNITS_DYN_TO_STATIC(TAG)                                                                       \
    template void convertUnitDynToStatic<double, TAG>(UnitStorage<double, TAG>::value_type&, TAG&,           \
                                                      const AngleValue&, const UnitAngle&);
// The template body is in this file, so each angle tag in the list gets its instantiation for
// double here.
ORVEL_UNITS_FOR_EACH_ANGLE_TAG(ORVEL_UNITS_DYN_TO_STATIC)
#undef ORVEL_UNITS_DYN_TO_STATIC
// NOLINTEND(bugprone-macro-parentheses)

void convertUnit(double& out, Km&, const double& in, const UnitSignedDistance& inUnit) {
    out = distanceFromRuntime<Km>(in, inUnit);
}

void convertUnit(VectorND<double, 3>& out, Km&, const VectorND<double, 3>& in,
                 const UnitSignedDistance& inUnit) {
    // The result is gathered in r first, so in and out may be the same vector.
    VectorND<double, 3> r;
    visitUnitDistance(
        [&](auto srcTag) {
            Km km;
            for (std::size_t i = 0; i < 3; ++i)
                convertUnit(r[i], km, in[i], srcTag);
        },
        inUnit.getUnit());
    out = r;
}

ScalarQuantity<double, UnitSignedDistance> convertTo(const ScalarQuantity<double, UnitSignedDistance>& q,
                                                     Unit::eUnit unit) {
    const UnitSignedDistance& src = q.cunit<0>();
    const double v = q.data();
    const Unit::eUnit sid = src.getUnit();
    if (unit == Unit::Id::TenMm) {
        // An unsupported source is refused before the conversion, with a message that names the
        // target.
        if (sid != 5 && sid != 1 && sid != 4)
            throwUnsupportedDistanceSource("TenMm", src);
        return ScalarQuantity<double, UnitSignedDistance>(distanceFromRuntime<TenMm>(v, src), TenMm());
    }
    if (unit == Unit::Id::AU) {
        if (sid != 4 && sid != 1 && sid != 5)
            throwUnsupportedDistanceSource("AU", src);
        return ScalarQuantity<double, UnitSignedDistance>(distanceFromRuntime<AU>(v, src), AU());
    }
    double km = 0.0;
    visitUnitDistance(
        [&](auto dstTag) {
            // A new distance unit stops the build here until this branch is revised to handle it.
            static_assert(std::is_same_v<decltype(dstTag), Km> || std::is_same_v<decltype(dstTag), AU> ||
                          std::is_same_v<decltype(dstTag), TenMm>);
            // AU and TenMm targets have returned above, so only the Km case has work to do; for
            // the others the lambda does nothing.
            if constexpr (std::is_same_v<decltype(dstTag), Km>) {
                km = distanceFromRuntime<Km>(v, src);
            }
        },
        unit);
    return ScalarQuantity<double, UnitSignedDistance>(km, Km());
}

} // namespace orvel
