// The three IAU Earth orientation models: the BCRF to BodyFixed rotation at
// TDB dates against ERFA's celestial-to-terrestrial matrices, the quantities
// they forward, their configuration and their failures.

#include <erfa.h>
#include <gtest/gtest.h>

#include "FrameEngineFixture.h"
#include "FrameTestUtils.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/frames/OrientationBodyEarthIAU.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace orvel {
namespace {

using test::errorOf;
using test::fromRows;
using test::matrixNear;

// Pairs a model's key with the ERFA routine that builds the same rotation. The routines share one
// signature (TT in two parts, UT1 in two parts, the two pole coordinates, the matrix out), so one
// loop can call them all through the pointer.
struct EarthCase {
    const char* key;
    void (*c2t)(double, double, double, double, double, double, double[3][3]);
    double tol; // per element, radians
};

const EarthCase kEarthCases[] = {
    {"OrientationBody-Earth-IAU2000A", eraC2t00a, 1e-12},
    {"OrientationBody-Earth-IAU2000B", eraC2t00b, 1e-12},
    // eraC2t06a takes X, Y from the BPN matrix, the model from the series:
    // 2e-12 rad over 2000-2020 (see ReferenceFrameBaseFunctionsTest).
    {"OrientationBody-Earth-IAU2006A", eraC2t06a, 2e-12},
};

class EarthModels : public test::FrameEngine {
protected:
    // The cast to a reference throws std::bad_cast when the key names a model that is not an Earth
    // one, so a wrong key fails the test at once. The handle from model() is a temporary, so the
    // reference relies on the fixture's engine keeping the model loaded.
    const OrientationBodyEarth& earth(const char* key) {
        return dynamic_cast<const OrientationBodyEarth&>(*model(key));
    }
};

// The model is called directly, so the applied models hold just the two time-scale ones that
// with({}) adds. They are what leads from the TDB date to the TT and UT1 that the ERFA routine is
// given by hand.
TEST_F(EarthModels, BodyFixedMatrixAtTdbDatesIsTheErfaComposite) {
    const AppliedModel models = with({});
    // TDB dates from 2000 to 2020, as whole day and fraction.
    const double tdbDates[][2] = {{2451545.0, 0.0}, {2455197.0, 0.9}, {2458849.0, 0.623456789}};
    for (const auto& c : kEarthCases)
        for (const auto& d : tdbDates) {
            SCOPED_TRACE(std::string(c.key) + " " + std::to_string(d[0] + d[1]));
            const JulianDay<TDB> tdb(JulianDayRaw{d[0], d[1]}, TDB());
            const Matrix33 m = earth(c.key).computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, tdb,
                                                                                  399, engine, models);
            // TT = TDB - (TDB - TT), eraDtdb at the geocentre; the 1e-16 day
            // error of evaluating it at TDB turns the Earth by 1e-16 rad.
            const double tt2 = d[1] - eraDtdb(d[0], d[1], 0.0, 0.0, 0.0, 0.0) / 86400.0;
            // This offset must equal the UT1mTT of the fixture's configuration. For the date
            // 2451545.0, 0.0 it gives about -0.00080074; a negative second part is fine, since
            // ERFA takes the date as the sum of both parts.
            const double ut12 = tt2 + test::kUT1mTT_s / 86400.0;
            double c2t[3][3];
            c.c2t(d[0], tt2, d[0], ut12, 0.0, 0.0, c2t);
            // With both pole coordinates zero, the polar motion matrix reduces to a turn by s'
            // about z. eraRz applies that turn in place on the left of c2t, which is where the
            // polar motion matrix stands in the product.
            if (std::string(c.key) == "OrientationBody-Earth-IAU2000B")
                eraRz(eraSp00(d[0], tt2), c2t); // eraC2t00b leaves s' out
            EXPECT_TRUE(matrixNear(fromRows(c2t), m, c.tol));
            // The reverse direction has no tolerance: each element must equal its mirror exactly.
            EXPECT_TRUE(test::exactTranspose(m, earth(c.key).computeCoordinateTransformationMatrix(
                                                    BodyFixed{}, BCRF{}, tdb, 399, engine, models)));
        }
}

