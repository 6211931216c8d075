#pragma once
// Orvel: the facade of the astronomy library.
//
// One Orvel is one configured computation environment: the data providers
// opened from the configuration, and every model the configuration asked
// for, each under a name. It is configured once with loadConfig and then
// only read, concurrently, by every computation of the library.
//
// Configuration (JSON, layered):
//   "use"   optional built-in version ("2019.0" to "2022.0"): its model
//           document is put beneath everything, its "preload" list is added
//           to the models of every computation;
//   "data"  mandatory, one member per data provider key;
//   "new"   optional aliases, alias name to reference model key; an alias
//           needs a section of its own and is configured from it alone;
//   every other top-level key is a model key (or an alias) with its section.

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "orvel/astro/solareclipse/EclipseLines.h"
#include "orvel/astro/solareclipse/LunarEclipse.h"
#include "orvel/astro/solareclipse/Occultation.h"
#include "orvel/astro/solareclipse/OccultationLines.h"
#include "orvel/astro/solareclipse/SolarEclipse.h"
#include "orvel/coordinates/FrameManager.h"
#include "orvel/coordinates/MatrixMN.h"
#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"
#include "orvel/coordinates/Pos.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/engine/DataManager.h"
#include "orvel/engine/Factory.h"
#include "orvel/engine/Model.h"
#include "orvel/engine/execution/ParallelPolicy.h"
#include "orvel/engine/execution/TransformException.h"
#include "orvel/horizon/MoonPhase.h"
#include "orvel/stars/StarNameData.h"
#include "orvel/horizon/PhenomenaStatus.h"
#include "orvel/horizon/RiseSetPhenomena.h"
#include "orvel/horizon/Transit.h"
#include "orvel/phenomena/PhenomenaKinds.h"
#include "orvel/photometry/HeliacalRiseSet.h"
#include "orvel/photometry/VisibilityPhenomena.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class ConfigReader;
class ConfigWriter;
class Frame;
class AppliedModel;
class Observer;
struct FrameObserver;
template <class S> class GregorianCalendarDate;
struct Ring;
enum class Axis : int;
class Proj;
template <class T> struct SatPlanetPhenomenaDescription;
enum class SatPlanetPhenomenaRequest : std::int32_t;
struct SatMutualPhenomenaDescription;
/// The vernal equinox (first point of Aries) as the target of a transit search.
struct AriesPoint {};

/// The whole engine state; Orvel adds only member functions.
class OrvelInternal {
public:
    using ModelFactory =
        Factory<std::shared_ptr<ModelBase>, std::function<std::shared_ptr<ModelBase>()>, std::string>;

    /// The data providers created from "data", and the provider factory.
    DataManager dataManager;
    /// Frame names to frames.
    FrameManager frameManager;
    /// True once the first ephemeris provider has declared itself
    /// thread-safe; loops over dates then may run in parallel. Never reset.
    bool parallelAllowed = false;
    /// Model key to creator: the registered model keys.
    ModelFactory modelFactory;
    /// The loaded models by the name under which each was configured.
    std::map<std::string, Model> models;
    /// The chosen version's preloaded model names (empty without a version).
    std::vector<std::string> preload;
    /// Aliases from "new": alias to reference model key.
    std::map<std::string, std::string> newModels;
    /// The chosen built-in version ("use").
    std::optional<std::string> use;

    OrvelInternal();
    ~OrvelInternal();
    OrvelInternal(const OrvelInternal&) = delete;
    OrvelInternal& operator=(const OrvelInternal&) = delete;

    /// Registers `key` with a creator of new, default-constructed T (first
    /// registration of a key wins).
    template <class T> void checkInModel(std::string key) {
        modelFactory.add(std::move(key), [] { return std::shared_ptr<ModelBase>(std::make_shared<T>()); });
    }

    /// Registers every model key of the library.
    void checkInDefaultModelFactory();
};

class Orvel : public OrvelInternal {
public:
    Orvel();
    ~Orvel();

    /// Configures the engine from a copy of `reader` (see the file comment).
    /// Fails (no rollback; drop the engine) with:
    /// - std::runtime_error "The value of the key 'use' ("<v>") is invalid.
    ///   Possible value: [ '2019.0', ... ]" for an unknown version;
    /// - the reader's missing-key error when no layer has "data";
    /// - std::runtime_error "New model name '<a>' collides with an existing
    ///   model of the library (reference model)." for an alias that is a
    ///   model key;
    /// - std::runtime_error "New model name '<a>' should have its own
    ///   parametrization. The following section must exist "<a>":{ ... }"
    ///   for an alias without a section;
    /// - std::out_of_range "key '<m>' is not supported by the library" for a
    ///   top-level key (or an alias's reference) that is no model key;
    /// - the errors of the providers' and the models' own sections.
    void loadConfig(const ConfigReader& reader);
    /// Loads the file into a reader and configures from it.
    void loadConfig(std::string path);
    /// The "use" step of loadConfig: pushes the version's model document in
    /// front of `reader` and reads its preload list.
    void loadDefaultConfig(ConfigReader& reader);

    /// Writes "data", "new" (always, {} without aliases), "use" (when set)
    /// and one section per loaded model.
    void saveConfig(ConfigWriter& writer) const;
    /// Writes the configuration into a file.
    void saveConfig(std::string path) const;

    /// The model loaded under `name`; none throws std::runtime_error
    /// "The model '<name>' is unknown or not loaded".
    Model getModel(const std::string& name) const;
    /// getModel of each name in order, then of each preloaded name.
    std::vector<Model> getModels(const std::vector<std::string>& names) const;

    /// One f(x) per element of `in`, at the index of its element, whatever the
    /// thread that computed it. With parallelAllowed set, the elements are
    /// cut into blocks evaluated on worker threads when the thread budget n
    /// is at least 2 and in.size() / n is at least 30 (the first
    /// in.size() % n blocks one element longer); otherwise, and always when
    /// parallelAllowed is false, they are evaluated in order on the calling
    /// thread. f is copied into each block and must be safe to call
    /// concurrently. A failure propagates as the exception f threw (on the
    /// parallel path every block runs to its own first failure, and the
    /// failure stored last is rethrown); no partial result is returned.
    template <class In, class F> auto transformVector(const std::vector<In>& in, F f) const {
        using Result = std::decay_t<std::invoke_result_t<F&, const In&>>;
        if constexpr (std::is_same_v<Result, bool>) {
            // std::vector<bool> packs its elements into shared words, which
            // several threads cannot write apart: evaluate into bytes first.
            std::vector<unsigned char> bytes =
                transformVector(in, [f](const In& x) mutable -> unsigned char { return f(x) ? 1 : 0; });
            return std::vector<bool>(bytes.begin(), bytes.end());
        } else {
            std::vector<Result> result(in.size());
            if (parallelAllowed)
                execution::transformException(execution::parallel_policy{}, in.begin(), in.end(),
                                              result.begin(), f);
            else
                std::transform(in.begin(), in.end(), result.begin(), f);
            return result;
        }
    }

    // ---- Reference frames and Earth orientation (src/frames/OrvelFrames.cpp) -------------------
    // Matrices turn the components of a column vector in the frame it comes from into its
    // components in the observer's frame: v_observer = M v_from.

    /// The rotation from the frame `from` into the observer's frame at a date (TT for every frame;
    /// TDB with from = BCRF). Equal frames give exactly the identity without consulting any model.
    /// Otherwise BCRF is joined to each frame X by R(X) and any two frames by R(O) R(F)^T, with
    /// the direct steps GCRF - TrueOfDate, MeanJ2000 - EclipticJ2000 and BodyFixed -
    /// LocalCelestiodeticENU; GCRF joins only BCRF and TrueOfDate, EclipticJ2000 neither ecliptic
    /// of date. Throws std::runtime_error "Second frame not initialized" for an observer without
    /// frame; "Orvel::getCoordinateTransformationMatrixInFrame (ProcessorCTM) can't compute the
    /// coordinate transformation matrix from <F> to <O>" for a pair without chain; the models'
    /// missing-model errors ("A OrientationBody model should be provided.", ...), and the
    /// failures of the observer's body or site.
    template <class JD, class F>
    MatrixMN<double, 3, 3> getCoordinateTransformationMatrix(const JD& date, F from,
                                                             const FrameObserver& observer,
                                                             const AppliedModel& models);
    /// The same with the frame chosen at run time; an unset frame throws std::runtime_error
    /// "First frame not initialized".
    MatrixMN<double, 3, 3> getCoordinateTransformationMatrix(const JulianDay<TT>& date, const Frame& from,
                                                             const FrameObserver& observer,
                                                             const AppliedModel& models);
    /// From<JulianDay<TDB>, BodyFixed, BCRF>: the rotation from the body-fixed frame of the observer's
    /// body to BCRF at a TDB date, whatever the observer's frame.
    template <class JD, class From, class To>
    MatrixMN<double, 3, 3> getCoordinateTransformationMatrix(const JD& date, const FrameObserver& observer,
                                                             const AppliedModel& models);

