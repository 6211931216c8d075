// Pos: construction from typed positions, reading back, finiteness, rounding
// and printing. The conversions between kinds are in PosConvertTo.cpp.

#include "orvel/coordinates/Pos.h"

#include "orvel/units/ConvertUnitRuntime.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace orvel {

namespace {

// Indexed by the position of the kind in Pos::Coordinates, so both orders must change together;
// the assertion below checks only the count.
constexpr const char* kKindNames[] = {"Cartesian",      "LonLatDist",     "LonLat",
                                      "AzEl",           "HaDec",          "Celestiodetic",
                                      "Planetographic", "PlaneCartesian", "PlaneDistAz"};
static_assert(sizeof(kKindNames) / sizeof(kKindNames[0]) == std::variant_size_v<Pos::Coordinates>);

// Unit tags for values that arrive in radians and kilometres. The typed constructors copy the
// numbers without converting them, so tag and source type must agree.
constexpr UnitAngle kRad{Radian()};
constexpr UnitSignedDistance kKm{Km()};

// Allows hour angle coordinates in BodyFixed only; another frame throws std::logic_error. f stands
// on the left of the comparison, which is why the error for an unset frame speaks of the first
// one.
void checkHourAngleFrame(const Frame& f) {
    // An unset frame fails inside the comparison, with "First frame not initialized".
    if (!(f == Frame(BodyFixed{})))
        throw std::logic_error(
            std::string("Can't construct spherical coordinates (hour angle, declination)  in the "
                        "frame ") +
            f.getName() + ". It could only be constructed in a BodyFixed frame. ");
}

// Picks the check that fits the form in which the angle is held. get_if is used because std::get
// can throw, which would end the program in a noexcept function.
bool isFiniteValue(const AngleValue& v) noexcept {
    switch (v.index()) {
    case 0:
        return isFinite(*std::get_if<double>(&v));
    case 1:
        return isFinite(*std::get_if<AngleXMRaw>(&v));
    case 2:
        return isFinite(*std::get_if<AngleXMSRaw>(&v));
    default:
        // Reached when the variant is valueless.
        return false;
    }
}

void printValue(std::ostream& os, const AngleValue& v) {
    std::visit([&os](const auto& x) { os << x; }, v);
}

// "[ value , Dyn.unit ] "
void printAngle(std::ostream& os, const AngleValue& v, const UnitAngle& u) {
    os << "[ ";
    printValue(os, v);
    os << " , " << u.getName() << " ] ";
}

void printTwoAngles(std::ostream& os, const TupleAngleQuantityParent<double, UnitAngle, UnitAngle>& q) {
    printAngle(os, q.first(), q.firstUnit());
    printAngle(os, q.second(), q.secondUnit());
}

void printThree(std::ostream& os,
                const internal::AngleAngleLength<UnitAngle, UnitAngle, UnitSignedDistance>& q) {
    printAngle(os, q.lon(), q.cunit<0>());
    printAngle(os, q.lat(), q.cunit<1>());
    char buf[64];
    // One digit before the point and 16 after it make 17 significant digits, enough to read the
    // same double back. The width of 23 leaves room for a sign, so 1.5 is printed with one leading
    // space.
    std::snprintf(buf, sizeof buf, "%23.16E", q.cvalue<2>());
    os << "[ " << buf << " , " << q.cunit<2>().getName() << " ] ";
}

// A celestiodetic or planetographic position: its three fields in a
// parenthesis of their own, then its ellipsoid's name, after which the outer
// parenthesis closes.
template <typename OnEllipsoid>
std::ostream& printOnEllipsoid(std::ostream& os, const OnEllipsoid& q, std::size_t kind,
                               const char* frameName) {
    // May be null, in which case the name is printed as empty text.
    const char* ellipsoid = q.frameProperty.name;
    os << "( ";
    printThree(os, q);
    return os << "), " << (ellipsoid ? ellipsoid : "") << " )[" << Pos::kindName(kind) << ", " << frameName
              << "]";
}

} // namespace

// An index past the last kind gives an empty string, which covers the variant_npos of a valueless
// variant.
const char* Pos::kindName(std::size_t kind) noexcept {
    return kind < std::variant_size_v<Coordinates> ? kKindNames[kind] : "";
}

Pos::Pos(const HaDec& c, const Frame& f) {
    // Runs before the members are assigned, so a refused frame ends construction at once.
    checkHourAngleFrame(f);
    coordinates = c;
    frame = f;
}

Pos::Pos(const TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>>& c,
         const Frame& f)
    : coordinates(PlaneCartesian(AngleValue(c.first()), AngleValue(c.second()), kRad, kRad)), frame(f) {}

