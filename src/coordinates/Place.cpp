// Places: predicates, bodies, comparison and text forms.

#include "orvel/coordinates/Place.h"

#include <ostream>
#include <sstream>
#include <stdexcept>

namespace orvel {

namespace {
// Indexes of the alternatives of value. They must follow the variant's order, because the
// predicates and switches compare them with value.index().
enum Kind : std::size_t {
    kBody = 0,
    kObservatory = 1,
    kCelestiodetic = 2,
    kVector = 3,
    kStarId = 4,
    kStarData = 5
};
} // namespace

bool Place::isPosNotAtCenter() const noexcept {
    const std::size_t k = value.index();
    return k == kObservatory || k == kCelestiodetic || k == kVector;
}

bool Place::isPosCelestiodetic() const noexcept {
    const std::size_t k = value.index();
    return k == kObservatory || k == kCelestiodetic;
}

bool Place::isPosFixedGeometric() const noexcept {
    return value.index() == kVector;
}

bool Place::isStar() const noexcept {
    const std::size_t k = value.index();
    return k == kStarId || k == kStarData;
}

// An observatory or a site yields the body it stands on, and a vector the body it starts from. A
// star throws std::bad_variant_access.
NaifIdBody Place::getNaifIdBody() const {
    switch (value.index()) {
    case kBody:
        return std::get<NaifIdBody>(value);
    case kObservatory:
        // The code itself carries no body, so every observatory is given 399.
        return NaifIdBody(399);
    case kCelestiodetic:
        return std::get<Celestiodetic>(value).frameProperty.body;
    case kVector:
        return std::get<ConstantVector>(value).body;
    default:
        throw std::bad_variant_access(); // a star has no body
    }
}

Place Place::getAtCenterOfBody() const {
    return Place(getNaifIdBody());
}

// Accepts a body or either kind of star; text becomes the start of the error message for the rest.
void Place::checkStarOrCenterBody(std::string text) const {
    const std::size_t k = value.index();
    if (k == kBody || isStar())
        return;
    throw std::runtime_error(text + " should be a center of body or a star");
}

// Stricter than getNaifIdBody: a site or an observatory throws here, although it has a body.
Place::operator NaifIdBody() const {
    if (const NaifIdBody* body = std::get_if<NaifIdBody>(&value))
        return *body;
    throw std::runtime_error("The place " + toString() + " is not a body");
}

std::string Place::toString() const {
    std::ostringstream ss;
    ss << *this;
    return ss.str();
}

// A body gives its bare number, for example 399 where toString gives NAIFID_399. Other kinds give
// the same text as toString.
std::string Place::toStringId() const {
    if (const NaifIdBody* body = std::get_if<NaifIdBody>(&value))
        return std::to_string(body->id);
    return toString();
}

// Places of different kinds are simply unequal. Within one kind only bodies and observatories can
// be compared; two sites, vectors or stars throw, even when a place is compared with itself.
bool Place::operator==(const Place& other) const {
    if (value.index() != other.value.index())
        return false;
    switch (value.index()) {
    case kBody:
        return std::get<NaifIdBody>(value).id == std::get<NaifIdBody>(other.value).id;
    case kObservatory:
        return std::get<ObservatoryCode>(value).code == std::get<ObservatoryCode>(other.value).code;
    default:
        throw std::runtime_error("Comparison of two places not supported :" + toString() +
                                 " == " + other.toString());
    }
}

// Throws in the same cases as operator==.
bool Place::operator!=(const Place& other) const {
    return !(*this == other);
}

std::ostream& operator<<(std::ostream& os, const Place::ConstantVector& v) {
    return os << " constant vector { " << v.position << " from " << v.body << "}";
}

std::ostream& operator<<(std::ostream& os, const Place& place) {
    switch (place.value.index()) {
    case kBody:
        return os << std::get<NaifIdBody>(place.value);
    case kObservatory:
        return os << std::get<ObservatoryCode>(place.value);
    case kCelestiodetic: {
        const Place::Celestiodetic& c = std::get<Place::Celestiodetic>(place.value);
        os << "( "
           << "( ";
        printComponents(os, c);
        // A null name is replaced by empty text, because streaming a null character pointer is
        // undefined behaviour.
        return os << ")"
                  << ", " << (c.frameProperty.name ? c.frameProperty.name : "") << " )";
    }
    case kVector:
        return os << std::get<Place::ConstantVector>(place.value);
    case kStarId:
        return os << std::get<StarId>(place.value);
    default:
        return os << std::get<StarPosData>(place.value);
    }
}

} // namespace orvel
