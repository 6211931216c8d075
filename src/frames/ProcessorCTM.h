#pragma once
// ProcessorCTM and ProcessorCTM_Combine: the chains of frame steps behind
// Orvel::getCoordinateTransformationMatrix, fixed at compile time.
//
// ProcessorCTM<From, To>::compute is one step: the rotation R(X) from BCRF
// to each frame X, the direct steps GCRF -> TrueOfDate (Q), MeanJ2000 ->
// EclipticJ2000 (K) and BodyFixed -> LocalCelestiodeticENU (L), and the
// reverse of each as its transpose. Any other pair throws the message that
// names both frames. ProcessorCTM_Combine<From, Via, To> is the product of
// the step Via -> To and the step From -> Via, the latter computed first.
//
// R(BodyFixed) is the OrientationBody model's BCRF -> BodyFixed rotation at
// the TDB date, for the observer's body (for the Earth by a model whose grid
// is on, its rotation at the TT date itself); R(LocalCelestiodeticENU) is
// L R(BodyFixed). R(TrueOfDate), R(EclipticMeanOfDate) and
// R(EclipticTrueOfDate) come from the Earth model's grid when it is on, from
// the Earth base functions otherwise. Those are fetched anew for each factor
// that needs them. Dates: TT or TDB, converted with the geocentric TT-TDB
// model where a factor needs the other scale (TT to TDB on that model's grid
// when the Earth model's grid is on).

#include <type_traits>

#include "orvel/coordinates/Frame.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/CoordinateTransformationMatrix.h"
#include "orvel/frames/FrameObserver.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TimeScaleConversion.h"

