// The flood-fill star field against a brute-force filter over every record
// with the same projection, on a dense synthetic sky and on the Hipparcos
// extract; the plane coordinates are checked against ERFA's eraTpxev.

#include "orvel/coordinates/FieldProj.h"
#include "orvel/coordinates/MatrixMN.h"
#include "orvel/coordinates/ProjTan.h"
#include "orvel/stars/Hipparcos311.h"
#include "orvel/stars/StarCatalogZone.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orvel {
namespace {

const double kPi = 3.141592653589793;
// Multiply by it to go from degrees to radians, divide to go back.
const double kDeg = kPi / 180.0;

// A zoned catalogue of bare position records.
class SkyCatalog : public MemoryStarCatalogZone<StarPosData, 360, 180> {
public:
    SkyCatalog() : MemoryStarCatalogZone({SearchOperation::Position, SearchOperation::Magnitude}) {}
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
    // Takes degrees and stores radians. Each record is kept twice: push_back feeds the zones that
    // the search reads, and the flat list serves the brute-force check. Stars must enter through
    // here so that the two agree.
    void add(double raDeg, double decDeg, double magnitude) {
        StarPosData p;
        p.ra = ScalarQuantity<double, Radian>(raDeg * kDeg);
        p.dec = ScalarQuantity<double, Radian>(decDeg * kDeg);
        p.magnitude = magnitude;
        p.colorIndex = raDeg; // tags the star: the output keeps the record's colour index
        push_back(p);
        all.push_back(p);
    }
    std::vector<StarPosData> all;
};

// Stars at the catalogue positions themselves: no apparent-place correction.
void identityView(JulianDay<TT>, const std::vector<StarPosData>& records, std::vector<PosDirLonLatRad>& out) {
    // Appends one direction per record, in record order.
    for (const StarPosData& r : records)
        out.emplace_back(r.ra.data(), r.dec.data());
}

// A deterministic, dense sky: about one star per 0.7 deg square, up to both poles, some at NaN magnitude.
const SkyCatalog& denseSky() {
    // Built on first use, then shared read-only by the tests; the reference stays valid until the
    // program ends.
    static const SkyCatalog sky = [] {
        SkyCatalog c;
        unsigned state = 12345;
        auto next = [&state] {
            // The fixed seed and the well-defined wrap-around of unsigned arithmetic give the same
            // sky on every run. With a 32-bit unsigned, the shift leaves 24 bits, so the result
            // lies in [0, 1).
            state = state * 1103515245u + 12345u;
            return (state >> 8) / double(1u << 24);
        };
        for (int k = 0; k < 85000; ++k) {
            const double ra = next() * 360.0;
            // Taking the arcsine of a uniform value spreads the stars evenly over the sphere: a
            // draw of 0.5 gives 0 degrees, 0.75 gives 30. A uniform declination would crowd them
            // at the poles.
            const double dec = std::asin(2 * next() - 1) / kDeg;
            // Starting with k = 0, every 97th star has no magnitude, 877 in all. Those stars use
            // two random draws instead of three.
            const double mag = k % 97 == 0 ? std::nan("") : next() * 10.0;
            c.add(ra, dec, mag);
        }
        // One star exactly on each pole, bright enough to pass every limit used in the cases.
        c.add(0.0, 90.0, 1.0);
        c.add(0.0, -90.0, 1.0);
        return c;
    }();
    return sky;
}

struct Key {
    double xi, eta, magnitude, tag;
    // Ordering and equality use the same three members, so two sorted lists of the same stars
    // match element by element. Magnitude takes no part in either.
    bool operator<(const Key& o) const { return std::tie(xi, eta, tag) < std::tie(o.xi, o.eta, o.tag); }
    // Exact comparison of doubles works because the search and the brute-force filter project the
    // same input angles with the same view.
    bool operator==(const Key& o) const { return xi == o.xi && eta == o.eta && tag == o.tag; }
};

std::pair<double, double> planeOf(const Star& s) {
    const auto& q = std::get<Pos::PlaneCartesian>(s.position.coordinates);
    return {std::get<double>(q.first()), std::get<double>(q.second())};
}

// Sorting removes the difference between the order in which the search emits stars and the record
// order of the brute-force list.
std::vector<Key> keysOf(const std::vector<Star>& stars) {
    std::vector<Key> keys;
    for (const Star& s : stars) {
        const auto q = planeOf(s);
        keys.push_back({q.first, q.second, s.magnitude, s.colorIndex});
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<Key> bruteForce(const std::vector<StarPosData>& all, double limit, const FieldProjSphere& view) {
    std::vector<Key> keys;
    for (const StarPosData& r : all) {
        // Written as a negated >= so that a NaN magnitude, which fails every comparison, is
        // dropped; a star exactly at the limit is kept.
        if (!(limit >= r.magnitude))
            continue;
        const auto q = view.toPlaneCartesian(PosDirLonLatRad(r.ra.data(), r.dec.data()));
        // The bounds are inclusive and apply to plane coordinates, not angles. A width of 10
        // degrees gives a half width of 0.0873, which the tangent reaches at about 4.99 degrees. A
        // NaN coordinate would fail the test as well.
        if (std::fabs(q.first()) <= view.fieldWidth.data() / 2 &&
            std::fabs(q.second()) <= view.fieldHeight.data() / 2)
            keys.push_back({q.first(), q.second(), r.magnitude, r.colorIndex});
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

MatrixMN<double, 3, 3> identity() {
    // Must start at zero, since only the diagonal is set afterwards.
    MatrixMN<double, 3, 3> m{};
    for (int i = 0; i < 3; ++i)
        m(i, i) = 1.0;
    return m;
}

FieldProjSphere viewAt(const ProjTan& tan, double raDeg, double decDeg, double widthDeg, double heightDeg,
                       double rotationDeg = 0.0) {
    // The same point is passed as both centre arguments of the projection.
    const PosDirLonLatRad c(raDeg * kDeg, decDeg * kDeg);
    return FieldProjSphere(tan, c, c, ScalarQuantity<double, Radian>(rotationDeg * kDeg),
                           ScalarQuantity<double, Radian>(widthDeg * kDeg),
                           ScalarQuantity<double, Radian>(heightDeg * kDeg));
}

TEST(StarField, SameStarsAsABruteForceFilter) {
    const SkyCatalog& sky = denseSky();
    const ProjTan tan;
    struct Case {
        const char* label;
        double ra, dec, width, height, rotation, limit;
    };
    // The first case is centred at RA 0.2 with a width of 10 degrees, so it reaches from about 355
    // over 0 to about 5 degrees and needs zones from both ends of the longitude range.
    const Case cases[] = {
        {"RA 0h: both ends of the longitude range", 0.2, 10.0, 10.0, 6.0, 0.0, 8.0},
        {"north pole", 0.0, 90.0, 10.0, 10.0, 0.0, 9.0},
        {"south pole", 123.0, -90.0, 8.0, 12.0, 30.0, 9.0},
        {"random spot, rotated", 217.3, -41.7, 10.0, 4.0, 25.0, 6.5},
        {"near a pole, off centre", 300.0, 86.5, 12.0, 12.0, 0.0, 5.0},
    };
    for (const Case& c : cases) {
        const FieldProjSphere view = viewAt(tan, c.ra, c.dec, c.width, c.height, c.rotation);
        // The same search runs twice: the first result is checked for content, and both together
        // for a repeatable order.
        std::vector<Star> first, second;
        sky.getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), c.limit, view, identityView, identity(), first);
        sky.getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), c.limit, view, identityView, identity(), second);
        const std::vector<Key> expected = bruteForce(sky.all, c.limit, view);
        // Guards against a comparison of two empty or nearly empty lists, which would prove
        // little.
        EXPECT_GT(expected.size(), 20u) << c.label;
        EXPECT_EQ(keysOf(first), expected) << c.label;
        ASSERT_EQ(first.size(), second.size()) << c.label;
        // Compared unsorted by colour index, the tag that holds the star's RA in degrees.
        for (std::size_t k = 0; k < first.size(); ++k)
            ASSERT_EQ(first[k].colorIndex, second[k].colorIndex) << c.label << ": the order changed at " << k;
    }
}

TEST(StarField, PlaneCoordinatesAgreeWithErfa) {
    const SkyCatalog& sky = denseSky();
    const ProjTan tan;
    // The same centre as the view below, in radians for ERFA.
    const double ra0 = 217.3 * kDeg, dec0 = -41.7 * kDeg;
    const FieldProjSphere view = viewAt(tan, 217.3, -41.7, 10.0, 10.0);
    std::vector<Star> stars;
    sky.getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), 7.0, view, identityView, identity(), stars);
    ASSERT_GT(stars.size(), 50u);
    for (const Star& s : stars) {
        // The output star carries plane coordinates only, so its record is found again through the
        // RA tag and the magnitude. Both are unchanged copies, so exact equality is enough.
        const StarPosData* r = nullptr;
        for (const StarPosData& p : sky.all)
            if (p.colorIndex == s.colorIndex && p.magnitude == s.magnitude)
                r = &p;
        ASSERT_NE(r, nullptr);
        double v[3], v0[3], xi, eta;
        eraS2c(r->ra.data(), r->dec.data(), v);
        eraS2c(ra0, dec0, v0);
        // ERFA works on unit vectors here. A status of 0 means that the star lies properly on the
        // tangent plane; for any other status the coordinates would not be a fair reference.
        ASSERT_EQ(eraTpxev(v, v0, &xi, &eta), 0);
        // 1e-14 rad: a few ulps of angles of about 0.1 rad, both sides computing the same gnomonic formula.
        const auto q = planeOf(s);
        EXPECT_NEAR(q.first, xi, 1e-14);
        EXPECT_NEAR(q.second, eta, 1e-14);
    }
}

