#pragma once
// Pos: the coordinates of one point or direction, in one of nine kinds, with
// the frame they refer to.
//
// The value in which the library hands coordinates around: apparent
// positions, the cells of position tables, the vector of a constant-vector
// place. Every component carries a unit chosen at run time (UnitAngle for an
// angle, UnitSignedDistance for a distance). Members, in this order:
//   coordinates  a std::variant of the nine kinds; the held index is the kind:
//                0 Cartesian       x, y, z in one distance unit
//                1 LonLatDist      longitude, latitude, distance
//                2 LonLat          longitude, latitude of a direction
//                3 AzEl            azimuth, elevation
//                4 HaDec           hour angle, declination
//                5 Celestiodetic   longitude, latitude, height, and the ellipsoid
//                6 Planetographic  longitude, latitude, height, and the ellipsoid
//                7 PlaneCartesian  xi, eta (angles in a projection plane)
//                8 PlaneDistAz     distance, azimuth (both angles, in that plane)
//   frame        the Frame of the coordinates; not initialised by default.
// A default Pos is Cartesian (0, 0, 0) with an unset distance unit and an unset
// frame. Celestiodetic and Planetographic positions are built in BodyFixed; an
// hour angle exists only in BodyFixed (the HaDec constructors refuse any other
// frame); azimuth and elevation are accepted in any frame.
//
// Pos and its kinds are plain values of fixed size: trivially copyable, no
// heap use (unit names point to static text). Conversions between kinds are
// members (PosConvertTo.cpp); they allocate only the text of an error.
//
// Conventions of the conversions (angles in radians):
// 1. Spherical from cartesian: longitude atan2(y, x) (0 when x^2 + y^2 = 0),
//    latitude atan2(z, sqrt(x^2 + y^2)) (0 when z = 0), distance
//    sqrt(x^2 + y^2 + z^2); nothing is wrapped.
// 2. Cartesian from spherical: d (cos lat cos lon, cos lat sin lon, sin lat); a
//    direction has d = 1 km.
// 3. azimuth = pi/2 - longitude, elevation = latitude: in LocalCelestiodeticENU
//    the azimuth counts from north through east.
// 4. hour angle = -longitude, declination = latitude (growing westwards).
// 5. Plane: distance sqrt(xi^2 + eta^2), azimuth atan2(xi, eta) (from +eta
//    towards +xi); xi = distance sin(azimuth), eta = distance cos(azimuth).
// A range comes only with a requested unit that has one (Deg360, DMS360...).

#include "orvel/coordinates/Frame.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/coordinates/TupleAngleQuantity.h"
#include "orvel/units/Angle.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"

#include <array>
#include <iosfwd>
#include <string>
#include <utility>
#include <variant>

namespace orvel {

class Pos {
public:
    using Cartesian = PosCartesian<UnitSignedDistance>;
    using LonLatDist = PosLonLatDist<UnitAngle, UnitAngle, UnitSignedDistance>;
    using LonLat = PosDirLonLat<double, UnitAngle, UnitAngle, SpecializePosLonLat>;
    using AzEl = PosDirLonLat<double, UnitAngle, UnitAngle, SpecializePosAzEl>;
    using HaDec = PosDirLonLat<double, UnitAngle, UnitAngle, SpecializePosHaDec>;
    using Celestiodetic = PosCelestiodetic<UnitAngle, UnitAngle, UnitSignedDistance>;
    using Planetographic = PosPlanetographic<UnitAngle, UnitAngle, UnitSignedDistance>;
    using PlaneCartesian =
        TupleAngleQuantity<double, UnitAngle, UnitAngle, SpecializePosPlaneCartesian<double, UnitAngle>>;
    using PlaneDistAz = TupleAngleQuantity<double, UnitAngle, UnitAngle,
                                           SpecializePosPlaneDistAz<double, UnitAngle, UnitAngle>>;
    using Coordinates = std::variant<Cartesian, LonLatDist, LonLat, AzEl, HaDec, Celestiodetic,
                                     Planetographic, PlaneCartesian, PlaneDistAz>;

    /// The kind names, indexed like Coordinates ("Cartesian" ... "PlaneDistAz"); "" past the last.
    static const char* kindName(std::size_t kind) noexcept;

    /// Cartesian (0, 0, 0), unset distance unit, unset frame.
    Pos() = default;