namespace orvel {

namespace internal {

/// std::runtime_error "Orvel::getCoordinateTransformationMatrixInFrame
/// (ProcessorCTM) can't compute the coordinate transformation matrix from
/// <from> to <to>".
[[noreturn]] void throwNoFrameChain(const Frame& from, const Frame& to);

inline const ReferenceFrameBaseFunctions& earthBase(const AppliedModel& models) {
    return models.getSafeOrientationBodyEarth().getEarthFrameBaseFunctions();
}

inline JulianDay<TT> asTT(const JulianDay<TT>& date, const AppliedModel&) {
    return date;
}
inline JulianDay<TT> asTT(const JulianDay<TDB>& date, const AppliedModel& models) {
    return convertTimeScale(date, TT(), models.getSafeGeocentricTTmTDB());
}
inline JulianDay<TDB> asTDB(const JulianDay<TDB>& date, const AppliedModel&) {
    return date;
}
/// With the Earth model on its grid, TT-TDB comes from the TT-TDB model's own grid (within 1e-12 s
/// of the inversion, as the positions take it), otherwise from the fixed-point inversion of the
/// series.
inline JulianDay<TDB> asTDB(const JulianDay<TT>& date, const AppliedModel& models) {
    const GeocentricTTmTDBModel& model = models.getSafeGeocentricTTmTDB();
    const OrientationBodyEarth* earth =
        models.orientationBody ? models.orientationBody->getOrientationBodyEarth() : nullptr;
    if (!earth || !earth->usesGrid())
        return convertTimeScale(date, TDB(), model);
    return model.toTDBOnGrid(date);
}

/// The pairs with a step of their own, in their forward direction.
template <class From, class To> struct DirectStep : std::false_type {};
template <> struct DirectStep<BCRF, GCRF> : std::true_type {};
template <> struct DirectStep<BCRF, TrueOfDate> : std::true_type {};
template <> struct DirectStep<BCRF, BodyFixed> : std::true_type {};
template <> struct DirectStep<BCRF, LocalCelestiodeticENU> : std::true_type {};
template <> struct DirectStep<BCRF, MeanJ2000> : std::true_type {};
template <> struct DirectStep<BCRF, EclipticJ2000> : std::true_type {};
template <> struct DirectStep<BCRF, EclipticMeanOfDate> : std::true_type {};
template <> struct DirectStep<BCRF, EclipticTrueOfDate> : std::true_type {};
template <> struct DirectStep<GCRF, TrueOfDate> : std::true_type {};
template <> struct DirectStep<MeanJ2000, EclipticJ2000> : std::true_type {};
template <> struct DirectStep<BodyFixed, LocalCelestiodeticENU> : std::true_type {};

} // namespace internal

template <class From, class Via, class To> struct ProcessorCTM_Combine;

template <class From, class To> struct ProcessorCTM {
    template <class JD>
    static Matrix33 compute(Orvel& engine, const JD& date, const FrameObserver& observer,
                            const AppliedModel& models) {
        using namespace internal;
        if constexpr (DirectStep<To, From>::value) {
            return transpose(ProcessorCTM<To, From>::compute(engine, date, observer, models));
        } else if constexpr (!DirectStep<From, To>::value) {
            throwNoFrameChain(From{}, To{});
        } else if constexpr (std::is_same_v<From, BCRF> && std::is_same_v<To, GCRF>) {
            return computeCoordinateTransformationMatrix(BCRF{}, GCRF{}, earthBase(models));
        } else if constexpr (std::is_same_v<From, BCRF> && std::is_same_v<To, BodyFixed>) {
            const OrientationBody& orientation = models.getSafeOrientationBody();
            if constexpr (std::is_same_v<JD, JulianDay<TT>>) {
                // The Earth by a model on its grid: at the TT date itself, with no round trip
                // through TDB (which moves the date by up to one unit of its last bit). The TT-TDB
                // model is still required, so that the errors come as on the TDB road.
                const OrientationBodyEarth* earth = orientation.getOrientationBodyEarth();
                if (earth && earth->usesGrid() && models.geocentricTTmTDB &&
                    observer.body() == NaifIdBody(399))
                    return earth->computeMatrixBCRFBodyFixed(date, models, nullptr);
            }
            const JulianDay<TDB> tdb = asTDB(date, models);
            return orientation.computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, tdb,
                                                                     observer.body(), engine, models);
        } else if constexpr (std::is_same_v<From, BCRF> && std::is_same_v<To, LocalCelestiodeticENU>) {
            return ProcessorCTM_Combine<From, BodyFixed, To>::compute(engine, date, observer, models);
        } else if constexpr (std::is_same_v<From, BCRF> &&
                             (std::is_same_v<To, MeanJ2000> || std::is_same_v<To, EclipticJ2000>)) {
            return computeCoordinateTransformationMatrix(BCRF{}, To{}, earthBase(models));
        } else if constexpr (std::is_same_v<From, BCRF> || std::is_same_v<From, GCRF>) {
            // TrueOfDate and the ecliptics of date from BCRF, TrueOfDate from GCRF.
            const JulianDay<TT> tt = asTT(date, models);
            // The precession-nutation matrices from the Earth model's grid when it is on (the
            // BCRF to GCRF factor is the identity: from both, TrueOfDate is the BPN matrix).
            const OrientationBodyEarth& earth = models.getSafeOrientationBodyEarth();
            if (earth.usesGrid()) {
                if constexpr (std::is_same_v<To, TrueOfDate>)
                    return earth.computeMatrixBCRFTrueOfDate(tt);
                else if constexpr (std::is_same_v<To, EclipticMeanOfDate>)
                    return earth.computeMatrixBCRFEclipticMeanOfDate(tt);
                else if constexpr (std::is_same_v<To, EclipticTrueOfDate>)
                    return earth.computeMatrixBCRFEclipticTrueOfDate(tt);
            }
            return computeCoordinateTransformationMatrix(From{}, To{}, tt, earthBase(models));
        } else if constexpr (std::is_same_v<From, MeanJ2000>) {
            return computeCoordinateTransformationMatrix(MeanJ2000{}, EclipticJ2000{}, earthBase(models));
        } else {
            const std::array<double, 2> site = observer.site(engine);
            return computeCoordinateTransformationMatrix(BodyFixed{}, LocalCelestiodeticENU{},
                                                         Radians(site[0]), Radians(site[1]));
        }
    }
};

template <class From, class Via, class To> struct ProcessorCTM_Combine {
    template <class JD>
    static Matrix33 compute(Orvel& engine, const JD& date, const FrameObserver& observer,
                            const AppliedModel& models) {
        const Matrix33 first = ProcessorCTM<From, Via>::compute(engine, date, observer, models);
        return ProcessorCTM<Via, To>::compute(engine, date, observer, models) * first;
    }
};

} // namespace orvel
