// The gnomonic projection and the field projections.
//
// ref/gnomonic.py wrote ref/gnomonic.csv with python3-erfa (eraTpxes with its status,
// eraTpsts). Tolerance 1e-15 rad absolute, or 1e-15 relative for the large plane
// coordinates near the horizon: the same ERFA routine on the same doubles, so only the
// last bit of the decimal round trip may differ.

#include "orvel/coordinates/FieldProj.h"
#include "orvel/coordinates/ProjTan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInf = std::numeric_limits<double>::infinity();

// One row of the reference table. For kind tpxes, plon and plat are the input and xi and eta the
// expected image; for tpsts the roles are reversed. The doubles stand in the order of the file's
// columns.
struct RefRow {
    std::string kind, name;
    double tlon, tlat, plon, plat, xi, eta;
    int status;
};

// Returns the rows keyed by "kind:name", so the same name may occur under both kinds; a repeated
// key keeps the last row. A file that cannot be opened gives an empty map rather than an error,
// which is why the caller checks the size. A cell that is not a number makes std::stod throw.
std::map<std::string, RefRow> readRef() {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/ref/gnomonic.csv");
    std::map<std::string, RefRow> rows;
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        RefRow r;
        std::string cell;
        std::getline(ss, r.kind, ',');
        std::getline(ss, r.name, ',');
        // Pointers to the members let one loop fill the six numeric columns. Their order has to
        // follow the columns, or values land in the wrong member without any parse error.
        double* fields[] = {&r.tlon, &r.tlat, &r.plon, &r.plat, &r.xi, &r.eta};
        for (double* v : fields) {
            std::getline(ss, cell, ',');
            *v = std::stod(cell);
        }
        std::getline(ss, cell, ',');
        r.status = std::stoi(cell);
        rows[r.kind + ":" + r.name] = r;
    }
    return rows;
}

PosDirLonLatRad dir(double lon, double lat) {
    return PosDirLonLatRad(lon, lat);
}
PlaneCartesianRad plane(double xi, double eta) {
    return PlaneCartesianRad(xi, eta);
}
ScalarQuantity<double, Radian> rad(double x) {
    return ScalarQuantity<double, Radian>(x);
}
// Absolute below 1 and relative above: a wanted value of 0.3 gets 1e-15, one of 500 gets 5e-13.
double tol(double wanted) {
    return std::max(1e-15, 1e-15 * std::fabs(wanted));
}
/// Equal, or both NaN (a direction behind the plane gives infinities, NaN once rotated).
bool same(double a, double b) {
    // Infinities of the same sign already pass the first comparison. NaN never equals itself, so
    // it needs the second one.
    return a == b || (std::isnan(a) && std::isnan(b));
}
// Distance around the circle. std::remainder brings the difference into [-pi, pi], so 0.01 and 2
// pi - 0.01 are 0.02 apart and not almost a full turn.
double lonDiff(double a, double b) {
    return std::fabs(std::remainder(a - b, 2 * kPi));
}

