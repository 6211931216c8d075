#pragma once
// EclipseLineGeometry: the geometry of the lines that an eclipse or an
// occultation draws on the surface of the receiving body, shared by every
// instance of the line search.
//
// Points are PosCelestiodetic<Radian, Radian, Km> on their own ellipsoid, or
// date-stamped points (a JulianDay<TT> and such a position); the date travels
// with its point and never takes part in the geometry. Two points are compared
// by the cosine of the angle between their directions from the body centre
// (the dot product of two unit vectors), never in kilometres: the larger the
// cosine, the nearer the points.
//
// Everything here is static and stateless, so it may run in any thread.

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <list>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/coordinates/VectorND.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class EclipseLineGeometry {
public:
    using Position = PosCelestiodetic<Radian, Radian, Km>;
    using DateStampPosition = std::tuple<JulianDay<TT>, Position>;
    using Direction = VectorND<double, 3>;

    /// The unit vector of the body-centred cartesian position of p on its own ellipsoid (NaN for a point
    /// whose latitude or longitude is NaN).
    static Direction unitVectorOfPoint(const Position& p);

    static const Position& positionOf(const Position& p) noexcept { return p; }
    static const Position& positionOf(const DateStampPosition& p) noexcept { return std::get<1>(p); }

    /// acos of a cosine clamped into [-1, 1]: rounding may leave the dot product of two equal unit
    /// vectors just above 1, which must give 0 and not NaN.
    static double safeAcos(double cosine) noexcept { return std::acos(std::clamp(cosine, -1.0, 1.0)); }

    /// True when the great-circle arc a1-a2 crosses the arc b1-b2 (unit vectors). Arcs on one great
    /// circle, or an arc with equal ends, have no defined crossing point and never cross; an end within
    /// 1e-15 rad of the other arc's circle only touches it. Method: the sides of each arc's ends with
    /// respect to the other circle, exact to rounding at any arc length.
    static bool arcsCross(const Direction& a1, const Direction& a2, const Direction& b1, const Direction& b2);

    /// The parametric angle gamma' of the crossing of the shadow circle (radius l around the axis point
    /// at distance m and position angle M) with the limb (sin g, rho1 cos g) on the side `sign` (-1 or
    /// +1) of the axis direction; NaN when the circle does not reach the limb, or when m = 0.
    /// Method: 11 passes of a fixed-point iteration on the distance of the crossing from the centre
    /// (law of cosines), the first five with the cosine clamped into [-1, 1].
    static ScalarQuantity<double, Radian> computeGammap(double l, double m, double M, double rho1,
                                                        double sign);

    /// The point of `line` nearest to `target` (the earliest of equally near points) and the angle between
    /// them seen from the body centre. Throws std::out_of_range for an empty line.
    template <class Point>
    static std::tuple<Point, ScalarQuantity<double, Radian>>
    computeNearestPoint(const std::vector<Point>& line, Point target) {
        if (line.empty())
            throw std::out_of_range("EclipseLineSearch::computeNearestPoint : the line holds no point");
        const Direction t = unitVectorOfPoint(positionOf(target));
        std::size_t best = 0;
        double bestCosine = dot(unitVectorOfPoint(positionOf(line[0])), t);
        for (std::size_t i = 1; i < line.size(); ++i) {
            const double c = dot(unitVectorOfPoint(positionOf(line[i])), t);
            if (c > bestCosine) {
                bestCosine = c;
                best = i;
            }
        }
        return {line[best], ScalarQuantity<double, Radian>(safeAcos(bestCosine))};
    }

    /// Joins the pieces into one polyline: from the first piece on, the remaining piece whose end is
    /// nearest to an end of the growing line is attached there (reversed when needed), both end points
    /// kept. With a non-empty border, joins whose arc would cross the arc that closes the ring towards the
    /// border count as the worst, and the result is the reversed line followed by the border: the outline
    /// of an area. One piece is returned as a copy, border unused. Pieces that hold no point are left out;
    /// with two or more left, they are moved out of `pieces`, whose nodes stay. Throws std::out_of_range
    /// for an empty list.
    template <class Line> static Line joinLine(std::list<Line>& pieces, Line border);

    /// The winding of the first run of valid points (latitude of converter(point) not NaN) around
    /// `direction`: true counter-clockwise seen from outside along -direction, false clockwise, empty
    /// when the run is shorter than three points.
    template <class T>
    static std::optional<bool> computeWinding(const Direction& direction, const std::vector<T>& points,
                                              const std::function<Position(const T&)>& converter) {
        auto valid = [&](const T& p) { return !std::isnan(converter(p).lat()); };
        auto first = std::find_if(points.begin(), points.end(), valid);
        auto last = std::find_if_not(first, points.end(), valid);
        std::vector<Direction> v;
        for (auto it = first; it != last; ++it)
            v.push_back(unitVectorOfPoint(converter(*it)));
        if (v.size() < 3)
            return std::nullopt;
        Direction n = cross(v.back(), v.front());
        for (std::size_t k = 1; k < v.size(); ++k)
            n += cross(v[k - 1], v[k]);
        return dot(n / norm(n), direction) > 0.0;
    }

private:
    template <class Line> struct HeapData {
        double cosines[4];
        double maxCosine;
        Direction firstDirection;
        Direction lastDirection;
        Line line;
    };
};

