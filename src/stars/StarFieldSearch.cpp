// Flood fill of the star-field search over a zone grid.

#include "orvel/stars/StarFieldSearch.h"

#include "orvel/coordinates/PosConversions.h"
#include "orvel/stars/StarCatalogZone.h"

#include <cmath>
#include <limits>
#include <stack>
#include <stdexcept>

namespace orvel::internal {

namespace {

// Collects the catalogue stars that fall in a rectangular view by walking outward from the zone at
// its centre. Zones wait on a stack; when one is first popped, the filter reads its stars, the
// callback turns them into directions, and these are projected and tested against the window. The
// walk spreads to the neighbours of a zone that gave a star or whose projected box overlaps the
// window, and along the whole row at a pole.
constexpr double kDegToRad = 3.141592653589793 / 180.0;

struct Window {
    double halfWidth;
    double halfHeight;
    bool contains(double xi, double eta) const {
        // The edges belong to the window. A NaN coordinate fails the comparisons, so such a point
        // counts as outside.
        return -halfWidth <= xi && xi <= halfWidth && -halfHeight <= eta && eta <= halfHeight;
    }
};

Window windowOf(const FieldProjSphere& view) {
    return {view.fieldWidth.data() / 2, view.fieldHeight.data() / 2};
}

} // namespace

bool detectIntersectionZoneWithView(int i, int j, double zoneDegrees, const FieldProjSphere& view,
                                    const MatrixMN<double, 3, 3>& matrix) {
    // One step serves both axes, so the grid needs half as many rows as columns: 3600 by 1800
    // gives 0.1 degrees, and row 900 starts at latitude 0.
    const double s = zoneDegrees;
    const double m = 0.1;
    const double lon0 = i * s;
    const double lat0 = j * s - 90.0;
    const Window window = windowOf(view);
    // The extremes start reversed: if all corners project to NaN, xiMax stays hugely negative and
    // the zone is reported as missing the view.
    double xiMin = std::numeric_limits<double>::max(), etaMin = xiMin;
    double xiMax = -xiMin, etaMax = -xiMin;
    bool inside = false;
    const double corners[4][2] = {{lon0 - m, lat0 - m},
                                  {lon0 + s + m, lat0 + s + m},
                                  {lon0 - m, lat0 + s + m},
                                  {lon0 + s + m, lat0 - m}};
    for (const auto& c : corners) {
        // A latitude beyond +-90 degrees stays as it is: it names the point across the pole.
        const PosDirLonLatRad rotated = matrix * PosDirLonLatRad(c[0] * kDegToRad, c[1] * kDegToRad);
        const PlaneCartesianRad q = view.toPlaneCartesian(rotated);
        const double xi = q.first(), eta = q.second();
        xiMin = std::fmin(xiMin, xi); // fmin/fmax ignore a NaN argument
        xiMax = std::fmax(xiMax, xi);
        etaMin = std::fmin(etaMin, eta);
        etaMax = std::fmax(etaMax, eta);
        if (window.contains(xi, eta))
            inside = true;
    }
    if (inside)
        return true;
    // Compares the box around the four projected corners with the window. This catches a zone that
    // surrounds the window with no corner inside; a box that overlaps while the zone does not only
    // costs extra zones.
    const bool misses = -window.halfWidth > xiMax || xiMin > window.halfWidth ||
                        -window.halfHeight > etaMax || etaMin > window.halfHeight;
    return !misses;
}

void searchStarField(int nLon, int nLat, JulianDay<TT> date, const FieldProjSphere& view,
                     const StarCatalog::ViewFunction& callback, const MatrixMN<double, 3, 3>& matrix,
                     const ZoneFilter& filter, std::vector<StarPosData>& stars,
                     std::vector<PosDirLonLatRad>& directions, std::vector<Star>& fieldStars) {
    const double zoneDegrees = 360.0 / nLon;
    const Window window = windowOf(view);
    // One flag per zone, on the heap: 6.48 million of them on the Gaia grid.
    std::vector<char> visited(static_cast<std::size_t>(nLon) * nLat, 0);
    std::stack<std::tuple<int, int>> pending;
    std::vector<PlaneCartesianRad> plane;

    // The matrix takes catalogue directions to those of the view, so its transpose, the inverse of
    // a rotation, brings the centre back.
    const PosDirLonLatRad centre = transpose(matrix) * view.originPoint;
    pending.push(zoneOfDirection(centre.first(), centre.second(), nLon, nLat));

    while (!pending.empty()) {
        const auto [i, j] = pending.top();
        pending.pop();
        if (i < 0 || i >= nLon || j < 0 || j >= nLat)
            throwZoneOutsideGrid(i, j);
        char& seen = visited[static_cast<std::size_t>(i) * nLat + j];
        // Several neighbours can queue a zone before it is popped; the flag keeps its stars from
        // being added twice.
        if (seen)
            continue;
        seen = 1;

        const std::size_t before = fieldStars.size();
        stars.clear();
        filter({i, j}, stars);
        directions.clear();
        callback(date, stars, directions);
        view.toPlaneCartesian(directions, plane);
        // plane[k] and stars[k] are taken as the same star, so the callback must give one
        // direction per star, in the same order.
        for (std::size_t k = 0; k < plane.size() && k < stars.size(); ++k) {
            const double xi = plane[k].first(), eta = plane[k].second();
            if (window.contains(xi, eta))
                fieldStars.push_back(Star{Pos(plane[k], Frame{}), stars[k].magnitude, stars[k].colorIndex});
        }

        const auto isVisited = [&](int a, int b) {
            return visited[static_cast<std::size_t>(a) * nLat + b] != 0;
        };
        if (fieldStars.size() > before || detectIntersectionZoneWithView(i, j, zoneDegrees, view, matrix)) {
            static const int kSteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                             {0, 1},   {1, -1}, {1, 0},  {1, 1}};
            for (const auto& step : kSteps) {
                // Right ascension wraps and declination does not: with nLon 3600, column 0 stepped
                // by -1 becomes 3599, while row -1 is dropped below.
                const int a = (i + step[0] + nLon) % nLon;
                const int b = j + step[1];
                if (b >= 0 && b < nLat && !isVisited(a, b))
                    pending.push({a, b});
            }
        }
        // All zones of the first or last row touch a pole, so a view over it can reach zones that
        // are far apart in index.
        if (j == 0 || j == nLat - 1)
            for (int k = 0; k < nLon; ++k) {
                if (k == i)
                    continue;
                // A visited zone in this row has already queued the others, so the scan can stop.
                if (isVisited(k, j))
                    break;
                pending.push({k, j});
            }
    }
}

} // namespace orvel::internal
