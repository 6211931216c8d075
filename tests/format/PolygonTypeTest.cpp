// The winding of a closed outline around a pole, which decides whether a
// GeoJSON polygon is routed through a pole. The limit is 2 pi - 0.1 rad.

#include "orvel/positions/PolygonType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orvel {
namespace {

using Surface = PosCelestiodetic<Radian, Radian, Km>;

std::vector<Surface> ring(const std::vector<double>& lonRad, double latRad = 1.0) {
    std::vector<Surface> out;
    for (double lon : lonRad) {
        Surface p;
        p.lon() = lon;
        p.lat() = latRad;
        p.height() = 0.0;
        out.push_back(p);
    }
    return out;
}

std::vector<double> steps(double from, double step, int count) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i)
        out.push_back(from + i * step);
    return out;
}

TEST(PolygonType, WindingAroundThePoles) {
    const double pi = 3.14159265358979323846;
    struct Case {
        const char* what;
        std::vector<double> lon;
        int type;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"one point", {0.3}, 0},
        {"eastward ring", steps(0.0, 2 * pi / 36, 36), 1},
        {"westward ring", steps(0.0, -2 * pi / 36, 36), 2},
        // Longitudes given in (-pi, pi]: the step across the antimeridian is taken the short way.
        {"eastward ring wrapped", {-3.0, -1.0, 1.0, 3.0}, 1},
        {"large quadrilateral, no winding", {-3.0, -1.0, 1.0, 3.0, 1.0, -1.0}, 0},
        {"square across the antimeridian", {3.0, -3.0, -3.0, 3.0}, 0},
        // Half a turn each way: a tie keeps the step as it is (-pi closing, then +pi), sum 0.
        {"half turns kept on ties", {0.0, pi}, 0},
        // The same half turns with one point just east of the tie: both steps go eastward.
        {"just past the tie", {0.0, pi, 1e-9}, 0},
        {"three thirds eastward", {0.0, 2 * pi / 3, 4 * pi / 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(findSpherePolygonType(ring(c.lon)), c.type);
    }
    std::vector<double> withNan = steps(0.0, 2 * pi / 36, 36);
    withNan[3] = std::nan("");
    EXPECT_EQ(findSpherePolygonType(ring(withNan)), 0);
}

} // namespace
} // namespace orvel