TEST(ProjTan, AgreesWithErfaIncludingTheHorizonStatuses) {
    const std::map<std::string, RefRow> ref = readRef();
    // Nine tpxes rows and two tpsts rows, each used below. A file that is missing or short stops
    // the test here, before ref.at would throw on an absent key.
    ASSERT_EQ(ref.size(), 11u);
    // Accepted (status 0 or 1 with |xi| < 1e6) or sent to infinity.
    struct Case {
        const char* name;
        bool finite;
    };
    // The names must match the second column of the reference file exactly, since they become part
    // of the lookup key.
    const Case cases[] = {{"sofa back", true},        {"45 deg", true},           {"89.9 deg", true},
                          {"90 deg", true},           {"90 deg due east", false}, {"100 deg", false},
                          {"due north 90 deg", true}, {"origin", true},           {"point", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RefRow& r = ref.at(std::string("tpxes:") + c.name);
        // The two-argument form takes the tangent point first and the point second, and measures
        // from the tangent point itself, as the reference does.
        const PlaneCartesianRad q = ProjTan::toPlaneCartesian(dir(r.tlon, r.tlat), dir(r.plon, r.plat));
        if (c.finite) {
            EXPECT_LE(r.status, 1);
            EXPECT_NEAR(q.first(), r.xi, tol(r.xi));
            EXPECT_NEAR(q.second(), r.eta, tol(r.eta));
        } else {
            // Both coordinates become positive infinity whatever side the point lies on, so the xi
            // and eta of the reference row are not compared here.
            EXPECT_EQ(q.first(), kInf);
            EXPECT_EQ(q.second(), kInf);
        }
    }
    for (const char* name : {"sofa", "from origin"}) {
        SCOPED_TRACE(name);
        const RefRow& r = ref.at(std::string("tpsts:") + name);
        if (std::string(name) == "sofa") {
            // The SOFA test value itself.
            EXPECT_NEAR(r.plon, 1.001140739811053, 1e-15);
            EXPECT_NEAR(r.plat, 0.5019997228835524, 1e-15);
        }
        // The reference rows have no column for the origin, so it is chosen here by case name and
        // has to stay in step with the script that wrote the file.
        const PosDirLonLatRad origin = std::string(name) == "sofa" ? dir(1.0, 0.5) : dir(1.01, 0.49);
        const PosDirLonLatRad p =
            ProjTan().fromPlaneCartesian(dir(r.tlon, r.tlat), origin, plane(r.xi, r.eta));
        EXPECT_NEAR(p.lon(), r.plon, 1e-15);
        EXPECT_NEAR(p.lat(), r.plat, 1e-15);
    }
}

// Plane coordinates in the three-argument form are the image of the point minus the image of the
// origin. Three points pin this down: the origin maps to zero, the tangent point to minus the
// origin's image, and a general point to the difference of two ERFA images.
TEST(ProjTan, TangentAndOriginPoints) {
    const ProjTan proj;
    const PosDirLonLatRad t = dir(1.0, 0.5), o = dir(1.01, 0.49), p = dir(0.98, 0.52);
    const PlaneCartesianRad atT = ProjTan::toPlaneCartesian(t, t);
    EXPECT_EQ(atT.first(), 0.0);
    EXPECT_EQ(atT.second(), 0.0);

    const PlaneCartesianRad imageO = ProjTan::toPlaneCartesian(t, o);
    const PlaneCartesianRad oo = proj.toPlaneCartesian(t, o, o);
    EXPECT_NEAR(oo.first(), 0.0, 1e-18);
    EXPECT_NEAR(oo.second(), 0.0, 1e-18);
    const PlaneCartesianRad ot = proj.toPlaneCartesian(t, o, t);
    // Exact equality holds because the tangent point's own image is exactly zero, as checked
    // above, and subtracting x from zero is not rounded.
    EXPECT_EQ(ot.first(), -imageO.first());
    EXPECT_EQ(ot.second(), -imageO.second());

    // The ERFA images of the point and the origin, from the reference file.
    const std::map<std::string, RefRow> ref = readRef();
    const PlaneCartesianRad op = proj.toPlaneCartesian(t, o, p);
    EXPECT_NEAR(op.first(), ref.at("tpxes:point").xi - ref.at("tpxes:origin").xi, 1e-15);
    EXPECT_NEAR(op.second(), ref.at("tpxes:point").eta - ref.at("tpxes:origin").eta, 1e-15);
}

TEST(ProjTan, RoundTripWithinNinetyDegrees) {
    const ProjTan proj;
    // The fixed seed gives the same 200 directions on every run, so a failure can be repeated.
    std::mt19937_64 rng(8);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const PosDirLonLatRad t = dir(5.9, -0.8), o = dir(6.0, -0.75);
    for (int i = 0; i < 200; ++i) {
        // Directions within 80 deg of the tangent point.
        const double d = 80.0 * kPi / 180.0 * std::fabs(u(rng)), pa = kPi * u(rng);
        // Spherical triangle: start at t and go the angular distance d in the direction pa,
        // counted from north. With pa = 0 and d = 0.1 the latitude becomes -0.8 + 0.1 = -0.7 and
        // the longitude stays 5.9.
        const double lat =
            std::asin(std::sin(t.lat()) * std::cos(d) + std::cos(t.lat()) * std::sin(d) * std::cos(pa));
        // This sum is not reduced to one turn: 5.9 + 1.0 gives 6.9, while the projection returns
        // about 0.617. Hence the comparison through lonDiff, and the separate check that the
        // result lies in [0, 2 pi).
        const double lon = t.lon() + std::atan2(std::sin(pa) * std::sin(d) * std::cos(t.lat()),
                                                std::cos(d) - std::sin(t.lat()) * std::sin(lat));
        const PosDirLonLatRad back =
            proj.fromPlaneCartesian(t, o, proj.toPlaneCartesian(t, o, dir(lon, lat)));
        EXPECT_LE(lonDiff(back.lon(), lon), 1e-13) << d;
        EXPECT_NEAR(back.lat(), lat, 1e-13);
        EXPECT_GE(back.lon(), 0.0);
        EXPECT_LT(back.lon(), 2 * kPi);
    }
}

// ProjTan handles directions only. The ellipsoid field passes its calls on to the projection, so
// all four of its conversions, single and vector, must let the exception through.
TEST(ProjTan, SurfaceFormsAreRefused) {
    const ProjTan proj;
    const FieldProjEllipsoid field(proj, CelestiodeticFrameProperty(), PosSurfaceCelestiodeticRad(0.1, 0.2));
    // Both vectors start with recognisable values, so that clearing or filling an output before
    // the throw would show in the checks at the end.
    std::vector<PlaneCartesianRad> planes{plane(1, 2)};
    std::vector<PosSurfaceCelestiodeticRad> points{PosSurfaceCelestiodeticRad(3, 4)};
    // Compared letter for letter, so it has to change together with the text thrown by the
    // projection.
    const std::string message = "Gnomonic projection doesnot support a source point on an ellipsoid";
    // Fails when nothing is thrown. An exception of another type is not caught here and fails the
    // test through gtest.
    auto expectRefused = [&](const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), message);
        }
    };
    expectRefused([&] { field.toPlaneCartesian(PosSurfaceCelestiodeticRad(0.1, 0.2)); });
    expectRefused([&] { field.fromPlaneCartesian(plane(0, 0)); });
    expectRefused([&] { field.toPlaneCartesian(points, planes); });
    expectRefused([&] { field.fromPlaneCartesian(planes, points); });
    // The outputs of the vector forms are left as they were.
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_EQ(planes[0].first(), 1.0);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].lon(), 3.0);
}

