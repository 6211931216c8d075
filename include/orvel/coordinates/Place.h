#pragma once
// Place: what is observed or where an observation is made from.
//
// One member, `value`, a variant whose index is the kind of place:
//   0 NaifIdBody                  the centre of a body             body: itself
//   1 ObservatoryCode             an observatory known by its      body: 399
//                                 IAU/MPC code
//   2 Celestiodetic               longitude, latitude, height on   body: its ellipsoid's
//                                 a body's ellipsoid (run-time units)
//   3 ConstantVector              a fixed vector (a Pos with its   body: its body
//                                 own frame) from a body's centre
//   4 StarId                      a catalogue star (kept as given, the empty identifier included)
//   5 StarPosData                 a star given by its position data
// Stars have no body: asking for it is std::bad_variant_access.
//
// Text forms (operator<<, toString):
//   0 "NAIFID_" + number;  1 "ObservatoryCode_" + code;
//   2 "( ( " + the three components as the position printer writes them + "), " + ellipsoid name (nothing
//     when null) + " )";
//   3 " constant vector { " + the Pos as printed + " from " + "NAIFID_" + number + "}";
//   4 the star identifier (nothing when empty);  5 the position record.
// toString writes into a fresh std::ostringstream with default settings: angles with 6 significant
// digits, heights with "%23.16E".
//
// A plain value: copied by value (an observatory code owns its text), no shared state; a failed call
// changes nothing.

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Pos.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/dataprovider/ObservatoryCode.h"
#include "orvel/stars/StarId.h"
#include "orvel/stars/StarPosData.h"
#include "orvel/units/UnitRuntime.h"

#include <iosfwd>
#include <string>
#include <variant>

namespace orvel {

class DataManager;

class Place {
public:
    /// A fixed vector from the centre of `body`.
    struct ConstantVector {
        NaifIdBody body;
        Pos position;
    };
    using Celestiodetic = PosCelestiodetic<UnitAngle, UnitAngle, UnitSignedDistance>;
    using Variant =
        std::variant<NaifIdBody, ObservatoryCode, Celestiodetic, ConstantVector, StarId, StarPosData>;

    /// The centre of no body (a NaifIdBody of -2147483648), so that places can be held in containers.
    Place() = default;
    /// The centre of a body (alternative 0).
    Place(NaifIdBody body) : value(body) {}
    /// An observatory (alternative 1); the code's text is copied.
    Place(const ObservatoryCode& code) : value(code) {}
    /// A constant vector (alternative 3) holding `position` (with its frame) and `body` unchanged; neither
    /// the kind nor the frame of the position is checked.
    Place(const Pos& position, NaifIdBody body) : value(ConstantVector{body, position}) {}
    /// A catalogue star (alternative 4).
    Place(const StarId& star) : value(star) {}
    /// A star given by its position data (alternative 5).
    Place(const StarPosData& star) : value(star) {}
    // A celestiodetic place (alternative 2) is made by assigning a Celestiodetic to `value`.

    /// Observatory code, celestiodetic point, constant vector.
    bool isPosNotAtCenter() const noexcept;
    /// Observatory code, celestiodetic point.
    bool isPosCelestiodetic() const noexcept;
    /// Constant vector.
    bool isPosFixedGeometric() const noexcept;
    /// Star identifier, star position data.
    bool isStar() const noexcept;

    /// The body of the place (see the table above). Throws std::bad_variant_access for a star.
    NaifIdBody getNaifIdBody() const;
    /// A place at the centre of getNaifIdBody(); the same failure for a star.
    Place getAtCenterOfBody() const;
    /// Passes for a body or a star; otherwise throws std::runtime_error text + " should be a center of body
    /// or a star" (callers pass the role of the place, such as "Occulted object").
    void checkStarOrCenterBody(std::string text) const;
    /// The body of alternative 0; any other throws std::runtime_error "The place " + toString() + " is not a
    /// body".
    operator NaifIdBody() const;

    /// What operator<< writes.
    std::string toString() const;
    /// For a body its number in decimal ("399", "-5"); for any other place toString(). Models key their
    /// per-body values with it.
    std::string toStringId() const;

    /// False when the alternatives differ; two bodies by their numbers, two observatory codes by their texts.
    /// Two celestiodetic points, constant vectors or stars throw std::runtime_error "Comparison of two places
    /// not supported :" + toString() + " == " + other.toString().
    bool operator==(const Place& other) const;
    /// True when the alternatives differ, else the negation of ==, with the same failure.
    bool operator!=(const Place& other) const;

    /// The celestiodetic position of the place into `out` (left untouched on failure):
    /// - observatory code: the position that the first observatory-code provider of `data` gives (longitude
    ///   and latitude in "Rad", height in "Km", WGS84, body 399); none: std::runtime_error "No available
    ///   provider  (DataManager::getProvider)"; the provider's own failures (unknown code, spacecraft) pass
    ///   through;
    /// - celestiodetic point: a copy;
    /// - any other place: std::runtime_error "The observer should have a celestiodetic position".
    /// (PlaceCelestiodetic.cpp.)
    void getPosCelestiodetic(const DataManager& data, Celestiodetic& out) const;

    Variant value;
};

std::ostream& operator<<(std::ostream& os, const Place::ConstantVector& v);
std::ostream& operator<<(std::ostream& os, const Place& place);

} // namespace orvel
