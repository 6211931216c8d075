// The frame-matrix and CIP/CIO members of the facade.

#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "frames/ProcessorCTM.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/FrameObserver.h"
#include "orvel/frames/OrientationBody.h"

namespace orvel {

namespace internal {

// The run-time Frame arguments let both ProcessorCTM and the dispatch below share this one
// message: they pass tags such as GCRF{}, which convert to Frame. Value-returning callers have no
// return after the call, so it must leave by the exception.
void throwNoFrameChain(const Frame& from, const Frame& to) {
    throw std::runtime_error(
        std::string("Orvel::getCoordinateTransformationMatrixInFrame (ProcessorCTM) can't "
                    "compute the coordinate transformation matrix from ") +
        from.getName() + " to " + to.getName());
}

namespace {

// The order that fixes the orientation of the chains through BCRF; -1 for
// the frames that no chain joins (BCRF itself, GCRF).
template <class F> constexpr int chainOrder() {
    // The numbers are only compared with each other, so they must be distinct, and a negative one
    // bars the frame from chains. TrueOfDate (0) to MeanJ2000 (2) is computed as a chain; the way
    // back is its transpose.
    if constexpr (std::is_same_v<F, TrueOfDate>)
        return 0;
    else if constexpr (std::is_same_v<F, BodyFixed>)
        return 1;
    else if constexpr (std::is_same_v<F, MeanJ2000>)
        return 2;
    else if constexpr (std::is_same_v<F, EclipticJ2000>)
        return 3;
    else if constexpr (std::is_same_v<F, EclipticMeanOfDate>)
        return 4;
    else if constexpr (std::is_same_v<F, EclipticTrueOfDate>)
        return 5;
    else if constexpr (std::is_same_v<F, LocalCelestiodeticENU>)
        return 6;
    else
        return -1;
}

// The ecliptic of J2000 and the ecliptics of date are not joined.
template <class A, class B> constexpr bool chainRefused() {
    // Symmetric in A and B, so a refused pair is refused in both directions. EclipticMeanOfDate to
    // EclipticTrueOfDate sets no J2000 flag and is still joined through BCRF.
    constexpr bool aJ2000 = std::is_same_v<A, EclipticJ2000>;
    constexpr bool bJ2000 = std::is_same_v<B, EclipticJ2000>;
    constexpr bool aOfDate = std::is_same_v<A, EclipticMeanOfDate> || std::is_same_v<A, EclipticTrueOfDate>;
    constexpr bool bOfDate = std::is_same_v<B, EclipticMeanOfDate> || std::is_same_v<B, EclipticTrueOfDate>;
    return (aJ2000 && bOfDate) || (bJ2000 && aOfDate);
}

// M(F -> O) for two different frames.
template <class F, class O, class JD>
Matrix33 transformation(Orvel& engine, const JD& date, const FrameObserver& observer,
                        const AppliedModel& models) {
    // Single steps must be tested before the chain order. GCRF has order -1, yet GCRF to
    // TrueOfDate is a step; MeanJ2000 to EclipticJ2000 would otherwise take the longer road
    // through BCRF.
    if constexpr (std::is_same_v<F, BCRF> || std::is_same_v<O, BCRF> || DirectStep<F, O>::value ||
                  DirectStep<O, F>::value) {
        return ProcessorCTM<F, O>::compute(engine, date, observer, models);
    } else if constexpr (chainOrder<F>() < 0 || chainOrder<O>() < 0 || chainRefused<F, O>()) {
        // This is a run-time throw because the visitor in the facade instantiates every pair,
        // wanted or not: a static_assert here would stop the build. GCRF to BodyFixed ends here.
        throwNoFrameChain(F{}, O{});
    } else if constexpr (chainOrder<F>() < chainOrder<O>()) {
        // The product is R(O) times the transpose of R(F). For TrueOfDate (0) to BodyFixed (1) it
        // goes back to BCRF first, then forward to BodyFixed.
        return ProcessorCTM_Combine<F, BCRF, O>::compute(engine, date, observer, models);
    } else {
        // BodyFixed to TrueOfDate is built as TrueOfDate to BodyFixed and transposed, so for equal
        // inputs the two directions come from the same product and not from two separately rounded
        // ones.
        return transpose(ProcessorCTM_Combine<O, BCRF, F>::compute(engine, date, observer, models));
    }
}

} // namespace
} // namespace internal

// The first frame is a compile-time type here, while the second is a run-time value inside the
// observer. The visit turns that value into the type O, which selects the chain.
template <class JD, class F>
Matrix33 Orvel::getCoordinateTransformationMatrix(const JD& date, F from, const FrameObserver& observer,
                                                  const AppliedModel& models) {
    // Equal frames must leave here, before any model is asked for: further down, BCRF to BCRF
    // would throw for want of a step, and BodyFixed to BodyFixed would multiply a rotation by its
    // own transpose.
    if (Frame(from) == observer.frame)
        return Matrix33::identity();
    return std::visit(
        [&](auto to) -> Matrix33 {
            using O = decltype(to);
            if constexpr (std::is_same_v<O, std::monostate>)
                throw std::runtime_error("Second frame not initialized"); // refused by the test above
            else
                return internal::transformation<F, O>(*this, date, observer, models);
        },
        observer.frame.value);
}

// Resolves the first frame at run time and leaves the second to the typed form, so two nested
// visits settle the pair.
Matrix33 Orvel::getCoordinateTransformationMatrix(const JulianDay<TT>& date, const Frame& from,
                                                  const FrameObserver& observer, const AppliedModel& models) {
    return std::visit(
        [&](auto f) -> Matrix33 {
            using F = decltype(f);
            if constexpr (std::is_same_v<F, std::monostate>) {
                (void)(from == observer.frame); // throws "First frame not initialized"
                throw std::runtime_error("First frame not initialized");
            } else {
                // Here f is a concrete frame tag and not a Frame, so overload resolution picks the
                // template above and this function doesn't call itself.
                return getCoordinateTransformationMatrix(date, f, observer, models);
            }
        },
        from.value);
}

// Both frames are template arguments, so only the body is read from the observer, not its frame.
// The date is already TDB and goes to the orientation model without passing through ProcessorCTM.
template <class JD, class From, class To>
Matrix33 Orvel::getCoordinateTransformationMatrix(const JD& date, const FrameObserver& observer,
                                                  const AppliedModel& models) {
    // The body below doesn't depend on From or To, so any other combination has to fail at compile
    // time instead of returning this same rotation.
    static_assert(std::is_same_v<JD, JulianDay<TDB>> && std::is_same_v<From, BodyFixed> &&
                      std::is_same_v<To, BCRF>,
                  "only the TDB rotation from BodyFixed to BCRF");
    const OrientationBody& orientation = models.getSafeOrientationBody();
    // The model is asked for BCRF to BodyFixed. The inverse of a rotation is its transpose, which
    // gives the direction wanted here.
    return transpose(orientation.computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, date,
                                                                       observer.body(), *this, models));
}

