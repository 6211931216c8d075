// Orvel::getCoordinateTransformationMatrix: every pair of the nine frames,
// the identity test, the failures and their order, the TDB forms, and the
// BCRF to LocalCelestiodeticENU rotation against an ERFA composite.

#include <erfa.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "FrameEngineFixture.h"
#include "FrameTestUtils.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/dataprovider/DefaultDataProviders.h"
#include "orvel/frames/CoordinateTransformationMatrix.h"
#include "orvel/frames/FrameObserver.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/frames/OrientationBodyEarthIAU.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TimeScaleConversion.h"
#include "orvel/units/Rotation.h"

namespace orvel {
namespace {

using test::errorOf;
using test::exactlyEqual;
using test::exactTranspose;
using test::matrixNear;

const std::vector<Frame> kFrames = {
    BCRF{},      GCRF{},          TrueOfDate{},         BodyFixed{},         LocalCelestiodeticENU{},
    MeanJ2000{}, EclipticJ2000{}, EclipticMeanOfDate{}, EclipticTrueOfDate{}};

// What joins F (row) to O (column): I identity, R a rotation, E no chain.
// Rows and columns in the order of kFrames.
const char* const kJoins[] = {
    "IRRRRRRRR", // BCRF
    "RIRE"
    "EEEEE",     // GCRF
    "RRIRRRRRR", // TrueOfDate
    "RERIRRRRR", // BodyFixed
    "RERRIRRRR", // LocalCelestiodeticENU
    "RERRRIRRR", // MeanJ2000
    "RERRRRIEE", // EclipticJ2000
    "RERRRREIR", // EclipticMeanOfDate
    "RERRRRERI", // EclipticTrueOfDate
};

// An observer at a site of latitude 48.8 N, longitude 2.3 E on the Earth.
constexpr double kLon = 0.040142572795869575, kLat = 0.8517206749455213;

class FrameMatrix : public test::FrameEngine {
protected:
    FrameObserver site(Frame frame) const { return FrameObserver::atSite(399, kLon, kLat, frame); }
    Matrix33 tt(Frame from, Frame to) {
        return engine.getCoordinateTransformationMatrix(date, from, site(to), models);
    }
    void SetUp() override {
        FrameEngine::SetUp();
        models = with({"OrientationBody-Collection"});
    }
    const JulianDay<TT> date{JulianDayRaw{2458849.0, 0.623456789}, TT()};
    AppliedModel models;
};

TEST_F(FrameMatrix, EveryPairIsARotationOrTheMessageNamingBothFrames) {
    // The built-in collection (the Earth by IAU 2006A), then the two IAU 2000 models.
    for (const char* earth :
         {"OrientationBody-Collection", "OrientationBody-Earth-IAU2000A", "OrientationBody-Earth-IAU2000B"}) {
        SCOPED_TRACE(earth);
        models = with({earth});
        // R(X): BCRF to X, the rotations every chain is made of.
        std::vector<Matrix33> r;
        for (const Frame& x : kFrames)
            r.push_back(tt(BCRF{}, x));
        for (std::size_t f = 0; f < kFrames.size(); ++f)
            for (std::size_t o = 0; o < kFrames.size(); ++o) {
                const std::string pair = std::string(kFrames[f].getName()) + " -> " + kFrames[o].getName();
                SCOPED_TRACE(pair);
                const char join = kJoins[f][o];
                ASSERT_EQ(join, kJoins[o][f]) << "the table is symmetric";
                if (join == 'E') {
                    EXPECT_EQ(
                        errorOf([&] { tt(kFrames[f], kFrames[o]); }),
                        std::string("Orvel::getCoordinateTransformationMatrixInFrame (ProcessorCTM) can't "
                                    "compute the coordinate transformation matrix from ") +
                            kFrames[f].getName() + " to " + kFrames[o].getName());
                    continue;
                }
                const Matrix33 m = tt(kFrames[f], kFrames[o]);
                if (join == 'I') {
                    EXPECT_TRUE(exactlyEqual(Matrix33::identity(), m));
                    continue;
                }
                EXPECT_TRUE(matrixNear(Matrix33::identity(), m * transpose(m), 1e-14));
                EXPECT_TRUE(exactTranspose(m, tt(kFrames[o], kFrames[f])));
                // The chain through BCRF, whether or not a direct step joins the pair.
                EXPECT_TRUE(matrixNear(r[o] * transpose(r[f]), m, 1e-14));
            }
    }
}

TEST_F(FrameMatrix, ChainsAreFormedThroughBcrfElementForElement) {
    // TrueOfDate is before MeanJ2000 in the chain order: R(MeanJ2000) R(TrueOfDate)^T, and its transpose.
    const Matrix33 want = tt(BCRF{}, MeanJ2000{}) * transpose(tt(BCRF{}, TrueOfDate{}));
    EXPECT_TRUE(exactlyEqual(want, tt(TrueOfDate{}, MeanJ2000{})));
    EXPECT_TRUE(exactTranspose(want, tt(MeanJ2000{}, TrueOfDate{})));
    const Matrix33 enu = tt(BCRF{}, LocalCelestiodeticENU{});
    EXPECT_TRUE(exactlyEqual(computeCoordinateTransformationMatrix(BodyFixed{}, LocalCelestiodeticENU{},
                                                                   Radians(kLon), Radians(kLat)) *
                                 tt(BCRF{}, BodyFixed{}),
                             enu));
}

TEST_F(FrameMatrix, LocalFrameFromBcrfIsTheErfaComposite) {
    // East, north, up of the site times eraC2t06a at the TT and UT1 of the date.
    const JulianDay<UT1> ut1 = convertTimeScale(date, UT1(), models.getSafeUT1mTT());
    const JulianDay<TDB> tdb = convertTimeScale(date, TDB(), models.getSafeGeocentricTTmTDB());
    const JulianDay<TT> ttBack = convertTimeScale(tdb, TT(), models.getSafeGeocentricTTmTDB());
    double c2t[3][3];
    eraC2t06a(ttBack.date1(), ttBack.date2(), ut1.date1(), ut1.date2(), 0.0, 0.0, c2t);
    const double sl = std::sin(kLon), cl = std::cos(kLon), sp = std::sin(kLat), cp = std::cos(kLat);
    const Matrix33 enu(-sl, cl, 0.0, -sp * cl, -sp * sl, cp, cp * cl, cp * sl, sp);
    // 2e-12: the X, Y series against the matrix of eraC2t06a in 2020.
    EXPECT_TRUE(matrixNear(enu * test::fromRows(c2t), tt(BCRF{}, LocalCelestiodeticENU{}), 2e-12));
}

TEST_F(FrameMatrix, EqualFramesGiveTheIdentityWithoutAnyModel) {
    const AppliedModel none;
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.getName());
        EXPECT_TRUE(exactlyEqual(Matrix33::identity(),
                                 engine.getCoordinateTransformationMatrix(date, f, site(f), none)));
    }
}