    /// A kind with run-time units and its frame, stored as they are.
    Pos(const Cartesian& c, const Frame& f) : coordinates(c), frame(f) {}
    Pos(const LonLatDist& c, const Frame& f) : coordinates(c), frame(f) {}
    Pos(const LonLat& c, const Frame& f) : coordinates(c), frame(f) {}
    Pos(const AzEl& c, const Frame& f) : coordinates(c), frame(f) {}
    Pos(const PlaneCartesian& c, const Frame& f) : coordinates(c), frame(f) {}
    Pos(const PlaneDistAz& c, const Frame& f) : coordinates(c), frame(f) {}
    /// Hour angle and declination with run-time units; `f` must be BodyFixed.
    /// Throws std::logic_error "Can't construct spherical coordinates (hour angle, declination)  in the
    /// frame " + name + ". It could only be constructed in a BodyFixed frame. " for another frame, and
    /// std::runtime_error "First frame not initialized" for an unset one.
    Pos(const HaDec& c, const Frame& f);
    /// Celestiodetic and planetographic coordinates with run-time units, in BodyFixed.
    explicit Pos(const Celestiodetic& c) : coordinates(c), frame(BodyFixed{}) {}
    explicit Pos(const Planetographic& c) : coordinates(c), frame(BodyFixed{}) {}

    /// Typed positions in radians and kilometres: the units become "Rad" (6) and "Km" (1).
    Pos(const TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>>& c,
        const Frame& f);
    Pos(const PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>& c, const Frame& f);
    /// Throws as the run-time HaDec constructor.
    Pos(const PosDirLonLat<double, Radian, Radian, SpecializePosHaDec>& c, const Frame& f);
    Pos(const PosLonLatDist<Radian, Radian, Km>& c, const Frame& f);
    /// In BodyFixed whatever the caller has in mind; the ellipsoid is copied.
    explicit Pos(const PosCelestiodetic<Radian, Radian, Km>& c);
    explicit Pos(const PosPlanetographic<Radian, Radian, Km>& c);

    /// The kind index (0 Cartesian ... 8 PlaneDistAz).
    std::size_t kind() const noexcept { return coordinates.index(); }

    // ---- Reading back as typed positions -------------------------------------------------------

    /// x, y, z of a Cartesian Pos in km ("AU" times 1.495978707e11 / 1000, "TenMm" times 10000).
    /// Throws std::bad_variant_access for another kind; std::runtime_error "Invalid unit identifier  " + id
    /// for a unit outside 1 to 45, "Unit " + name + " is not in the list Km, AU, TenMm" for another one
    /// (an identifier without a name fails in Unit::getUnitFromId).
    PosCartesian<Km> getCartesianKm() const;
    template <typename D> PosCartesian<D> getCartesian() const {
        static_assert(std::is_same_v<D, Km>, "Pos::getCartesian reads kilometres");
        return getCartesianKm();
    }
    /// (longitude, latitude, distance) of a LonLatDist Pos in degrees (or radians) and km; the angles by
    /// the run-time-to-static conversion (any of the 19 angle units), the distance as getCartesianKm.
    /// Throws std::bad_variant_access for another kind, and the conversions' errors.
    PosLonLatDist<DegreeRaw<7>, DegreeRaw<7>, Km> getLonLatDistDegreeKm() const;
    PosLonLatDist<Radian, Radian, Km> getLonLatDistRadianKm() const;

    /// convertToCartesian("Km"), then the three components into `out`.
    template <typename D> PosCartesian<D>& getConvertTo(PosCartesian<D>& out) const {
        static_assert(std::is_same_v<D, Km>, "Pos::getConvertTo reads cartesian positions in kilometres");
        return getConvertToKm(out);
    }
    /// convertToLonLat with the identifiers of A1 and A2, then the two angles into `out`
    /// (instantiated for degrees, DegreeRaw<7>, and for radians).
    template <typename A1, typename A2>
    PosDirLonLat<double, A1, A2, SpecializePosLonLat>&
    getConvertTo(PosDirLonLat<double, A1, A2, SpecializePosLonLat>& out) const;

    // ---- Conversions between kinds (PosConvertTo.cpp) -----------------------------------------
    // Each returns a new Pos in the source's frame (BodyFixed for the celestiodetic and
    // planetographic ones); the kind is checked before any unit; then every angle is converted by
    // Angle::convertTo, every distance by the run-time distance conversion.