// TT and UT1 are handed in directly, so no time-scale model is involved. The comparisons are
// exact, which holds only while the models forward the same two date parts to the same routines.
TEST_F(EarthModels, QuantitiesAreThoseOfTheBaseFunctionsWithoutEop) {
    const JulianDay<TT> tt(JulianDayRaw{2458849.0, 0.8}, TT());
    const JulianDay<UT1> ut1(JulianDayRaw{2458849.0, 0.7992}, UT1());
    struct Erfa {
        const char* key;
        double gast, gmst, ee, dpsi, deps;
    };
    // Rows are IAU 2000A, 2000B and 2006A, in the order of the wanted table; columns are dpsi and
    // deps. They are filled beforehand because ERFA returns nutation through pointers, not as a
    // value usable in an initializer.
    double n[3][2];
    eraNut00a(tt.date1(), tt.date2(), &n[0][0], &n[0][1]);
    eraNut00b(tt.date1(), tt.date2(), &n[1][0], &n[1][1]);
    eraNut06a(tt.date1(), tt.date2(), &n[2][0], &n[2][1]);
    // IAU 2000A and 2000B share eraGmst00. eraGst00b takes UT1 alone and uses it in place of TT
    // too, so the 2000B gast is not exactly the sum of gmst and ee in its row.
    const Erfa wanted[] = {
        {"OrientationBody-Earth-IAU2000A", eraGst00a(ut1.date1(), ut1.date2(), tt.date1(), tt.date2()),
         eraGmst00(ut1.date1(), ut1.date2(), tt.date1(), tt.date2()), eraEe00a(tt.date1(), tt.date2()),
         n[0][0], n[0][1]},
        {"OrientationBody-Earth-IAU2000B", eraGst00b(ut1.date1(), ut1.date2()),
         eraGmst00(ut1.date1(), ut1.date2(), tt.date1(), tt.date2()), eraEe00b(tt.date1(), tt.date2()),
         n[1][0], n[1][1]},
        {"OrientationBody-Earth-IAU2006A", eraGst06a(ut1.date1(), ut1.date2(), tt.date1(), tt.date2()),
         eraGmst06(ut1.date1(), ut1.date2(), tt.date1(), tt.date2()), eraEe06a(tt.date1(), tt.date2()),
         n[2][0], n[2][1]},
    };
    for (const auto& w : wanted) {
        SCOPED_TRACE(w.key);
        const OrientationBodyEarth& e = earth(w.key);
        EXPECT_EQ(e.computeGreenwichApparentSiderealTime(ut1, tt), w.gast);
        EXPECT_EQ(e.computeGreenwichMeanSiderealTime(ut1, tt), w.gmst);
        EXPECT_EQ(e.computeEquationOfTheEquinoxes(tt), w.ee);
        EXPECT_EQ(e.computeEarthRotationAngle(ut1), eraEra00(ut1.date1(), ut1.date2()));
        EXPECT_EQ(std::get<0>(e.computeNutationAngle(tt)), w.dpsi);
        EXPECT_EQ(std::get<1>(e.computeNutationAngle(tt)), w.deps);
        double X, Y, bX, bY;
        e.computeCIP(tt, X, Y);
        e.getEarthFrameBaseFunctions().computeCIP(tt, bX, bY);
        EXPECT_EQ(X, bX);
        EXPECT_EQ(Y, bY);
        EXPECT_EQ(e.computeCIO(tt, X, Y), e.getEarthFrameBaseFunctions().computeCIO(tt, X, Y));
        EXPECT_EQ(e.getOrientationBodyEarth(), &e);
    }
}