TEST(FieldProjSphere, SinglePointFieldIsUnrotatedAndUnbounded) {
    const ProjTan proj;
    const FieldProjSphere field(proj, dir(1.0, 0.5));
    EXPECT_EQ(field.rotationAngle.data(), 0.0);
    // The largest finite double stands for "no limit"; it is not infinity, so arithmetic such as
    // halving it still gives a finite number.
    EXPECT_EQ(field.fieldWidth.data(), 1.7976931348623157e308);
    EXPECT_EQ(field.fieldHeight.data(), 1.7976931348623157e308);
    EXPECT_EQ(field.originPoint.lon(), 1.0);
    // The field refers to the caller's projection instead of copying it, so the projection must
    // outlive the field.
    EXPECT_EQ(&field.projection.get(), &proj);
}

TEST(FieldProjSphere, RotationByAQuarterTurn) {
    const ProjTan proj;
    const PosDirLonLatRad t = dir(1.0, 0.5);
    const PosDirLonLatRad p = ProjTan::fromPlaneCartesian(t, plane(1e-3, 0.0)); // unrotated image (1e-3, 0)
    // The two angles differ by a full turn and must give the same result. A positive angle turns
    // the image counterclockwise: (x, 0) goes to (0, x).
    for (double angle : {kPi / 2, -3 * kPi / 2}) {
        const FieldProjSphere field(proj, t, t, rad(angle), rad(0.1), rad(0.1));
        const PlaneCartesianRad q = field.toPlaneCartesian(p);
        // 2e-16 rad: the rounding of ERFA's deprojection and projection of p.
        EXPECT_NEAR(q.first(), 0.0, 2e-16);
        EXPECT_NEAR(q.second(), 1e-3, 2e-16);
        // The way back undoes the rotation first: (0, 1e-3) becomes (1e-3, 0), whose deprojection
        // is p.
        const PosDirLonLatRad back = field.fromPlaneCartesian(plane(0.0, 1e-3));
        EXPECT_NEAR(back.lon(), p.lon(), 1e-15);
        EXPECT_NEAR(back.lat(), p.lat(), 1e-15);
    }
    // A NaN angle counts as a rotation and turns everything into NaN.
    const FieldProjSphere nanField(proj, t, t, rad(std::nan("")), rad(0.1), rad(0.1));
    EXPECT_TRUE(std::isnan(nanField.toPlaneCartesian(p).first()));
    EXPECT_TRUE(std::isnan(nanField.fromPlaneCartesian(plane(0, 1e-3)).lat()));
}