    /// The same three forms for an Observer: its frame; the body of its place for BodyFixed
    /// (std::bad_variant_access for a star); the celestiodetic site of its place for
    /// LocalCelestiodeticENU (an observatory code through the observatory-code provider; another
    /// place: std::runtime_error "The observer should have a celestiodetic position").
    template <class JD, class F>
    MatrixMN<double, 3, 3> getCoordinateTransformationMatrix(const JD& date, F from, Observer observer,
                                                             const AppliedModel& models);
    MatrixMN<double, 3, 3> getCoordinateTransformationMatrix(const JulianDay<TT>& date, const Frame& from,
                                                             Observer observer, const AppliedModel& models);
    template <class JD, class From, class To>
    MatrixMN<double, 3, 3> getCoordinateTransformationMatrix(const JD& date, Observer observer,
                                                             const AppliedModel& models);

    /// CIP X, Y in the BCRF at a TT date (with the pole offsets dX, dY when the Earth model applies
    /// them). Throws "A OrientationBody model should be provided." without an Earth model.
    std::array<double, 2> getCIP(const JulianDay<TT>& date, const AppliedModel& models) const;
    /// The CIO locator s (radians) at a TT date for the X, Y given (used as they are).
    double getCIO(const JulianDay<TT>& date, const std::array<double, 2>& xy,
                  const AppliedModel& models) const;
    /// {X, Y, s} with s computed from that X, Y.
    std::array<double, 3> getCIPCIO(const JulianDay<TT>& date, const AppliedModel& models) const;
    /// getCIPCIO at each date in order, on the calling thread; no partial result on failure.
    std::vector<std::array<double, 3>> getCIPCIO(const std::vector<JulianDay<TT>>& dates,
                                                 const AppliedModel& models) const;
    /// The equation of the equinoxes (radians) at each date, in order (JD = JulianDay<TT>), through
    /// transformVector; no partial result on failure.
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getEquationOfTheEquinoxes(const std::vector<JD>& dates,
                                                                          const AppliedModel& models) const;

    // Data queries: each is answered by the first provider of its kind, in
    // the order the "data" section created them; none throws
    // std::runtime_error "No available provider  (DataManager::getProvider)".

    /// The vertices of a constellation's boundary (the provider's errors for
    /// an abbreviation it lacks).
    const std::vector<PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>>&
    getConstellationBoundaryPos(const std::string& abbreviation) const;
    /// Every constellation's boundary by abbreviation.
    const std::map<std::string, std::vector<PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>>>&
    getConstellationBoundaryPos() const;
    /// The frame of every boundary coordinate.
    const Frame& getConstellationBoundaryFrame() const;
    /// The abbreviation of the constellation containing a direction given in
    /// the boundaries' frame.
    std::string getConstellationShortNameFromPosition(
        PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> direction) const;

    // Stars, from the first star catalogue provider (its search orders: the last catalogue listed is
    // asked first). The plain forms are empty when no catalogue knows the star; the Safe forms throw
    // RuntimeError (code 2) "No ... data in the catalogs for the star " + identifier.
    std::optional<StarNameData> getStarNameData(const StarId& id) const;
    StarNameData getSafeStarNameData(const StarId& id) const;
    /// The name records of every star brighter than the limit.
    std::vector<StarNameData> getStarNameData(double magnitudeLimit) const;
    std::optional<StarPosData> getStarPosData(const StarId& id) const;
    StarPosData getSafeStarPosData(const StarId& id) const;
    std::optional<StarMagnitudeData> getStarMagnitudeData(const StarId& id) const;
    StarMagnitudeData getSafeStarMagnitudeData(const StarId& id) const;

    /// Has the ephemeris provider load the data of these bodies before a
    /// computation (a provider that holds all its data does nothing).
    void guaranteeFetchData(const std::vector<NaifIdBody>& bodies);

    /// The place at the vector of the ephemeris constant `constantName` (three
    /// values, km, BodyFixed) from the centre of `body`: the constant-vector
    /// place. The provider's errors for a missing constant pass through.
    Place getCOMCOFVector(const std::string& constantName, NaifIdBody body) const;

    /// Returns when the observer stands on the Earth in its local
    /// east-north-up frame. Otherwise std::runtime_error "The observer should
    /// be located on Earth : " + context, or, for a place on the Earth in
    /// another frame, "The frame of the observer should be a celestiodetic
    /// frame : " + context. The body is tested first; a star fails in
    /// Place::getNaifIdBody.
    void checkTerrestrialObserverLocalFrame(const Observer& observer, const std::string& context) const;

    /// A planet: 101 <= id <= 999 and id mod 100 = 99 (199 to 999).
    static bool isPlanet(NaifIdBody id);
    /// A natural satellite: 101 <= id <= 999 and id mod 100 in 1..98.
    static bool isSatellite(NaifIdBody id);
    /// One is a satellite and the other the planet of the same hundred, in
    /// either order.
    static bool isSatelliteOfPlanet(NaifIdBody a, NaifIdBody b);

    // ---- Body ellipsoids and celestiodetic coordinates (OrvelCelestiodetic.cpp) ----------------
    // Kilometres and radians; positions are in the body-fixed frame of `body` (not checked).

    /// The ellipsoid of a body: for 399 WGS84 (6378.137 km, 1/298.257223563, "WGS84") without any
    /// look-up; for any other body a = r1, f = (r1 - r3) / r1, "BodyFixed", from the radii of the first
    /// ephemeris provider. No provider: std::runtime_error "No available provider
    /// (DataManager::getProvider)" (two blanks); the provider's failures pass through.
    CelestiodeticFrameProperty getCelestiodeticFrameProperty(NaifIdBody body) const;
    /// `pos` as cartesian km (its kind must have a cartesian form), converted to a Celestiodetic Pos
    /// ("Rad", "Rad", "Km", BodyFixed) on the ellipsoid of `body`.
    Pos convertToCelestiodetic(Pos pos, NaifIdBody body) const;
    /// convertToCelestiodetic in "Rad", "Rad", "Km", the longitude negated (not normalised) when
    /// isPlanetographicLongitudeDirect(body): a Planetographic Pos (BodyFixed), the ellipsoid copied.
    Pos convertToPlanetographic(Pos pos, NaifIdBody body) const;
    /// Where the ray from the centre of `body` along `d` meets its ellipsoid: planetocentric longitude,
    /// latitude and the distance from the centre.
    PosLonLatDist<Radian, Radian, Km> getIntersectionDirectionWithSurface(PosCartesian<Km> d,
                                                                          NaifIdBody body) const;

    // ---- Geometric and apparent positions (src/positions/OrvelPositions.cpp) -------------------
    // Kilometres, km/s, BCRF axes unless said otherwise. Bodies and stars are evaluated at TDB dates,
    // rotations at TT dates (TT <-> TDB by the geocentric TT-TDB model of `models`).

    /// The instantaneous position of `place` relative to `observer` (frame BCRF: the provider refuses any
    /// other with "Observer must be in the BCRF"), without light time or aberration (JD = JulianDay<TT>
    /// or JulianDay<TDB>). A site or constant vector is rotated from its frame into BCRF at the TT date.
    /// Throws "A TimeScale-GeocentricTTmTDB model should be provided." when a conversion is needed
    /// without the model; "No available provider  (DataManager::getProvider)" without an ephemeris
    /// provider, or for a star identifier without a star catalogue provider; the provider's and the
    /// rotations' failures. A star is placed from the barycentre at the TDB date (its space motion from
    /// the catalogue epoch, no light time) and seen from the observer, its site included.
    template <class JD>
    PosCartesian<Km> getPosGeometric(const JD& date, const Place& place, const Observer& observer,
                                     const AppliedModel& models);
    /// The velocity (km/s) of the centre of `body` relative to `observer` (BCRF); an observer off its
    /// body's centre adds its own motion by a central difference over t -+ 5 s.
    template <class JD>
    PosCartesian<Km> getVelGeometric(const JD& date, NaifIdBody body, const Observer& observer,
                                     const AppliedModel& models);
    /// The velocity (km/s) of the point `target` (any place on a body) relative to `observer` (BCRF).
    PosCartesian<Km> getVelGeometric(const JulianDay<TDB>& date, const Observer& target,
                                     const Observer& observer, const AppliedModel& models);

    /// The position of `place` seen by `observer` at a TDB date, observer in BCRF: light time (the target
    /// at the emission date; stars never), light deflection, proper direction, each when `models` holds
    /// the model. A Cartesian Pos in "Km" in BCRF. Throws std::runtime_error "The observer in the
    /// function getPos (TDB...) should be in the frame BCRF" for another frame; "A light-Time Model is
    /// required for the Light Aberration model" for a proper direction without light time (observer not
    /// at the barycentre); the failures of the steps.
    Pos getPos(const JulianDay<TDB>& date, Place place, Observer observer, const AppliedModel& models);
    /// The same at a TT date for an observer in any frame: computed in BCRF at the TDB date, rotated into
    /// the observer's frame at the TT date; for LocalCelestiodeticENU with a refraction model, an AzEl Pos
    /// in radians (refracted elevation, no distance), otherwise Cartesian "Km".
    Pos getPos(const JulianDay<TT>& date, Place place, Observer observer, const AppliedModel& models);
    /// The same at a UTC date (converted to TT by the TAI-UTC model of `models`).
    Pos getPos(const GregorianCalendarDate<UTC>& date, Place place, Observer observer, const AppliedModel& models);
    /// getPos converted into a typed position (overwritten only on success). Instances: JulianDay<TT> with
    /// PosCartesian<Km>; PosDirLonLat AzEl in (Radian, Radian), (Deg, Deg), (Deg360, Deg180),
    /// (Deg180, Deg180); PosDirLonLat LonLat in (Radian, Radian), (Deg180, Deg180);
    /// PosLonLatDist<Radian, Radian, Km>; JulianDay<TDB> with PosCartesian<Km> and
    /// PosLonLatDist<Radian, Radian, Km>. A refracted AzEl result has no distance: the Cartesian and
    /// LonLatDist forms then throw the conversion errors of Pos.
    template <class JD, class Out>
    void getPos(const JD& date, Place place, Observer observer, const AppliedModel& models, Out& out);

