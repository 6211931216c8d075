/*
 * Holds the set of models a computation uses: one slot per family, plus a list of magnitude
 * models. The constructor sorts a mixed list into the slots by dynamic type. The getSafe methods
 * hand out a model or throw when its slot is empty, and the select methods return reduced copies,
 * leaving the original as it was. Slots are shared pointers, so copies share the model objects,
 * and sameModelsAs compares pointers rather than settings.
 */
#include "orvel/engine/AppliedModel.h"

#include <stdexcept>
#include <string>

#include "orvel/frames/OrientationBody.h"
#include "orvel/horizon/Refraction.h"
#include "orvel/horizon/RiseSetModel.h"
#include "orvel/horizon/Transit.h"
#include "orvel/photometry/HeliacalRiseSet.h"
#include "orvel/photometry/Magnitude.h"
#include "orvel/photometry/Scattering.h"
#include "orvel/photometry/Visibility.h"
#include "orvel/positions/AirMass.h"
#include "orvel/positions/EquationOfTime.h"
#include "orvel/positions/LightDeflection.h"
#include "orvel/positions/LightTimeTravel.h"
#include "orvel/positions/OccultationModel.h"
#include "orvel/positions/ProperDirection.h"
#include "orvel/positions/SolarEclipseModel.h"
#include "orvel/positions/SubObserverPointModel.h"
#include "orvel/positions/SubSolarPointModel.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TAImUTCModel.h"
#include "orvel/timescale/TimeZoneModel.h"
#include "orvel/timescale/UT1mTTModel.h"

