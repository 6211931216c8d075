// The geometric and apparent positions of the facade and their typed forms.
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/CoordinateTransformationMatrix.h"
#include "orvel/frames/FrameObserver.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/positions/ApparentAngularRadius.h"
#include "orvel/positions/LightDeflection.h"
#include "orvel/positions/LightTimeTravel.h"
#include "orvel/positions/ProperDirection.h"
#include "orvel/stars/StarCatalogProvider.h"
#include "orvel/stars/StarMotion.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/TimeScaleConversion.h"
#include "orvel/timescale/UT1mTTModel.h"
#include "orvel/units/ConvertUnitRuntime.h"
#include "positions/PositionMath.h"
#include "positions/PositionMemo.h"

namespace orvel {

namespace {

constexpr Unit::eUnit kKm = 1;
constexpr Unit::eUnit kRad = 6;

// The Earth orientation model when its grid is on: the apparent positions then take their fast
// forms (TT-TDB on the grid and carried with the date, site velocity from the rotation rate).
const OrientationBodyEarth* fastEarth(const AppliedModel& models) {
    const OrientationBodyEarth* earth = internal::earthOrientation(models.orientationBody.get());
    return earth && earth->usesGrid() ? earth : nullptr;
}

JulianDay<TDB> toTDB(const JulianDay<TT>& date, const AppliedModel& models) {
    const GeocentricTTmTDBModel& model = models.getSafeGeocentricTTmTDB();
    const OrientationBodyEarth* earth = fastEarth(models);
    // The places of one evaluation convert the same date: once per memo, on the route taken.
    const JulianDay<TDB> tdb = internal::memoTDB(date, &model, earth, [&] {
        if (!earth)
            return convertTimeScale(date, TDB(), model);
        return model.toTDBOnGrid(date);
    });
    if (earth)
        internal::carryTT(tdb, &model, date);
    return tdb;
}
JulianDay<TT> toTT(const JulianDay<TDB>& date, const AppliedModel& models) {
    const GeocentricTTmTDBModel& model = models.getSafeGeocentricTTmTDB();
    return internal::memoTT(date, &model, [&] { return convertTimeScale(date, TT(), model); });
}

Pos cartesianPos(const PosCartesian<Km>& v, const Frame& frame) {
    return Pos(Pos::Cartesian(v.x(), v.y(), v.z(), UnitSignedDistance(Km())), frame);
}

// The vector of a site or constant vector from the centre of its body in its own frame.
VectorND<double, 3> localVector(Orvel& engine, const Place& place, Frame& from) {
    if (const auto* cv = std::get_if<Place::ConstantVector>(&place.value)) {
        from = cv->position.frame;
        return cv->position.convertToCartesian(kKm).getCartesianKm().vector();
    }
    Place::Celestiodetic site;
    place.getPosCelestiodetic(engine.dataManager, site);
    PosCelestiodetic<Radian, Radian, Km> q;
    static_cast<PosCelestiodeticRaw<Radian, Radian, Km>&>(q).convertFrom(site);
    q.frameProperty = site.frameProperty;
    PosCartesian<Km> out;
    convertCelestiodeticToCartesian(q, out);
    from = Frame(BodyFixed{});
    return out.vector();
}

// The rotation of the frame `from` of a place on `body` into BCRF at tTT, kept for the call.
internal::SiteRotation siteRotation(Orvel& engine, const JulianDay<TT>& tTT, const Frame& from,
                                    NaifIdBody body, const AppliedModel& models) {
    return internal::memoRotation(
        tTT, body.id, static_cast<int>(from.value.index()), models.orientationBody.get(),
        models.geocentricTTmTDB.get(), models.ut1mTT.get(), [&] {
            internal::SiteRotation r{MatrixMN<double, 3, 3>::identity(), VectorND<double, 3>(0.0, 0.0, 0.0)};
            const OrientationBodyEarth* earth = fastEarth(models);
            if (earth && body == NaifIdBody(399) && from == Frame(BodyFixed{}) && models.geocentricTTmTDB)
                r.toBCRF = transpose(earth->computeMatrixBCRFBodyFixed(tTT, models, &r.axisBCRF));
            else
                r.toBCRF = engine.getCoordinateTransformationMatrix(tTT, from, Observer(body, Frame(BCRF{})),
                                                                    models);
            return r;
        });
}

// The vector of a site or constant vector from the centre of its body, rotated into BCRF at tTT.
VectorND<double, 3> localVectorInBCRF(Orvel& engine, const JulianDay<TT>& tTT, const Place& place,
                                      NaifIdBody body, const AppliedModel& models) {
    Frame from;
    const VectorND<double, 3> v = localVector(engine, place, from);
    if (from == Frame(BCRF{}))
        return v;
    return siteRotation(engine, tTT, from, body, models).toBCRF * v;
}

// A star from the solar-system barycentre at a TDB date: a catalogue star's record comes from the star
// catalogue provider's position order; a star given by its record needs no provider.
PosCartesian<Km> starFromBarycentre(Orvel& engine, const JulianDay<TDB>& date, const Place& place) {
    const Observer barycentre(NaifIdBody(0), Frame(BCRF{}));
    if (const auto* id = std::get_if<StarId>(&place.value)) {
        const StarCatalogProvider& stars = engine.dataManager.getProvider<StarCatalogProvider>();
        return stars.getPos(date, stars.getSafeStarPosData(*id), barycentre, Km());
    }
    return starBarycentricPosition(std::get<StarPosData>(place.value), date);
}

PosCartesian<Km> geometricTDB(Orvel& engine, const JulianDay<TDB>& date, const Place& place,
                              const Observer& observer, const AppliedModel& models) {
    if (place.isStar()) {
        // The star from the barycentre, plus the barycentre seen from the observer (its site included).
        const PosCartesian<Km> star = starFromBarycentre(engine, date, place);
        const PosCartesian<Km> barycentre =
            geometricTDB(engine, date, Place(NaifIdBody(0)), observer, models);
        return PosCartesian<Km>(star.vector() + barycentre.vector());
    }
    const Observer centre = observer.getAtCenterOfBody();
    PosEphProvider& provider = internal::ephemerisProvider(engine.dataManager);
    // Body centres from a body centre in BCRF, the one kind asked several times per place, are
    // kept for the call on the fast road (the Earth model's grid on).
    const bool keep = fastEarth(models) != nullptr;
    const auto bodyPosition = [&](NaifIdBody body) {
        if (!keep || !(centre.frame == Frame(BCRF{})))
            return provider.getPos(date, body, centre, Km()).vector();
        const int centreId = centre.place.getNaifIdBody().id;
        return internal::memoBodyPosition(date, body.id, centreId, &provider,
                                          [&] { return provider.getPos(date, body, centre, Km()).vector(); });
    };
    PosCartesian<Km> target;
    if (const auto* body = std::get_if<NaifIdBody>(&place.value)) {
        target = PosCartesian<Km>(bodyPosition(*body));
    } else if (place.isPosNotAtCenter()) {
        const NaifIdBody body = place.getNaifIdBody();
        const VectorND<double, 3> local = localVectorInBCRF(engine, toTT(date, models), place, body, models);
        target = PosCartesian<Km>(bodyPosition(body) + local);
    } else {
        std::ostringstream text;
        text << "Internal error : Orvel::getPosGeometric is not supporting " << place
             << "finalTarget.isPosFixedGeometric()" << (place.isPosFixedGeometric() ? 1 : 0) << "observer"
             << observer;
        throw std::logic_error(text.str());
    }
    if (observer.place.isPosNotAtCenter()) {
        const PosCartesian<Km> offset = geometricTDB(engine, date, observer.place, centre, models);
        return target - offset;
    }
    return target;
}

// The Earth's rotation rate of ERFA's eraPvtob, radians per second.
constexpr double kEarthRotationRate_radPerS = 1.00273781191135448 * 6.283185307179586 / 86400.0;

// The 10-second central difference of the observer's own motion on its body, the derivative of
// the position of the body's centre from the observer. On the Earth, with its model's grid on and
// a site fixed in its frame, the rigid rotation instead: the rate of the Earth rotation angle about
// the CIP (the rates of precession-nutation and polar motion neglected, as eraPvtob does), with the
// rate of UT1 against TT that the UT1-TT model gives.
template <class JD>
VectorND<double, 3> siteMotion(Orvel& engine, const JD& date, const Observer& observer,
                               const AppliedModel& models) {
    const NaifIdBody body = observer.place.getNaifIdBody();
    if (fastEarth(models) && body == NaifIdBody(399) && models.geocentricTTmTDB) {
        Frame from;
        const VectorND<double, 3> v = localVector(engine, observer.place, from);
        if (from == Frame(BodyFixed{})) {
            JulianDay<TT> tTT;
            if constexpr (std::is_same_v<JD, JulianDay<TT>>)
                tTT = date;
            else
                tTT = toTT(date, models);
            const internal::SiteRotation r = siteRotation(engine, tTT, from, body, models);
            const VectorND<double, 3> p = r.toBCRF * v;
            // The rate of the Earth rotation angle per second of TT: the rate per UT1 second times
            // dUT1/dTT, which the UT1-TT model gives (a model that spreads a leap second over a day
            // runs UT1 1 s/day slow there), over the 10 seconds of the central difference.
            const UT1mTTModel& ut1mtt = models.getSafeUT1mTT();
            const double dUT1mTT_s = ut1mtt.compute(internal::shiftDays(tTT, 5.0 / 86400.0)).data() -
                                     ut1mtt.compute(internal::shiftDays(tTT, -5.0 / 86400.0)).data();
            const double rate_radPerS = kEarthRotationRate_radPerS * (1.0 + dUT1mTT_s / 10.0);
            const VectorND<double, 3>& k = r.axisBCRF;
            const VectorND<double, 3> omegaCrossP(k[1] * p[2] - k[2] * p[1], k[2] * p[0] - k[0] * p[2],
                                                  k[0] * p[1] - k[1] * p[0]);
            return internal::scaled(omegaCrossP, -rate_radPerS);
        }
    }
    const JulianDayRaw raw = date.data();
    ensureWellFormated(raw);
    const JD before(raw[0] - 1.0, raw[1] + 0.9999421296296296);
    const JD after(raw[0] + 0.0, raw[1] + 5.787037037037037e-05);
    const Place centre(body);
    const VectorND<double, 3> pMinus = engine.getPosGeometric(before, centre, observer, models).vector();
    const VectorND<double, 3> pPlus = engine.getPosGeometric(after, centre, observer, models).vector();
    return internal::scaled(pPlus - pMinus, 0.1);
}

// The rotation from BCRF into the observer's frame at tTT. A site on the Earth in BodyFixed or
// LocalCelestiodeticENU, with the Earth model's grid on, reuses the Earth rotation that its own
// position took at the same TT date (the same matrix the frame chain computes).
MatrixMN<double, 3, 3> finalRotation(Orvel& engine, const JulianDay<TT>& tTT, const Observer& observer,
                                     const AppliedModel& models) {
    const bool enu = observer.frame == Frame(LocalCelestiodeticENU{});
    if ((enu || observer.frame == Frame(BodyFixed{})) && fastEarth(models) && models.geocentricTTmTDB &&
        observer.place.isPosNotAtCenter() &&
        !std::holds_alternative<Place::ConstantVector>(observer.place.value) &&
        observer.place.getNaifIdBody() == NaifIdBody(399)) {
        const MatrixMN<double, 3, 3> bcrfToBodyFixed =
            transpose(siteRotation(engine, tTT, Frame(BodyFixed{}), NaifIdBody(399), models).toBCRF);
        if (!enu)
            return bcrfToBodyFixed;
        const std::array<double, 2> site = FrameObserver::of(observer).site(engine);
        return computeCoordinateTransformationMatrix(BodyFixed{}, LocalCelestiodeticENU{}, Radians(site[0]),
                                                     Radians(site[1])) *
               bcrfToBodyFixed;
    }
    if (enu || !std::holds_alternative<NaifIdBody>(observer.place.value))
        return engine.getCoordinateTransformationMatrix(tTT, Frame(BCRF{}), observer, models);
    // A body's centre: the places of one evaluation at one date share the rotation (kept under the
    // negated frame index, apart from the rotations of sites into BCRF). Only the body-fixed frame
    // depends on the body: the other frames of the centres of different bodies share it too.
    const NaifIdBody body = std::get<NaifIdBody>(observer.place.value);
    const int keyBody = observer.frame == Frame(BodyFixed{}) ? body.id : -1;
    return internal::memoRotation(tTT, keyBody, -1 - static_cast<int>(observer.frame.value.index()),
                                  models.orientationBody.get(), models.geocentricTTmTDB.get(),
                                  models.ut1mTT.get(),
                                  [&] {
                                      return internal::SiteRotation{engine.getCoordinateTransformationMatrix(
                                                                        tTT, Frame(BCRF{}), observer, models),
                                                                    VectorND<double, 3>(0.0, 0.0, 0.0)};
                                  })
        .toBCRF;
}

} // namespace

template <class JD>
PosCartesian<Km> Orvel::getPosGeometric(const JD& date, const Place& place, const Observer& observer,
                                        const AppliedModel& models) {
    const internal::PositionMemoScope scope;
    if constexpr (std::is_same_v<JD, JulianDay<TT>>)
        return geometricTDB(*this, toTDB(date, models), place, observer, models);
    else
        return geometricTDB(*this, date, place, observer, models);
}
template PosCartesian<Km> Orvel::getPosGeometric(const JulianDay<TDB>&, const Place&, const Observer&,
                                                 const AppliedModel&);
template PosCartesian<Km> Orvel::getPosGeometric(const JulianDay<TT>&, const Place&, const Observer&,
                                                 const AppliedModel&);

template <class JD>
PosCartesian<Km> Orvel::getVelGeometric(const JD& date, NaifIdBody body, const Observer& observer,
                                        const AppliedModel& models) {
    const internal::PositionMemoScope scope;
    JulianDay<TDB> tdb;
    if constexpr (std::is_same_v<JD, JulianDay<TT>>)
        tdb = toTDB(date, models);
    else
        tdb = date;
    PosEphProvider& provider = internal::ephemerisProvider(dataManager);
    VectorND<double, 3> v = provider.getVel(tdb, body, observer.getAtCenterOfBody(), Km(), Second()).vector();
    if (observer.place.isPosNotAtCenter())
        v += siteMotion(*this, date, observer, models);
    return PosCartesian<Km>(v);
}
template PosCartesian<Km> Orvel::getVelGeometric(const JulianDay<TDB>&, NaifIdBody, const Observer&,
                                                 const AppliedModel&);
template PosCartesian<Km> Orvel::getVelGeometric(const JulianDay<TT>&, NaifIdBody, const Observer&,
                                                 const AppliedModel&);

PosCartesian<Km> Orvel::getVelGeometric(const JulianDay<TDB>& date, const Observer& target,
                                        const Observer& observer, const AppliedModel& models) {
    const internal::PositionMemoScope scope;
    const NaifIdBody body = target.place.getNaifIdBody();
    VectorND<double, 3> v = getVelGeometric(date, body, observer, models).vector();
    if (target.place.isPosNotAtCenter())
        v -= getVelGeometric(date, body, target, models).vector();
    return PosCartesian<Km>(v);
}

Pos Orvel::getPos(const JulianDay<TDB>& date, Place place, Observer observer, const AppliedModel& models) {
    const internal::PositionMemoScope scope;
    if (!(observer.frame == Frame(BCRF{})))
        throw std::runtime_error("The observer in the function getPos (TDB...) should be in the frame BCRF");
    PosCartesian<Km> v;
    if (!models.lightTimeTravel || place.isStar()) {
        v = getPosGeometric(date, place, observer, models);
    } else {
        const Observer barycentre = observer.createAtCenterOfBody(NaifIdBody(0));
        const internal::SelectedModels geometric(models, internal::Selection::Geometric);
        const double tau_days =
            models.lightTimeTravel
                ->compute(date, place, observer, *this, geometric.get(), LightTimeTravel::ObserverReceives)
                .data();
        const PosCartesian<Km> o = getPosGeometric(date, observer.place, barycentre, models);
        const JulianDay<TDB> emission = internal::shiftTDB(date, -tau_days);
        v = getPosGeometric(emission, place, barycentre, models) - o;
    }
    if (models.lightDeflection)
        v = models.lightDeflection->compute(date, v, place, observer, *this, models);
    if (models.properDirection && !(observer.place.getNaifIdBody() == NaifIdBody(0))) {
        if (!models.lightTimeTravel)
            throw std::runtime_error("A light-Time Model is required for the Light Aberration model");
        v = models.properDirection->compute(date, v, observer, *this, models);
    }
    return cartesianPos(v, observer.frame);
}

Pos Orvel::getPos(const JulianDay<TT>& date, Place place, Observer observer, const AppliedModel& models) {
    const internal::PositionMemoScope scope;
    const JulianDay<TDB> tdb = toTDB(date, models);
    const Pos p = getPos(tdb, place, Observer(observer.place, Frame(BCRF{})), models);
    if (observer.frame == Frame(BCRF{}))
        return p;
    const MatrixMN<double, 3, 3> m = finalRotation(*this, date, observer, models);
    const PosCartesian<Km> v(m * p.getCartesianKm().vector());
    const Pos rotated = cartesianPos(v, observer.frame);
    if (models.refraction && observer.frame == Frame(LocalCelestiodeticENU{})) {
        const Pos azel = rotated.convertToAzEl({kRad, kRad});
        const auto& c = std::get<Pos::AzEl>(azel.coordinates);
        const PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> trueDir(std::get<double>(c.lon()),
                                                                              std::get<double>(c.lat()));
        return Pos(getPosApparentFromTrue(trueDir, observer, models), observer.frame);
    }
    return rotated;
}

Pos Orvel::getPos(const GregorianCalendarDate<UTC>& date, Place place, Observer observer,
                  const AppliedModel& models) {
    return getPos(toJulianDay(date, TT(), models), place, observer, models);
}

// ---------------------------------------------------------------- typed forms

namespace {

template <class A> constexpr Unit::eUnit idOf() {
    return A::id;
}

template <class A1, class A2, class S>
void readDirection(const Pos& p, PosDirLonLat<double, A1, A2, S>& out) {
    constexpr bool azel = std::is_same_v<S, SpecializePosAzEl>;
    const Pos converted =
        azel ? p.convertToAzEl({idOf<A1>(), idOf<A2>()}) : p.convertToLonLat({idOf<A1>(), idOf<A2>()});
    using Runtime = std::conditional_t<azel, Pos::AzEl, Pos::LonLat>;
    const Runtime& c = std::get<Runtime>(converted.coordinates);
    out = PosDirLonLat<double, A1, A2, S>(std::get<double>(c.lon()), std::get<double>(c.lat()));
}

void readInto(const Pos& p, PosCartesian<Km>& out) {
    out = p.convertToCartesian(kKm).getCartesianKm();
}
void readInto(const Pos& p, PosLonLatDist<Radian, Radian, Km>& out) {
    out = p.convertToLonLatDist({kRad, kRad, kKm}).getLonLatDistRadianKm();
}
template <class A1, class A2, class S> void readInto(const Pos& p, PosDirLonLat<double, A1, A2, S>& out) {
    readDirection(p, out);
}

} // namespace

template <class JD, class Out>
void Orvel::getPos(const JD& date, Place place, Observer observer, const AppliedModel& models, Out& out) {
    const Pos p = getPos(date, place, observer, models);
    Out result;
    readInto(p, result);
    out = result;
}

using AzElRad = PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>;
using LonLatRad = PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>;
using AzElDeg = PosDirLonLat<double, DegreeRaw<7>, DegreeRaw<7>, SpecializePosAzEl>;
using AzElDeg360 = PosDirLonLat<double, DegreeRaw<8>, DegreeRaw<9>, SpecializePosAzEl>;
using AzElDeg180 = PosDirLonLat<double, DegreeRaw<9>, DegreeRaw<9>, SpecializePosAzEl>;
using LonLatDeg180 = PosDirLonLat<double, DegreeRaw<9>, DegreeRaw<9>, SpecializePosLonLat>;
using LonLatDistRadKm = PosLonLatDist<Radian, Radian, Km>;
#define ORVEL_TYPED_GETPOS(JD, OUT)                                                                          \
    template void Orvel::getPos(const JD&, Place, Observer, const AppliedModel&, OUT&);
ORVEL_TYPED_GETPOS(JulianDay<TT>, PosCartesian<Km>)
ORVEL_TYPED_GETPOS(JulianDay<TT>, AzElRad)
ORVEL_TYPED_GETPOS(JulianDay<TT>, LonLatRad)
ORVEL_TYPED_GETPOS(JulianDay<TT>, AzElDeg)
ORVEL_TYPED_GETPOS(JulianDay<TT>, AzElDeg360)
ORVEL_TYPED_GETPOS(JulianDay<TT>, AzElDeg180)
ORVEL_TYPED_GETPOS(JulianDay<TT>, LonLatDeg180)
ORVEL_TYPED_GETPOS(JulianDay<TT>, LonLatDistRadKm)
ORVEL_TYPED_GETPOS(JulianDay<TDB>, PosCartesian<Km>)
ORVEL_TYPED_GETPOS(JulianDay<TDB>, LonLatDistRadKm)
#undef ORVEL_TYPED_GETPOS

// ---------------------------------------------------------------- apparent radius

namespace internal {

template <class JD>
ScalarQuantity<double, Radian> getAppAngularRadius(Orvel& engine, JD date, Place place, Observer observer,
                                                   ScalarQuantity<double, Km> radius,
                                                   const AppliedModel& models) {
    const SelectedModels airless(models, Selection::Airless);
    const double d_km = norm(engine.getPos(date, place, observer, airless.get()).getCartesianKm().vector());
    return ScalarQuantity<double, Radian>(std::asin(radius.data() / d_km));
}
template ScalarQuantity<double, Radian> getAppAngularRadius(Orvel&, JulianDay<TT>, Place, Observer,
                                                            ScalarQuantity<double, Km>, const AppliedModel&);
template ScalarQuantity<double, Radian> getAppAngularRadius(Orvel&, JulianDay<TDB>, Place, Observer,
                                                            ScalarQuantity<double, Km>, const AppliedModel&);

} // namespace internal

} // namespace orvel