    // ---- Derived quantities and body figures (src/positions/OrvelDerived.cpp) -------------------

    /// The air mass at the apparent zenith distance `zenithDistance` (rad) by the air-mass model of
    /// `models`. Throws "A AirMass model should be provided." without one, and the model's failures.
    double getAirMass(ScalarQuantity<double, Radian> zenithDistance, Observer observer, const AppliedModel& models);
    /// The air mass of `place` seen by `observer` at a TT date (JD = JulianDay<TT>): the zenith distance
    /// pi/2 - h of the elevation h of the AzEl accessor with `models` unchanged (refracted in
    /// LocalCelestiodeticENU with a refraction model). The position's failures come first.
    template <class JD> double getAirMass(JD date, Place place, Observer observer, const AppliedModel& models);

    /// The angle (rad, [0, pi]) between the directions of two places seen by `observer` at a TT date (JD =
    /// JulianDay<TT>), from getPos with the airless selection of `models`. Equal places (Place::operator==)
    /// give 0 without any computation; two places of one alternative that cannot be compared throw
    /// "Comparison of two places not supported :...". A place at the observer gives NaN.
    template <class JD>
    ScalarQuantity<double, Radian> getElongation(JD date, const Place& first, const Place& second, Observer observer,
                                                 const AppliedModel& models);
    /// (lon1 - lon2, lat1 - lat2) in rad of the LonLat accessor in the observer's frame with `models`
    /// unchanged; neither difference is reduced (longitudes lie in (-pi, pi]) nor scaled by cos lat.
    template <class JD>
    TupleAngleQuantity<double, Radian, Radian, SpecializeDiffLonLat<double, Radian, Radian>>
    getPosDiffDelta(JD date, const Place& first, const Place& second, Observer observer, const AppliedModel& models);
    /// The travel time (s) of the light received by the observer (its place, taken in BCRF) at a TT date
    /// from the body, by the light-time model of `models` ("A Aberration-LightTime model should be
    /// provided." without one).
    template <class JD>
    ScalarQuantity<double, Second> getLightTimeFrom(JD date, NaifIdBody body, Observer observer,
                                                    const AppliedModel& models);
    /// pi/2 minus the elevation (rad) of the AzEl accessor with `models` unchanged (refracted in
    /// LocalCelestiodeticENU with a refraction model). P = Place.
    template <class JD, class P>
    ScalarQuantity<double, Radian> getZenithDistance(JD date, P place, Observer observer, const AppliedModel& models);

    /// The sub-observer point of `body` at a TT date (JD = JulianDay<TT>) by the model of `models`
    /// (converted to TDB by its TT-TDB model): a LonLatDist Pos ("Rad", "Rad", "Km") in BodyFixed. Throws
    /// "A SubObserverPoint model should be provided." without one, and the model's failures.
    template <class JD> Pos getSubObserverPoint(JD date, NaifIdBody body, Observer observer, const AppliedModel& models);
    /// The sub-solar point of `body` likewise ("A SubSolarPoint model should be provided."); the date at
    /// the body is dropped.
    template <class JD> Pos getSubSolarPoint(JD date, NaifIdBody body, Observer observer, const AppliedModel& models);

    /// Position angles (rad), measured at the target from north towards east, with the airless selection of
    /// `models`. The parallactic angle ((-pi, pi]) of a place: from the celestial pole to the zenith of the
    /// observer's site, the place seen from the centre of the observer's body; the observer must be in
    /// TrueOfDate ("Computation of the parallactic angle requires that the frame of the terrestrial
    /// observer is the frame TrueOfDate"); NaN at the pole or the zenith.
    template <class JD, class P>
    ScalarQuantity<double, Radian> getParallacticAngle(JD date, P place, Observer observer, const AppliedModel& models);
    /// The position angle ([0, 2 pi)) of the body's north pole (its BodyFixed z axis at the date), north being
    /// the z axis of the observer's frame.
    template <class JD>
    ScalarQuantity<double, Radian> getNorthPolePositionAngle(JD date, NaifIdBody body, Observer observer,
                                                             const AppliedModel& models);
    /// The position angle ((-pi, pi], not wrapped) of the sub-solar point of the sub-solar model, the body
    /// oriented at the model's date at the body.
    template <class JD>
    ScalarQuantity<double, Radian> getSubSolarPointPositionAngle(JD date, NaifIdBody body, Observer observer,
                                                                 const AppliedModel& models);

    /// The plane-of-sky position of `target` about `centre` seen by `observer` at a TT date (JD =
    /// JulianDay<TT>, T = C = NaifIdBody): the projection `proj` of the target's direction (LonLat
    /// accessor, `models` as given, observer's frame) about the centre's, xi towards increasing longitude,
    /// eta towards the frame's pole; a PlaneCartesian Pos in radians (+inf, +inf where the projection
    /// cannot place the target). The centre is computed first; getPos failures pass through.
    template <class JD, class T, class C>
    Pos getPosPlane(JD date, T target, C centre, Observer observer, const Proj& proj, const AppliedModel& models);
    /// The same as (xi, eta) in rad.
    template <class JD, class T, class C>
    void getPosPlane(JD date, T target, C centre, Observer observer, const Proj& proj, const AppliedModel& models,
                     TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>>& out);
    /// The same as (rho, theta) in rad: rho = hypot(xi, eta), theta = atan2(xi, eta) in [-pi, pi].
    template <class JD, class T, class C>
    void getPosPlane(JD date, T target, C centre, Observer observer, const Proj& proj, const AppliedModel& models,
                     TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneDistAz<double, Radian, Radian>>& out);

    /// The apparent angular radius (rad) of a body at a TT date (JD = JulianDay<TT>), from the astrometric
    /// distance (light time only): Equatorial, asin(a / d); Polar, that times (1 - f cos^2 lat), lat the
    /// latitude of the sub-observer point (not computed for f = 0). Throws "Axis of a target should be the
    /// equatorial or polar axis" for another axis, and the provider's radius failures.
    template <class JD>
    ScalarQuantity<double, Radian> getAppAngularRadius(JD date, Place place, Observer observer, Axis axis,
                                                       const AppliedModel& models);
    /// The same at each date, the radii read once, through transformVector.
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getAppAngularRadius(const std::vector<JD>& dates, Place place,
                                                                    Observer observer, Axis axis,
                                                                    const AppliedModel& models);
    /// A ring at each date: MajorEllipsis, the apparent radius of a sphere of the ring's outer radius about
    /// its planet; MinorEllipsis, that times the sine of the planet's sub-observer latitude (signed). Any
    /// other axis throws "Axis of a ring should be the major or minor axis" from the per-date evaluation.
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getAppAngularRadius(const std::vector<JD>& dates, Ring ring,
                                                                    Observer observer, Axis axis,
                                                                    const AppliedModel& models);

    /// The limb of `ellipsoid` seen from infinitely far along `direction` (body-fixed axes), one point per
    /// `step` (rad, > 0); see computeLimb.
    std::vector<PosCelestiodetic<Radian, Radian, Km>> getLimb(const VectorND<double, 3>& direction,
                                                              const ScalarQuantity<double, Radian>& step,
                                                              const CelestiodeticFrameProperty& ellipsoid) const;
    /// The same along the normal (cos lat cos lon, cos lat sin lon, sin lat) of `position`, on its ellipsoid.
    std::vector<PosCelestiodetic<Radian, Radian, Km>> getLimb(const PosCelestiodetic<Radian, Radian, Km>& position,
                                                              const ScalarQuantity<double, Radian>& step) const;
    /// The same along the unit vector of a longitude and latitude (rad).
    std::vector<PosCelestiodetic<Radian, Radian, Km>>
    getLimb(const PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>& direction,
            const ScalarQuantity<double, Radian>& step, const CelestiodeticFrameProperty& ellipsoid) const;
    /// The two radii (km) of a ring, in the order of its ephemeris constant. Throws "No available provider
    /// (DataManager::getProvider)" without an ephemeris provider, and the provider's failures.
    std::array<ScalarQuantity<double, Km>, 2> getRingRadius(Ring ring) const;
    /// Whether the planetographic longitudes of `body` grow westwards: false for 10, 399 and 301 without
    /// any look-up; otherwise true when the rate of its "BODYnnn_PM" is >= 0. Failures as getRingRadius.
    bool isPlanetographicLongitudeDirect(NaifIdBody body) const;

