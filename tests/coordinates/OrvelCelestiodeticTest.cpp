// The facade's ellipsoids and celestiodetic conversions, on an engine whose
// ephemeris provider reads the text kernel fixtures/bodies.tpc (Mars with the
// radii 3396.19, 3396.19, 3376.20 km and a direct rotation, Uranus retrograde,
// a sphere, a body with two radii).
//
// Expected values: WGS84 and the SOFA test point of eraGc2gde as in
// CelestiodeticConversionTest; f of Mars = (3396.19 - 3376.20) / 3396.19 =
// 0.005886007555525526 (to 1e-17, the rounding of the division).

#include "orvel/config/ConfigReader.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/dataprovider/CalcephProvider.h"
#include "orvel/engine/Orvel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace orvel {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::shared_ptr<CalcephProvider> openBodies() {
    auto provider = std::make_shared<CalcephProvider>();
    provider->open({std::string(ORVEL_TEST_DIR) + "/fixtures/bodies.tpc"});
    return provider;
}

class OrvelCelestiodetic : public ::testing::Test {
protected:
    void SetUp() override {
        provider = openBodies();
        engine.dataManager.providers.emplace_back("calcephprovider", provider);
    }
    Orvel engine;
    std::shared_ptr<CalcephProvider> provider;
};

void expectMessage(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no exception, wanted: " << message;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), message);
    }
}

TEST(OrvelCelestiodeticNoProvider, EarthNeedsNoProviderOtherBodiesFail) {
    const Orvel engine;
    const CelestiodeticFrameProperty e = engine.getCelestiodeticFrameProperty(399);
    EXPECT_EQ(e.equatorialRadius.data(), 6378.137);
    EXPECT_EQ(e.flattening, 0.0033528106647474805);
    EXPECT_STREQ(e.name, "WGS84");
    EXPECT_EQ(e.body.id, 399);
    const std::string none = "No available provider  (DataManager::getProvider)";
    expectMessage([&] { engine.getCelestiodeticFrameProperty(499); }, none);
    expectMessage(
        [&] {
            engine.convertToCelestiodetic(
                Pos(Pos::Cartesian(1, 2, 3, UnitSignedDistance(Km())), Frame(BodyFixed{})), 301);
        },
        none);
    expectMessage([&] { engine.getIntersectionDirectionWithSurface(PosCartesian<Km>(1, 0, 0), 10); }, none);
}

TEST_F(OrvelCelestiodetic, EllipsoidsFromTheRadii) {
    const CelestiodeticFrameProperty mars = engine.getCelestiodeticFrameProperty(499);
    EXPECT_EQ(mars.equatorialRadius.data(), 3396.19);
    EXPECT_NEAR(mars.flattening, 0.005886007555525526, 1e-17);
    EXPECT_STREQ(mars.name, "BodyFixed");
    EXPECT_EQ(mars.body.id, 499);
    EXPECT_EQ(engine.getCelestiodeticFrameProperty(999).flattening, 0.0);
    EXPECT_STREQ(engine.getCelestiodeticFrameProperty(399).name, "WGS84"); // never from the file
    // The provider's failures pass through.
    expectMessage([&] { engine.getCelestiodeticFrameProperty(606); },
                  "BODY606_RADII should contain 3 components");
    expectMessage([&] { engine.getCelestiodeticFrameProperty(899); },
                  "BODY899_RADII should contain 3 components");
}

TEST_F(OrvelCelestiodetic, ConvertToCelestiodetic) {
    // The SOFA test point of eraGc2gde, given in metres' thousands as a cartesian Pos in km.
    const Pos p(Pos::Cartesian(2000.0, 3000.0, 5244.0, UnitSignedDistance(Km())), Frame(BodyFixed{}));
    const Pos q = engine.convertToCelestiodetic(p, 399);
    ASSERT_EQ(q.kind(), 5u);
    EXPECT_STREQ(q.frame.getName(), "BodyFixed");
    const Pos::Celestiodetic& c = std::get<Pos::Celestiodetic>(q.coordinates);
    EXPECT_EQ(c.cunit<0>().getName(), "Dyn.Rad");
    EXPECT_EQ(c.cunit<1>().getName(), "Dyn.Rad");
    EXPECT_EQ(c.cunit<2>().getName(), "Dyn.Km");
    EXPECT_NEAR(std::get<double>(c.lon()), 0.982793723247329, 1e-14);
    EXPECT_NEAR(std::get<double>(c.lat()), 0.9716018481907546, 1e-14);
    EXPECT_NEAR(c.height(), 0.3314172461426, 1e-12);
    EXPECT_STREQ(c.frameProperty.name, "WGS84");

    // A spherical position converts through its cartesian form (the frame is not looked at).
    const Pos onMars(
        Pos::LonLatDist(makeAngle(30.0, Unit::Id::Deg), makeAngle(0.0, Unit::Id::Deg),
                        ScalarQuantity<double, UnitSignedDistance>(0.339619, UnitSignedDistance(TenMm()))),
        Frame(GCRF{}));
    const Pos::Celestiodetic m =
        std::get<Pos::Celestiodetic>(engine.convertToCelestiodetic(onMars, 499).coordinates);
    EXPECT_NEAR(std::get<double>(m.lon()), kPi / 6, 1e-15);
    EXPECT_EQ(std::get<double>(m.lat()), 0.0);
    EXPECT_NEAR(m.height(), 0.0, 1e-9);
    EXPECT_EQ(m.frameProperty.body.id, 499);

    // Kinds without a cartesian form fail there.
    const Pos azel(Pos::AzEl(makeAngle(1.0, Unit::Id::Rad), makeAngle(0.5, Unit::Id::Rad)),
                   Frame(BodyFixed{}));
    expectMessage([&] { engine.convertToCelestiodetic(azel, 399); },
                  "Conversion to cartesian coordinates is not supported");
}

