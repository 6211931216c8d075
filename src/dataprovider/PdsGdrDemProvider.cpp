/*
 * Finds the limb of a body, as seen by an observer, on a terrain grid held in gdr. loadConfig
 * opens the grid and has to run before the queries that read it. For the limb, a position angle
 * becomes a unit vector towards a starting point; the sight line through that point is then walked
 * and re-aimed wherever the ground stands above it. Vectors are Cartesian in km, the grid is asked
 * in degrees, and the limb comes back in radians.
 */
#include "orvel/dataprovider/PdsGdrDemProvider.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/FrameObserver.h"
#include "orvel/units/NormalizeAngle.h"

namespace orvel {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegPerRad = 180.0 / kPi;
using Vec = VectorND<double, 3>;

PosDirLonLatDeg toDegrees(double lon_rad, double lat_rad) {
    return PosDirLonLatDeg(normalizeAngle(lon_rad * kDegPerRad, {0.0, 360.0}),
                           normalizeAngle(lat_rad * kDegPerRad, {-180.0, 180.0}));
}

// On the polar axis, where x and y are both zero, the longitude is 0 whatever the sign of those
// zeros.
double lonOf(const Vec& v) {
    return (v[0] == 0.0 && v[1] == 0.0) ? 0.0 : std::atan2(v[1], v[0]);
}

double latOf(const Vec& v) {
    return v[2] == 0.0 ? 0.0 : std::atan2(v[2], std::sqrt(v[0] * v[0] + v[1] * v[1]));
}

} // namespace

ConfigReader& operator>>(ConfigReader& reader, PdsGdrDemConfigData& data) {
    reader.get("prefixFile", data.prefixFile, "COMCOFVectorName", data.COMCOFVectorName, "frame", data.frame);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const PdsGdrDemConfigData& data) {
    writer.set("prefixFile", data.prefixFile, "COMCOFVectorName", data.COMCOFVectorName, "frame", data.frame);
    return writer;
}

SurfaceElevationProvider::~SurfaceElevationProvider() = default;
PdsGdrDemProvider::~PdsGdrDemProvider() = default;

// The prefix must be read before the grid can be opened from it.
void PdsGdrDemProvider::loadConfig(ConfigReader& reader) {
    reader >> config;
    gdr.open(config.prefixFile);
}

void PdsGdrDemProvider::saveConfig(ConfigWriter& writer) const {
    writer << config;
}

NaifIdBody PdsGdrDemProvider::getBody() const {
    return gdr.body;
}

Place PdsGdrDemProvider::getCenterOfSurface(Orvel& engine) const {
    if (config.COMCOFVectorName.empty())
        return Place(getBody());
    return engine.getCOMCOFVector(config.COMCOFVectorName, getBody());
}

MatrixMN<double, 3, 3> PdsGdrDemProvider::getCoordinateTransformationMatrixBCRFToSurface(
    Orvel& engine, JulianDay<TDB> date, const AppliedModel& models) const {
    // The body-fixed frame depends only on the body of the centre's place.
    const FrameObserver observer =
        FrameObserver::atCenter(getCenterOfSurface(engine).getNaifIdBody(), Frame(BodyFixed{}));
    return engine.getCoordinateTransformationMatrix<JulianDay<TDB>, BodyFixed, BCRF>(date, observer, models);
}

SurfaceElevationProvider::SurfacePoint PdsGdrDemProvider::getDistanceToCenter(DirectionDeg direction) const {
    const double lon = normalizeAngle(direction.lon(), {0.0, 360.0});
    const double lat = normalizeAngle(direction.lat(), {-180.0, 180.0});
    return SurfacePoint(lon, lat, gdr.computeDistanceToCenter(PosDirLonLatDeg(lon, lat)).data());
}

// Returns a unit vector whose component along u is rho, which is the direction of a tangent point
// on the sphere of minimum radius. With radius 3 and d = 5, rho is 0.6 and s is 0.8, and 0.36 +
// 0.64 = 1. An observer inside that sphere makes the root NaN.
PosCartesian<Km> PdsGdrDemProvider::computeNormalVectorT(PosCartesian<Km> observer,
                                                         ScalarQuantity<double, Radian> positionAngle) const {
    const Vec o = observer.vector();
    const double d = norm(o);
    const Vec u = o / d;
    const double rho = minimumRadius_km() / d;
    const double s = std::sqrt(1.0 - rho * rho);
    const double x = o[0], y = o[1], z = o[2];
    Vec p;
    // Both branches give a vector perpendicular to o; comparing x with z keeps the divisor above
    // zero for a non-zero o.
    if (std::fabs(x) > std::fabs(z))
        p = Vec(y, -x, 0.0) * (s / std::sqrt(x * x + y * y));
    else
        p = Vec(0.0, -z, y) * (s / std::sqrt(y * y + z * z));
    const Vec q = cross(u, p);
    const double pa = positionAngle.data();
    return PosCartesian<Km>(rho * u + std::cos(kPi / 2 - pa) * p + std::sin(kPi / 2 - pa) * q);
}

