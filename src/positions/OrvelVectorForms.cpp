// The per-date vector forms of the facade's quantities.
#include <cmath>
#include <tuple>

#include "orvel/coordinates/Proj.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/positions/EquationOfTime.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/units/ConvertUnit.h"
#include "orvel/units/ConvertUnitRuntime.h"
#include "positions/SeenFromItself.h"

namespace orvel {

namespace {

using Angle_rad = ScalarQuantity<double, Radian>;
// Period in radians for wrapTwoPi. Angles in this file are held as plain doubles in radians until
// they are wrapped in Angle_rad.
constexpr double kTwoPi = 6.283185307179586;

// Brings an angle in radians into one turn by adding or subtracting whole turns: 7.0 becomes about
// 0.716815 and -0.5 becomes about 5.783185. It steps one turn at a time, so it suits sums that are
// a few turns out at most, such as a sidereal time plus a longitude.
double wrapTwoPi(double x) {
    // An infinity would never leave the loops below, since taking a turn from it changes nothing.
    // Infinities and NaN therefore go back to the caller as they came.
    if (!std::isfinite(x))
        return x;
    // Exactly one turn also enters this loop and comes out as 0.
    while (x >= kTwoPi)
        x -= kTwoPi;
    while (x < 0.0)
        x += kTwoPi;
    return x;
}

// Fills, in parallel, the grid nodes that the dates need, when the Earth model's grid is on: the
// per-date functions then only interpolate. The nodes are the same whoever fills them, so the
// results are those of the single-date forms, bit for bit. The Earth rotation's nodes are filled
// only for an observer on a site or in a frame turning with a body (the others never ask them).
template <class JD>
void prepareGrids(const Orvel& engine, const std::vector<JD>& dates, const AppliedModel& models,
                  const Observer& observer) {
    // Without an orientation model the whole preparation is skipped, the TT-TDB grid included.
    // Returning here costs only speed, because the per-date functions compute their values either
    // way.
    if (dates.empty() || !models.orientationBody)
        return;
    // The pointer may be null, when the orientation model has no Earth part. That case is tested
    // before usesGrid is called on it.
    const OrientationBodyEarth* earth = models.orientationBody->getOrientationBodyEarth();
    if (!earth || !earth->usesGrid())
        return;
    // Any one of the three conditions is enough: a place off the centre, a body-fixed frame, or a
    // local east-north-up frame. An observer at a body's centre in some other frame skips the
    // rotation nodes but still gets the TT-TDB nodes below.
    if (observer.place.isPosNotAtCenter() || observer.frame == Frame(BodyFixed{}) ||
        observer.frame == Frame(LocalCelestiodeticENU{}))
        earth->prepareGrid(engine, dates);
    // Filled whatever the observer is, unlike the rotation nodes, but reached only when the Earth
    // model's grid is on. The TT-TDB model is optional, hence the test.
    if (models.geocentricTTmTDB)
        models.geocentricTTmTDB->prepareGrid(engine, dates);
}

/// What the position tables ask of a body seen from the observer's own body would be the origin of the
/// observer's frame on every row, longitude 0 and latitude 0: refused by name.
const char* const kPositions = "positions";

} // namespace

// The rotation angle depends on UT1 alone, so each date is first converted to UT1 with the
// conversion models carried by the same AppliedModel. The result follows the order of the dates,
// one angle per date.
template <class JD>
std::vector<Angle_rad> Orvel::getEarthRotationAngle(const std::vector<JD>& dates,
                                                    const AppliedModel& models) const {
    return transformVector(dates, [&models](const JD& t) {
        const OrientationBodyEarth& earth = models.getSafeOrientationBodyEarth();
        return Angle_rad(earth.computeEarthRotationAngle(toJulianDay(t, UT1{}, models)));
    });
}

// Difference between the Earth rotation angle and the Greenwich apparent sidereal time at the same
// instant. It is returned as subtracted, with no wrapTwoPi, so a caller that needs a given range
// must reduce it.
template <class JD>
std::vector<Angle_rad> Orvel::getEquationOfTheOrigins(const std::vector<JD>& dates,
                                                      const AppliedModel& models) const {
    return transformVector(dates, [&models](const JD& t) {
        const OrientationBodyEarth& earth = models.getSafeOrientationBodyEarth();
        // Converted once and used in both terms, so that the two angles refer to exactly the same
        // UT1 instant and their difference carries no conversion mismatch.
        const JulianDay<UT1> ut1 = toJulianDay(t, UT1{}, models);
        return Angle_rad(earth.computeEarthRotationAngle(ut1) -
                         earth.computeGreenwichApparentSiderealTime(ut1, t));
    });
}

// Sidereal time needs the date in two scales: UT1 for the rotation of the Earth, and the caller's
// own date t for the slowly varying part. Swapping the two arguments would give a wrong angle,
// even where the types allowed it.
template <class JD>
std::vector<Angle_rad> Orvel::getGreenwichMeanSiderealTime(const std::vector<JD>& dates,
                                                           const AppliedModel& models) const {
    return transformVector(dates, [&models](const JD& t) {
        const OrientationBodyEarth& earth = models.getSafeOrientationBodyEarth();
        return Angle_rad(earth.computeGreenwichMeanSiderealTime(toJulianDay(t, UT1{}, models), t));
    });
}

// Same two-scale call as the mean form, but through the model's apparent sidereal time.
// getEquationOfTheOrigins and getLocalApparentSiderealTime make this same model call, so the three
// stay consistent for a given AppliedModel.
template <class JD>
std::vector<Angle_rad> Orvel::getGreenwichApparentSiderealTime(const std::vector<JD>& dates,
                                                               const AppliedModel& models) const {
    return transformVector(dates, [&models](const JD& t) {
        const OrientationBodyEarth& earth = models.getSafeOrientationBodyEarth();
        return Angle_rad(earth.computeGreenwichApparentSiderealTime(toJulianDay(t, UT1{}, models), t));
    });
}

// Single-date form for TT, which runs the same steps as one row of the vector form. A change to
// either must be made to both, or a table and a single call would disagree.
Angle_rad Orvel::getGreenwichApparentSiderealTime(const JulianDay<TT>& t, const AppliedModel& models) const {
    const OrientationBodyEarth& earth = models.getSafeOrientationBodyEarth();
    return Angle_rad(earth.computeGreenwichApparentSiderealTime(toJulianDay(t, UT1{}, models), t));
}

// Adds the longitude of the observer's place to the Greenwich apparent sidereal time and reduces
// the sum to one turn. Of the observer only the place is used; its frame plays no part here.
template <class JD>
std::vector<Angle_rad> Orvel::getLocalApparentSiderealTime(const std::vector<JD>& dates, Observer observer,
                                                           const AppliedModel& models) const {
    return transformVector(dates, [this, &observer, &models](const JD& t) {
        const OrientationBodyEarth& earth = models.getSafeOrientationBodyEarth();
        const double gast = earth.computeGreenwichApparentSiderealTime(toJulianDay(t, UT1{}, models), t);
        Place::Celestiodetic site;
        // The place is resolved to celestiodetic coordinates through the engine's data manager,
        // since it may not be given in that form.
        observer.place.getPosCelestiodetic(dataManager, site);
        // The site's own units may differ, so it is converted to radians before its longitude is
        // added to gast, which is in radians.
        PosCelestiodeticRaw<Radian, Radian, Km> radians;
        radians.convertFrom(site);
        // With gast 6.0 and a longitude of 1.0 the sum 7.0 is returned as about 0.716815. With
        // gast 0.5 and a longitude of -1.0 the sum -0.5 is returned as about 5.783185.
        return Angle_rad(wrapTwoPi(gast + radians.lon()));
    });
}

// The date goes to the model as given, with no UT1 conversion, because nutation does not follow
// the Earth's daily rotation. Each pair keeps the order in which computeNutationAngle returns it.
template <class JD>
std::vector<std::tuple<Angle_rad, Angle_rad>> Orvel::getNutationAngle(const std::vector<JD>& dates,
                                                                      const AppliedModel& models) const {
    return transformVector(dates, [&models](const JD& t) {
        const std::tuple<double, double> n = models.getSafeOrientationBodyEarth().computeNutationAngle(t);
        return std::make_tuple(Angle_rad(std::get<0>(n)), Angle_rad(std::get<1>(n)));
    });
}

// Both places are checked against the observer before any grid is filled, so a refused request
// does no preparation work. The rows then come from the single-date overload.
template <class JD>
std::vector<Angle_rad> Orvel::getElongation(const std::vector<JD>& dates, const Place& first,
                                            const Place& second, Observer observer,
                                            const AppliedModel& models) {
    internal::refuseSeenFromItself(first, observer, kPositions);
    internal::refuseSeenFromItself(second, observer, kPositions);
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, &first, &second, &observer, &models](const JD& t) {
        // The argument is one date and not a vector, so this resolves to the single-date overload
        // and does not recurse. The other forms below that call their own name rely on the same
        // rule.
        return getElongation(t, first, second, observer, models);
    });
}

