#pragma once
// AppliedModel: the models in force for one computation.
//
// At most one model per family, and an ordered list of magnitude models.
// Each member shares the ownership of its model with the engine, so the
// models stay alive while any AppliedModel (or copy) holds them. A value:
// filled by its constructor, copied freely, read concurrently without locks.

#include <memory>
#include <vector>

#include "orvel/engine/Model.h"

namespace orvel {

class LightTimeTravel;
class LightDeflection;
class ProperDirection;
class GeocentricTTmTDBModel;
class TAImUTCModel;
class UT1mTTModel;
class TimeZoneModel;
class Magnitude;
class OrientationBody;
class OrientationBodyEarth;
class Refraction;
class Scattering;
class EquationOfTime;
class Transit;
class RiseSetModel;
class SubObserverPointModel;
class SubSolarPointModel;
class AirMass;
class Visibility;
class HeliacalRiseSet;
class SolarEclipseModel;
class OccultationModel;

class AppliedModel {
public:
    std::shared_ptr<LightTimeTravel> lightTimeTravel;
    std::shared_ptr<LightDeflection> lightDeflection;
    std::shared_ptr<ProperDirection> properDirection;
    std::shared_ptr<GeocentricTTmTDBModel> geocentricTTmTDB;
    std::shared_ptr<TAImUTCModel> taimUTC;
    std::shared_ptr<UT1mTTModel> ut1mTT;
    std::shared_ptr<TimeZoneModel> timeZone;
    /// Every magnitude model of the list, in list order, repetitions included.
    std::vector<std::shared_ptr<Magnitude>> magnitudes;
    std::shared_ptr<OrientationBody> orientationBody;
    std::shared_ptr<Refraction> refraction;
    std::shared_ptr<Scattering> scattering;
    std::shared_ptr<EquationOfTime> equationOfTime;
    std::shared_ptr<Transit> transit;
    std::shared_ptr<RiseSetModel> riseSet;
    std::shared_ptr<SubObserverPointModel> subObserverPoint;
    std::shared_ptr<SubSolarPointModel> subSolarPoint;
    std::shared_ptr<AirMass> airMass;
    std::shared_ptr<Visibility> visibility;
    std::shared_ptr<HeliacalRiseSet> heliacalRiseSet;
    std::shared_ptr<SolarEclipseModel> solarEclipse;
    std::shared_ptr<OccultationModel> occultation;

    /// Every member empty.
    AppliedModel();

    /// Puts each model into the member of its family, in list order.
    /// A second model of a family throws std::runtime_error "Two or more
    /// models for the <label> are used. Only one model is required"; a model
    /// of no family (or an empty handle) throws std::logic_error "Unknown
    /// category for a model".
    explicit AppliedModel(const std::vector<Model>& models);

    AppliedModel(const AppliedModel&);
    AppliedModel(AppliedModel&&) noexcept;
    AppliedModel& operator=(const AppliedModel&);
    AppliedModel& operator=(AppliedModel&&) noexcept;
    ~AppliedModel();

    // The model of a family. An empty member throws std::runtime_error
    // "A <family name> model should be provided.".
    const LightTimeTravel& getSafeLightTimeTravel() const;
    const GeocentricTTmTDBModel& getSafeGeocentricTTmTDB() const;
    const TAImUTCModel& getSafeTAImUTC() const;
    const UT1mTTModel& getSafeUT1mTT() const;
    const TimeZoneModel& getSafeTimeZone() const;
    const OrientationBody& getSafeOrientationBody() const;
    /// The Earth model of the orientation member; none (no orientation model,
    /// or one without an Earth model) throws the OrientationBody message.
    const OrientationBodyEarth& getSafeOrientationBodyEarth() const;
    const Refraction& getSafeRefraction() const;
    const Scattering& getSafeScattering() const;
    const EquationOfTime& getSafeEquationOfTime() const;
    const Transit& getSafeTransit() const;
    const RiseSetModel& getSafeRiseSet() const;
    const SubObserverPointModel& getSafeSubObserverPoint() const;
    const SubSolarPointModel& getSafeSubSolarPoint() const;
    const AirMass& getSafeAirMass() const;
    const Visibility& getSafeVisibility() const;
    const HeliacalRiseSet& getSafeHeliacalRiseSet() const;
    const SolarEclipseModel& getSafeSolarEclipse() const;
    const OccultationModel& getSafeOccultation() const;

    /// A copy without refraction.
    AppliedModel selectAirlessModels() const;
    /// A copy without proper direction, light deflection and refraction.
    AppliedModel selectAstrometricModels() const;
    /// A copy without light time, proper direction, light deflection and refraction.
    AppliedModel selectGeometricModels() const;

    /// True when every member holds the same model (the same objects, the magnitude list in the
    /// same order) as in `other`. A new family member must be compared here too: the positions
    /// share one selection between model sets this calls the same.
    bool sameModelsAs(const AppliedModel& other) const noexcept;
};

} // namespace orvel
