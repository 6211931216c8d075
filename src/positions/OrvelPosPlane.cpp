// Plane-of-sky positions of one body about another.
#include <cmath>
#include <limits>

#include "orvel/coordinates/FieldProj.h"
#include "orvel/coordinates/Pos.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/coordinates/Proj.h"
#include "orvel/engine/Orvel.h"

namespace orvel {

// The other two forms rest on this one, and the type of the output argument selects it. Centre and
// target are seen at the same date by the same observer with the same models, so their offset is
// between like directions. The output is assigned last: if a step throws, it keeps its old value.
template <class JD, class T, class C>
void Orvel::getPosPlane(
    JD date, T target, C centre, Observer observer, const Proj& proj, const AppliedModel& models,
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>>& out) {
    PosDirLonLatRad centreDirection;
    getPos(date, Place(centre), observer, models, centreDirection);
    // The largest finite double serves as both extents, so that the field itself does not limit
    // how far the target may lie from the centre.
    const ScalarQuantity<double, Radian> unbounded(std::numeric_limits<double>::max());
    const FieldProjSphere field(proj, centreDirection, centreDirection, ScalarQuantity<double, Radian>(0.0),
                                unbounded, unbounded);
    PosDirLonLatRad targetDirection;
    getPos(date, Place(target), observer, models, targetDirection);
    const PlaneCartesianRad q = field.toPlaneCartesian(targetDirection);
    out = TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>>(q.first(),
                                                                                                  q.second());
}

template <class JD, class T, class C>
Pos Orvel::getPosPlane(JD date, T target, C centre, Observer observer, const Proj& proj,
                       const AppliedModel& models) {
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>> q;
    getPosPlane(date, target, centre, observer, proj, models, q);
    // The plane coordinates carry the observer's frame, since both directions were expressed in
    // it.
    return Pos(q, observer.frame);
}

template <class JD, class T, class C>
void Orvel::getPosPlane(
    JD date, T target, C centre, Observer observer, const Proj& proj, const AppliedModel& models,
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneDistAz<double, Radian, Radian>>& out) {
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>> q;
    // The Cartesian type of q picks the first overload, so this form cannot call itself.
    getPosPlane(date, target, centre, observer, proj, models, q);
    // Counted from the eta axis (north) towards the xi axis (east); two infinities give pi/4.
    out = TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneDistAz<double, Radian, Radian>>(
        std::hypot(q.first(), q.second()), std::atan2(q.first(), q.second()));
}

// One instantiation for each of the three forms, with TT dates and NAIF bodies at both ends.
template Pos Orvel::getPosPlane(JulianDay<TT>, NaifIdBody, NaifIdBody, Observer, const Proj&,
                                const AppliedModel&);
template void
Orvel::getPosPlane(JulianDay<TT>, NaifIdBody, NaifIdBody, Observer, const Proj&, const AppliedModel&,
                   TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>>&);
template void Orvel::getPosPlane(
    JulianDay<TT>, NaifIdBody, NaifIdBody, Observer, const Proj&, const AppliedModel&,
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneDistAz<double, Radian, Radian>>&);

} // namespace orvel