// The place and observer are by-value parameters captured by reference. They outlive the lambda's
// use, because the finished vector is built before this function returns.
template <class JD>
std::vector<Angle_rad> Orvel::getZenithDistance(const std::vector<JD>& dates, Place place, Observer observer,
                                                const AppliedModel& models) {
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, &place, &observer, &models](const JD& t) {
        return getZenithDistance(t, place, observer, models);
    });
}

// The rows are in seconds, unlike the angle forms around it. The body is a small identifier and is
// captured by value.
template <class JD>
std::vector<ScalarQuantity<double, Second>> Orvel::getLightTimeFrom(const std::vector<JD>& dates,
                                                                    NaifIdBody body, Observer observer,
                                                                    const AppliedModel& models) {
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, body, &observer, &models](const JD& t) {
        return getLightTimeFrom(t, body, observer, models);
    });
}

// Each row is a longitude and latitude difference, both in radians, typed as a difference so that
// it is not mistaken for a position. The places are passed on in the caller's order, which must be
// kept since a difference depends on it.
template <class JD>
std::vector<TupleAngleQuantity<double, Radian, Radian, SpecializeDiffLonLat<double, Radian, Radian>>>
Orvel::getPosDiffDelta(const std::vector<JD>& dates, const Place& first, const Place& second,
                       Observer observer, const AppliedModel& models) {
    internal::refuseSeenFromItself(first, observer, kPositions);
    internal::refuseSeenFromItself(second, observer, kPositions);
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, &first, &second, &observer, &models](const JD& t) {
        return getPosDiffDelta(t, first, second, observer, models);
    });
}