    /// From Cartesian (copied), LonLatDist (rule 2) or LonLat (rule 2, d = 1 km), in "Km", "AU" or "TenMm".
    /// Throws std::runtime_error "Conversion to cartesian coordinates is not supported" for the other kinds.
    Pos convertToCartesian(Unit::eUnit unit) const;
    /// From Cartesian (rule 1, distance in the cartesian unit) or LonLatDist (copied). Other kinds throw
    /// "Conversion from (Longitude, Latitude) or (Azimuth, Elevation) or (Hour angle, Declination) to
    /// (Longitude, Latitude, Distance) is not supported".
    Pos convertToLonLatDist(std::array<Unit::eUnit, 3> units) const;
    /// From Cartesian (rule 1), LonLatDist, Celestiodetic, Planetographic (their angles), LonLat, AzEl
    /// (rule 3), HaDec (rule 4). The plane kinds throw "Conversion from plane rectangular coordinates (Xi,
    /// Eta)to (Longitude, Latitude) is not supported" or "Conversion from plane azimuthal coordinates (rho,
    /// Azimuth)to (Longitude, Latitude) is not supported".
    Pos convertToLonLat(std::array<Unit::eUnit, 2> units) const;
    /// convertToLonLat in radians, then rule 3; any frame.
    Pos convertToAzEl(std::array<Unit::eUnit, 2> units) const;
    /// convertToLonLat in radians, then rule 4; the frame must be BodyFixed (the HaDec constructor's errors).
    Pos convertToHaDec(std::array<Unit::eUnit, 2> units) const;
    /// Celestiodetic (Planetographic) only, in new units, the ellipsoid kept; other kinds throw
    /// std::bad_variant_access.
    Pos convertToCelestiodetic(std::array<Unit::eUnit, 3> units) const;
    Pos convertToPlanetographic(std::array<Unit::eUnit, 3> units) const;
    /// From PlaneCartesian (copied) or PlaneDistAz (rule 5), both components in `unit`.
    /// Other kinds throw "Conversion from " + kind text + " to plane cartesian coordinates (xi, eta) is not
    /// supported".
    Pos convertToPlaneCartesian(Unit::eUnit unit) const;
    /// From PlaneDistAz (copied) or PlaneCartesian (rule 5). Other kinds throw "Conversion from " + kind
    /// text + " to plane azimuthal coordinates (distance, azimuth) is not supported".
    Pos convertToPlaneDistAz(std::array<Unit::eUnit, 2> units) const;

    /// The two plane components of a plane tuple, as (xi, eta) or (distance, azimuth) angles: unchanged
    /// from the same form, through radians and rule 5 ("Rad" angles) from the other.
    static std::pair<Angle, Angle> convertComponentsToPlaneCartesian(const PlaneCartesian& q);
    static std::pair<Angle, Angle> convertComponentsToPlaneCartesian(const PlaneDistAz& q);
    static std::pair<Angle, Angle> convertComponentsToPlaneDistAz(const PlaneCartesian& q);
    static std::pair<Angle, Angle> convertComponentsToPlaneDistAz(const PlaneDistAz& q);
    /// Throws std::runtime_error "Conversion from " + from + " to " + to + " is not supported".
    [[noreturn]] static void convertCommponentsError(const std::string& from, const std::string& to);

    /// True when every component of the held kind is finite (the ellipsoid and the frame are not looked at).
    bool isFinite() const noexcept;

    Coordinates coordinates;
    Frame frame;

private:
    PosCartesian<Km>& getConvertToKm(PosCartesian<Km>& out) const;
};

static_assert(std::is_trivially_copyable_v<Pos>, "positions are copied as plain values in loops over dates");

/// The same as Pos::isFinite.
bool isFinite(const Pos& p) noexcept;
/// Both angles of a pair with run-time units are finite (the two plane kinds).
bool isFinite(const TupleAngleQuantityParent<double, UnitAngle, UnitAngle>& q) noexcept;
/// The two angles of a LonLat, AzEl or HaDec direction are finite.
template <typename S> bool isFiniteN(const PosDirLonLat<double, UnitAngle, UnitAngle, S>& q) noexcept {
    return isFinite(static_cast<const TupleAngleQuantityParent<double, UnitAngle, UnitAngle>&>(q));
}
/// The angle, angle and length of a LonLatDist, Celestiodetic or Planetographic position are finite.
bool isFiniteN(const internal::AngleAngleLength<UnitAngle, UnitAngle, UnitSignedDistance>& q) noexcept;

/// Each component x becomes round(x 10^n) / 10^n (halves away from zero, 10^n by pow); the unit and the
/// two field letters are not used (the arguments of the rounding family of angles).
VectorND<double, 3> round(const VectorND<double, 3>& v, UnitSignedDistance unit, char upper, char last,
                          int n);

/// The components of a LonLatDist, Celestiodetic or Planetographic position as the position printer writes
/// them: "[ " + lon + " , " + unit name + " ] ", the same for the latitude, then "[ " + the length with
/// "%23.16E" + " , " + unit name + " ] " (angles with the stream's formatting). Places print with it.
void printComponents(std::ostream& os,
                     const internal::AngleAngleLength<UnitAngle, UnitAngle, UnitSignedDistance>& q);

/// Writes "( " + the components + ")[" + kind name + ", " + frame name + "]", for example
/// ( [ 10 , Dyn.Deg ] [ 20 , Dyn.Deg ] )[LonLat, GCRF]. The frame name is taken first: an unset frame
/// throws "Frame not initialized" before anything is written.
std::ostream& operator<<(std::ostream& os, const Pos& p);

} // namespace orvel