TEST(FieldProjSphere, VectorFormsEqualTheSingleForms) {
    const ProjTan proj;
    const PosDirLonLatRad t = dir(1.0, 0.5), o = dir(1.01, 0.49);
    // Zero and non-zero angles are both run, to cover the fields with and without a rotation.
    for (double angle : {0.0, 0.3}) {
        SCOPED_TRACE(angle);
        const FieldProjSphere field(proj, t, o, rad(angle), rad(0.2), rad(0.1));
        // The second entry is the tangent point and the third the origin. The fourth, half a turn
        // away in longitude, has cos(distance) = sin²(0.5) - cos²(0.5) = -0.54, about 123 degrees
        // from the tangent point and so behind the plane.
        const std::vector<PosDirLonLatRad> in{dir(0.98, 0.52), dir(1.0, 0.5), dir(1.01, 0.49),
                                              dir(1.0 + kPi, 0.5), dir(1.2, 0.4)};
        std::vector<PlaneCartesianRad> planes{plane(9, 9)}; // emptied first
        field.toPlaneCartesian(in, planes);
        ASSERT_EQ(planes.size(), in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            // No tolerance: the vector form must produce the very same doubles as the single form.
            const PlaneCartesianRad single = field.toPlaneCartesian(in[i]);
            EXPECT_TRUE(same(planes[i].first(), single.first())) << i;
            EXPECT_TRUE(same(planes[i].second(), single.second())) << i;
        }
        EXPECT_FALSE(std::isfinite(planes[3].first())) << "behind the plane";

        // Undoing the rotation needs changed coordinates; the copy shows that this does not happen
        // in the caller's vector.
        const std::vector<PlaneCartesianRad> copy = planes;
        // Six old entries for five inputs, so the output has to shrink as well as be overwritten.
        std::vector<PosDirLonLatRad> back{dir(7, 7), dir(8, 8), dir(9, 9), dir(1, 1), dir(2, 2), dir(3, 3)};
        field.fromPlaneCartesian(planes, back);
        ASSERT_EQ(back.size(), planes.size());
        for (std::size_t i = 0; i < planes.size(); ++i) {
            const PosDirLonLatRad single = field.fromPlaneCartesian(planes[i]);
            EXPECT_TRUE(same(back[i].lon(), single.lon())) << i;
            EXPECT_TRUE(same(back[i].lat(), single.lat())) << i;
        }
        for (std::size_t i = 0; i < planes.size(); ++i)
            EXPECT_TRUE(same(planes[i].first(), copy[i].first())) << "input left unchanged";

        // An empty input must still remove the old contents.
        std::vector<PlaneCartesianRad> empty{plane(1, 1)};
        field.toPlaneCartesian(std::vector<PosDirLonLatRad>{}, empty);
        EXPECT_TRUE(empty.empty());
    }
}

} // namespace
} // namespace orvel

