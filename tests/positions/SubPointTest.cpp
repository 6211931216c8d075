// Sub-observer and sub-solar points.
//
// A made-up body on a circular orbit about an observer at the barycentre,
// spinning at a known rate, gives the sub-observer longitude in closed form:
// the light time is R / c exactly, so the point is at n t' + pi - W(t'), on
// the equator, at the body's radius. The central meridians of Mars and
// Jupiter (System III) come from an independent evaluation of pck00010's
// rotation elements with jplephem's DE405 positions (ref/sub_observer_points.py).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "SuiteHelpers.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/positions/LightTimeTravel.h"
#include "orvel/positions/SubObserverPointModel.h"
#include "orvel/positions/SubSolarPointModel.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/units/Rotation.h"

namespace orvel {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kC = 299792.458;
constexpr double kEpoch = 2451545.0;
constexpr int kBody = 1099;

double seconds(const JulianDay<TDB>& t) {
    return ((t.date1() - kEpoch) + t.date2()) * 86400.0;
}

// Body kBody on a circle of radius R about the barycentre at n rad/s; the Sun fixed on the x axis far away.
class CircularOrbit : public PosEphProvider {
public:
    double R_km = 1.0e8, n_radps = 2.0e-7, radius_km = 1000.0;
    VectorND<double, 3> at(int body, double t_s) const {
        if (body == kBody)
            return VectorND<double, 3>(R_km * std::cos(n_radps * t_s), R_km * std::sin(n_radps * t_s), 0.0);
        if (body == 10)
            return VectorND<double, 3>(-1.0e9, 0.0, 0.0);
        return VectorND<double, 3>(0.0, 0.0, 0.0);
    }
    PosCartesian<Km> getPos(JulianDay<TDB> date, NaifIdBody target, NaifIdBody observer, const Frame&,
                            Km) override {
        return PosCartesian<Km>(at(target.id, seconds(date)) - at(observer.id, seconds(date)));
    }
    PosCartesian<Km> getVel(JulianDay<TDB>, NaifIdBody, NaifIdBody, const Frame&, Km, Second) override {
        return PosCartesian<Km>(0.0, 0.0, 0.0);
    }
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
    double getSpeedOfLight() override { return kC; }
    std::array<ScalarQuantity<double, Km>, 3> getBodyRadii(const NaifIdBody&) override {
        const ScalarQuantity<double, Km> r(radius_km);
        return {r, r, r};
    }
    ScalarQuantity<double, Second> getTTmTDB(JulianDay<TDB>) override {
        return ScalarQuantity<double, Second>(0.0);
    }
};

// W(t) = W0 + w t about the BCRF z axis.
class Spin : public OrientationBody {
public:
    double W0_rad = 0.3, w_radps = 1.0e-4;
    double W(const JulianDay<TDB>& t) const { return W0_rad + w_radps * seconds(t); }
    MatrixMN<double, 3, 3> computeCoordinateTransformationMatrix(const BodyFixed&, const BCRF&,
                                                                 const JulianDay<TDB>& t, NaifIdBody, Orvel&,
                                                                 const AppliedModel&) const override {
        return matrixRz(ScalarQuantity<double, Radian>(W(t)));
    }
    MatrixMN<double, 3, 3> computeCoordinateTransformationMatrix(const BCRF&, const BodyFixed&,
                                                                 const JulianDay<TDB>& t, NaifIdBody, Orvel&,
                                                                 const AppliedModel&) const override {
        return matrixRz(ScalarQuantity<double, Radian>(-W(t)));
    }
};

template <class M> std::shared_ptr<M> configured(const std::string& json) {
    auto model = std::make_shared<M>();
    ConfigReader reader = test::readerFrom(json);
    model->loadConfig(reader);
    return model;
}

struct SpinningBody : ::testing::Test {
    Orvel engine;
    std::shared_ptr<CircularOrbit> orbit = std::make_shared<CircularOrbit>();
    std::shared_ptr<Spin> spin = std::make_shared<Spin>();
    AppliedModel models;
    SpinningBody() {
        engine.dataManager.providers.emplace_back("fake", orbit);
        models.orientationBody = spin;
        models.geocentricTTmTDB = std::make_shared<GeocentricTTmTDB_Zero>();
        models.lightTimeTravel =
            configured<LightTimeTravelNewton>(R"({"maxIteration": 6, "tolerance": 1e-16})");
    }
    double wrap(double x) const { return std::remainder(x, 2.0 * kPi); }
};

TEST_F(SpinningBody, CentreModelGivesTheClosedForm) {
    const Observer barycentre(NaifIdBody(0), Frame(EclipticJ2000{})); // the frame plays no part
    const SubObserverPointCenter centre;
    for (double day : {0.0, 0.37, 12.5, -40.25}) {
        const JulianDay<TDB> t(kEpoch, day);
        const double tPrime_s = seconds(t) - orbit->R_km / kC;
        const double wanted = orbit->n_radps * tPrime_s + kPi - (spin->W0_rad + spin->w_radps * tPrime_s);
        const PosLonLatDist<Radian, Radian, Km> p =
            centre.computeSOP(t, NaifIdBody(kBody), barycentre, engine, models);
        EXPECT_NEAR(wrap(p.lon() - wanted), 0.0, 1e-11) << day;
        EXPECT_NEAR(p.lat(), 0.0, 1e-15);
        EXPECT_NEAR(p.dist(), orbit->radius_km, 1e-9);
        // Without light time the body and its rotation are taken at t itself.
        const double instant = orbit->n_radps * seconds(t) + kPi - spin->W(t);
        EXPECT_NEAR(
            wrap(centre.computeSOP(t, NaifIdBody(kBody), barycentre, engine, models.selectGeometricModels())
                     .lon() -
                 instant),
            0.0, 1e-11);
    }
}

// The surface model times the light from the facing point, r / c later than from the centre: the longitude
// moves by (n - w) r / c, 3.3e-7 rad here.
TEST_F(SpinningBody, SurfaceModelTimesTheLightFromTheSurface) {
    const Observer barycentre(NaifIdBody(0), Frame(BCRF{}));
    const JulianDay<TDB> t(kEpoch, 3.0);
    const double tPrime_s = seconds(t) - (orbit->R_km - orbit->radius_km) / kC;
    const double wanted = orbit->n_radps * tPrime_s + kPi - (spin->W0_rad + spin->w_radps * tPrime_s);
    const auto surface = configured<SubObserverPointSurface>(R"({"maxIteration": 3, "tolerance": 1e-20})");
    const PosLonLatDist<Radian, Radian, Km> p =
        surface->computeSOP(t, NaifIdBody(kBody), barycentre, engine, models);
    EXPECT_NEAR(wrap(p.lon() - wanted), 0.0, 1e-11);

    // One iteration, or no light-time model, is the centre model exactly.
    const SubObserverPointCenter centre;
    const auto once = configured<SubObserverPointSurface>(R"({"maxIteration": 1, "tolerance": 1e-20})");
    EXPECT_EQ(once->computeSOP(t, NaifIdBody(kBody), barycentre, engine, models).lon(),
              centre.computeSOP(t, NaifIdBody(kBody), barycentre, engine, models).lon());
    const AppliedModel geometric = models.selectGeometricModels();
    EXPECT_EQ(surface->computeSOP(t, NaifIdBody(kBody), barycentre, engine, geometric).lon(),
              centre.computeSOP(t, NaifIdBody(kBody), barycentre, engine, geometric).lon());
}

// The Sun on the -x axis far away: the sub-solar point faces it, at the date of the light received.
TEST_F(SpinningBody, SubSolarPointAndItsDate) {
    const Observer barycentre(NaifIdBody(0), Frame(BCRF{}));
    const JulianDay<TT> t(kEpoch, 1.5);
    const SubSolarPointCenter model;
    const auto result = model.computeSSP(t, NaifIdBody(kBody), barycentre, engine, models);
    const double tPrime_s = 1.5 * 86400.0 - orbit->R_km / kC;
    EXPECT_NEAR(((result.second.date1() - kEpoch) + result.second.date2()) * 86400.0, tPrime_s, 1e-6);
    const VectorND<double, 3> toSun =
        orbit->at(10, tPrime_s - 0.0) - orbit->at(kBody, tPrime_s); // the Sun does not move in this ephemeris
    const double sunLon = std::atan2(toSun[1], toSun[0]) - (spin->W0_rad + spin->w_radps * tPrime_s);
    EXPECT_NEAR(wrap(result.first.lon() - sunLon), 0.0, 1e-9);
    EXPECT_NEAR(result.first.lat(), 0.0, 1e-15);
    // Without light time the date at the body is the observation date.
    EXPECT_EQ(model.computeSSP(t, NaifIdBody(kBody), barycentre, engine, models.selectGeometricModels())
                  .second.date2(),
              t.date2());
}

TEST_F(SpinningBody, FacadeFormsAndMissingModels) {
    const Observer barycentre(NaifIdBody(0), Frame(BCRF{}));
    const JulianDay<TT> t(kEpoch, 2.0);
    EXPECT_EQ(
        test::runtimeMessage([&] { engine.getSubObserverPoint(t, NaifIdBody(kBody), barycentre, models); }),
        "A SubObserverPoint model should be provided.");
    EXPECT_EQ(
        test::runtimeMessage([&] { engine.getSubSolarPoint(t, NaifIdBody(kBody), barycentre, models); }),
        "A SubSolarPoint model should be provided.");
    AppliedModel withPoints = models;
    withPoints.subObserverPoint = std::make_shared<SubObserverPointCenter>();
    withPoints.subSolarPoint = std::make_shared<SubSolarPointCenter>();
    const Pos sop = engine.getSubObserverPoint(t, NaifIdBody(kBody), barycentre, withPoints);
    EXPECT_TRUE(sop.frame == Frame(BodyFixed{}));
    const PosLonLatDist<Radian, Radian, Km> p = sop.getLonLatDistRadianKm();
    const PosLonLatDist<Radian, Radian, Km> direct = SubObserverPointCenter().computeSOP(
        JulianDay<TDB>(kEpoch, 2.0), NaifIdBody(kBody), barycentre, engine, withPoints);
    EXPECT_EQ(p.lon(), direct.lon());
    EXPECT_TRUE(engine.getSubSolarPoint(t, NaifIdBody(kBody), barycentre, withPoints).frame ==
                Frame(BodyFixed{}));
    AppliedModel noOrientation = withPoints;
    noOrientation.orientationBody.reset();
    EXPECT_EQ(test::runtimeMessage(
                  [&] { engine.getSubObserverPoint(t, NaifIdBody(kBody), barycentre, noOrientation); }),
              "A OrientationBody model should be provided.");
}

// pck00010 elements through the library's orientation model against the independent evaluation (the
// sub-observer point and the north pole's position angle): the
// same elements and DE405 positions, so the agreement is limited by rounding; 1e-9 rad is 0.2 mas.
TEST(SubObserverPlanets, CentralMeridiansOfMarsAndJupiter) {
    // The DE405 file holds no Jupiter centre: the barycentre stands for it, here and in the reference.
    Orvel engine;
    engine.loadConfig(test::readerFrom(
        R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, "planetcenter": [{"planet": 599, )"
        R"("barycenter": 5, "satellites": [], "fallbackBarycenter": true}], "files": [)" +
        test::dataFile("ephem/de405_1960_2060.bsp") + "," + test::dataFile("kernels/gm_de431.tpc") + "," +
        test::dataFile("kernels/pck00010.tpc") + ",\"" + std::string(ORVEL_TEST_DIR) +
        "/fixtures/clight.tpc\"]}}}"));
    const AppliedModel models(engine.getModels(
        {"Aberration-LightTime-Newton", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Collection"}));
    const AppliedModel paModels(engine.getModels(
        {"Aberration-LightTime-Newton", "TimeScale-GeocentricTTmTDB-Zero", "OrientationBody-Collection"}));
    const SubObserverPointCenter centre;
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/sub-observer-points.csv");
    std::string line;
    std::getline(in, line);
    int rows = 0;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream s(line);
        int body;
        double jd1, jd2, lon, lat, northPa;
        s >> body >> jd1 >> jd2 >> lon >> lat >> northPa;
        const PosLonLatDist<Radian, Radian, Km> p = centre.computeSOP(
            JulianDay<TDB>(jd1, jd2), NaifIdBody(body), Observer(399, Frame(BCRF{})), engine, models);
        EXPECT_NEAR(std::remainder(p.lon() - lon, 2 * kPi), 0.0, 1e-9) << body << " " << jd1 << "+" << jd2;
        EXPECT_NEAR(p.lat(), lat, 1e-9) << body;
        // TT = TDB under the zero model, so the reference's TDB dates serve as they are.
        for (const Frame& frame : {Frame(BCRF{}), Frame(GCRF{})})
            EXPECT_NEAR(engine
                            .getNorthPolePositionAngle(JulianDay<TT>(jd1, jd2), NaifIdBody(body),
                                                       Observer(399, frame), paModels)
                            .data(),
                        northPa, 1e-9)
                << body;
        ++rows;
    }
    EXPECT_EQ(rows, 4);
}

} // namespace
} // namespace orvel