    // ---- Per-date vector forms (src/positions/OrvelVectorForms.cpp) ------------------------------
    // One result per date of `dates` (JD = JulianDay<TT>), in date order, through transformVector: in
    // parallel blocks when the engine allows it, each result equal to the single-date form's; the failure
    // stored last is rethrown after all blocks are joined and the thread budget restored.

    /// The Earth rotation angle (rad, [0, 2 pi)) at the UT1 of each date.
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getEarthRotationAngle(const std::vector<JD>& dates,
                                                                      const AppliedModel& models) const;
    /// The equation of the origins, Earth rotation angle - GAST (rad, not wrapped: in (-2 pi, 2 pi)).
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getEquationOfTheOrigins(const std::vector<JD>& dates,
                                                                        const AppliedModel& models) const;
    /// The Greenwich mean sidereal time (rad, [0, 2 pi)).
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getGreenwichMeanSiderealTime(const std::vector<JD>& dates,
                                                                             const AppliedModel& models) const;
    /// The Greenwich apparent sidereal time (rad, [0, 2 pi)) of the Earth model of `models`.
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getGreenwichApparentSiderealTime(const std::vector<JD>& dates,
                                                                                 const AppliedModel& models) const;
    /// The same at one TT date (the date in UT1 by the models' UT1-TT model).
    ScalarQuantity<double, Radian> getGreenwichApparentSiderealTime(const JulianDay<TT>& date,
                                                                   const AppliedModel& models) const;
    /// GAST + the longitude of the observer's celestiodetic place (or observatory), wrapped into [0, 2 pi).
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getLocalApparentSiderealTime(const std::vector<JD>& dates,
                                                                             Observer observer,
                                                                             const AppliedModel& models) const;
    /// The nutation angles (dpsi, deps) in rad, not wrapped.
    template <class JD>
    std::vector<std::tuple<ScalarQuantity<double, Radian>, ScalarQuantity<double, Radian>>>
    getNutationAngle(const std::vector<JD>& dates, const AppliedModel& models) const;

    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getElongation(const std::vector<JD>& dates, const Place& first,
                                                              const Place& second, Observer observer,
                                                              const AppliedModel& models);
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getZenithDistance(const std::vector<JD>& dates, Place place,
                                                                  Observer observer, const AppliedModel& models);
    template <class JD>
    std::vector<ScalarQuantity<double, Second>> getLightTimeFrom(const std::vector<JD>& dates, NaifIdBody body,
                                                                 Observer observer, const AppliedModel& models);
    template <class JD>
    std::vector<TupleAngleQuantity<double, Radian, Radian, SpecializeDiffLonLat<double, Radian, Radian>>>
    getPosDiffDelta(const std::vector<JD>& dates, const Place& first, const Place& second, Observer observer,
                    const AppliedModel& models);
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getParallacticAngle(const std::vector<JD>& dates, Place place,
                                                                    Observer observer, const AppliedModel& models);
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getNorthPolePositionAngle(const std::vector<JD>& dates,
                                                                          NaifIdBody body, Observer observer,
                                                                          const AppliedModel& models);
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getSubSolarPointPositionAngle(const std::vector<JD>& dates,
                                                                              NaifIdBody body, Observer observer,
                                                                              const AppliedModel& models);
    /// The sub-solar position angle p turned by half a turn and not wrapped back: p - pi for p < 0 (in
    /// [-2 pi, -pi)), p + pi otherwise (in [pi, 2 pi]).
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getDefectIlluminationPositionAngle(const std::vector<JD>& dates,
                                                                                   NaifIdBody body, Observer observer,
                                                                                   const AppliedModel& models);
    template <class JD>
    std::vector<double> getAirMass(const std::vector<JD>& dates, Place place, Observer observer,
                                   const AppliedModel& models);
    /// The equation-of-time model of `models` ("A EquationOfTime model should be provided.").
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getEquationOfTime(const std::vector<JD>& dates, Observer observer,
                                                                  const AppliedModel& models);
    template <class JD>
    std::vector<Pos> getSubSolarPoint(const std::vector<JD>& dates, NaifIdBody body, Observer observer,
                                      const AppliedModel& models);
    template <class JD>
    std::vector<Pos> getSubObserverPoint(const std::vector<JD>& dates, NaifIdBody body, Observer observer,
                                         const AppliedModel& models);
    template <class JD>
    std::vector<Pos> getPosPlane(const std::vector<JD>& dates, NaifIdBody target, NaifIdBody centre,
                                 Observer observer, const Proj& proj, const AppliedModel& models);
    /// The positions of the tables: a body (the target of getPos and getPosPlane, either body of
    /// getElongation and getPosDiffDelta) seen from itself is refused as the phenomena searches refuse it
    /// (the "positions").
    template <class JD>
    std::vector<Pos> getPos(const std::vector<JD>& dates, Place place, Observer observer, const AppliedModel& models);

    // ---- Atmospheric refraction (src/horizon/OrvelRefraction.cpp) ------------------------------
    // Observers on the Earth in LocalCelestiodeticENU; angles in radians. Without a refraction model
    // each throws std::runtime_error "A Refraction model should be provided."; the model's observer
    // check and its own failures pass through.

    /// The refraction of the model in force at the apparent elevation `elevation` (zenith distance
    /// pi/2 - elevation).
    ScalarQuantity<double, Radian> getRefraction(ScalarQuantity<double, Radian> elevation, Observer observer,
                                                 const AppliedModel& models);
    /// The apparent direction of a true (airless) one: azimuth unchanged, elevation raised by the
    /// inversion of the model (NaN when the model gives none).
    PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>
    getPosApparentFromTrue(const PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>& direction,
                           Observer observer, const AppliedModel& models);
    /// The true direction of an apparent one: elevation - R(pi/2 - elevation), azimuth unchanged.
    PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>
    getPosTrueFromApparent(const PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>& direction,
                           Observer observer, const AppliedModel& models);

    // ---- Rising, setting, twilights and meridian transits (src/horizon/OrvelHorizon.cpp,
    // src/horizon/OrvelTransit.cpp) --------------------------------------------------------------
    // TT dates; accuracies in seconds; event values in radians (azimuths of horizon events, from
    // north through east; elevations or latitudes of transits). Results sorted by date.

    /// The events of `kinds` of `target` in [t0, t1] by the rise/set model of `models`. The observer
    /// must be on the Earth in LocalCelestiodeticENU (std::runtime_error "The observer should be located
    /// on Earth : Orvel::getRiseSet" or "The frame of the observer should be a celestiodetic frame :
    /// Orvel::getRiseSet"); the observer's own body refused as the phenomena searches refuse it (the
    /// "risings, settings and twilights"); "A RiseSet model should be provided." without a model; the
    /// model's failures (RiseSetModel::computeRiseSet).
    RiseSetEvents getRiseSet(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target, Observer observer,
                             const std::vector<RiseSetPhenomena>& kinds, RiseSetDisk disk,
                             ScalarQuantity<double, Second> accuracy, const AppliedModel& models);
    /// One status per interval (dates[i], dates[i + 1]] of the sorted dates (fewer than two dates: none):
    /// the events of the range form over [first, last] (one exactly at the first date goes into the
    /// first interval), and for each level whose two kinds were both asked (the twilights for the Sun
    /// only) and that has no event of the pair in an interval, whether the threshold was positive at the
    /// interval's first date (alwaysAbove) or not (alwaysBelow, also for zero or NaN).
    std::vector<RiseSetStatus<JulianDay<TT>>>
    getRiseSet(const std::vector<JulianDay<TT>>& dates, const Place& target, Observer observer,
               const std::vector<RiseSetPhenomena>& kinds, RiseSetDisk disk,
               ScalarQuantity<double, Second> accuracy, const AppliedModel& models);
    /// The threshold value (rad) of the rise/set model at one date (positive: above the level of the
    /// kind); std::bad_cast for a model outside the RiseSetSearchZero family.
    ScalarQuantity<double, Radian> getRiseSetElevationData(JulianDay<TT> date, const Place& target,
                                                           Observer observer, RiseSetDisk disk,
                                                           RiseSetPhenomena kind,
                                                           ScalarQuantity<double, Radian> depression,
                                                           const AppliedModel& models);
    /// Files date-sorted or unsorted events under the intervals of sorted dates (see
    /// internal::fillPhenomenaStatus).
    template <class Dates, class Events, class Statuses>
    static Statuses& getPhenomenaStatus(const Dates& dates, const Events& events, Statuses& statuses);