namespace orvel {
namespace {

// A projection of the surface that subtracts the origin from the point (and adds it back), recording the
// ellipsoid it was given: enough to see the order of the field's steps and of its arguments.
class OffsetSurfaceProj : public ProjTan {
public:
    // Mutable because the overrides are const. The field calls the test's own object, so the test
    // can read the value there afterwards.
    mutable int lastBody = 0;
    PlaneCartesianRad toPlaneCartesian(CelestiodeticFrameProperty e, PosSurfaceCelestiodeticRad tangent,
                                       PosSurfaceCelestiodeticRad origin,
                                       PosSurfaceCelestiodeticRad p) const override {
        lastBody = e.body.id;
        // The tangent point is multiplied by zero: it counts as used but does not change the
        // result as long as it is finite.
        return PlaneCartesianRad(p.lon() - origin.lon() + 0 * tangent.lon(), p.lat() - origin.lat());
    }
    PosSurfaceCelestiodeticRad fromPlaneCartesian(CelestiodeticFrameProperty e, PosSurfaceCelestiodeticRad,
                                                  PosSurfaceCelestiodeticRad origin,
                                                  PlaneCartesianRad q) const override {
        lastBody = e.body.id;
        return PosSurfaceCelestiodeticRad(q.first() + origin.lon(), q.second() + origin.lat());
    }
    // Applies the single form to each point, so both forms agree exactly. Old contents of out are
    // dropped first.
    void toPlaneCartesian(CelestiodeticFrameProperty e, PosSurfaceCelestiodeticRad tangent,
                          PosSurfaceCelestiodeticRad origin,
                          const std::vector<PosSurfaceCelestiodeticRad>& in,
                          std::vector<PlaneCartesianRad>& out) const override {
        out.clear();
        for (const auto& p : in)
            out.push_back(toPlaneCartesian(e, tangent, origin, p));
    }
    void fromPlaneCartesian(CelestiodeticFrameProperty e, PosSurfaceCelestiodeticRad tangent,
                            PosSurfaceCelestiodeticRad origin, const std::vector<PlaneCartesianRad>& in,
                            std::vector<PosSurfaceCelestiodeticRad>& out) const override {
        out.clear();
        for (const auto& q : in)
            out.push_back(fromPlaneCartesian(e, tangent, origin, q));
    }
    using ProjTan::fromPlaneCartesian;
    using ProjTan::toPlaneCartesian;
};

TEST(FieldProjEllipsoid, OffsetThenRotateAndBack) {
    const OffsetSurfaceProj proj;
    CelestiodeticFrameProperty mars;
    mars.body = NaifIdBody(499);
    // The origin differs from the tangent point, so exchanging the two arguments would change the
    // result: (0.3, 0.2) minus the tangent point would stay (0.3, 0.2).
    const FieldProjEllipsoid field(proj, mars, PosSurfaceCelestiodeticRad(0.0, 0.0),
                                   PosSurfaceCelestiodeticRad(0.1, 0.2),
                                   ScalarQuantity<double, Radian>(kPi / 2),
                                   ScalarQuantity<double, Radian>(1.0), ScalarQuantity<double, Radian>(1.0));
    // (0.3, 0.2) minus the origin is (0.2, 0); a quarter turn makes it (0, 0.2).
    const PlaneCartesianRad q = field.toPlaneCartesian(PosSurfaceCelestiodeticRad(0.3, 0.2));
    EXPECT_EQ(proj.lastBody, 499);
    // The order of the steps shows here. Rotating first would give (-0.2, 0.3), and subtracting
    // the origin then (-0.3, 0.1).
    EXPECT_NEAR(q.first(), 0.0, 1e-16);
    EXPECT_NEAR(q.second(), 0.2, 1e-16);
    // The inverse runs the steps backwards: (0, 0.2) is turned back to (0.2, 0), then the origin
    // is added.
    const PosSurfaceCelestiodeticRad back = field.fromPlaneCartesian(plane(0.0, 0.2));
    EXPECT_NEAR(back.lon(), 0.3, 1e-16);
    EXPECT_NEAR(back.lat(), 0.2, 1e-16);

    std::vector<PlaneCartesianRad> planes;
    field.toPlaneCartesian({PosSurfaceCelestiodeticRad(0.3, 0.2), PosSurfaceCelestiodeticRad(0.1, 0.5)},
                           planes);
    ASSERT_EQ(planes.size(), 2u);
    EXPECT_EQ(planes[0].first(), q.first());
    EXPECT_EQ(planes[0].second(), q.second());
    // (0.1, 0.5) minus the origin is (0, 0.3), which the quarter turn makes (-0.3, 0).
    EXPECT_NEAR(planes[1].first(), -0.3, 1e-16);
    std::vector<PosSurfaceCelestiodeticRad> points;
    field.fromPlaneCartesian(planes, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].lon(), 0.1, 1e-16);
    EXPECT_NEAR(points[1].lat(), 0.5, 1e-16);
}

} // namespace
} // namespace orvel