TEST_F(OrvelCelestiodetic, IntersectionWithTheSurface) {
    const PosLonLatDist<Radian, Radian, Km> pole =
        engine.getIntersectionDirectionWithSurface(PosCartesian<Km>(0, 0, 1), 499);
    EXPECT_EQ(pole.lat(), kPi / 2);
    EXPECT_NEAR(pole.dist(), 3376.20, 1e-9);
    const PosLonLatDist<Radian, Radian, Km> equator =
        engine.getIntersectionDirectionWithSurface(PosCartesian<Km>(0, -5e8, 0), 399);
    EXPECT_EQ(equator.lon(), -kPi / 2);
    EXPECT_EQ(equator.dist(), 6378.137);
}

TEST_F(OrvelCelestiodetic, PlanetographicDirectionFromTheRotationRate) {
    // The second value of BODYnnn_PM is the rate: Mars turns directly, Uranus retrogradely.
    struct Case {
        int body;
        bool direct;
        double lon;
    };
    const PosCelestiodetic<Radian, Radian, Km> east(PosCelestiodeticRaw<Radian, Radian, Km>(0.5, 0.1, 2.0),
                                                    engine.getCelestiodeticFrameProperty(499));
    for (const Case& c : {Case{499, true, -0.5}, Case{799, false, 0.5}}) {
        std::array<double, 3> pm{};
        provider->getConstantAsArray("BODY" + std::to_string(c.body) + "_PM", pm);
        EXPECT_EQ(isPlanetographicLongitudeDirect(c.body, pm[1]), c.direct) << c.body;
        PosPlanetographic<Radian, Radian, Km> out;
        convertCelestiodeticToPlanetographic(east, isPlanetographicLongitudeDirect(c.body, pm[1]), out);
        EXPECT_EQ(out.lon(), c.lon);
    }
}

TEST_F(OrvelCelestiodetic, ConvertToPlanetographic) {
    // East longitude 0.5 rad on the equator of each body, 10 km up.
    struct Case {
        int body;
        double lon;
    };
    for (const Case& c : {Case{499, -0.5}, Case{799, 0.5}, Case{399, 0.5}}) {
        SCOPED_TRACE(c.body);
        const CelestiodeticFrameProperty e = engine.getCelestiodeticFrameProperty(c.body);
        const double r = e.equatorialRadius.data() + 10.0;
        const Pos p(Pos::Cartesian(r * std::cos(0.5), r * std::sin(0.5), 0.0, UnitSignedDistance(Km())),
                    Frame(BodyFixed{}));
        const Pos q = engine.convertToPlanetographic(p, c.body);
        ASSERT_EQ(q.kind(), 6u);
        EXPECT_STREQ(q.frame.getName(), "BodyFixed");
        const Pos::Planetographic& g = std::get<Pos::Planetographic>(q.coordinates);
        EXPECT_NEAR(std::get<double>(g.lon()), c.lon, 1e-15);
        EXPECT_EQ(std::get<double>(g.lat()), 0.0);
        EXPECT_NEAR(g.height(), 10.0, 1e-9);
        EXPECT_EQ(g.cunit<2>().getName(), "Dyn.Km");
        EXPECT_EQ(g.frameProperty.body.id, c.body);
    }
    // The Earth, the Sun and the Moon need no rotation rate; Mars without an ephemeris provider fails.
    const Orvel bare;
    const Pos p(Pos::Cartesian(7000.0, 0.0, 0.0, UnitSignedDistance(Km())), Frame(BodyFixed{}));
    EXPECT_EQ(std::get<double>(
                  std::get<Pos::Planetographic>(bare.convertToPlanetographic(p, 399).coordinates).lon()),
              0.0);
    expectMessage([&] { bare.convertToPlanetographic(p, 499); },
                  "No available provider  (DataManager::getProvider)");
}

} // namespace
} // namespace orvel