TEST(StarField, EdgesLimitsAndErrors) {
    const ProjTan tan;
    SkyCatalog c;
    // A star exactly at xi = width/2 on the equator: xi = tan(5 deg) for a view of width 2 tan(5 deg).
    c.add(5.0, 0.0, 3.0);
    c.add(0.0, 0.0, 3.0);  // at the limit: kept
    c.add(1.0, 0.0, 3.01); // fainter: not kept
    c.add(1.0, 1.0, std::nan(""));
    c.add(180.0, 0.0, 1.0); // behind the plane: only an unbounded view could take it, and it cannot be placed
    const PosDirLonLatRad centre(0.0, 0.0);
    // About 0.0875. The view is made twice this wide in plane units, so the star at RA 5 falls
    // right on the border and must still be counted.
    const double half = std::tan(5.0 * kDeg);
    FieldProjSphere view(tan, centre, centre, ScalarQuantity<double, Radian>(0.0),
                         ScalarQuantity<double, Radian>(2 * half), ScalarQuantity<double, Radian>(2 * half));
    std::vector<Star> stars;
    c.getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), 3.0, view, identityView, identity(), stars);
    // The two are the border star and the star at the centre. The others are too faint, without a
    // magnitude, or behind the plane.
    EXPECT_EQ(stars.size(), 2u);
    c.getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), 3.0, view, identityView, identity(), stars);
    EXPECT_EQ(stars.size(), 4u) << "the output is never cleared";

    const double big = std::numeric_limits<double>::max();
    // Without sizes the view gets the largest double as its width, which no finite coordinate can
    // exceed.
    FieldProjSphere unbounded(tan, centre);
    ASSERT_EQ(unbounded.fieldWidth.data(), big);
    stars.clear();
    // With a limit of 99 the star of magnitude 3.01 comes in as the third. The one with a NaN
    // magnitude fails this limit too.
    c.getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), 99.0, unbounded, identityView, identity(), stars);
    EXPECT_EQ(stars.size(), 3u) << "every star but the one the projection cannot place";

    // Empty zones still call the callback, with no records.
    int calls = 0, empty = 0;
    StarCatalog::ViewFunction counting = [&](JulianDay<TT> d, const std::vector<StarPosData>& r,
                                             std::vector<PosDirLonLatRad>& out) {
        ++calls;
        // Adds 1 for each call that brings no records.
        empty += r.empty();
        identityView(d, r, out);
    };
    stars.clear();
    c.getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), 3.0, view, counting, identity(), stars);
    EXPECT_GT(empty, 0);
    // The grid has 360 x 180 = 64800 zones, so a search that walked through all of them would be
    // far above this bound.
    EXPECT_LT(calls, 1000) << "a small view reads a handful of zones";

    // The view centre is carried into the catalogue frame by the transpose of the matrix: a view frame
    // turned by 90 degrees about the pole sees the star at RA 0 at longitude 90 degrees.
    MatrixMN<double, 3, 3> rz{};
    // Sends the x axis to the y axis, so RA 0 becomes longitude 90. The transpose takes the view
    // centre at longitude 90 back to RA 0, where the star is stored.
    rz(0, 1) = -1.0;
    rz(1, 0) = 1.0;
    rz(2, 2) = 1.0;
    const PosDirLonLatRad rotatedCentre(90.0 * kDeg, 0.0);
    // Half the width is 0.005 rad, about 0.29 degrees, so only the star at RA 0 fits; its nearest
    // neighbour is a degree away.
    FieldProjSphere rotatedView(tan, rotatedCentre, rotatedCentre, ScalarQuantity<double, Radian>(0.0),
                                ScalarQuantity<double, Radian>(0.01), ScalarQuantity<double, Radian>(0.01));
    // The callback has to apply the same matrix that is passed to the search. With identityView
    // the stars would stay 90 degrees away from the view centre.
    StarCatalog::ViewFunction rotating = [&](JulianDay<TT>, const std::vector<StarPosData>& r,
                                             std::vector<PosDirLonLatRad>& out) {
        for (const StarPosData& p : r)
            out.push_back(rz * PosDirLonLatRad(p.ra.data(), p.dec.data()));
    };
    stars.clear();
    c.getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), 3.0, rotatedView, rotating, rz, stars);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0].colorIndex, 0.0);

    // A NaN centre belongs to no zone; the search must throw before it adds a star to the output.
    const PosDirLonLatRad nowhere(std::nan(""), 0.0);
    FieldProjSphere badView(tan, nowhere);
    stars.clear();
    EXPECT_THROW(
        c.getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), 3.0, badView, identityView, identity(), stars),
        std::out_of_range);
    EXPECT_TRUE(stars.empty());
    // An empty callback throws the standard exception of std::function as soon as it is called.
    EXPECT_THROW(c.getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), 3.0, view, StarCatalog::ViewFunction(),
                                     identity(), stars),
                 std::bad_function_call);
}