TEST_F(FrameMatrix, FailuresComeInTheirOrder) {
    const AppliedModel none;
    const AppliedModel timeOnly = with({});
    const AppliedModel calcephOnly = with({"OrientationBody-Calcephprovider"});
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;
    };
    FrameObserver star = FrameObserver::atCenter(399, BodyFixed{});
    star.body = []() -> NaifIdBody { throw std::bad_variant_access(); };
    const std::vector<Case> cases = {
        {"identity rotation still needs the Earth model",
         [&] { engine.getCoordinateTransformationMatrix(date, BCRF{}, site(GCRF{}), none); },
         "A OrientationBody model should be provided."},
        {"Earth model without Earth part",
         [&] { engine.getCoordinateTransformationMatrix(date, BCRF{}, site(MeanJ2000{}), calcephOnly); },
         "A OrientationBody model should be provided."},
        {"body-fixed without orientation model",
         [&] { engine.getCoordinateTransformationMatrix(date, BCRF{}, site(BodyFixed{}), timeOnly); },
         "A OrientationBody model should be provided."},
        {"body-fixed without TT-TDB model",
         [&] {
             engine.getCoordinateTransformationMatrix(date, BCRF{}, site(BodyFixed{}),
                                                      AppliedModel({model("OrientationBody-Collection")}));
         },
         "A TimeScale-GeocentricTTmTDB model should be provided."},
        {"local frame at a body centre: after the body rotation",
         [&] {
             engine.getCoordinateTransformationMatrix(
                 date, BCRF{}, FrameObserver::atCenter(399, LocalCelestiodeticENU{}), models);
         },
         "The observer should have a celestiodetic position"},
        {"local frame at a body centre, without models: the body rotation reports first",
         [&] {
             engine.getCoordinateTransformationMatrix(
                 date, BCRF{}, FrameObserver::atCenter(399, LocalCelestiodeticENU{}), none);
         },
         "A OrientationBody model should be provided."},
        {"a star has no body", [&] { engine.getCoordinateTransformationMatrix(date, BCRF{}, star, models); },
         std::bad_variant_access().what()},
        {"observer without frame",
         [&] { engine.getCoordinateTransformationMatrix(date, BCRF{}, site(Frame()), models); },
         "Second frame not initialized"},
        {"run-time frame not set",
         [&] { engine.getCoordinateTransformationMatrix(date, Frame(), site(BCRF{}), models); },
         "First frame not initialized"},
        {"run-time frame not set, observer without frame",
         [&] { engine.getCoordinateTransformationMatrix(date, Frame(), site(Frame()), models); },
         "First frame not initialized"},
        {"no chain before any model",
         [&] { engine.getCoordinateTransformationMatrix(date, GCRF{}, site(BodyFixed{}), none); },
         "Orvel::getCoordinateTransformationMatrixInFrame (ProcessorCTM) can't compute the coordinate "
         "transformation matrix from GCRF to BodyFixed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.call), c.message);
    }
    // With an Earth model the BCRF to GCRF rotation is exactly the identity.
    EXPECT_TRUE(exactlyEqual(Matrix33::identity(),
                             engine.getCoordinateTransformationMatrix(date, BCRF{}, site(GCRF{}), models)));
}