// Grid preparation comes first so that the per-date calls find their nodes ready; it changes the
// time taken and not the angles.
template <class JD>
std::vector<Angle_rad> Orvel::getParallacticAngle(const std::vector<JD>& dates, Place place,
                                                  Observer observer, const AppliedModel& models) {
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, &place, &observer, &models](const JD& t) {
        return getParallacticAngle(t, place, observer, models);
    });
}

// One angle per date, taken unchanged from the single-date form, with no range reduction added
// here.
template <class JD>
std::vector<Angle_rad> Orvel::getNorthPolePositionAngle(const std::vector<JD>& dates, NaifIdBody body,
                                                        Observer observer, const AppliedModel& models) {
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, body, &observer, &models](const JD& t) {
        return getNorthPolePositionAngle(t, body, observer, models);
    });
}

// getDefectIlluminationPositionAngle is derived from the single-date form of this quantity, so a
// change of sign or range convention there shows in both tables.
template <class JD>
std::vector<Angle_rad> Orvel::getSubSolarPointPositionAngle(const std::vector<JD>& dates, NaifIdBody body,
                                                            Observer observer, const AppliedModel& models) {
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, body, &observer, &models](const JD& t) {
        return getSubSolarPointPositionAngle(t, body, observer, models);
    });
}

// The direction opposite to the sub-solar point's position angle, obtained by a half turn from the
// single-date form.
template <class JD>
std::vector<Angle_rad> Orvel::getDefectIlluminationPositionAngle(const std::vector<JD>& dates,
                                                                 NaifIdBody body, Observer observer,
                                                                 const AppliedModel& models) {
    constexpr double kPi = 3.141592653589793;
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, body, &observer, &models](const JD& t) {
        const double p = getSubSolarPointPositionAngle(t, body, observer, models).data();
        // The half turn is added away from zero, so the sign of p is kept: 1.0 gives about
        // 4.141593 and -1.0 gives about -4.141593. Zero takes the positive branch and gives pi.
        // The result is not wrapped, so its magnitude is at least pi.
        return Angle_rad(p < 0.0 ? p - kPi : p + kPi);
    });
}

// Air mass is a pure ratio, hence plain doubles where the neighbouring forms return typed
// quantities.
template <class JD>
std::vector<double> Orvel::getAirMass(const std::vector<JD>& dates, Place place, Observer observer,
                                      const AppliedModel& models) {
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, &place, &observer, &models](const JD& t) {
        return getAirMass(t, place, observer, models);
    });
}

// The work is delegated to the equation-of-time model held in models, not to a single-date
// overload of this class.
template <class JD>
std::vector<Angle_rad> Orvel::getEquationOfTime(const std::vector<JD>& dates, Observer observer,
                                                const AppliedModel& models) {
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, &observer, &models](const JD& t) {
        // The model receives this engine and the full model set along with the date and observer,
        // so it can ask for whatever positions it needs under the same models.
        return models.getSafeEquationOfTime().compute(t, observer, *this, models);
    });
}

// Rows are full Pos values, not bare angles, as in the three forms that follow.
template <class JD>
std::vector<Pos> Orvel::getSubSolarPoint(const std::vector<JD>& dates, NaifIdBody body, Observer observer,
                                         const AppliedModel& models) {
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, body, &observer, &models](const JD& t) {
        return getSubSolarPoint(t, body, observer, models);
    });
}

// Companion of getSubSolarPoint with the same parameters and the same preparation; the two differ
// only in the single-date form they call.
template <class JD>
std::vector<Pos> Orvel::getSubObserverPoint(const std::vector<JD>& dates, NaifIdBody body, Observer observer,
                                            const AppliedModel& models) {
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, body, &observer, &models](const JD& t) {
        return getSubObserverPoint(t, body, observer, models);
    });
}