Pos::Pos(const PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>& c, const Frame& f)
    : coordinates(AzEl(AngleValue(c.lon()), AngleValue(c.lat()), kRad, kRad)), frame(f) {}

// Same frame rule as for HaDec with runtime units; the values are then stored with radian tags.
Pos::Pos(const PosDirLonLat<double, Radian, Radian, SpecializePosHaDec>& c, const Frame& f) {
    checkHourAngleFrame(f);
    coordinates = HaDec(AngleValue(c.lon()), AngleValue(c.lat()), kRad, kRad);
    frame = f;
}

Pos::Pos(const PosLonLatDist<Radian, Radian, Km>& c, const Frame& f)
    : coordinates(LonLatDist(AngleValue(c.lon()), AngleValue(c.lat()), c.dist(), kRad, kRad, kKm)), frame(f) {
}

// Takes no frame argument, because a position on an ellipsoid is always stored as BodyFixed. The
// ellipsoid's properties travel with the coordinates.
Pos::Pos(const PosCelestiodetic<Radian, Radian, Km>& c)
    : coordinates(Celestiodetic(PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance>(
                                    AngleValue(c.lon()), AngleValue(c.lat()), c.height(), kRad, kRad, kKm),
                                c.frameProperty)),
      frame(BodyFixed{}) {}

Pos::Pos(const PosPlanetographic<Radian, Radian, Km>& c)
    : coordinates(Planetographic(PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance>(
                                     AngleValue(c.lon()), AngleValue(c.lat()), c.height(), kRad, kRad, kKm),
                                 c.frameProperty)),
      frame(BodyFixed{}) {}

// Converts the length unit but not the kind: coordinates that are not Cartesian throw
// std::bad_variant_access. getConvertToKm is the one that converts the kind as well.
PosCartesian<Km> Pos::getCartesianKm() const {
    const Cartesian& c = std::get<Cartesian>(coordinates);
    VectorND<double, 3> km;
    Km tag;
    convertUnit(km, tag, c.vector(), c.unit());
    return PosCartesian<Km>(km);
}

// Needs coordinates already held as LonLatDist; another kind throws std::bad_variant_access. Only
// the units change.
PosLonLatDist<DegreeRaw<7>, DegreeRaw<7>, Km> Pos::getLonLatDistDegreeKm() const {
    const LonLatDist& s = std::get<LonLatDist>(coordinates);
    PosLonLatDist<DegreeRaw<7>, DegreeRaw<7>, Km> r;
    r.convertFrom(s);
    return r;
}

PosLonLatDist<Radian, Radian, Km> Pos::getLonLatDistRadianKm() const {
    const LonLatDist& s = std::get<LonLatDist>(coordinates);
    PosLonLatDist<Radian, Radian, Km> r;
    r.convertFrom(s);
    return r;
}

// Converts to Cartesian kilometres first, so the vector can be copied without a further unit step.
// out is written only after the conversion has succeeded, and is returned for use in an
// expression.
PosCartesian<Km>& Pos::getConvertToKm(PosCartesian<Km>& out) const {
    const Pos c = convertToCartesian(Unit::Id::Km);
    out = PosCartesian<Km>(std::get<Cartesian>(c.coordinates).vector());
    return out;
}

template <typename A1, typename A2>
PosDirLonLat<double, A1, A2, SpecializePosLonLat>&
Pos::getConvertTo(PosDirLonLat<double, A1, A2, SpecializePosLonLat>& out) const {
    // Changes the kind and asks for the units of A1 and A2, but the result still carries its units
    // at run time. The two calls below move the values into plain doubles with compile-time units.
    const Pos p = convertToLonLat({A1::id, A2::id});
    const LonLat& d = std::get<LonLat>(p.coordinates);
    // Filled completely before out is assigned, so a conversion that throws leaves out unchanged.
    PosDirLonLat<double, A1, A2, SpecializePosLonLat> r;
    convertUnitDynToStatic<double, A1>(r.lon(), r.template unit<0>(), d.lon(), d.firstUnit());
    convertUnitDynToStatic<double, A2>(r.lat(), r.template unit<1>(), d.lat(), d.secondUnit());
    out = r;
    return out;
}

// The template is defined in a source file, so these two unit pairs are the ones it supplies for
// linking; another pair needs its own instantiation.
template PosDirLonLat<double, DegreeRaw<7>, DegreeRaw<7>, SpecializePosLonLat>&
Pos::getConvertTo(PosDirLonLat<double, DegreeRaw<7>, DegreeRaw<7>, SpecializePosLonLat>&) const;
template PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>&
Pos::getConvertTo(PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>&) const;