    /// The transits of `kind` of the transit-angle function `position` by the transit model of
    /// `models`. The observer must be on the Earth (std::runtime_error "The observer must be located on
    /// the Earth") in LocalCelestiodeticENU or BodyFixed (std::runtime_error "The observer must be
    /// located by a geodetic position or by the prime meridian of a body (BodyFixed Frame)"); "A Transit
    /// model should be provided." without a model.
    TransitEvents getTransitModel(JulianDay<TT> t0, JulianDay<TT> t1,
                                  const Transit::PositionFunction& position, Observer observer,
                                  TransitPhenomena kind, ScalarQuantity<double, Second> accuracy,
                                  const AppliedModel& models);
    /// The transits of a place at the hour-angle offset `offset` (0 upper, pi lower), searched with
    /// the airless selection of `models`; the value is the airless elevation (LocalCelestiodeticENU)
    /// or the body-fixed latitude (BodyFixed). In LocalCelestiodeticENU with a refraction model, an
    /// elevation whose apparent value is not negative is replaced by it.
    TransitEvents getTransitImpl(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target, Observer observer,
                                 TransitPhenomena kind, ScalarQuantity<double, Radian> offset,
                                 ScalarQuantity<double, Second> accuracy, const AppliedModel& models);
    /// The transits of the vernal equinox (hour angle = local, or in BodyFixed Greenwich, apparent
    /// sidereal time); every value NaN.
    TransitEvents getTransitImpl(JulianDay<TT> t0, JulianDay<TT> t1, AriesPoint target, Observer observer,
                                 TransitPhenomena kind, ScalarQuantity<double, Radian> offset,
                                 ScalarQuantity<double, Second> accuracy, const AppliedModel& models);
    /// The transits of each kind listed (a kind listed twice searched twice; a kind that is neither
    /// UpperTransit nor LowerTransit throws std::out_of_range "map::at"), merged by date. The observer's
    /// own body is refused as the phenomena searches refuse it (the "transits").
    TransitEvents getTransit(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target, Observer observer,
                             const std::vector<TransitPhenomena>& kinds,
                             ScalarQuantity<double, Second> accuracy, const AppliedModel& models);
    TransitEvents getTransit(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody target, Observer observer,
                             const std::vector<TransitPhenomena>& kinds,
                             ScalarQuantity<double, Second> accuracy, const AppliedModel& models);
    /// One status per interval of the sorted dates (fewer than two dates: none), filled with the
    /// range form over [first, last] (a transit exactly at the first date in the first interval).
    std::vector<TransitStatus<JulianDay<TT>>> getTransit(const std::vector<JulianDay<TT>>& dates,
                                                         const Place& target, Observer observer,
                                                         const std::vector<TransitPhenomena>& kinds,
                                                         ScalarQuantity<double, Second> accuracy,
                                                         const AppliedModel& models);
    /// The upper transits of a body.
    TransitEvents getUpperTransit(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody target, Observer observer,
                                  ScalarQuantity<double, Second> accuracy, const AppliedModel& models);

    // ---- Moon phases, Moon age, twilight durations (src/horizon/OrvelMoonPhase.cpp,
    // src/horizon/OrvelTwilightDuration.cpp) ------------------------------------------------------
    // TT dates; precisions in days, accuracies in seconds.

    /// The rotation from BCRF axes to the ecliptic of the heliocentric orbit plane of the Earth-Moon
    /// barycentre at t: z the pole of that orbit (r x v from the Sun's centre), x its ascending node on
    /// the BCRF equator. "No available provider  (DataManager::getProvider)" without an ephemeris
    /// provider; the TT-TDB model's failure without one.
    MatrixMN<double, 3, 3> getMatrixBCRFToEclipticFromEMBplane(JulianDay<TT> t, const AppliedModel& models);
    /// Every event of `phases` in [t0, t1], sorted by date: the instants at which the Moon's apparent
    /// geocentric longitude, in the plane above, exceeds the Sun's by the phase's angle (airless
    /// models). Scan of 1 day, 25 days skipped after each event, dates refined to `precision`. A kind
    /// listed twice is searched twice; a value outside 0..3 throws std::out_of_range "map::at". With
    /// parallelAllowed, two kinds or more and a budget of 2 or more, one thread per kind. A span with an
    /// end that is not a finite date, or too long for the scan, throws std::invalid_argument "The
    /// zero-crossing search needs more than 100000000 steps (...)" at once.
    MoonPhaseEvents getMoonPhase(const std::vector<MoonPhase>& phases, JulianDay<TT> t0, JulianDay<TT> t1,
                                 ScalarQuantity<double, Day> precision, const AppliedModel& models);
    /// The four phases in the order NewMoon, FirstQuarter, FullMoon, LastQuarter.
    MoonPhaseEvents getMoonPhase(JulianDay<TT> t0, JulianDay<TT> t1, ScalarQuantity<double, Day> precision,
                                 const AppliedModel& models);
    /// Days since the latest new moon at or before t, searched over [t - 32 d, t]. A new moon refined to
    /// within `precision` after t counts as at t (age 0), so the age is never negative. No new moon
    /// found: std::logic_error "Internal error : getMoonPhase returns an empty vector".
    ScalarQuantity<double, Day> getMoonAge(JulianDay<TT> t, ScalarQuantity<double, Day> precision,
                                           const AppliedModel& models);
    /// The same rule at each date (in the order given) from one search over [earliest - 32 d,
    /// latest + precision]; an empty vector gives an empty result without a search.
    std::vector<ScalarQuantity<double, Day>> getMoonAge(const std::vector<JulianDay<TT>>& dates,
                                                        ScalarQuantity<double, Day> precision,
                                                        const AppliedModel& models);
    /// The durations of the requested twilight kinds (dawns: dawn to the sunrise after it; dusks: sunset
    /// to the dusk after it), dated by their sunrise or sunset in [t0, t1), sorted by date, in minutes.
    /// One search of the Sun from the solar noon before t0 to the one after t1 (Rise, Set and the
    /// kinds); a sunset pairs with the first dusk of the level after it and a sunrise with the last dawn
    /// before it, each at most once. Rise and Set in `kinds` are ignored. A noon search that finds
    /// nothing throws std::runtime_error; the searches' failures pass through. A span with an end that
    /// is not a finite date, or too long for the rise and set search's scan of 6 hours, throws
    /// std::invalid_argument "The zero-crossing search needs more than 100000000 steps (...)" at once.
    TwilightDurationEvents getTwilightDuration(JulianDay<TT> t0, JulianDay<TT> t1, Observer observer,
                                               const std::vector<RiseSetPhenomena>& kinds, RiseSetDisk disk,
                                               ScalarQuantity<double, Second> accuracy,
                                               const AppliedModel& models);

    // ---- Phase, magnitudes and visibility (src/photometry/OrvelPhotometry.cpp) ---------------------
    // TT dates (JD = JulianDay<TT>, the only instances). The vector forms give one result per date, in date
    // order, through transformVector (parallel blocks when the engine allows it, each result equal to the
    // single-date form's; the failure stored last is rethrown after all blocks are joined).

