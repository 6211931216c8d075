// Elongation, coordinate differences, light time from a body and zenith distance.
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/LightTimeTravel.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/units/AngleMath.h"
#include "positions/PositionMemo.h"

namespace orvel {

// Equal places give exactly zero before a position is computed, so neither the date nor the models
// are used then. Otherwise the angle is taken between the two airless directions. A rotation into
// the observer's frame turns both vectors alike, so the choice of frame does not change the
// result.
template <class JD>
ScalarQuantity<double, Radian> Orvel::getElongation(JD date, const Place& first, const Place& second,
                                                    Observer observer, const AppliedModel& models) {
    if (first == second)
        return ScalarQuantity<double, Radian>(0.0);
    // The two places share the observer's states and the date's time scales.
    const internal::PositionMemoScope scope;
    // The selection shared by the thread: a copy of the models would count references that every
    // thread evaluating the same models contends for.
    const internal::SelectedModels airless(models, internal::Selection::Airless);
    // Both positions have to be taken while the memo scope and the airless selection above are
    // alive. The two places must lie away from the observer: a zero vector has no direction, and
    // its scaling below would give NaN.
    const VectorND<double, 3> p1 = getPos(date, first, observer, airless.get()).getCartesianKm().vector();
    const VectorND<double, 3> p2 = getPos(date, second, observer, airless.get()).getCartesianKm().vector();
    return getAngleBetweenUnitVectors(p1 * (1.0 / norm(p1)), p2 * (1.0 / norm(p2)));
}

template <class JD>
TupleAngleQuantity<double, Radian, Radian, SpecializeDiffLonLat<double, Radian, Radian>>
Orvel::getPosDiffDelta(JD date, const Place& first, const Place& second, Observer observer,
                       const AppliedModel& models) {
    PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> a;
    PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> b;
    getPos(date, first, observer, models, a);
    getPos(date, second, observer, models, b);
    // The order is first minus second. The longitude part is a difference of coordinates, not an
    // arc on the sky: at latitude 60 degrees, 0.02 rad of longitude spans about 0.01 rad. Use
    // getElongation for the true separation.
    return TupleAngleQuantity<double, Radian, Radian, SpecializeDiffLonLat<double, Radian, Radian>>(
        a.lon() - b.lon(), a.lat() - b.lat());
}

template <class JD>
ScalarQuantity<double, Second> Orvel::getLightTimeFrom(JD date, NaifIdBody body, Observer observer,
                                                       const AppliedModel& models) {
    const JulianDay<TDB> dateTDB = toJulianDay(date, TDB{}, models);
    // The observer keeps its place but its frame is replaced by BCRF, the frame that the TDB form
    // of getPos also insists on. The caller's frame therefore has no effect on the light time.
    const Observer barycentric(observer.place, BCRF{});
    // The observer is at the receiving end, so tau counts back from the date: getPos subtracts the
    // same quantity to reach the emission date.
    const ScalarQuantity<double, Day> tau = models.getSafeLightTimeTravel().compute(
        dateTDB, Place(body), barycentric, *this, models, LightTimeTravel::ObserverReceives);
    // The model answers in days: 0.00577 day becomes about 498.5 s.
    return ScalarQuantity<double, Second>(86400.0 * tau.data());
}

template <class JD, class P>
ScalarQuantity<double, Radian> Orvel::getZenithDistance(JD date, P place, Observer observer,
                                                        const AppliedModel& models) {
    PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> azEl;
    getPos(date, place, observer, models, azEl);
    // The result runs from 0 at the zenith to pi at the nadir, so an elevation of -0.1 rad gives
    // about 1.671. With a refraction model and an observer in LocalCelestiodeticENU, getPos
    // returns the refracted elevation and this is the apparent distance.
    return ScalarQuantity<double, Radian>(1.5707963267948966 - azEl.lat());
}

// These instantiations cover TT dates, and Place for the zenith distance. Other argument types
// need their own lines to link.
template ScalarQuantity<double, Radian> Orvel::getElongation(JulianDay<TT>, const Place&, const Place&,
                                                             Observer, const AppliedModel&);
template TupleAngleQuantity<double, Radian, Radian, SpecializeDiffLonLat<double, Radian, Radian>>
Orvel::getPosDiffDelta(JulianDay<TT>, const Place&, const Place&, Observer, const AppliedModel&);
template ScalarQuantity<double, Second> Orvel::getLightTimeFrom(JulianDay<TT>, NaifIdBody, Observer,
                                                                const AppliedModel&);
template ScalarQuantity<double, Radian> Orvel::getZenithDistance(JulianDay<TT>, Place, Observer,
                                                                 const AppliedModel&);

} // namespace orvel