bool isFinite(const TupleAngleQuantityParent<double, UnitAngle, UnitAngle>& q) noexcept {
    return isFiniteValue(q.first()) && isFiniteValue(q.second());
}

// The distance or height is checked along with both angles; one NaN or infinity is enough for
// false.
bool isFiniteN(const internal::AngleAngleLength<UnitAngle, UnitAngle, UnitSignedDistance>& q) noexcept {
    return isFiniteValue(q.lon()) && isFiniteValue(q.lat()) && isFinite(q.cvalue<2>());
}

// The case numbers follow the order of Pos::Coordinates, as kKindNames does. get_if keeps the
// function free of the exception that std::get could throw.
bool Pos::isFinite() const noexcept {
    switch (coordinates.index()) {
    case 0: {
        const VectorND<double, 3>& v = std::get_if<Cartesian>(&coordinates)->vector();
        // The namespace is spelled out because the member isFinite hides the free functions of
        // that name.
        return orvel::isFinite(v[0]) && orvel::isFinite(v[1]) && orvel::isFinite(v[2]);
    }
    case 1:
        return isFiniteN(*std::get_if<LonLatDist>(&coordinates));
    case 2:
        return isFiniteN(*std::get_if<LonLat>(&coordinates));
    case 3:
        return isFiniteN(*std::get_if<AzEl>(&coordinates));
    case 4:
        return isFiniteN(*std::get_if<HaDec>(&coordinates));
    case 5:
        return isFiniteN(*std::get_if<Celestiodetic>(&coordinates));
    case 6:
        return isFiniteN(*std::get_if<Planetographic>(&coordinates));
    case 7:
        return orvel::isFinite(*std::get_if<PlaneCartesian>(&coordinates));
    case 8:
        return orvel::isFinite(*std::get_if<PlaneDistAz>(&coordinates));
    default:
        return false; // valueless after a failed assignment: nothing finite to print
    }
}

bool isFinite(const Pos& p) noexcept {
    return p.isFinite();
}

VectorND<double, 3> round(const VectorND<double, 3>& v, UnitSignedDistance, char, char, int n) {
    const double p = std::pow(10.0, n);
    return VectorND<double, 3>(std::round(v[0] * p) / p, std::round(v[1] * p) / p, std::round(v[2] * p) / p);
}

void printComponents(std::ostream& os,
                     const internal::AngleAngleLength<UnitAngle, UnitAngle, UnitSignedDistance>& q) {
    printThree(os, q);
}

// Writes the coordinates in parentheses, then the kind and the frame in brackets. Each case writes
// only its fields and leaves the closing part to the last line, except for the two ellipsoid
// kinds.
std::ostream& operator<<(std::ostream& os, const Pos& p) {
    const char* frameName = p.frame.getName(); // an unset frame fails before anything is written
    os << "( ";
    switch (p.coordinates.index()) {
    case 0: {
        const Pos::Cartesian& c = *std::get_if<Pos::Cartesian>(&p.coordinates);
        os << "[ " << c.vector() << " , " << c.unit().getName() << " ] ";
        break;
    }
    case 1:
        printThree(os, *std::get_if<Pos::LonLatDist>(&p.coordinates));
        break;
    case 2:
        printTwoAngles(os, *std::get_if<Pos::LonLat>(&p.coordinates));
        break;
    case 3:
        printTwoAngles(os, *std::get_if<Pos::AzEl>(&p.coordinates));
        break;
    case 4:
        printTwoAngles(os, *std::get_if<Pos::HaDec>(&p.coordinates));
        break;
    case 5:
        // Returns directly, because printOnEllipsoid closes the outer parenthesis and writes kind
        // and frame itself; a break would print them twice.
        return printOnEllipsoid(os, *std::get_if<Pos::Celestiodetic>(&p.coordinates), p.kind(), frameName);
    case 6:
        return printOnEllipsoid(os, *std::get_if<Pos::Planetographic>(&p.coordinates), p.kind(), frameName);
    case 7:
        printTwoAngles(os, *std::get_if<Pos::PlaneCartesian>(&p.coordinates));
        break;
    case 8:
        printTwoAngles(os, *std::get_if<Pos::PlaneDistAz>(&p.coordinates));
        break;
    // A valueless variant prints no fields and an empty kind name, giving "( )[, " and then the
    // frame.
    default:
        break;
    }
    return os << ")[" << Pos::kindName(p.coordinates.index()) << ", " << frameName << "]";
}

} // namespace orvel