// Each call but the last has more than one thing wrong or isolates one check, so the message
// returned shows which check runs first.
TEST_F(EarthModels, BodyIsCheckedFirstThenTheTimeScaleModels) {
    const JulianDay<TDB> tdb(JulianDayRaw{2451545.0, 0.0}, TDB());
    const AppliedModel none;
    const AppliedModel ttmtdbOnly({model("TimeScale-GeocentricTTmTDB-SOFA")});
    for (const auto& c : kEarthCases) {
        SCOPED_TRACE(c.key);
        const OrientationBodyEarth& e = earth(c.key);
        for (int direction = 0; direction < 2; ++direction) {
            // A call that does not throw yields "no exception", so a missing check shows up as a
            // text mismatch. Both directions go through the same expectations.
            auto call = [&](NaifIdBody body, const AppliedModel& m) {
                return errorOf([&] {
                    if (direction == 0)
                        e.computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, tdb, body, engine, m);
                    else
                        e.computeCoordinateTransformationMatrix(BodyFixed{}, BCRF{}, tdb, body, engine, m);
                });
            };
            EXPECT_EQ(call(301, with({})),
                      "OrientationBody-Earth-IAU... should be associated only to the body 399");
            // Wrong body and no time-scale models together: the body's message must win.
            EXPECT_EQ(call(301, none),
                      "OrientationBody-Earth-IAU... should be associated only to the body 399");
            // Both time-scale models are missing here, and TT-TDB is the one reported. The next
            // call supplies it, which lets the UT1-TT message through.
            EXPECT_EQ(call(399, none), "A TimeScale-GeocentricTTmTDB model should be provided.");
            EXPECT_EQ(call(399, ttmtdbOnly), "A TimeScale-UT1mTT model should be provided.");
        }
    }
}