TEST_F(FrameMatrix, BodyFixedToLocalNeedsNoDateAndNoModel) {
    const AppliedModel none;
    const Matrix33 a =
        engine.getCoordinateTransformationMatrix(date, BodyFixed{}, site(LocalCelestiodeticENU{}), none);
    const JulianDay<TT> other(JulianDayRaw{2400000.0, 0.5}, TT());
    EXPECT_TRUE(exactlyEqual(a, engine.getCoordinateTransformationMatrix(
                                    other, BodyFixed{}, site(LocalCelestiodeticENU{}), none)));
    EXPECT_TRUE(exactlyEqual(computeCoordinateTransformationMatrix(BodyFixed{}, LocalCelestiodeticENU{},
                                                                   Radians(kLon), Radians(kLat)),
                             a));
}

TEST_F(FrameMatrix, RunTimeFrameGivesTheTypedMatrices) {
    EXPECT_TRUE(exactlyEqual(
        engine.getCoordinateTransformationMatrix(date, EclipticTrueOfDate{}, site(TrueOfDate{}), models),
        tt(EclipticTrueOfDate{}, TrueOfDate{})));
}

// An orientation model that records the dates it is asked for and turns by a fixed angle.
class RecordingOrientation : public OrientationBodyChild<RecordingOrientation> {
public:
    mutable std::vector<JulianDay<TDB>> dates;
    mutable std::vector<int> bodies;
    Matrix33 computeCoordinateTransformationMatrixTmpl(const BCRF&, const BodyFixed&, const JulianDay<TDB>& d,
                                                       NaifIdBody body, Orvel&, const AppliedModel&) const {
        dates.push_back(d);
        bodies.push_back(body);
        return matrixRz(Radians(0.3)) * matrixRx(Radians(0.2));
    }
    Matrix33 computeCoordinateTransformationMatrixTmpl(const BodyFixed&, const BCRF&, const JulianDay<TDB>&,
                                                       NaifIdBody, Orvel&, const AppliedModel&) const {
        ADD_FAILURE() << "the reverse direction is formed as the transpose";
        return Matrix33();
    }
};