// Only the target is checked against the observer; centre and proj go straight to the single-date
// form. The projection is held by reference, so it must stay alive for the duration of the call.
template <class JD>
std::vector<Pos> Orvel::getPosPlane(const std::vector<JD>& dates, NaifIdBody target, NaifIdBody centre,
                                    Observer observer, const Proj& proj, const AppliedModel& models) {
    // The check works on a Place, so the body identifier is wrapped in a temporary one for it.
    internal::refuseSeenFromItself(Place(target), observer, kPositions);
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, target, centre, &observer, &proj, &models](const JD& t) {
        return getPosPlane(t, target, centre, observer, proj, models);
    });
}

// The general position table. The refusal runs before the grids are prepared, so asking for the
// observer's own body fails at once, even for a long list of dates.
template <class JD>
std::vector<Pos> Orvel::getPos(const std::vector<JD>& dates, Place place, Observer observer,
                               const AppliedModel& models) {
    internal::refuseSeenFromItself(place, observer, kPositions);
    prepareGrids(*this, dates, models, observer);
    return transformVector(dates, [this, &place, &observer, &models](const JD& t) {
        return getPos(t, place, observer, models);
    });
}

using Dates = std::vector<JulianDay<TT>>;
// The template bodies live in this source file, so other translation units can link only to the
// forms instantiated here. JD is deduced as JulianDay<TT> from the Dates parameter. A new vector
// form, or another date type, needs its own line in this list or its callers fail at link time.
template std::vector<Angle_rad> Orvel::getEarthRotationAngle(const Dates&, const AppliedModel&) const;
template std::vector<Angle_rad> Orvel::getEquationOfTheOrigins(const Dates&, const AppliedModel&) const;
template std::vector<Angle_rad> Orvel::getGreenwichMeanSiderealTime(const Dates&, const AppliedModel&) const;
template std::vector<Angle_rad> Orvel::getGreenwichApparentSiderealTime(const Dates&,
                                                                        const AppliedModel&) const;
template std::vector<Angle_rad> Orvel::getLocalApparentSiderealTime(const Dates&, Observer,
                                                                    const AppliedModel&) const;
template std::vector<std::tuple<Angle_rad, Angle_rad>> Orvel::getNutationAngle(const Dates&,
                                                                               const AppliedModel&) const;
// From here on the members are not const, unlike the six above. The qualifier is part of the
// signature, so each line must match its definition exactly.
template std::vector<Angle_rad> Orvel::getElongation(const Dates&, const Place&, const Place&, Observer,
                                                     const AppliedModel&);
template std::vector<Angle_rad> Orvel::getZenithDistance(const Dates&, Place, Observer, const AppliedModel&);
template std::vector<ScalarQuantity<double, Second>> Orvel::getLightTimeFrom(const Dates&, NaifIdBody,
                                                                             Observer, const AppliedModel&);
// The return type has to be repeated in full, the difference specialisation included, for the
// instantiation to match the template.
template std::vector<TupleAngleQuantity<double, Radian, Radian, SpecializeDiffLonLat<double, Radian, Radian>>>
Orvel::getPosDiffDelta(const Dates&, const Place&, const Place&, Observer, const AppliedModel&);
template std::vector<Angle_rad> Orvel::getParallacticAngle(const Dates&, Place, Observer,
                                                           const AppliedModel&);
template std::vector<Angle_rad> Orvel::getNorthPolePositionAngle(const Dates&, NaifIdBody, Observer,
                                                                 const AppliedModel&);
template std::vector<Angle_rad> Orvel::getSubSolarPointPositionAngle(const Dates&, NaifIdBody, Observer,
                                                                     const AppliedModel&);
template std::vector<Angle_rad> Orvel::getDefectIlluminationPositionAngle(const Dates&, NaifIdBody, Observer,
                                                                          const AppliedModel&);
template std::vector<double> Orvel::getAirMass(const Dates&, Place, Observer, const AppliedModel&);
template std::vector<Angle_rad> Orvel::getEquationOfTime(const Dates&, Observer, const AppliedModel&);
template std::vector<Pos> Orvel::getSubSolarPoint(const Dates&, NaifIdBody, Observer, const AppliedModel&);
template std::vector<Pos> Orvel::getSubObserverPoint(const Dates&, NaifIdBody, Observer, const AppliedModel&);
template std::vector<Pos> Orvel::getPosPlane(const Dates&, NaifIdBody, NaifIdBody, Observer, const Proj&,
                                             const AppliedModel&);
template std::vector<Pos> Orvel::getPos(const Dates&, Place, Observer, const AppliedModel&);

} // namespace orvel
