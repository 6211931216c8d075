/*
 * Supplies rotation matrices between the BCRF and the body-fixed frame of a body. One model builds
 * them from the Euler angles of an ephemeris provider, while the collection picks a model by body
 * and forwards the call to it. A separate query gives access to the Earth model, when there is
 * one, without the caller having to know the concrete type.
 */
#include "orvel/frames/OrientationBody.h"

#include <array>

#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/DataManager.h"
#include "orvel/engine/Orvel.h"
#include "orvel/units/Rotation.h"

namespace orvel {

namespace {
// The NAIF identifier of the Earth, used as the key in the collection's map.
constexpr int kEarth = 399;
}

OrientationBody::~OrientationBody() = default;
// The default answer is null, so callers must test the result; the Earth class overrides it to
// return itself.
const OrientationBodyEarth* OrientationBody::getOrientationBodyEarth() const {
    return nullptr;
}

OrientationBodyEarth::~OrientationBodyEarth() = default;
const OrientationBodyEarth* OrientationBodyEarth::getOrientationBodyEarth() const {
    return this;
}

OrientationBodyCalceph::~OrientationBodyCalceph() = default;

namespace {

// The Euler angles (phi, theta, psi) of the body at a TDB date from the
// first ephemeris provider, asked with the BCRF as the observer's frame.
std::array<ScalarQuantity<double, Radian>, 3> eulerAngles(Orvel& engine, const JulianDay<TDB>& date,
                                                          NaifIdBody body) {
    PosEphProvider& provider = engine.dataManager.getProvider<PosEphProvider>();
    return provider.getEulerAngles(date, body, Frame(BCRF{}));
}

ScalarQuantity<double, Radian> negated(const ScalarQuantity<double, Radian>& a) {
    return ScalarQuantity<double, Radian>(-a.data());
}

} // namespace

MatrixMN<double, 3, 3> OrientationBodyCalceph::computeCoordinateTransformationMatrixTmpl(
    const BodyFixed&, const BCRF&, const JulianDay<TDB>& date, NaifIdBody body, Orvel& engine,
    const AppliedModel& models) const {
    // Rz(phi) Rx(theta) Rz(psi), formed as the transpose so that the two
    // directions are exact transposes of each other.
    return transpose(
        computeCoordinateTransformationMatrixTmpl(BCRF{}, BodyFixed{}, date, body, engine, models));
}

MatrixMN<double, 3, 3>
OrientationBodyCalceph::computeCoordinateTransformationMatrixTmpl(const BCRF&, const BodyFixed&,
                                                                  const JulianDay<TDB>& date, NaifIdBody body,
                                                                  Orvel& engine, const AppliedModel&) const {
    // The 3-1-3 rotation of axes R3(psi) R1(theta) R3(phi).
    const auto a = eulerAngles(engine, date, body);
    // matrixRz and matrixRx turn vectors, whereas a change of frame turns the axes, hence the
    // negated angles. The rightmost factor acts first: phi (a[0]), then theta (a[1]), then psi
    // (a[2]).
    return matrixRz(negated(a[2])) * matrixRx(negated(a[1])) * matrixRz(negated(a[0]));
}

MatrixMN<double, 3, 3> OrientationBodyCollection::computeCoordinateTransformationMatrixTmpl(
    const BodyFixed& from, const BCRF& to, const JulianDay<TDB>& date, NaifIdBody body, Orvel& engine,
    const AppliedModel& models) const {
    // The collection adds no rotation of its own: the tags, date and applied models go unchanged
    // to the model selected for the body.
    return collection_.getSafeAssociatedModel(body).computeCoordinateTransformationMatrix(
        from, to, date, body, engine, models);
}

MatrixMN<double, 3, 3> OrientationBodyCollection::computeCoordinateTransformationMatrixTmpl(
    const BCRF& from, const BodyFixed& to, const JulianDay<TDB>& date, NaifIdBody body, Orvel& engine,
    const AppliedModel& models) const {
    return collection_.getSafeAssociatedModel(body).computeCoordinateTransformationMatrix(
        from, to, date, body, engine, models);
}

OrientationBodyCollection::OrientationBodyCollection() : collection_("OrientationBody") {}
OrientationBodyCollection::~OrientationBodyCollection() = default;

void OrientationBodyCollection::loadConfig(ConfigReader& reader) {
    collection_.loadConfig(reader);
}
void OrientationBodyCollection::finishConfig(Orvel& engine) {
    collection_.finishConfig(engine, this);
}
void OrientationBodyCollection::saveConfig(ConfigWriter& writer) const {
    collection_.saveConfig(writer);
}

// Looks for a model associated with the Earth and takes the default only if there is no such
// entry. An associated model of another type therefore gives null, without a second try on the
// default. An unset default also gives null, as dynamic_cast of a null pointer is null.
const OrientationBodyEarth* OrientationBodyCollection::getOrientationBodyEarth() const {
    auto it = collection_.associatedModels.find(kEarth);
    const OrientationBody* model =
        it != collection_.associatedModels.end() ? it->second.get() : collection_.defaultModel.get();
    return dynamic_cast<const OrientationBodyEarth*>(model);
}

} // namespace orvel