// The (date, first frame) pairs of the two forms above and below, one list for
// both sets of instantiations.
#define ORVEL_FRAMES_FOR_EACH_MATRIX(X)                                                                      \
    X(JulianDay<TT>, BCRF)                                                                                   \
    X(JulianDay<TT>, GCRF)                                                                                   \
    X(JulianDay<TT>, TrueOfDate)                                                                             \
    X(JulianDay<TT>, BodyFixed)                                                                              \
    X(JulianDay<TT>, LocalCelestiodeticENU)                                                                  \
    X(JulianDay<TT>, MeanJ2000)                                                                              \
    X(JulianDay<TT>, EclipticJ2000)                                                                          \
    X(JulianDay<TT>, EclipticMeanOfDate)                                                                     \
    X(JulianDay<TT>, EclipticTrueOfDate)                                                                     \
    X(JulianDay<TDB>, BCRF)

// The template bodies live in this source file, so other translation units can link only to the
// pairs in the list. A new pair has to be added there, and then both the FrameObserver and the
// Observer forms get it.
#define ORVEL_FRAME_MATRIX(JD, F)                                                                            \
    template Matrix33 Orvel::getCoordinateTransformationMatrix(const JD&, F, const FrameObserver&,           \
                                                               const AppliedModel&);
ORVEL_FRAMES_FOR_EACH_MATRIX(ORVEL_FRAME_MATRIX)
#undef ORVEL_FRAME_MATRIX
template Matrix33 Orvel::getCoordinateTransformationMatrix<JulianDay<TDB>, BodyFixed, BCRF>(
    const JulianDay<TDB>&, const FrameObserver&, const AppliedModel&);