    /// The phase angle (rad, [0, pi]) of `target` seen from the centre of the observer's body: the angle at
    /// the target between the observer's body (its apparent position with the airless selection of
    /// `models`) and the Sun taken at the emission date (the light time of that selection, when it holds a
    /// light-time model; otherwise the same date). 0 without any position when the observer's body is the
    /// Sun. Throws RuntimeError code 6 "Phase of the Sun is not computable" for the target 10 (first);
    /// std::bad_variant_access for a star observer; "A TimeScale-GeocentricTTmTDB model should be
    /// provided." with a light-time model and no TT-TDB model; the positions' failures.
    template <class JD>
    ScalarQuantity<double, Radian> getPhase(JD date, NaifIdBody target, Observer observer,
                                            const AppliedModel& models);
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>> getPhase(const std::vector<JD>& dates, NaifIdBody target,
                                                         Observer observer, const AppliedModel& models);
    /// The illuminated fraction (1 + cos i) / 2 of the disk, i = getPhase (same failures).
    template <class JD>
    double getIlluminatedFraction(JD date, NaifIdBody target, Observer observer, const AppliedModel& models);
    template <class JD>
    std::vector<double> getIlluminatedFraction(const std::vector<JD>& dates, NaifIdBody target, Observer observer,
                                               const AppliedModel& models);
    /// The apparent visual magnitude of `target`: a star's catalogue magnitude (star position data: the
    /// record's; a star identifier: the magnitude order of the star catalogue provider, "No available
    /// provider  (DataManager::getProvider)" without one), otherwise the first magnitude model of `models`, from the last
    /// selected, that accepts the target's body and the observer (its failures pass, no fallback). None:
    /// RuntimeError code 5 "No magnitude model could compute the apparent magnitude for target = <place>
    /// observer = <observer>".
    template <class JD>
    double getAppMagnitude(JD date, const Place& target, Observer observer, const AppliedModel& models);
    template <class JD>
    std::vector<double> getAppMagnitude(const std::vector<JD>& dates, const Place& target, Observer observer,
                                        const AppliedModel& models);
    /// Whether the target is visible by the visibility model of `models` ("A Visibility model should be
    /// provided." without one; the model's failures pass).
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, const AppliedModel& models);
    /// isVisible at each date, in date order (std::vector<bool>); no partial result on failure.
    std::vector<bool> isVisible(const std::vector<JulianDay<TT>>& dates, Place target, Observer observer,
                                const AppliedModel& models);

    // ---- Planetary phenomena (src/phenomena/Orvel*Phenomena.cpp, OrvelSeasons.cpp) ---------------
    // TT dates; [t0, t1] closed; precisions in seconds unless the name says days. The searches use
    // the airless selection of `models` unless said otherwise, run in parallel when the engine allows
    // it, and return the same events, bit for bit and in the same order, whatever the thread budget:
    // sorted by date, then kind. Failures of the positions pass through (from threads: after joins).
    // A span with an end that is not a finite date, or too long for its scan, throws
    // std::invalid_argument at once with the scan's bound ("The zero-crossing search needs more than
    // 100000000 steps (...)", "The extremum search needs more than 100000000 samples (...)"). A body
    // seen from itself throws std::runtime_error, a planet N99 and its system's barycentre N being one
    // point (a satellite is not at its barycentre): a target (or reference) that is the observer's body
    // (its centre, a site on it or a point fixed to it), "The body '<id>' cannot be seen from itself:
    // the observer of the <events> should be on another body"; one that is that body's point under the
    // other id, "The body '<id>' cannot be seen from within its system: the observer of the <events>
    // should be on a body of another system"; a reference (the second body of an elongation or of the
    // conjunctions in a planet's equator, the planet of the latter) that is the target's point, "The
    // body '<id>' cannot be seen against itself: the reference body (second body, planet) of the
    // <events> should be another body".

    /// Dates at which lon(body) - lon(reference), in the observer's frame seen from the centre of the
    /// observer's body, is 180 degrees (1-day samples, both within 9.49 degrees of the crossing).
    std::vector<JulianDay<TT>> getOppositionPhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                      NaifIdBody reference, Observer observer,
                                                      ScalarQuantity<double, Second> precision,
                                                      const AppliedModel& models);
    /// The dates of both quadratures (-90 and +90 degrees), merged in date order.
    std::vector<JulianDay<TT>> getQuadraturePhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                      NaifIdBody reference, Observer observer,
                                                      ScalarQuantity<double, Second> precision,
                                                      const AppliedModel& models);
    /// Conjunctions in longitude, classed inferior/superior for Mercury or Venus (1, 2, 199, 299) with
    /// the Sun and for a satellite with its planet seen from the Earth, Unclassed otherwise.
    std::vector<ConjunctionEvent> getConjunctionPhenomena(JulianDay<TT> t0, JulianDay<TT> t1,
                                                          const Place& target, NaifIdBody reference,
                                                          Observer observer,
                                                          ScalarQuantity<double, Second> precision,
                                                          const AppliedModel& models);
    template <class JD>
    std::vector<std::tuple<JD, ConjunctionPhenomena>>
    getConjunctionPhenomena(JD t0, JD t1, NaifIdBody body, NaifIdBody reference, Observer observer,
                            ScalarQuantity<double, Second> precision, const AppliedModel& models);
    /// Stations: the dates at which the two-minute change of the body's apparent longitude, seen from
    /// the centre of the observer's body, changes sign.
    std::vector<JulianDay<TT>> getStationaryPhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                      Observer observer,
                                                      ScalarQuantity<double, Second> precision,
                                                      const AppliedModel& models);

    /// Equinoxes and solstices of a planet (the apparent longitude of the Sun on the true ecliptic of
    /// date for the Earth, the planetocentric orbital longitude of the Sun otherwise). Throws
    /// std::runtime_error without an aberration model (first), then for a target that is not a planet.
    std::vector<EquinoxSolsticeEvent> getEquinoxSolstice(JulianDay<TT> t0, JulianDay<TT> t1,
                                                         NaifIdBody planet,
                                                         ScalarQuantity<double, Day> tolerance,
                                                         const AppliedModel& models);
    /// The longitude of the Sun seen from the planet, in the plane of the planet's orbit from the
    /// ascending node of that plane on the planet's equator (rad, [-pi, pi]); the planet is dated by
    /// the light time to the observer when the models hold a light-time model.
    template <class JD>
    ScalarQuantity<double, Radian> getPlanetocentricOrbitalLongitudeOfSun(JD date, NaifIdBody planet,
                                                                          Observer observer,
                                                                          const AppliedModel& models);
    template <class JD>
    std::vector<ScalarQuantity<double, Radian>>
    getPlanetocentricOrbitalLongitudeOfSun(const std::vector<JD>& dates, NaifIdBody planet, Observer observer,
                                           const AppliedModel& models);

    /// The start dates of the Carrington rotations with their numbers, seen from the Earth's centre.
    /// t0 before JD 2398167.5 or t1 after JD 2534543.5 throws std::runtime_error; the tolerance is the
    /// smaller of `precision` and 6 s.
    std::vector<CarringtonEvent> getSolarSynodicRotationCarrington(JulianDay<TT> t0, JulianDay<TT> t1,
                                                                   ScalarQuantity<double, Day> precision,
                                                                   const AppliedModel& models);

    /// Passages of the body through the xy plane of the observer's frame (geometric positions), with
    /// the body's longitude; after a bracketed passage the scan jumps 10 days, so passages of one kind
    /// less than 10 days apart are not all found.
    std::vector<NodeEvent> getNodePhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                            Observer observer, const std::vector<NodePhenomena>& kinds,
                                            ScalarQuantity<double, Second> precision,
                                            const AppliedModel& models);

    /// Local extrema of the elongation (degrees) between two places, sampled every `step`.
    std::vector<ElongationEvent>
    getElongationPhenomena(JulianDay<TT> t0, JulianDay<TT> t1, const Place& first, const Place& second,
                           Observer observer, const std::vector<ElongationPhenomena>& kinds,
                           ScalarQuantity<double, Day> step, ScalarQuantity<double, Second> precision,
                           const AppliedModel& models);
    /// Local extrema of the distance (km) from the observer to the body; sampled daily when the
    /// observer's body is in 0..400 and the target is not, hourly otherwise (and hourly for the
    /// satellites of other planets, whose extrema come less than a day apart).
    std::vector<DistanceEvent> getDistancePhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                    Observer observer,
                                                    const std::vector<DistancePhenomena>& kinds,
                                                    ScalarQuantity<double, Second> precision,
                                                    const AppliedModel& models);
    /// Local extrema of the body's latitude (rad) in the observer's frame; sampled every 4 days (every
    /// hour for the satellites of other planets).
    std::vector<LatitudeEvent> getLatitudePhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                    Observer observer,
                                                    const std::vector<LatitudePhenomena>& kinds,
                                                    ScalarQuantity<double, Second> precision,
                                                    const AppliedModel& models);
    /// Local extrema of the equation of time (rad) of the models' EquationOfTime model, every 4 days.
    std::vector<EquationOfTimeEvent>
    getEquationOfTimePhenomena(JulianDay<TT> t0, JulianDay<TT> t1, Observer observer,
                               const std::vector<EquationOfTimePhenomena>& kinds,
                               ScalarQuantity<double, Second> precision, const AppliedModel& models);
    // ---- Visibility phenomena and heliacal rising and setting (src/photometry/OrvelVisibilitySearch.cpp)

    /// The instants of [t0, t1] where the elongation of `body` from the Sun seen by `observer` crosses
    /// `criterion` (radians), of the `kinds` asked, sorted by date: the zero-crossing search over `step`
    /// days, refined to `accuracy` seconds (parallel when the engine allows it), each crossing labelled
    /// by the elongation a minute later (half a step for steps under a minute): StartBeingInvisible
    /// when it is then below the criterion, else StartBeingVisible. The failures of the elongation and
    /// of the search pass; no partial result. A body seen from its own system, or the Sun, is refused
    /// as the planetary phenomena refuse them (the "visibility phenomena", the Sun its reference body).
    VisibilityPhenomenaEvents getVisibilityPhenomena(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                     Observer observer, ScalarQuantity<double, Radian> criterion,
                                                     const std::vector<VisibilityPhenomena>& kinds,
                                                     ScalarQuantity<double, Day> step,
                                                     ScalarQuantity<double, Second> accuracy,
                                                     const AppliedModel& models);

    // ---- Heliacal rising and setting (src/photometry/) ------------------------------------------

    /// The heliacal events of `target` dated from t0 to t1 by the heliacal model of `models` ("A
    /// HeliacalRiseSet model should be provided." without one), computed with `engine` (this object is
    /// not otherwise used); see HeliacalRiseSet.h.
    HeliacalEvents getHeliacalRiseSet(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target, Observer observer,
                                      Orvel& engine, ScalarQuantity<double, Second> accuracy,
                                      const AppliedModel& models) const;

    // ---- Equatorial-plane conjunctions of satellites (src/phenomena/) ----------------------------

    /// The satellite about its planet on the tangent plane of the sky at the planet's apparent
    /// direction (gnomonic, `models` as given, the caller's observer), rotated by the position angle P of
    /// the planet's north pole: X' = xi cos P - eta sin P along the projected equator, Y' = xi sin P +
    /// eta cos P towards the projected pole (rad; +inf where the projection cannot place the satellite).
    /// JD = JulianDay<TT>.
    template <class JD>
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>>
    getPosSatTanPlaneEqPlanet(JD t, NaifIdBody satellite, NaifIdBody planet, Observer observer,
                              const AppliedModel& models);
    /// The dates at which the two satellites have the same X' (airless selection of `models`, samples
    /// every 0.01 day, the conjunction status rule), each classed Superior (1) when the first satellite
    /// is then farther along the projected pole (Y' greater) and Inferior (0) otherwise.
    std::vector<ConjunctionEvent> getConjunctionPhenomenaEqPlanet(JulianDay<TT> t0, JulianDay<TT> t1,
                                                                  NaifIdBody first, NaifIdBody second,
                                                                  NaifIdBody planet, Observer observer,
                                                                  ScalarQuantity<double, Second> precision,
                                                                  const AppliedModel& models);

    // ---- Satellite-planet phenomena (src/phenomena/) ---------------------------------------------

    /// The eclipses, occultations, transits and shadow transits of each satellite with respect to its
    /// planet, dated when the observer sees them, whose central instant lies in [t0, t1] (both kept),
    /// sorted by that instant, then satellite, then kind; the events the observer cannot see (a
    /// disappearance while already hidden, a reappearance while the other cause still hides) removed.
    /// The scan step is a thirtieth of the shortest circular period (GM of the system barycentre for a
    /// planet), within [1/96, 0.1] day, over [t0, t1] widened by twice the light times. Needs the
    /// light-time, TT-TDB and orientation models (their accessors' messages), the planet's and
    /// satellites' radii; DetailedContact also the magnitude models. The same events at every thread
    /// budget; failures pass (from threads: after the joins), with no partial result. The planet and
    /// the satellites seen from their own system are refused as the planetary phenomena refuse them
    /// (the "satellite phenomena"), a satellite that is the planet as "The body '<id>' cannot be seen
    /// against itself: the planet of the satellite phenomena should be another body". A span with an
    /// end that is not a finite date, or too long for a scan of 0.1 day (before the step is taken from
    /// the orbits at t0), and a widened span too long for the step found, throw std::invalid_argument
    /// "The zero-crossing search needs more than 100000000 steps (...)" before any block is cut.
    std::vector<SatPlanetPhenomenaDescription<JulianDay<TT>>>
    getSatPlanetPhenomenaPrediction(JulianDay<TT> t0, JulianDay<TT> t1, const std::vector<NaifIdBody>& satellites,
                                    NaifIdBody planet, Observer observer, SatPlanetPhenomenaRequest request,
                                    ScalarQuantity<double, Second> precision, const AppliedModel& models);

    // ---- Mutual phenomena of satellites (src/astro/solareclipse/) --------------------------------

    /// The mutual eclipses and occultations of each ordered pair [covered, covering] of satellites of
    /// `planet` (only that direction), found from minima of elongation in [t0, t1], their contacts refined
    /// to `precision`, sorted by the date of their begin event. Pairs run on threads when parallelAllowed
    /// is set and there are two pairs or more; failures pass (after the joins), with no partial result.
    /// Needs the light-time, TT-TDB and magnitude models, the radii and the BODYnnn_ALBEDO constants.
    /// The planet and the satellites seen from their own system are refused as the planetary phenomena
    /// refuse them (the "mutual phenomena"), a pair of one satellite as "The body '<id>' cannot be seen
    /// against itself: the second body of the mutual phenomena should be another body". A span with an
    /// end that is not a finite date, or too long for the candidates' scan of 10 minutes, throws
    /// std::invalid_argument "The extremum search needs more than 100000000 samples (...)" at once; a
    /// span whose ends the ephemeris files do not hold fails there, with the provider's message, before
    /// the positions of its grid are allocated.
    std::vector<SatMutualPhenomenaDescription>
    getSatMutualPhenomenaPrediction(JulianDay<TT> t0, JulianDay<TT> t1,
                                    const std::vector<std::array<NaifIdBody, 2>>& pairs, NaifIdBody planet,
                                    Observer observer, ScalarQuantity<double, Second> precision,
                                    const AppliedModel& models);
    /// The normalised flux the observer receives at each date (dates of the observer) during one
    /// phenomenon: for an eclipse, one minus the drop at the date less the light time from the eclipsed
    /// satellite; for an occultation, both satellites' combined flux. Throws std::logic_error "Unknown
    /// type of phenomena in Orvel::getSatMutualPhenomenaFlux" for another type.
    std::vector<double> getSatMutualPhenomenaFlux(const std::vector<JulianDay<TT>>& dates,
                                                  const SatMutualPhenomenaDescription& phenomenon,
                                                  NaifIdBody planet, Observer observer, const AppliedModel& models);


    // ---- Fundamental plane and solar eclipses (src/astro/solareclipse/) --------------------------
    // TT dates; contacts refined to `precision` seconds; directions in `frame` (the true equator of date
    // for meaningful Besselian elements); the airless selection of `models` throughout.

    /// The solar eclipses of the whole surface `ellipsoid` of the Earth whose greatest eclipse lies in
    /// [t0, t1], by increasing date. Throws the failure of AppliedModel::getSafeSolarEclipse without a
    /// SolarEclipse model, of getSafeUT1mTT without a UT1-TT model, and those of positions and radii; an
    /// ellipsoid of the Sun or the Moon is refused as the phenomena searches refuse it ("solar eclipses").
    std::vector<SolarEclipseSearchRow<EclipseEventData<EclipseEventBodyData>>>
    searchSolarEclipse(JulianDay<TT> t0, JulianDay<TT> t1, CelestiodeticFrameProperty ellipsoid,
                       ScalarQuantity<double, Second> precision, Frame frame, const AppliedModel& models);
    /// The contacts (Greatest last) around one given greatest eclipse.
    SolarEclipseContactList getSolarEclipseEvent(JulianDay<TT> date, CelestiodeticFrameProperty ellipsoid,
                                                 ScalarQuantity<double, Second> precision, Frame frame,
                                                 const AppliedModel& models);
    /// searchSolarEclipse as records (JD = JulianDay<TT>).
    template <class JD>
    std::vector<SolarEclipse<JD, EclipseEventData<EclipseEventBodyData>>>
    getSolarEclipse(JD t0, JD t1, CelestiodeticFrameProperty ellipsoid, ScalarQuantity<double, Second> precision,
                    Frame frame, const AppliedModel& models);
    /// The solar eclipses seen by an observer on the Earth (an observatory code or a celestiodetic place,
    /// else "The observer should have a celestiodetic position"), kept when the Sun is above the horizon at
    /// one of their events at least; the surface is the ellipsoid of the observer's position.
    std::vector<SolarEclipseSearchRow<EclipseEventDataLocal<EclipseEventBodyData>>>
    searchSolarEclipse(JulianDay<TT> t0, JulianDay<TT> t1, Observer observer,
                       ScalarQuantity<double, Second> precision, Frame frame, const AppliedModel& models);
    SolarEclipseContactList getSolarEclipseEvent(JulianDay<TT> date, Observer observer,
                                                 ScalarQuantity<double, Second> precision, Frame frame,
                                                 const AppliedModel& models);
    template <class JD>
    std::vector<SolarEclipse<JD, EclipseEventDataLocal<EclipseEventBodyData>>>
    getSolarEclipse(JD t0, JD t1, Observer observer, ScalarQuantity<double, Second> precision, Frame frame,
                    const AppliedModel& models);
    /// Whether one of `observers` (in order, stopping at the first) sees `eclipse` between one hour before
    /// its P1 and one hour after its P4 (local search, 60 s precision). Throws std::out_of_range "map::at"
    /// without P1 or P4, and the failures of the local searches.
    bool getSolarEclipseVisibility(const SolarEclipse<JulianDay<TT>, EclipseEventData<EclipseEventBodyData>>& eclipse,
                                   const std::vector<Observer>& observers, Frame frame, const AppliedModel& models);

    // ---- Lunar eclipses (src/astro/solareclipse/) ------------------------------------------------

    /// The equatorial horizontal parallax (rad) of `place` at a TT date: the apparent angular radius of the
    /// Earth's equator (getAppAngularRadius of the Earth, 399, equatorial axis, light time only) seen from
    /// an observer at `place` in BCRF. The radius and position failures pass through.
    ScalarQuantity<double, Radian> getEquatorialHorizontalParallax(JulianDay<TT> date, const Place& place,
                                                                   const AppliedModel& models);

    /// The lunar eclipses whose greatest eclipse (a maximum of the Moon-Sun elongation seen from the
    /// Earth's centre) lies in [t0, t1], in date order, with the airless copy of `models`; positions are
    /// expressed in `frame` (Observer(399, frame)). Contacts are refined to `precision`. Type, contacts and
    /// magnitude follow the geocentric shadow of LunarShadowQuantities; an event whose contact is not
    /// found in its window is absent, and so is the duration of its phase. Failures of positions,
    /// frames and models pass through. A span with an end that is not a finite date, or too long for
    /// the 3.5-day scan, throws std::invalid_argument "The extremum search needs more than 100000000
    /// samples (...)" at once.
    std::vector<LunarEclipse<JulianDay<TT>>> getLunarEclipse(JulianDay<TT> t0, JulianDay<TT> t1,
                                                             ScalarQuantity<double, Second> precision, Frame frame,
                                                             const AppliedModel& models);
    /// The same as tuples (type, events sorted by event then date, characteristics, durations).
    std::vector<LunarEclipseSearchResult> searchLunarEclipse(JulianDay<TT> t0, JulianDay<TT> t1,
                                                             ScalarQuantity<double, Second> precision, Frame frame,
                                                             const AppliedModel& models);
    /// The contacts of an eclipse of `type` with its greatest eclipse at `greatest`: for each contact of
    /// the type (penumbral ones always, partial ones for partial and total eclipses, total ones for total
    /// eclipses) the zero of its contact function in the 4 hours before (P1, U1, U2) or after (U3, U4,
    /// P2) the greatest eclipse, scanned every 0.02 day and refined to `precision`; then (greatest,
    /// maximumEclipse). Sorted by event, then date. A sign change between two samples is refined by
    /// Brent's method; each takes a handful of evaluations, so the searches run one after the other.
    /// `models` are used as given.
    std::vector<std::tuple<JulianDay<TT>, LunarEclipseEvent>>
    getLunarEclipseEvent(JulianDay<TT> greatest, LunarEclipseType type, ScalarQuantity<double, Second> precision,
                         Frame frame, const AppliedModel& models);

    // ---- Occultations (src/astro/solareclipse/) --------------------------------------------------

    /// The candidate step of the occultation searches: 0.05 day when the occulted place is a satellite
    /// body or the occulting place's body is a satellite other than the Moon, else 3.5 days. The
    /// occulting place must be a body (std::bad_variant_access for a star).
    ScalarQuantity<double, Day> getOccultationDefaultInitialStep(const Place& occulted,
                                                                 const Place& occulting) const;
    /// The occultations of `occulted` by `occulting` on the ellipsoid `receiving` (its body the receiving
    /// body) whose greatest occultation lies in [t0, t1], with the airless copy of `models`; the Moon
    /// given as body 301 stands for the point of the models' Occultation model ("A Occultation model
    /// should be provided." without one). With `described`, only its events get their circumstances
    /// (the others keep a default OccultationEventData): a caller that reads a few spares the rest.
    std::vector<OccultationSearchRow<OccultationEventData>>
    searchOccultation(JulianDay<TT> t0, JulianDay<TT> t1, const Place& occulted, const Place& occulting,
                      const CelestiodeticFrameProperty& receiving, ScalarQuantity<double, Day> step,
                      ScalarQuantity<double, Second> precision, Frame frame, const AppliedModel& models,
                      const std::optional<std::vector<EclipseEvent>>& described = std::nullopt);
    /// The same as records, the first contact of each kind kept. Throws "Occulted object should be a
    /// center of body or a star" for another occulted place, "The body '<id>' cannot occult itself" for
    /// two places of one point, and an occulted or occulting body that is the receiving body refused as
    /// the phenomena searches refuse it (the "occultations"), before any computation.
    template <class T>
    std::vector<Occultation<T, OccultationEventData>>
    getOccultation(T t0, T t1, const Place& occulted, const Place& occulting,
                   const CelestiodeticFrameProperty& receiving, ScalarQuantity<double, Day> step,
                   ScalarQuantity<double, Second> precision, Frame frame, const AppliedModel& models,
                   const std::optional<std::vector<EclipseEvent>>& described = std::nullopt);
    /// The occultations seen by `observer` (an observatory code or a celestiodetic place, its body the
    /// receiving body: "The observer should have a celestiodetic position" otherwise), kept when the
    /// occulted object is above the horizon at one event at least; directions in `frame`.
    std::vector<OccultationSearchRow<OccultationEventDataLocal>>
    searchOccultation(JulianDay<TT> t0, JulianDay<TT> t1, const Place& occulted, const Place& occulting,
                      const Observer& observer, ScalarQuantity<double, Day> step,
                      ScalarQuantity<double, Second> precision, Frame frame, const AppliedModel& models);
    /// The same as records, with the checks of the global form (the receiving body the observer's).
    template <class T>
    std::vector<Occultation<T, OccultationEventDataLocal>>
    getOccultation(T t0, T t1, const Place& occulted, const Place& occulting, const Observer& observer,
                   ScalarQuantity<double, Day> step, ScalarQuantity<double, Second> precision, Frame frame,
                   const AppliedModel& models);

    // ---- Eclipse and occultation lines on the Earth (src/astro/solareclipse/) ---------------------
    // One line search per call, built for one eclipse and destroyed on return; angles in radians, points
    // on `ellipsoid` at height 0 km; the airless selection of `models` throughout. A record without P1 or
    // P4 throws std::out_of_range "map::at"; missing models and ephemeris failures pass through.

    /// Every line of `eclipse` with the angular step `stepLine`: the central line under (Umbra, central)
    /// when the record holds C1 and C2. Throws std::invalid_argument for a step needing over 100000 grid
    /// dates.
    EclipseLines getSolarEclipseVisibilityLimit(const SolarEclipseGlobal& eclipse,
                                                ScalarQuantity<double, Radian> stepLine,
                                                CelestiodeticFrameProperty ellipsoid, Frame frame,
                                                const AppliedModel& models);
    /// The umbra at `date` from exact elements: central point, limits, width of the path and speed of the
    /// central point (km/s, against the point one second later, or earlier within a second of C2). Throws
    /// std::logic_error "North/South limit has 2 values for a given time" for a grazing geometry.
    EclipseCentralLimit getSolarEclipseCentralLimit(JulianDay<TT> date, const SolarEclipseGlobal& eclipse,
                                                    CelestiodeticFrameProperty ellipsoid, Frame frame,
                                                    const AppliedModel& models);
    /// The outline of each shadow at `date` on the hemisphere facing the Sun, closed along the limb,
    /// counter-clockwise around the shadow's middle point. Throws std::invalid_argument for a step that
    /// is zero, negative or NaN.
    std::map<EclipseShadow, EclipsePolyline> getSolarEclipseShadowOutline(
        JulianDay<TT> date, const SolarEclipseGlobal& eclipse, ScalarQuantity<double, Radian> stepLine,
        CelestiodeticFrameProperty ellipsoid, Frame frame, const AppliedModel& models);
    /// The open outlines split where the eclipse is beginning (beginSunRiseSet, P <= 0) and ending
    /// (endSunRiseSet): always the four keys. The same step rule.
    std::map<EclipseLineKey, std::list<EclipsePolyline>> getSolarEclipseSplitShadowOutline(
        JulianDay<TT> date, const SolarEclipseGlobal& eclipse, ScalarQuantity<double, Radian> stepLine,
        CelestiodeticFrameProperty ellipsoid, Frame frame, const AppliedModel& models);
    /// The same record for an occultation of `occulted` by `occulting` (301 stands for the Moon's place of
    /// the models' Occultation model).
    EclipseCentralLimit getOccultationCentralLimit(JulianDay<TT> date, Place occulted, Place occulting,
                                                   const Occultation<JulianDay<TT>, OccultationEventData>& occultation,
                                                   CelestiodeticFrameProperty ellipsoid, Frame frame,
                                                   const AppliedModel& models);
    /// Every line of an occultation of `occulted` by `occulting` (301 stands for the Moon's place of the
    /// models' Occultation model) with the angular step `stepLine`, with the occultation's kinds; the same
    /// lines cut where the Sun's airless elevation at the point and date puts the sky in another light
    /// (the umbra's central line and the penumbra's other kinds); the paths. The same failures as
    /// getSolarEclipseVisibilityLimit, and those of the Sun's position.
    OccultationLines
    getOccultationVisibilityLimit(Place occulted, Place occulting,
                                  const Occultation<JulianDay<TT>, OccultationEventData>& occultation,
                                  ScalarQuantity<double, Radian> stepLine, CelestiodeticFrameProperty ellipsoid,
                                  Frame frame, const AppliedModel& models);
    /// The outline of each shadow of an occultation at `date` on the hemisphere facing `occulted`, closed
    /// along the limb, counter-clockwise around the shadow's middle point. Throws std::invalid_argument
    /// for a step that is zero, negative or NaN.
    std::map<EclipseShadow, EclipsePolyline>
    getOccultationShadowOutline(JulianDay<TT> date, Place occulted, Place occulting,
                                const Occultation<JulianDay<TT>, OccultationEventData>& occultation,
                                ScalarQuantity<double, Radian> stepLine, CelestiodeticFrameProperty ellipsoid,
                                Frame frame, const AppliedModel& models);
    /// The open outlines of an occultation split where it is beginning (beginOccultedRiseSet, P <= 0) and
    /// ending (endOccultedRiseSet): always the four keys. The same step rule.
    std::map<std::tuple<EclipseShadow, OccultationLineType>, std::list<EclipsePolyline>>
    getOccultationSplitShadowOutline(JulianDay<TT> date, Place occulted, Place occulting,
                                     const Occultation<JulianDay<TT>, OccultationEventData>& occultation,
                                     ScalarQuantity<double, Radian> stepLine,
                                     CelestiodeticFrameProperty ellipsoid, Frame frame,
                                     const AppliedModel& models);
};

template <class Dates, class Events, class Statuses>
Statuses& Orvel::getPhenomenaStatus(const Dates& dates, const Events& events, Statuses& statuses) {
    return internal::fillPhenomenaStatus(dates, events, statuses);
}

/// Library start-up: installs the default error handler of the ephemeris
/// library (CalcephProvider::setDefaultErrorHandler). Call once before
/// configuring the first engine.
void init();

} // namespace orvel
