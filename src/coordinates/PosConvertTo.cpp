// The conversions of a Pos between its nine kinds.
//
// Every conversion first settles the kind (a refused kind throws before any
// unit is looked at), computes the new components in radians (and in the
// source's distance unit), then converts each angle with Angle::convertTo and
// each distance with the run-time distance conversion. Nothing allocates on
// the success path: every intermediate is a fixed-size value on the stack.

#include "orvel/coordinates/Pos.h"

#include "orvel/coordinates/PosConversions.h"
#include "orvel/units/ConvertUnitRuntime.h"

#include <stdexcept>

namespace orvel {

namespace {

using Distance = ScalarQuantity<double, UnitSignedDistance>;
// A quarter turn: the azimuth and elevation conversions use it to swap between an azimuth and a
// longitude.
constexpr double kHalfPi = 1.5707963267948966; // pi / 2 as a double

// Tags a computed value with the run-time radian unit, so that computed angles and stored ones go
// through the same Angle::convertTo afterwards.
Angle radAngle(double x) {
    return Angle(ScalarQuantity<AngleValue, UnitAngle>(AngleValue(x), UnitAngle(Radian())));
}

// Pairs a stored component with its own unit and converts nothing. The value keeps whatever form
// AngleValue holds until a caller asks for a target unit.
Angle angleOf(const AngleValue& v, const UnitAngle& u) {
    return Angle(ScalarQuantity<AngleValue, UnitAngle>(v, u));
}

// Gives a plain double whatever unit and form the component was stored in. The tag object carries
// no value; it selects the static target unit of the conversion.
double toRadian(const AngleValue& v, const UnitAngle& u) {
    double r = 0.0;
    Radian tag;
    convertUnitDynToStatic<double, Radian>(r, tag, v, u);
    return r;
}

// The source kinds as the plane conversions' messages name them.
constexpr const char* kPlaneFrom[] = {
    "Cartesian coordinates (x,y,z)",
    "Spherical coordinates (longitude, latitude, distance)",
    "Spherical coordinates (longitude, latitude)",
    "Azimuthal coordinates (azimuth, elevation)",
    "Spherical coordinates (hour angle, declination)",
    "Celestiodetic coordinates",
    "Planetographic coordinates",
};

// The cartesian unit rule: each component by the run-time distance conversion.
Pos::Cartesian convertCartesianUnit(const VectorND<double, 3>& v, const UnitSignedDistance& from,
                                    Unit::eUnit to) {
    // The three components share one source unit and one target, so the unit of x stands for all
    // of them in the result.
    const Distance x = convertTo(Distance(v[0], from), to);
    const Distance y = convertTo(Distance(v[1], from), to);
    const Distance z = convertTo(Distance(v[2], from), to);
    return Pos::Cartesian(x.data(), y.data(), z.data(), x.cunit<0>());
}

// Longitude and latitude of a Pos as angles, step 1 of convertToLonLat.
struct LonLatAngles {
    // The two angles may carry different units, since some kinds hand over their stored components
    // untouched.
    Angle lon, lat;
};

// The case numbers are the positions of the kinds in the Coordinates variant and must follow any
// reordering of it. Kinds 0 to 6 yield a direction and any distance or height is dropped; the two
// plane kinds throw.
LonLatAngles lonLatOf(const Pos::Coordinates& c) {
    switch (c.index()) {
    // The distance unit is not consulted, because scaling a vector does not change its direction.
    case 0: {
        const VectorND<double, 3>& v = std::get_if<Pos::Cartesian>(&c)->vector();
        const internal::Spherical s = internal::sphericalFromCartesian(v[0], v[1], v[2]);
        return {radAngle(s.lon), radAngle(s.lat)};
    }
    case 1: {
        const Pos::LonLatDist& q = *std::get_if<Pos::LonLatDist>(&c);
        return {angleOf(q.lon(), q.cunit<0>()), angleOf(q.lat(), q.cunit<1>())};
    }
    case 2: {
        const Pos::LonLat& q = *std::get_if<Pos::LonLat>(&c);
        return {angleOf(q.lon(), q.firstUnit()), angleOf(q.lat(), q.secondUnit())};
    }
    // Azimuth and longitude run in opposite senses, a quarter turn apart: azimuth 0 gives
    // longitude 90 degrees, azimuth 90 gives 0. The result is not reduced to a range, so azimuth
    // 270 gives -180.
    case 3: {
        const Pos::AzEl& q = *std::get_if<Pos::AzEl>(&c);
        const double az = toRadian(q.lon(), q.firstUnit());
        const double el = toRadian(q.lat(), q.secondUnit());
        return {radAngle(kHalfPi - az), radAngle(el)};
    }
    // The hour angle is a longitude with the sign reversed. Subtracting from 0.0 keeps an hour
    // angle of +0 at longitude +0, where a unary minus would give -0.
    case 4: {
        const Pos::HaDec& q = *std::get_if<Pos::HaDec>(&c);
        const double ha = toRadian(q.lon(), q.firstUnit());
        const double dec = toRadian(q.lat(), q.secondUnit());
        return {radAngle(0.0 - ha), radAngle(dec)};
    }
    // The stored longitude and latitude are passed on as they are: no correction for the ellipsoid
    // is made and the height is ignored.
    case 5: {
        const Pos::Celestiodetic& q = *std::get_if<Pos::Celestiodetic>(&c);
        return {angleOf(q.lon(), q.cunit<0>()), angleOf(q.lat(), q.cunit<1>())};
    }
    case 6: {
        const Pos::Planetographic& q = *std::get_if<Pos::Planetographic>(&c);
        return {angleOf(q.lon(), q.cunit<0>()), angleOf(q.lat(), q.cunit<1>())};
    }
    case 7:
        throw std::runtime_error("Conversion from plane rectangular coordinates (Xi, Eta)to (Longitude, "
                                 "Latitude) is not supported");
    // With nine kinds and cases 0 to 7 above, this arm receives the plane distance and azimuth
    // kind, index 8.
    default:
        throw std::runtime_error("Conversion from plane azimuthal coordinates (rho, Azimuth)to (Longitude, "
                                 "Latitude) is not supported");
    }
}

// An angle in radians. A "Rad" angle holding a double is taken as it is:
// that is what its conversion into "Rad" gives (a copy), without the walks.
double radianOf(const Angle& a) {
    if (a.cunit<0>().getUnit() == Unit::Id::Rad)
        if (const double* x = std::get_if<double>(&a.data()))
            return *x;
    // Reached for other units, and also for a radian angle that is not held as a double. The
    // dereference below relies on a conversion into "Rad" storing a double.
    const Angle r = a.convertTo(Unit::Id::Rad);
    return *std::get_if<double>(&r.data());
}

// Longitude and latitude in radians (the intermediate of convertToAzEl and convertToHaDec).
void lonLatRadian(const Pos::Coordinates& c, double& lon, double& lat) {
    const LonLatAngles a = lonLatOf(c);
    lon = radianOf(a.lon);
    lat = radianOf(a.lat);
}

// Serves both Celestiodetic and Planetographic, which share the same component layout. The units
// array is ordered longitude, latitude, height, although the conversions run in reverse. The frame
// property is handed on unchanged, so only units differ between input and result.
template <typename T> T celestiodeticIn(const T& q, const std::array<Unit::eUnit, 3>& units) {
    // Height first, then latitude, then longitude: a bad height unit is reported first.
    const Distance h = convertTo(Distance(q.height(), q.template cunit<2>()), units[2]);
    const Angle lat = angleOf(q.lat(), q.template cunit<1>()).convertTo(units[1]);
    const Angle lon = angleOf(q.lon(), q.template cunit<0>()).convertTo(units[0]);
    return T(PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance>(lon, lat, h), q.frameProperty);
}

} // namespace

// Accepts the cartesian kind and the two longitude and latitude kinds, and keeps the frame. A
// cartesian source simply has its unit changed.
Pos Pos::convertToCartesian(Unit::eUnit unit) const {
    switch (coordinates.index()) {
    case 0: {
        const Cartesian& c = *std::get_if<Cartesian>(&coordinates);
        return Pos(convertCartesianUnit(c.vector(), c.unit(), unit), frame);
    }
    case 1: {
        // The helper decides the unit of this intermediate, so the unit is read back from it for
        // the final conversion instead of being assumed.
        Cartesian c;
        convertLonLatDistToCartesian(*std::get_if<LonLatDist>(&coordinates), c);
        return Pos(convertCartesianUnit(c.vector(), c.unit(), unit), frame);
    }
    case 2: {
        Cartesian c;
        convertLonLatToCartesian(*std::get_if<LonLat>(&coordinates), c);
        return Pos(convertCartesianUnit(c.vector(), c.unit(), unit), frame);
    }
    default:
        throw std::runtime_error("Conversion to cartesian coordinates is not supported");
    }
}

// Only a source that carries a distance can be converted. Both accepted branches leave the angles
// and the distance in source units, and the shared tail then applies units[0], units[1] and
// units[2] to longitude, latitude and distance.
Pos Pos::convertToLonLatDist(std::array<Unit::eUnit, 3> units) const {
    Angle lon, lat;
    Distance d;
    if (const Cartesian* c = std::get_if<Cartesian>(&coordinates)) {
        // Computed from the raw components, so the distance comes out in the unit of the cartesian
        // source, which is attached below.
        const internal::Spherical s = internal::sphericalFromCartesian(c->x(), c->y(), c->z());
        lon = radAngle(s.lon);
        lat = radAngle(s.lat);
        d = Distance(s.dist, c->unit());
    } else if (const LonLatDist* q = std::get_if<LonLatDist>(&coordinates)) {
        lon = angleOf(q->lon(), q->cunit<0>());
        lat = angleOf(q->lat(), q->cunit<1>());
        d = Distance(q->dist(), q->cunit<2>());
    } else {
        throw std::runtime_error(
            "Conversion from (Longitude, Latitude) or (Azimuth, Elevation) or (Hour angle, "
            "Declination) to (Longitude, Latitude, Distance) is not supported");
    }
    const Angle lonT = lon.convertTo(units[0]);
    const Angle latT = lat.convertTo(units[1]);
    const Distance dT = convertTo(d, units[2]);
    return Pos(LonLatDist(lonT, latT, dT), frame);
}

// Each angle is converted from its own unit, so a source with mixed units needs no special
// handling. The same path serves a plain change of units.
Pos Pos::convertToLonLat(std::array<Unit::eUnit, 2> units) const {
    const LonLatAngles a = lonLatOf(coordinates);
    const Angle lon = a.lon.convertTo(units[0]);
    const Angle lat = a.lat.convertTo(units[1]);
    return Pos(LonLat(lon, lat), frame);
}

// Goes through longitude in radians even when the source is already AzEl. The quarter-turn
// subtraction is then applied twice, which gives back the azimuth up to rounding.
Pos Pos::convertToAzEl(std::array<Unit::eUnit, 2> units) const {
    double lon, lat;
    lonLatRadian(coordinates, lon, lat);
    // Undoes the azimuth case of lonLatOf, again without reduction to a range: longitude 180
    // degrees gives azimuth -90.
    const Angle az = radAngle(kHalfPi - lon).convertTo(units[0]);
    const Angle el = radAngle(lat).convertTo(units[1]);
    return Pos(AzEl(az, el), frame);
}

Pos Pos::convertToHaDec(std::array<Unit::eUnit, 2> units) const {
    double lon, lat;
    lonLatRadian(coordinates, lon, lat);
    // A longitude of +0 becomes an hour angle of -0 here, which compares equal to zero but prints
    // with a sign.
    const Angle ha = radAngle(-lon).convertTo(units[0]);
    const Angle dec = radAngle(lat).convertTo(units[1]);
    return Pos(HaDec(ha, dec), frame); // the frame is checked here, last
}

// Changes units only. A Pos of any other kind makes std::get throw std::bad_variant_access, and
// the frame property travels inside the converted value.
Pos Pos::convertToCelestiodetic(std::array<Unit::eUnit, 3> units) const {
    return Pos(celestiodeticIn(std::get<Celestiodetic>(coordinates), units));
}

Pos Pos::convertToPlanetographic(std::array<Unit::eUnit, 3> units) const {
    return Pos(celestiodeticIn(std::get<Planetographic>(coordinates), units));
}

// Already the requested kind, so the components keep their own units and the caller does the only
// conversion.
std::pair<Angle, Angle> Pos::convertComponentsToPlaneCartesian(const PlaneCartesian& q) {
    return {angleOf(q.first(), q.firstUnit()), angleOf(q.second(), q.secondUnit())};
}

// The distance in the plane is itself an angle, so both components go to radians before the change
// from polar to rectangular form.
std::pair<Angle, Angle> Pos::convertComponentsToPlaneCartesian(const PlaneDistAz& q) {
    const PlaneDistAzRad p(toRadian(q.first(), q.firstUnit()), toRadian(q.second(), q.secondUnit()));
    PlaneCartesianRad r;
    convertPlaneDistAzToCartesian(p, r);
    return {radAngle(r.first()), radAngle(r.second())};
}

std::pair<Angle, Angle> Pos::convertComponentsToPlaneDistAz(const PlaneDistAz& q) {
    return {angleOf(q.first(), q.firstUnit()), angleOf(q.second(), q.secondUnit())};
}

// The reverse of the polar to rectangular overload: the first angle returned is the distance and
// the second the azimuth, both in radians.
std::pair<Angle, Angle> Pos::convertComponentsToPlaneDistAz(const PlaneCartesian& q) {
    const PlaneCartesianRad p(toRadian(q.first(), q.firstUnit()), toRadian(q.second(), q.secondUnit()));
    PlaneDistAzRad r;
    convertPlaneCartesianToDistAz(p, r);
    return {radAngle(r.first()), radAngle(r.second())};
}

// Does not return. The callers depend on that, since their pair of angles would otherwise stay at
// its default value.
void Pos::convertCommponentsError(const std::string& from, const std::string& to) {
    throw std::runtime_error("Conversion from " + from + " to " + to + " is not supported");
}

// The name table has seven entries for kinds 0 to 6. Indexing it is in range because kinds 7 and 8
// are taken by the branches before it.
Pos Pos::convertToPlaneCartesian(Unit::eUnit unit) const {
    std::pair<Angle, Angle> c;
    if (const PlaneCartesian* q = std::get_if<PlaneCartesian>(&coordinates))
        c = convertComponentsToPlaneCartesian(*q);
    else if (const PlaneDistAz* p = std::get_if<PlaneDistAz>(&coordinates))
        c = convertComponentsToPlaneCartesian(*p);
    else
        convertCommponentsError(kPlaneFrom[coordinates.index()], "plane cartesian coordinates (xi, eta)");
    const Angle xi = c.first.convertTo(unit);
    const Angle eta = c.second.convertTo(unit);
    return Pos(PlaneCartesian(xi, eta), frame);
}

Pos Pos::convertToPlaneDistAz(std::array<Unit::eUnit, 2> units) const {
    std::pair<Angle, Angle> c;
    if (const PlaneDistAz* p = std::get_if<PlaneDistAz>(&coordinates))
        c = convertComponentsToPlaneDistAz(*p);
    else if (const PlaneCartesian* q = std::get_if<PlaneCartesian>(&coordinates))
        c = convertComponentsToPlaneDistAz(*q);
    else
        convertCommponentsError(kPlaneFrom[coordinates.index()],
                                "plane azimuthal coordinates (distance, azimuth)");
    // The pair is ordered distance, then azimuth, and units follows the same order.
    const Angle d = c.first.convertTo(units[0]);
    const Angle az = c.second.convertTo(units[1]);
    return Pos(PlaneDistAz(d, az), frame);
}

} // namespace orvel