template <class Line> Line EclipseLineGeometry::joinLine(std::list<Line>& pieces, Line border) {
    if (pieces.empty())
        throw std::out_of_range("EclipseLineSearch::joinLine : no piece to join");
    std::size_t filled = 0;
    const Line* only = nullptr;
    for (const Line& piece : pieces)
        if (!piece.empty()) {
            ++filled;
            only = &piece;
        }
    if (filled == 0)
        return Line();
    if (filled == 1)
        return *only;

    std::vector<HeapData<Line>> data;
    data.reserve(filled);
    for (Line& piece : pieces) {
        if (piece.empty())
            continue;
        HeapData<Line> d{{0.0, 0.0, 0.0, 0.0},
                         1e100,
                         unitVectorOfPoint(positionOf(piece.front())),
                         unitVectorOfPoint(positionOf(piece.back())),
                         std::move(piece)};
        piece.clear();
        data.push_back(std::move(d));
    }
    const bool withBorder = !border.empty();
    Direction borderFirst, borderLast;
    if (withBorder) {
        borderFirst = unitVectorOfPoint(positionOf(border.front()));
        borderLast = unitVectorOfPoint(positionOf(border.back()));
    }

    HeapData<Line>& grown = data.front();
    auto byMaxCosine = [](const HeapData<Line>& a, const HeapData<Line>& b) {
        return a.maxCosine < b.maxCosine;
    };
    for (std::size_t k = 1; k < data.size(); ++k) {
        for (std::size_t j = k; j < data.size(); ++j) {
            HeapData<Line>& c = data[j];
            c.cosines[0] = dot(grown.firstDirection, c.firstDirection);
            c.cosines[1] = dot(grown.firstDirection, c.lastDirection);
            c.cosines[2] = dot(grown.lastDirection, c.firstDirection);
            c.cosines[3] = dot(grown.lastDirection, c.lastDirection);
            if (withBorder) {
                // The second arc of each pair closes the ring from the border to the end of the piece that
                // the join leaves free.
                if (arcsCross(grown.firstDirection, c.firstDirection, borderFirst, c.lastDirection))
                    c.cosines[0] = -1.0;
                if (arcsCross(grown.firstDirection, c.lastDirection, borderFirst, c.firstDirection))
                    c.cosines[1] = -1.0;
                if (arcsCross(grown.lastDirection, c.firstDirection, borderLast, c.lastDirection))
                    c.cosines[2] = -1.0;
                if (arcsCross(grown.lastDirection, c.lastDirection, borderLast, c.firstDirection))
                    c.cosines[3] = -1.0;
            }
            c.maxCosine = *std::max_element(std::begin(c.cosines), std::end(c.cosines));
        }
        std::make_heap(data.begin() + static_cast<std::ptrdiff_t>(k), data.end(), byMaxCosine);
        HeapData<Line>& next = data[k];
        int index = 0;
        for (int i = 1; i < 4; ++i)
            if (next.cosines[i] > next.cosines[index])
                index = i;
        Line& piece = next.line;
        switch (index) {
        case 0:
            std::reverse(piece.begin(), piece.end());
            piece.insert(piece.end(), std::make_move_iterator(grown.line.begin()),
                         std::make_move_iterator(grown.line.end()));
            grown.line = std::move(piece);
            grown.firstDirection = next.lastDirection;
            break;
        case 1:
            piece.insert(piece.end(), std::make_move_iterator(grown.line.begin()),
                         std::make_move_iterator(grown.line.end()));
            grown.line = std::move(piece);
            grown.firstDirection = next.firstDirection;
            break;
        case 2:
            grown.line.insert(grown.line.end(), std::make_move_iterator(piece.begin()),
                              std::make_move_iterator(piece.end()));
            grown.lastDirection = next.lastDirection;
            break;
        case 3:
            grown.line.insert(grown.line.end(), std::make_move_iterator(piece.rbegin()),
                              std::make_move_iterator(piece.rend()));
            grown.lastDirection = next.firstDirection;
            break;
        default:
            throw std::logic_error("EclipseLineSearch::joinLine : invalid index of the min element");
        }
        piece.clear();
    }
    Line result = std::move(grown.line);
    if (withBorder) {
        std::reverse(result.begin(), result.end());
        result.insert(result.end(), border.begin(), border.end());
    }
    return result;
}

} // namespace orvel