TEST(EarthModelConfig, OptionsAreReadWhenPresentAndAlwaysWritten) {
    struct Case {
        const char* section;
        bool pole, offset, grid;
        const char* error; // nullptr: accepted; "": any error
    };
    // For rows with an error the three flags are not looked at. The row with polarMotion 1 shows
    // that a number is not taken for a boolean, whatever the wording of the failure.
    const Case cases[] = {
        {"{}", false, false, true, nullptr},
        {R"({"polarMotion": false})", false, false, true, nullptr},
        {R"({"celestialPoleOffset": true, "polarMotion": true})", true, true, true, nullptr},
        {R"({"polarMotion": 1})", false, false, true, ""},
        {R"({"grid": "off"})", false, false, false, nullptr},
        {R"({"grid": "on"})", false, false, true, nullptr},
        {R"({"grid": "sometimes"})", false, false, true,
         "OrientationBody-Earth-IAU...: unknown grid 'sometimes'. Possible values : off, on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        // A new model for each row, so that an option absent from the section shows its default
        // and not the value of the row before.
        OrientationBodyEarthIAU2006A m;
        ConfigReader reader = test::readerFrom(c.section);
        const std::string error = errorOf([&] { m.loadConfig(reader); });
        if (c.error) {
            if (*c.error)
                EXPECT_EQ(error, c.error);
            else
                EXPECT_NE(error, "no exception");
            // A refused section ends the row here: nothing is expected of the options or of the
            // saved text after a failed load.
            continue;
        }
        EXPECT_EQ(error, "no exception");
        EXPECT_EQ(m.getConfigData().polarMotion, c.pole);
        EXPECT_EQ(m.getConfigData().celestialPoleOffset, c.offset);
        EXPECT_EQ(m.usesGrid(), c.grid);
        ConfigWriter writer;
        m.saveConfig(writer);
        std::ostringstream out;
        out << writer;
        const std::string text = out.str();
        // The search depends on the writer's layout, with a space on both sides of the colon. Both
        // booleans must appear even when the section left them out.
        EXPECT_NE(text.find(std::string("\"polarMotion\" : ") + (c.pole ? "true" : "false")),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(std::string("\"celestialPoleOffset\" : ") + (c.offset ? "true" : "false")),
                  std::string::npos)
            << text;
        // The default "on" is left out, so that saved configurations stay as they were.
        EXPECT_EQ(text.find("\"grid\" : \"off\"") != std::string::npos, !c.grid) << text;
        EXPECT_EQ(text.find("\"grid\" : \"on\""), std::string::npos) << text;
    }
}

// The rotations with X, Y and s + XY/2, the BPN matrix and the matrices of the mean and the true
// ecliptic of date, interpolated on the grid against the series at every date, over the span of the ephemeris
// (1960-2060), for each IAU model. Bound 0.1 microarcsecond per element (4.8e-13); ref/cip_grid.py measures
// the grid's X, Y error at 0.02 microarcsecond.
TEST_F(EarthModels, GridAgreesWithTheSeriesOverTheEphemerisSpan) {
    const AppliedModel models = with({});
    // Inside this test the name hides orvel::Model. Each entry owns two models of the same kind
    // that differ in the grid option alone.
    struct Model {
        const char* name;
        std::unique_ptr<OrientationBodyEarth> on, off;
        int dates;
    };
    // The tag serves only for its type, through decltype; the model returned is a new one,
    // configured here.
    auto make = [](auto tag, bool grid) -> std::unique_ptr<OrientationBodyEarth> {
        auto m = std::make_unique<decltype(tag)>();
        ConfigReader reader = test::readerFrom(grid ? R"({"grid": "on"})" : R"({"grid": "off"})");
        m->loadConfig(reader);
        return m;
    };
    Model cases[] = {
        {"IAU2006A", make(OrientationBodyEarthIAU2006A{}, true), make(OrientationBodyEarthIAU2006A{}, false),
         400},
        {"IAU2000A", make(OrientationBodyEarthIAU2000A{}, true), make(OrientationBodyEarthIAU2000A{}, false),
         150},
        {"IAU2000B", make(OrientationBodyEarthIAU2000B{}, true), make(OrientationBodyEarthIAU2000B{}, false),
         400},
    };
    for (const Model& c : cases) {
        // Without these two checks, an option that had no effect would compare a model with itself
        // and pass with a difference of zero.
        ASSERT_TRUE(c.on->usesGrid());
        ASSERT_FALSE(c.off->usesGrid());
        double worst = 0.0;
        for (int k = 0; k < c.dates; ++k) {
            // Multiples of the golden ratio's fraction spread the dates evenly without repeating a
            // step in the time of day. For k = 0, x is about 22570.601, giving 2459505.5 and
            // 0.601; for k = 1 it is about 8621.203, giving 2445556.5 and 0.203. As x stays below
            // 36520, the dates remain inside the span.
            const double x = std::fmod((k + 1) * 0.6180339887498949, 1.0) * 36520.0;
            const JulianDay<TT> tt(2436935.5 + std::floor(x), x - std::floor(x));
            VectorND<double, 3> axisOn, axisOff;
            const Matrix33 a = c.on->computeMatrixBCRFBodyFixed(tt, models, &axisOn);
            const Matrix33 b = c.off->computeMatrixBCRFBodyFixed(tt, models, &axisOff);
            // The first pair needs the applied models and also fills the axis vectors, which are
            // compared below along with the matrices. The other three rotations depend on TT
            // alone.
            const Matrix33 pairs[][2] = {
                {a, b},
                {c.on->computeMatrixBCRFTrueOfDate(tt), c.off->computeMatrixBCRFTrueOfDate(tt)},
                {c.on->computeMatrixBCRFEclipticMeanOfDate(tt),
                 c.off->computeMatrixBCRFEclipticMeanOfDate(tt)},
                {c.on->computeMatrixBCRFEclipticTrueOfDate(tt),
                 c.off->computeMatrixBCRFEclipticTrueOfDate(tt)},
            };
            for (int i = 0; i < 3; ++i) {
                worst = std::max(worst, std::fabs(axisOn[i] - axisOff[i]));
                for (int j = 0; j < 3; ++j)
                    for (const auto& pair : pairs)
                        worst = std::max(worst, std::fabs(pair[0](i, j) - pair[1](i, j)));
            }
        }
        // One bound covers every date, matrix and axis element of a model. The maximum is printed
        // on success too, so the margin left can be read from the log.
        EXPECT_LT(worst, 4.8e-13) << c.name;
        std::printf("%s grid against series: max %.3g rad per element\n", c.name, worst);
    }
}

} // namespace
} // namespace orvel