TEST_F(FrameMatrix, TdbFormsPassTheirDatesAsTheyShould) {
    auto recorder = std::make_shared<RecordingOrientation>();
    const AppliedModel rec({Model(recorder), model("TimeScale-GeocentricTTmTDB-SOFA"),
                            model("TimeScale-UT1mTT-FixedDifference")});
    const JulianDay<TDB> tdb(JulianDayRaw{2458849.0, 0.25}, TDB());
    const JulianDay<TT> ttOfTdb = convertTimeScale(tdb, TT(), models.getSafeGeocentricTTmTDB());

    // Body-fixed at the TDB date itself, for the observer's body.
    const Matrix33 body =
        engine.getCoordinateTransformationMatrix(tdb, BCRF{}, FrameObserver::atCenter(301, BodyFixed{}), rec);
    ASSERT_EQ(recorder->dates.size(), 1u);
    EXPECT_EQ(recorder->dates[0], tdb);
    EXPECT_EQ(recorder->bodies[0], 301);
    EXPECT_TRUE(exactlyEqual(matrixRz(Radians(0.3)) * matrixRx(Radians(0.2)), body));

    // TrueOfDate at the TT date converted from the TDB one.
    EXPECT_TRUE(
        exactlyEqual(engine.getCoordinateTransformationMatrix(ttOfTdb, BCRF{}, site(TrueOfDate{}), models),
                     engine.getCoordinateTransformationMatrix(tdb, BCRF{}, site(TrueOfDate{}), models)));

    // From BodyFixed to BCRF: the transpose, whatever the observer's frame.
    for (const Frame& f : {Frame(), Frame(GCRF{}), Frame(LocalCelestiodeticENU{})}) {
        const Matrix33 back = engine.getCoordinateTransformationMatrix<JulianDay<TDB>, BodyFixed, BCRF>(
            tdb, FrameObserver::atCenter(301, f), rec);
        EXPECT_TRUE(exactTranspose(body, back));
    }
    EXPECT_EQ(recorder->dates.size(), 4u);

    // With the Earth model, every frame from BCRF: the TDB form at d is the
    // TT form at TT(d), to the 1e-16 day of the round trip between scales.
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.getName());
        EXPECT_TRUE(matrixNear(engine.getCoordinateTransformationMatrix(ttOfTdb, BCRF{}, site(f), models),
                               engine.getCoordinateTransformationMatrix(tdb, BCRF{}, site(f), models),
                               1e-14));
    }
}

// A recorder of the other bodies' rotations that also answers an IAU Earth model, its grid on or off.
class RecordingWithEarth : public RecordingOrientation {
public:
    explicit RecordingWithEarth(bool grid) {
        ConfigReader reader = test::readerFrom(grid ? R"({"grid": "on"})" : R"({"grid": "off"})");
        earth.loadConfig(reader);
    }
    const OrientationBodyEarth* getOrientationBodyEarth() const override { return &earth; }
    OrientationBodyEarthIAU2006A earth;
};

// A TT-TDB that a one-day grid cannot follow (periods of a few hours), so that the grid's value
// and the inversion's differ by far more than the last bit of a date.
class WigglingTTmTDB : public GeocentricTTmTDBModelChild<WigglingTTmTDB> {
public:
    ScalarQuantity<double, Second> computeModel(const JulianDay<TDB>& date) const {
        return ScalarQuantity<double, Second>(0.01 *
                                              std::sin(20.0 * (date.date1() - 2458849.0 + date.date2())));
    }
};

// A body-fixed rotation of another body at a TT date takes its TDB date from the TT-TDB model's
// grid when the Earth model's grid is on, from the inversion of the model otherwise.
TEST_F(FrameMatrix, BodyFixedOfAnotherBodyAtATtDateTakesTdbFromTheGridWhenOn) {
    const auto ttmtdb = std::make_shared<WigglingTTmTDB>();
    for (bool grid : {true, false}) {
        SCOPED_TRACE(grid);
        auto recorder = std::make_shared<RecordingWithEarth>(grid);
        const AppliedModel rec({Model(recorder), Model(ttmtdb), model("TimeScale-UT1mTT-FixedDifference")});
        for (double fraction : {0.1, 0.25, 0.623456789}) {
            const JulianDay<TT> tt(JulianDayRaw{2458849.0, fraction}, TT());
            engine.getCoordinateTransformationMatrix(tt, BCRF{}, FrameObserver::atCenter(502, BodyFixed{}),
                                                     rec);
            ASSERT_FALSE(recorder->dates.empty());
            const JulianDay<TDB> got = recorder->dates.back();
            EXPECT_EQ(recorder->bodies.back(), 502);
            const JulianDay<TDB> series = convertTimeScale(tt, TDB(), *ttmtdb);
            const JulianDay<TDB> onGrid(
                addJulianDayRawDt(tt.data(), -ttmtdb->computeOnGrid(tt).data() / 86400.0), TDB());
            ASSERT_NE(series, onGrid);
            EXPECT_EQ(got, grid ? onGrid : series);
        }
    }
}

} // namespace
} // namespace orvel