// The Observer forms.
template <class JD, class F>
Matrix33 Orvel::getCoordinateTransformationMatrix(const JD& date, F from, Observer observer,
                                                  const AppliedModel& models) {
    return getCoordinateTransformationMatrix(date, from, FrameObserver::of(observer), models);
}
Matrix33 Orvel::getCoordinateTransformationMatrix(const JulianDay<TT>& date, const Frame& from,
                                                  Observer observer, const AppliedModel& models) {
    return getCoordinateTransformationMatrix(date, from, FrameObserver::of(observer), models);
}
// From and To appear in no parameter and can't be deduced, hence the explicit template arguments
// in the forwarded call.
template <class JD, class From, class To>
Matrix33 Orvel::getCoordinateTransformationMatrix(const JD& date, Observer observer,
                                                  const AppliedModel& models) {
    return getCoordinateTransformationMatrix<JD, From, To>(date, FrameObserver::of(observer), models);
}

#define ORVEL_FRAME_MATRIX(JD, F)                                                                            \
    template Matrix33 Orvel::getCoordinateTransformationMatrix(const JD&, F, Observer, const AppliedModel&);
ORVEL_FRAMES_FOR_EACH_MATRIX(ORVEL_FRAME_MATRIX)
#undef ORVEL_FRAME_MATRIX
#undef ORVEL_FRAMES_FOR_EACH_MATRIX
template Matrix33
Orvel::getCoordinateTransformationMatrix<JulianDay<TDB>, BodyFixed, BCRF>(const JulianDay<TDB>&, Observer,
                                                                          const AppliedModel&);

// ---------------------------------------------------------------- CIP and CIO

std::array<double, 2> Orvel::getCIP(const JulianDay<TT>& date, const AppliedModel& models) const {
    const OrientationBodyEarth& earth = models.getSafeOrientationBodyEarth();
    std::array<double, 2> xy{};
    earth.computeCIP(date, xy[0], xy[1]);
    return xy;
}

// The pole is taken as the caller gives it and isn't recomputed, so a corrected CIP can be passed.
// It has to belong to the same date.
double Orvel::getCIO(const JulianDay<TT>& date, const std::array<double, 2>& xy,
                     const AppliedModel& models) const {
    return models.getSafeOrientationBodyEarth().computeCIO(date, xy[0], xy[1]);
}

std::array<double, 3> Orvel::getCIPCIO(const JulianDay<TT>& date, const AppliedModel& models) const {
    const OrientationBodyEarth& earth = models.getSafeOrientationBodyEarth();
    std::array<double, 3> xys{};
    earth.computeCIP(date, xys[0], xys[1]);
    // The locator takes the pole as input, so this must follow computeCIP; before it, both
    // coordinates would still be zero. The result is ordered X, Y, s.
    xys[2] = earth.computeCIO(date, xys[0], xys[1]);
    return xys;
}

// Results keep the order of the dates, and an empty list gives an empty result. If one date
// throws, the results already gathered are lost.
std::vector<std::array<double, 3>> Orvel::getCIPCIO(const std::vector<JulianDay<TT>>& dates,
                                                    const AppliedModel& models) const {
    std::vector<std::array<double, 3>> result;
    result.reserve(dates.size());
    for (const JulianDay<TT>& date : dates)
        result.push_back(getCIPCIO(date, models));
    return result;
}

template <class JD>
std::vector<ScalarQuantity<double, Radian>>
Orvel::getEquationOfTheEquinoxes(const std::vector<JD>& dates, const AppliedModel& models) const {
    // The lambda holds the models by reference, which is enough because it is used only within
    // this call. The Earth model is looked up again for each date converted.
    return transformVector(dates, [&models](const JD& date) {
        return ScalarQuantity<double, Radian>(
            models.getSafeOrientationBodyEarth().computeEquationOfTheEquinoxes(date));
    });
}
template std::vector<ScalarQuantity<double, Radian>>
Orvel::getEquationOfTheEquinoxes(const std::vector<JulianDay<TT>>&, const AppliedModel&) const;

} // namespace orvel