namespace orvel {

namespace {

// Stores the model in `member` when it is of the member's family; a member
// already filled is a duplicate, whatever the model.
template <class F>
bool place(std::shared_ptr<F>& member, const std::shared_ptr<ModelBase>& model, const char* label) {
    // A null model casts to null, so no family takes it and the constructor ends in its "Unknown
    // category" error.
    std::shared_ptr<F> cast = std::dynamic_pointer_cast<F>(model);
    if (!cast)
        return false;
    // Tested after the cast, so a filled slot is an error just for a second model of that same
    // family.
    if (member)
        throw std::runtime_error(std::string("Two or more models for the ") + label +
                                 " are used. Only one model is required");
    member = std::move(cast);
    return true;
}

[[noreturn]] void throwMissing(const char* name) {
    throw std::runtime_error(std::string("A ") + name + " model should be provided.");
}

// The reference points into the shared model, so it stays valid only while this object or another
// owner still holds that model.
template <class F> const F& safe(const std::shared_ptr<F>& member, const char* name) {
    if (!member)
        throwMissing(name);
    return *member;
}

} // namespace

AppliedModel::AppliedModel() = default;
// Copying raises reference counts; the models themselves are not duplicated.
AppliedModel::AppliedModel(const AppliedModel&) = default;
AppliedModel::AppliedModel(AppliedModel&&) noexcept = default;
AppliedModel& AppliedModel::operator=(const AppliedModel&) = default;
AppliedModel& AppliedModel::operator=(AppliedModel&&) noexcept = default;
AppliedModel::~AppliedModel() = default;

AppliedModel::AppliedModel(const std::vector<Model>& models) {
    for (const Model& handle : models) {
        const std::shared_ptr<ModelBase>& m = handle.getPtr();
        // Magnitudes are taken out first because several are allowed. They keep the order of the
        // list, which matters to sameModelsAs.
        if (auto magnitude = std::dynamic_pointer_cast<Magnitude>(m)) {
            magnitudes.push_back(std::move(magnitude));
            continue;
        }
        // The chain stops at the first family that accepts the model, so one belonging to two
        // families fills the earlier slot alone. A new family needs a place call here and a
        // comparison in sameModelsAs.
        const bool placed =
            place(lightTimeTravel, m, "Light-Time") || place(lightDeflection, m, "Light Deflection") ||
            place(properDirection, m, "Light Aberration") ||
            place(geocentricTTmTDB, m, "Geocentric TT-TDB") || place(taimUTC, m, "TAI-UTC") ||
            place(ut1mTT, m, "UT1-TT") || place(timeZone, m, "TimeZone") ||
            place(orientationBody, m, "Orientation Body") || place(refraction, m, "Refraction") ||
            place(scattering, m, "Scattering") || place(equationOfTime, m, "Equation of Time") ||
            place(transit, m, "Transit") || place(riseSet, m, "RiseSet") ||
            place(subObserverPoint, m, "SubObserverPoint") || place(subSolarPoint, m, "SubSolarPoint") ||
            place(airMass, m, "AirMass") || place(visibility, m, "Visibility") ||
            place(heliacalRiseSet, m, "HeliacalRiseSet") || place(solarEclipse, m, "SolarEclipse") ||
            place(occultation, m, "Occultation");
        if (!placed)
            throw std::logic_error("Unknown category for a model");
    }
}

// The name passed to safe ends up in the error text: an empty slot here gives "A
// Aberration-LightTime model should be provided."
const LightTimeTravel& AppliedModel::getSafeLightTimeTravel() const {
    return safe(lightTimeTravel, "Aberration-LightTime");
}
const GeocentricTTmTDBModel& AppliedModel::getSafeGeocentricTTmTDB() const {
    return safe(geocentricTTmTDB, "TimeScale-GeocentricTTmTDB");
}
const TAImUTCModel& AppliedModel::getSafeTAImUTC() const {
    return safe(taimUTC, "TimeScale-TAImUTC");
}
const UT1mTTModel& AppliedModel::getSafeUT1mTT() const {
    return safe(ut1mTT, "TimeScale-UT1mTT");
}
const TimeZoneModel& AppliedModel::getSafeTimeZone() const {
    return safe(timeZone, "TimeScale-TimeZone");
}
const OrientationBody& AppliedModel::getSafeOrientationBody() const {
    return safe(orientationBody, "OrientationBody");
}

// Throws the same message in two cases: there is no orientation model, or there is one but it
// returns null when asked for its Earth model.
const OrientationBodyEarth& AppliedModel::getSafeOrientationBodyEarth() const {
    const OrientationBodyEarth* earth = safe(orientationBody, "OrientationBody").getOrientationBodyEarth();
    if (!earth)
        throwMissing("OrientationBody");
    return *earth;
}

const Refraction& AppliedModel::getSafeRefraction() const {
    return safe(refraction, "Refraction");
}
const Scattering& AppliedModel::getSafeScattering() const {
    return safe(scattering, "Scattering");
}
const EquationOfTime& AppliedModel::getSafeEquationOfTime() const {
    return safe(equationOfTime, "EquationOfTime");
}
const Transit& AppliedModel::getSafeTransit() const {
    return safe(transit, "Transit");
}
const RiseSetModel& AppliedModel::getSafeRiseSet() const {
    return safe(riseSet, "RiseSet");
}
const SubObserverPointModel& AppliedModel::getSafeSubObserverPoint() const {
    return safe(subObserverPoint, "SubObserverPoint");
}
const SubSolarPointModel& AppliedModel::getSafeSubSolarPoint() const {
    return safe(subSolarPoint, "SubSolarPoint");
}
const AirMass& AppliedModel::getSafeAirMass() const {
    return safe(airMass, "AirMass");
}
const Visibility& AppliedModel::getSafeVisibility() const {
    return safe(visibility, "Visibility");
}
const HeliacalRiseSet& AppliedModel::getSafeHeliacalRiseSet() const {
    return safe(heliacalRiseSet, "HeliacalRiseSet");
}
const SolarEclipseModel& AppliedModel::getSafeSolarEclipse() const {
    return safe(solarEclipse, "SolarEclipse");
}
const OccultationModel& AppliedModel::getSafeOccultation() const {
    return safe(occultation, "Occultation");
}

// On the copy, getSafeRefraction throws, so code that is handed an airless set must not ask for
// refraction through it.
AppliedModel AppliedModel::selectAirlessModels() const {
    AppliedModel copy(*this);
    copy.refraction.reset();
    return copy;
}

// Light time is kept, which is what separates this set from the geometric one.
AppliedModel AppliedModel::selectAstrometricModels() const {
    AppliedModel copy(*this);
    copy.properDirection.reset();
    copy.lightDeflection.reset();
    copy.refraction.reset();
    return copy;
}

// Starts from the astrometric set, so a model dropped there is absent here too.
AppliedModel AppliedModel::selectGeometricModels() const {
    AppliedModel copy = selectAstrometricModels();
    copy.lightTimeTravel.reset();
    return copy;
}

// Two sets match when they hold the very same objects. Models built separately with equal settings
// differ, two empty slots match, and magnitudes A, B differ from B, A.
bool AppliedModel::sameModelsAs(const AppliedModel& o) const noexcept {
    // Equal sizes are checked first, so the index below is valid in both lists.
    if (magnitudes.size() != o.magnitudes.size())
        return false;
    for (std::size_t i = 0; i < magnitudes.size(); ++i)
        if (magnitudes[i] != o.magnitudes[i])
            return false;
    // A slot left out of this chain would let two sets that differ in it pass as the same.
    return lightTimeTravel == o.lightTimeTravel && lightDeflection == o.lightDeflection &&
           properDirection == o.properDirection && geocentricTTmTDB == o.geocentricTTmTDB &&
           taimUTC == o.taimUTC && ut1mTT == o.ut1mTT && timeZone == o.timeZone &&
           orientationBody == o.orientationBody && refraction == o.refraction && scattering == o.scattering &&
           equationOfTime == o.equationOfTime && transit == o.transit && riseSet == o.riseSet &&
           subObserverPoint == o.subObserverPoint && subSolarPoint == o.subSolarPoint &&
           airMass == o.airMass && visibility == o.visibility && heliacalRiseSet == o.heliacalRiseSet &&
           solarEclipse == o.solarEclipse && occultation == o.occultation;
}

} // namespace orvel
