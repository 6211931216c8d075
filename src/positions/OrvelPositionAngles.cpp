// Parallactic angle and the position angles of a body's north pole and sub-solar point.
#include <cmath>
#include <stdexcept>

#include "orvel/coordinates/Pos.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/SubSolarPointModel.h"
#include "orvel/timescale/TimeScaleConversion.h"

namespace orvel {

namespace {

using V3 = VectorND<double, 3>;

// The vector must not be zero: the division would turn its components into NaN.
V3 unitOf(const V3& v) {
    return v * (1.0 / norm(v));
}

/// atan2(v . E, v . N) at the direction s, with north the z axis of the frame: E = z x s, N = z - s_z s.
double positionAngle(const V3& v, const V3& s) {
    // The direction s must be a unit vector, as the last term of north is 1 - s_z^2 written as a
    // sum of squares. East and north then have the same length, which cancels in atan2, and both
    // are perpendicular to s, so v needs neither unit length nor removal of its part along s. For
    // s = (1, 0, 0) and v = (0, 1, 0) the result is pi/2, due east. At the poles of the frame both
    // axes vanish and the angle has no meaning.
    const V3 east(-s[1], s[0], 0.0);
    const V3 north(-s[0] * s[2], -s[1] * s[2], s[0] * s[0] + s[1] * s[1]);
    return std::atan2(dot(v, east), dot(v, north));
}

} // namespace

template <class JD, class P>
ScalarQuantity<double, Radian> Orvel::getParallacticAngle(JD date, P place, Observer observer,
                                                          const AppliedModel& models) {
    // The pole used below is the z axis (0, 0, 1), which is the celestial pole of date in this
    // frame, so another frame is refused.
    if (!(observer.frame == Frame(TrueOfDate{})))
        throw std::runtime_error(
            "Computation of the parallactic angle requires that the frame of the terrestrial "
            "observer is the frame TrueOfDate");
    const AppliedModel airless = models.selectAirlessModels();
    const MatrixMN<double, 3, 3> localToDate =
        getCoordinateTransformationMatrix(date, LocalCelestiodeticENU{}, observer, airless);
    // The third column is the image of the local up axis, that is, the zenith in the frame of
    // date.
    const V3 zenith(localToDate(0, 2), localToDate(1, 2), localToDate(2, 2));
    PosCartesian<Km> target;
    // The target is taken from the centre of the observer's body; the site enters through the
    // zenith alone.
    getPos(date, place, observer.getAtCenterOfBody(), airless, target);
    const V3 s = unitOf(target.vector());
    const V3 pole(0.0, 0.0, 1.0);
    const V3 ps = cross(pole, s);
    const V3 e = unitOf(ps);
    // Here e points east at the target, w points south, and c is normal to the great circle
    // through zenith and target. The result equals the angle of the zenith from north through
    // east. With s = (1, 0, 0) and zenith (0.6, 0.8, 0), w and c are both (0, 0, -1), which gives
    // atan2(1, 0) = pi/2. A target at the pole or at the zenith leaves a zero cross product and no
    // defined angle.
    const V3 w = unitOf(cross(ps, s));
    const V3 c = unitOf(cross(zenith, s));
    return ScalarQuantity<double, Radian>(std::atan2(dot(w, c), dot(e, c)));
}

template <class JD>
ScalarQuantity<double, Radian> Orvel::getNorthPolePositionAngle(JD date, NaifIdBody body, Observer observer,
                                                                const AppliedModel& models) {
    const AppliedModel airless = models.selectAirlessModels();
    const JulianDay<TDB> dateTDB = convertTimeScale(date, TDB{}, airless.getSafeGeocentricTTmTDB());
    const MatrixMN<double, 3, 3> bodyToBCRF =
        getCoordinateTransformationMatrix<JulianDay<TDB>, BodyFixed, BCRF>(dateTDB, Observer(body, BCRF{}),
                                                                           airless);
    V3 pole = bodyToBCRF * V3(0.0, 0.0, 1.0);
    // The pole is already in BCRF, so a rotation is needed just for other frames. It must share
    // the frame of s, because positionAngle takes north from that frame's z axis.
    if (!(observer.frame == Frame(BCRF{})))
        pole = getCoordinateTransformationMatrix(date, BCRF{}, observer, airless) * pole;
    const V3 s = unitOf(getPos(date, Place(body), observer, airless).getCartesianKm().vector());
    double theta = positionAngle(pole, s);
    // atan2 gives negative angles west of north; a full turn brings them into the range from 0 to
    // 2 pi, so -0.5 becomes about 5.783.
    if (theta < 0.0)
        theta += 6.283185307179586;
    return ScalarQuantity<double, Radian>(theta);
}

template <class JD>
ScalarQuantity<double, Radian> Orvel::getSubSolarPointPositionAngle(JD date, NaifIdBody body,
                                                                    Observer observer,
                                                                    const AppliedModel& models) {
    const AppliedModel airless = models.selectAirlessModels();
    const std::pair<PosLonLatDist<Radian, Radian, Km>, JulianDay<TT>> point =
        airless.getSafeSubSolarPoint().compute(date, body, observer, *this, airless);
    const V3 q0 = Pos(point.first, BodyFixed{}).convertToCartesian(Unit::Id::Km).getCartesianKm().vector();
    // The model returns the point with its own TT date. The body-fixed vector is turned into BCRF
    // at that date, not at the observer's, so that the body's rotation matches the point.
    const JulianDay<TDB> atBodyTDB = convertTimeScale(point.second, TDB{}, airless.getSafeGeocentricTTmTDB());
    V3 q = getCoordinateTransformationMatrix<JulianDay<TDB>, BodyFixed, BCRF>(
               atBodyTDB, Observer(body, BCRF{}), airless) *
           q0;
    // The turn into the observer's frame uses the observation date again, as the direction s below
    // does.
    if (!(observer.frame == Frame(BCRF{})))
        q = getCoordinateTransformationMatrix(date, BCRF{}, observer, airless) * q;
    const V3 s = unitOf(getPos(date, Place(body), observer, airless).getCartesianKm().vector());
    // The angle keeps the sign of atan2, negative towards the west, unlike the pole's angle above.
    // The length of q, the distance of the point from the body's centre, cancels.
    return ScalarQuantity<double, Radian>(positionAngle(q, s));
}

template ScalarQuantity<double, Radian> Orvel::getParallacticAngle(JulianDay<TT>, Place, Observer,
                                                                   const AppliedModel&);
template ScalarQuantity<double, Radian> Orvel::getNorthPolePositionAngle(JulianDay<TT>, NaifIdBody, Observer,
                                                                         const AppliedModel&);
template ScalarQuantity<double, Radian> Orvel::getSubSolarPointPositionAngle(JulianDay<TT>, NaifIdBody,
                                                                             Observer, const AppliedModel&);

} // namespace orvel
