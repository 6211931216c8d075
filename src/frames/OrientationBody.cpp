#include "orvel/frames/OrientationBody.h"

#include "orvel/engine/DataManager.h"

namespace orvel {

namespace {
constexpr int kEarth = 399;
}

OrientationBody::~OrientationBody() = default;
const OrientationBodyEarth* OrientationBody::getOrientationBodyEarth() const {
    return nullptr;
}

OrientationBodyEarth::~OrientationBodyEarth() = default;
const OrientationBodyEarth* OrientationBodyEarth::getOrientationBodyEarth() const {
    return this;
}

OrientationBodyCalceph::~OrientationBodyCalceph() = default;

MatrixMN<double, 3, 3> OrientationBodyCalceph::computeCoordinateTransformationMatrixTmpl(
    const BodyFixed&, const BCRF&, const JulianDay<TDB>&, NaifIdBody, Orvel&, const AppliedModel&) const {
    internal::throwNoAvailableProvider();
}

MatrixMN<double, 3, 3> OrientationBodyCalceph::computeCoordinateTransformationMatrixTmpl(
    const BCRF&, const BodyFixed&, const JulianDay<TDB>&, NaifIdBody, Orvel&, const AppliedModel&) const {
    internal::throwNoAvailableProvider();
}

MatrixMN<double, 3, 3> OrientationBodyCollection::computeCoordinateTransformationMatrixTmpl(
    const BodyFixed& from, const BCRF& to, const JulianDay<TDB>& date, NaifIdBody body, Orvel& engine,
    const AppliedModel& models) const {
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

const OrientationBodyEarth* OrientationBodyCollection::getOrientationBodyEarth() const {
    auto it = collection_.associatedModels.find(kEarth);
    const OrientationBody* model =
        it != collection_.associatedModels.end() ? it->second.get() : collection_.defaultModel.get();
    return dynamic_cast<const OrientationBodyEarth*>(model);
}

} // namespace orvel