// Solves |origin + t * direction| = rmax for t, which needs a unit direction. From 5 km out,
// looking at the centre with rmax = 3, b is -5 and delta is 9, so sign -1 gives 2 and +1 gives 8.
ScalarQuantity<double, Km> PdsGdrDemProvider::getIntersectionBound(PosCartesian<Km> direction,
                                                                   PosCartesian<Km> origin, int sign) const {
    const double rmax = maximumRadius_km();
    const double b = dot(direction.vector(), origin.vector());
    const double delta = b * b - (dot(origin.vector(), origin.vector()) - rmax * rmax);
    return ScalarQuantity<double, Km>(sign * std::sqrt(delta) - b); // NaN when delta < 0
}

void PdsGdrDemProvider::computeLimbPoint(PosCartesian<Km> observer, PosCartesian<Km> normal,
                                         DirectionRad& surfacePoint,
                                         ScalarQuantity<double, Radian>& apparentAngle) const {
    const Vec obs = observer.vector();
    const double obsNorm = norm(obs);
    const Vec n = normal.vector();
    // A quarter of a grid pixel, in radians, used as an angle at the body's centre.
    const double step = 0.25 * gdr.raster.pixelSize * kPi / 180.0;
    const double nLon = lonOf(n);
    const double nLat = latOf(n);
    const double z0 = gdr.computeDistanceToCenter(toDegrees(nLon, nLat)).data();
    if (z0 <= 0.0)
        throw std::logic_error("PdsGdrDemProvider::calcHighestIntersectionPoint : initial radius <= 0 ");
    const Vec p0 = n * (z0 / norm(n));
    Vec r = (p0 - obs) / norm(p0 - obs);
    surfacePoint = DirectionRad(nLon, nLat);
    double angle = std::acos(-dot(obs / obsNorm, r));
    double best = std::sin(angle);

    // The walk covers the part of the line inside the sphere of maximum radius. If the line misses
    // it, both bounds are NaN, the loop test is false and the starting point stands.
    const double nearDist = getIntersectionBound(PosCartesian<Km>(r), observer, -1).data();
    double farDist = getIntersectionBound(PosCartesian<Km>(r), observer, +1).data();
    double s = nearDist;
    const Vec entry = obs + nearDist * r;
    double phi = std::acos(dot(obs / obsNorm, entry / norm(entry)));
    while (farDist > s) {
        const Vec q = obs + s * r;
        const double lambda = lonOf(q);
        const double beta = latOf(q);
        const double z = gdr.computeDistanceToCenter(toDegrees(lambda, beta)).data();
        // For a point on the line, sin(phi) * |q| / s is the sine of the angle at the observer.
        // With the ground radius z in place of |q|, a larger value means ground above the line:
        // for a sine of 0.6, |q| = 4 and z = 4.2, a is 0.63.
        const double a = std::sin(phi) * z / s;
        if (a > best) {
            best = a;
            angle = std::asin(a);
            surfacePoint = DirectionRad(lambda, beta);
            // The line now aims at the higher ground, so its exit from the sphere has to be found
            // again.
            const Vec p = q * (z / norm(q));
            r = (p - obs) / norm(p - obs);
            farDist = getIntersectionBound(PosCartesian<Km>(r), observer, +1).data();
        }
        phi += step;
        // Law of sines in the triangle of observer, centre and next point.
        s = std::sin(phi) * obsNorm / std::sin(kPi - angle - phi);
    }
    apparentAngle = ScalarQuantity<double, Radian>(angle);
}

void PdsGdrDemProvider::getLimbPoint(PosCartesian<Km> observer, ScalarQuantity<double, Radian> positionAngle,
                                     DirectionRad& surfacePoint, SkyPoint& skyPoint) const {
    const PosCartesian<Km> normal = computeNormalVectorT(observer, positionAngle);
    ScalarQuantity<double, Radian> apparentAngle(std::numeric_limits<double>::quiet_NaN());
    computeLimbPoint(observer, normal, surfacePoint, apparentAngle);
    skyPoint = SkyPoint(apparentAngle.data(), positionAngle.data());
}

} // namespace orvel