namespace orvel {
namespace {

// The Observer forms: the frame, body and site of the observer's place.
class ObserverFrameMatrix : public FrameMatrix {};

Place siteInDegrees(double lonDeg, double latDeg) {
    Place site;
    site.value =
        Place::Celestiodetic(PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance>(
                                 makeAngle(lonDeg, Unit::Id::Deg), makeAngle(latDeg, Unit::Id::Deg),
                                 ScalarQuantity<double, UnitSignedDistance>(0.035, UnitSignedDistance(Km()))),
                             makeCelestiodeticFramePropertyWGS84());
    return site;
}

TEST_F(ObserverFrameMatrix, PlacesGiveTheirBodyAndSite) {
    const double lonDeg = kLon * 180.0 / M_PI, latDeg = kLat * 180.0 / M_PI;
    const Observer inDegrees(siteInDegrees(lonDeg, latDeg), LocalCelestiodeticENU{});
    // Degrees turned into radians: the site of the radian form to the rounding of the conversion.
    EXPECT_TRUE(matrixNear(tt(BCRF{}, LocalCelestiodeticENU{}),
                           engine.getCoordinateTransformationMatrix(date, BCRF{}, inDegrees, models), 1e-15));
    EXPECT_TRUE(
        exactlyEqual(engine.getCoordinateTransformationMatrix(date, Frame(TrueOfDate{}), inDegrees, models),
                     engine.getCoordinateTransformationMatrix(date, TrueOfDate{}, inDegrees, models)));
    const JulianDay<TDB> tdb(JulianDayRaw{2458849.0, 0.25}, TDB());
    EXPECT_TRUE(exactTranspose(
        engine.getCoordinateTransformationMatrix(tdb, BCRF{}, Observer(399, BodyFixed{}), models),
        engine.getCoordinateTransformationMatrix<JulianDay<TDB>, BodyFixed, BCRF>(tdb, Observer(399, GCRF{}),
                                                                                  models)));

    const std::vector<std::pair<Observer, std::string>> failing = {
        {Observer(399, LocalCelestiodeticENU{}), "The observer should have a celestiodetic position"},
        {Observer(ObservatoryCode("809"), LocalCelestiodeticENU{}),
         "No available provider  (DataManager::getProvider)"},
        {Observer(Place(StarId(HIPStar{32349})), BodyFixed{}), std::bad_variant_access().what()},
    };
    for (const auto& f : failing) {
        SCOPED_TRACE(f.second);
        EXPECT_EQ(errorOf([&] { engine.getCoordinateTransformationMatrix(date, BCRF{}, f.first, models); }),
                  f.second);
    }
}

TEST(ObserverSites, ObservatoryCodeThroughTheProvider) {
    Orvel engine;
    checkInDefaultDataProviders(engine.dataManager.providerFactory);
    engine.loadConfig(test::readerFrom(R"({"use": "2022.0", "data": {"observatorycodeprovider": {"file": ")" +
                                       std::string(ORVEL_DATA_DIR) +
                                       R"(/obscodes/ObsCodes.json", "format": "MPCjson"}}})"));
    const JulianDay<TT> date(JulianDayRaw{2458849.0, 0.5}, TT());
    const Matrix33 l = engine.getCoordinateTransformationMatrix(
        date, BodyFixed{}, Observer(ObservatoryCode("809"), LocalCelestiodeticENU{}), AppliedModel());
    // La Silla, longitude 289.26626 deg east (the MPC list): the East row.
    const double lon = 289.26626 * M_PI / 180.0;
    EXPECT_NEAR(l(0, 0), -std::sin(lon), 1e-15);
    EXPECT_NEAR(l(0, 1), std::cos(lon), 1e-15);
    EXPECT_NEAR(l(0, 2), 0.0, 1e-16);
    // Up points south of the equator (sin = -0.486052 in the list).
    EXPECT_LT(l(2, 2), -0.45);
}

} // namespace
} // namespace orvel
