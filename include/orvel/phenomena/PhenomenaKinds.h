#pragma once
// The kinds of the planetary phenomena searches and the events they return.
//
// Every search returns its events in date order (whole day, then fraction);
// events at exactly the same date are ordered by kind, so that the output
// does not depend on the thread timing.

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// The kind of every longitude phenomenon (conjunction, opposition,
/// quadrature, station): it carries nothing, a result is its date alone.
struct Phenomena {
    friend bool operator<(Phenomena, Phenomena) { return false; }
};

/// The class of a conjunction seen from the Earth.
enum class ConjunctionPhenomena : std::int32_t {
    Inferior = 0, ///< the first target is nearer to the observer than the reference
    Superior = 1, ///< the first target is at least as far (or a distance is undefined)
    Unclassed = 2 ///< a pair of targets, or an observer, that is not classed
};

/// The seasons of a planet, by the season angle of the Sun they stand for
/// (0, pi/2, pi, 3 pi/2; northern hemisphere of the planet).
enum class EquinoxSolstice : std::int32_t {
    VernalEquinox = 0,
    SummerSolstice = 1,
    AutumnalEquinox = 2,
    WinterSolstice = 3
};

/// A passage through the fundamental plane of the observer's frame.
enum class NodePhenomena : std::int32_t { AscendingNode = 0, DescendingNode = 1 };

/// Local minima and maxima of the elongation between two places.
enum class ElongationPhenomena : std::int32_t { Minimal = 0, Maximal = 1 };
/// Local minima and maxima of the distance from the observer to a body.
enum class DistancePhenomena : std::int32_t { Minimal = 0, Maximal = 1 };
/// Local minima and maxima of the latitude of a body in the observer's frame.
enum class LatitudePhenomena : std::int32_t { Minimal = 0, Maximal = 1 };
/// Local minima and maxima of the equation of time (mean minus apparent).
enum class EquationOfTimePhenomena : std::int32_t { Minimal = 0, Maximal = 1 };

namespace internal {

/// The comparator map of an extremum family: Minimal -> a < b, Maximal ->
/// a > b (both false with a NaN).
template <class Kind> std::map<Kind, std::function<bool(double, double)>> extremumComparators() {
    return {{Kind::Minimal, [](double a, double b) { return a < b; }},
            {Kind::Maximal, [](double a, double b) { return a > b; }}};
}

} // namespace internal

/// The comparators of the extrema of elongation, by kind.
template <class T> struct ElongationStatus {
    static std::map<ElongationPhenomena, std::function<bool(double, double)>> getAllComparator() {
        return internal::extremumComparators<ElongationPhenomena>();
    }
};
template <class T> struct DistanceStatus {
    static std::map<DistancePhenomena, std::function<bool(double, double)>> getAllComparator() {
        return internal::extremumComparators<DistancePhenomena>();
    }
};
template <class T> struct LatitudeStatus {
    static std::map<LatitudePhenomena, std::function<bool(double, double)>> getAllComparator() {
        return internal::extremumComparators<LatitudePhenomena>();
    }
};
template <class T> struct EquationOfTimeStatus {
    static std::map<EquationOfTimePhenomena, std::function<bool(double, double)>> getAllComparator() {
        return internal::extremumComparators<EquationOfTimePhenomena>();
    }
};

using ConjunctionEvent = std::tuple<JulianDay<TT>, ConjunctionPhenomena>;
using EquinoxSolsticeEvent = std::tuple<JulianDay<TT>, EquinoxSolstice>;
/// (start date, Carrington rotation number).
using CarringtonEvent = std::tuple<JulianDay<TT>, int>;
/// (date, kind, longitude of the body in the observer's frame, rad in [-pi, pi]).
using NodeEvent = std::tuple<JulianDay<TT>, NodePhenomena, ScalarQuantity<double, Radian>>;
/// (date, kind, elongation in degrees, [0, 180]).
using ElongationEvent = std::tuple<JulianDay<TT>, ElongationPhenomena, ScalarQuantity<double, DegreeRaw<7>>>;
using DistanceEvent = std::tuple<JulianDay<TT>, DistancePhenomena, ScalarQuantity<double, Km>>;
using LatitudeEvent = std::tuple<JulianDay<TT>, LatitudePhenomena, ScalarQuantity<double, Radian>>;
using EquationOfTimeEvent =
    std::tuple<JulianDay<TT>, EquationOfTimePhenomena, ScalarQuantity<double, Radian>>;

} // namespace orvel