TEST(StarField, HipparcosExtractAndConcurrentCalls) {
    auto hip = std::make_shared<Hipparcos311>();
    hip->loadCatalogHipparcosFile(std::string(ORVEL_DATA_DIR) + "/stars/hip2.dat", HipparcosOffsets(),
                                  1991.25);
    std::vector<StarPosData> all;
    // Collects the records zone by zone with a limit faint enough to let them through. Each zone
    // gets new buffers, so nothing is inserted twice.
    for (int i = 0; i < 360; ++i)
        for (int j = 0; j < 180; ++j) {
            Hipparcos311::StarFieldData buffers;
            hip->filterByMagnitude({i, j}, 99.0, buffers);
            all.insert(all.end(), buffers.stars.begin(), buffers.stars.end());
        }
    // The zones together must give back the whole extract; otherwise the brute-force list would be
    // incomplete.
    ASSERT_EQ(all.size(), 10000u);
    const ProjTan tan;
    const FieldProjSphere view = viewAt(tan, 15.0, 20.0, 10.0, 10.0);
    std::vector<Key> expected = bruteForce(all, 9.0, view);
    ASSERT_GT(expected.size(), 50u);

    // Several searches at once on one catalogue: each keeps its state to itself.
    std::vector<std::vector<Star>> results(4);
    std::vector<std::thread> threads;
    for (auto& r : results)
        threads.emplace_back([&] {
            hip->getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), 9.0, view, identityView, identity(), r);
        });
    // All threads must be joined before the results are read, and before the vector is destroyed:
    // destroying a thread that is still joinable ends the program.
    for (auto& t : threads)
        t.join();
    for (const auto& r : results)
        EXPECT_EQ(keysOf(r), expected);
}

} // namespace
} // namespace orvel
