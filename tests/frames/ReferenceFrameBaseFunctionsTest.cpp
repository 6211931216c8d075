// The Earth base functions of the three IAU models against ERFA composites
// evaluated here with the same two-part dates.

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FrameTestUtils.h"
#include "orvel/frames/EarthOrientationMemo.h"
#include "orvel/frames/ReferenceFrameBaseFunctions.h"

namespace orvel {
namespace {

using test::fromRows;
using test::matrixNear;
using Rad = ScalarQuantity<double, Radian>;

constexpr double kAs = 4.84813681109536e-6;

// The ERFA routines of one model.
struct ErfaModel {
    std::string name;
    std::shared_ptr<ReferenceFrameBaseFunctions> ours;
    void (*pnm)(double, double, double[3][3]);
    void (*c2t)(double, double, double, double, double, double, double[3][3]);
    double (*s)(double, double, double, double);
    double (*gst)(double, double, double, double); // UT1, TT
    double (*gmst)(double, double, double, double);
    double (*ee)(double, double);
    void (*nut)(double, double, double*, double*);
    double c2tTolerance; // radians, per element
};

double gst00b(double ua, double ub, double, double) {
    return eraGst00b(ua, ub);
}

const std::vector<ErfaModel>& models() {
    static const std::vector<ErfaModel> all = {
        {"IAU2000A",
         std::make_shared<ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000A>>(),
         eraPnm00a, eraC2t00a, eraS00, eraGst00a, eraGmst00, eraEe00a, eraNut00a, 1e-12},
        {"IAU2000B",
         std::make_shared<ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000B>>(),
         eraPnm00b, eraC2t00b, eraS00, gst00b, eraGmst00, eraEe00b, eraNut00b, 1e-12},
        // eraC2t06a builds the CIP from the X, Y series, which the 2006A
        // model shares: the composite agrees to rounding, 2e-12 allowed.
        {"IAU2006A",
         std::make_shared<ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A>>(),
         eraPnm06a, eraC2t06a, eraS06, eraGst06a, eraGmst06, eraEe06a, eraNut06a, 2e-12},
    };
    return all;
}

class BaseFunctions : public ::testing::TestWithParam<int> {
protected:
    const ErfaModel& m() const { return models()[GetParam()]; }
};

TEST_P(BaseFunctions, TerrestrialMatrixWithoutEopIsTheErfaComposite) {
    // eraC2t06a takes X, Y from the BPN matrix, the 2006A model from the X, Y
    // series; the two agree within 2e-12 rad over 2000-2020 only (2.3e-11 at
    // 1800 and 2200), so the 2006A composite is checked on those dates and
    // the whole span against eraC2tcio of the series (next test).
    const bool is2006 = m().name == "IAU2006A";
    for (const auto& d : test::testDates()) {
        if (is2006 && !(d.tt1 + d.tt2 >= 2451544.5 && d.tt1 + d.tt2 <= 2458850.0))
            continue;
        SCOPED_TRACE(d.tt2);
        double c2t[3][3];
        m().c2t(d.tt1, d.tt2, d.ut11, d.ut12, 0.0, 0.0, c2t);
        // eraC2t00b leaves out the TIO locator s' (at most 5e-10 rad over
        // 1800-2200); it is put back as the rotation of axes R3(s').
        if (m().name == "IAU2000B")
            eraRz(eraSp00(d.tt1, d.tt2), c2t);
        Matrix33 ours;
        m().ours->computeMatrixBCRFGTRF(test::ttOf(d), test::ut1Of(d), Rad(0.0), Rad(0.0), Rad(0.0), Rad(0.0),
                                        ours);
        EXPECT_TRUE(matrixNear(fromRows(c2t), ours, m().c2tTolerance));
        Matrix33 back;
        m().ours->computeMatrixGTRFBCRF(test::ttOf(d), test::ut1Of(d), Rad(0.0), Rad(0.0), Rad(0.0), Rad(0.0),
                                        back);
        EXPECT_TRUE(test::exactTranspose(ours, back));
    }
}

TEST_P(BaseFunctions, TerrestrialMatrixWithPolarMotionAndPoleOffsetsIsC2tcio) {
    // Polar motion and pole offsets of a realistic size (0.3", 0.4", 0.2 mas, -0.1 mas).
    const double xp = 0.3 * kAs, yp = 0.4 * kAs, dX = 0.0002 * kAs, dY = -0.0001 * kAs;
    for (const auto& d : test::testDates()) {
        SCOPED_TRACE(d.tt2);
        double bpn[3][3], x, y;
        m().pnm(d.tt1, d.tt2, bpn);
        if (m().name == "IAU2006A")
            eraXy06(d.tt1, d.tt2, &x, &y);
        else
            eraBpn2xy(bpn, &x, &y);
        x += dX;
        y += dY;
        double rc2i[3][3], rpom[3][3], rc2t[3][3];
        eraC2ixys(x, y, m().s(d.tt1, d.tt2, x, y), rc2i);
        eraPom00(xp, yp, eraSp00(d.tt1, d.tt2), rpom);
        eraC2tcio(rc2i, eraEra00(d.ut11, d.ut12), rpom, rc2t);
        Matrix33 ours;
        m().ours->computeMatrixBCRFGTRF(test::ttOf(d), test::ut1Of(d), Rad(xp), Rad(yp), Rad(dX), Rad(dY),
                                        ours);
        EXPECT_TRUE(matrixNear(fromRows(rc2t), ours, 1e-12));
    }
}

TEST_P(BaseFunctions, PoleAndCioLocatorAreThoseOfErfa) {
    for (const auto& d : test::testDates()) {
        SCOPED_TRACE(d.tt2);
        const JulianDay<TT> tt = test::ttOf(d);
        double bpn[3][3], wantX, wantY;
        m().pnm(d.tt1, d.tt2, bpn);
        eraBpn2xy(bpn, &wantX, &wantY);
        EXPECT_TRUE(matrixNear(fromRows(bpn), m().ours->computeMatrixBPN(tt), 0.0));
        // The CIP as the third row of the BPN matrix (the pole of TrueOfDate in BCRF).
        const Matrix33 ours = m().ours->computeMatrixBPN(tt);
        EXPECT_EQ(ours(2, 0), wantX);
        EXPECT_EQ(ours(2, 1), wantY);
        double X = 0.0, Y = 0.0;
        m().ours->computeCIP(tt, X, Y);
        if (m().name == "IAU2006A") {
            double sx, sy;
            eraXy06(d.tt1, d.tt2, &sx, &sy);
            EXPECT_EQ(X, sx);
            EXPECT_EQ(Y, sy);
            // The series and the matrix agree within 1e-10 rad (20 uas) over 1800-2200.
            EXPECT_NEAR(X, wantX, 1e-10);
            EXPECT_NEAR(Y, wantY, 1e-10);
        } else {
            EXPECT_EQ(X, wantX);
            EXPECT_EQ(Y, wantY);
        }
        EXPECT_EQ(m().ours->computeCIO(tt, X, Y), m().s(d.tt1, d.tt2, X, Y));
        // The locator depends on the X, Y given, not only on the date.
        EXPECT_EQ(m().ours->computeCIO(tt, X + 1e-6, Y), m().s(d.tt1, d.tt2, X + 1e-6, Y));
    }
}

TEST_P(BaseFunctions, SiderealTimesRotationAngleEquinoxesAndNutation) {
    for (const auto& d : test::testDates()) {
        SCOPED_TRACE(d.tt2);
        const JulianDay<TT> tt = test::ttOf(d);
        const JulianDay<UT1> ut1 = test::ut1Of(d);
        // Same routines, same inputs: the same bits.
        EXPECT_EQ(m().ours->computeEarthRotationAngle(ut1), eraEra00(d.ut11, d.ut12));
        EXPECT_EQ(m().ours->computeGreenwichMeanSiderealTime(ut1, tt),
                  m().gmst(d.ut11, d.ut12, d.tt1, d.tt2));
        EXPECT_EQ(m().ours->computeGreenwichApparentSiderealTime(ut1, tt),
                  m().gst(d.ut11, d.ut12, d.tt1, d.tt2));
        EXPECT_EQ(m().ours->computeEquationOfTheEquinoxes(tt), m().ee(d.tt1, d.tt2));
        double dpsi, deps;
        m().nut(d.tt1, d.tt2, &dpsi, &deps);
        const auto nutation = m().ours->computeNutationAngle(tt);
        EXPECT_EQ(std::get<0>(nutation), dpsi);
        EXPECT_EQ(std::get<1>(nutation), deps);
    }
}

TEST_P(BaseFunctions, EclipticMatricesAgreeWithTheirErfaComposites) {
    Matrix33 bias, obliquity, ecliptic;
    m().ours->computeMatrixBCRFMeanJ2000(bias);
    m().ours->computeMatrixMeanJ2000EclipticJ2000(obliquity);
    m().ours->computeMatrixBCRFEclipticJ2000(ecliptic);
    double rb[3][3], rp[3][3], rbp[3][3];
    const bool is2006 = m().name == "IAU2006A";
    (is2006 ? eraBp06 : eraBp00)(2451545.0, 0.0, rb, rp, rbp);
    // The frame bias matrices of ERFA are built from the same angles.
    EXPECT_TRUE(matrixNear(fromRows(rb), bias, 1e-15));
    EXPECT_TRUE(matrixNear(obliquity * bias, ecliptic, 1e-12));
    double ecm[3][3];
    eraEcm06(2451545.0, 0.0, ecm);
    if (is2006) { // the ecliptic of date at J2000 is the ecliptic of J2000
        EXPECT_TRUE(matrixNear(fromRows(ecm), ecliptic, 1e-14));
    }
    const double eps0 = (is2006 ? 84381.406 : 84381.448) * kAs;
    double rx[3][3];
    eraIr(rx);
    eraRx(eps0, rx);
    EXPECT_TRUE(matrixNear(fromRows(rx), obliquity, 1e-16));

    for (const auto& d : test::testDates()) {
        SCOPED_TRACE(d.tt2);
        const JulianDay<TT> tt = test::ttOf(d);
        double mean[3][3];
        if (is2006) {
            eraEcm06(d.tt1, d.tt2, mean);
        } else {
            // Mean obliquity of 1980 with the IAU 2000 precession-rate correction, IAU 2000 precession.
            double dpsipr, depspr, bp[3][3];
            eraPr00(d.tt1, d.tt2, &dpsipr, &depspr);
            eraPmat00(d.tt1, d.tt2, bp);
            eraIr(rx);
            eraRx(eraObl80(d.tt1, d.tt2) + depspr, rx);
            eraRxr(rx, bp, mean);
        }
        Matrix33 oursMean, oursTrue;
        m().ours->computeMatrixBCRFEclipticMeanOfDate(tt, oursMean);
        EXPECT_TRUE(matrixNear(fromRows(mean), oursMean, 1e-15));
        double dpsi, deps, rz[3][3], trueEcl[3][3];
        m().nut(d.tt1, d.tt2, &dpsi, &deps);
        eraIr(rz);
        eraRz(-dpsi, rz); // rotation of axes by -dpsi: the active rotation by +dpsi
        eraRxr(rz, mean, trueEcl);
        m().ours->computeMatrixBCRFEclipticTrueOfDate(tt, oursTrue);
        EXPECT_TRUE(matrixNear(fromRows(trueEcl), oursTrue, 1e-15));
    }
}

TEST(BaseFunctions2006A, EquationOfTheOriginsIsEraMinusApparentSiderealTime) {
    const ErfaModel& m2006 = models()[2];
    for (const auto& d : test::testDates()) {
        SCOPED_TRACE(d.tt2);
        const double era = m2006.ours->computeEarthRotationAngle(test::ut1Of(d));
        const double gast = m2006.ours->computeGreenwichApparentSiderealTime(test::ut1Of(d), test::ttOf(d));
        // ERA - GAST = EO, wrapped; 1e-15 rad is the rounding of angles near 2 pi.
        EXPECT_NEAR(eraAnpm(era - gast), eraAnpm(eraEo06a(d.tt1, d.tt2)), 1e-15);
    }
}

TEST_P(BaseFunctions, MemoGivesTheBitsOfAFreshEvaluation) {
    const auto& dates = test::testDates();
    // Interleave more dates than the memo holds, twice, against the memo off.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& d : dates) {
            SCOPED_TRACE(d.tt2);
            const JulianDay<TT> tt = test::ttOf(d);
            const JulianDay<UT1> ut1 = test::ut1Of(d);
            Matrix33 cached, fresh;
            m().ours->computeMatrixBCRFGTRF(tt, ut1, Rad(1e-6), Rad(2e-6), Rad(1e-9), Rad(-1e-9), cached);
            const double gastCached = m().ours->computeGreenwichApparentSiderealTime(ut1, tt);
            const double eeCached = m().ours->computeEquationOfTheEquinoxes(tt);
            const Matrix33 bpnCached = m().ours->computeMatrixBPN(tt);
            {
                ScopedEarthOrientationMemoOff off;
                EXPECT_FALSE(isEarthOrientationMemoEnabled());
                m().ours->computeMatrixBCRFGTRF(tt, ut1, Rad(1e-6), Rad(2e-6), Rad(1e-9), Rad(-1e-9), fresh);
                EXPECT_EQ(gastCached, m().ours->computeGreenwichApparentSiderealTime(ut1, tt));
                EXPECT_EQ(eeCached, m().ours->computeEquationOfTheEquinoxes(tt));
                EXPECT_TRUE(test::exactlyEqual(bpnCached, m().ours->computeMatrixBPN(tt)));
            }
            EXPECT_TRUE(isEarthOrientationMemoEnabled());
            EXPECT_TRUE(test::exactlyEqual(cached, fresh));
        }
}

INSTANTIATE_TEST_SUITE_P(Models, BaseFunctions, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return models()[info.param].name; });

TEST(BaseFunctionsDates, ApparentSiderealTime2000BIgnoresTheTTDate) {
    const ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000B> b;
    const JulianDay<UT1> ut1(JulianDayRaw{2458849.0, 0.75}, UT1());
    EXPECT_EQ(b.computeGreenwichApparentSiderealTime(ut1, JulianDay<TT>(JulianDayRaw{2458849.0, 0.75}, TT())),
              b.computeGreenwichApparentSiderealTime(ut1, JulianDay<TT>(JulianDayRaw{2400000.0, 0.5}, TT())));
}

TEST(BaseFunctionsDates, ModelMatrixEqualsTheVirtualOne) {
    const ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A> f;
    const JulianDay<TT> tt(JulianDayRaw{2458849.0, 0.8}, TT());
    const JulianDay<UT1> ut1(JulianDayRaw{2458849.0, 0.7992}, UT1());
    Matrix33 v;
    f.computeMatrixBCRFGTRF(tt, ut1, Rad(1e-6), Rad(-1e-6), Rad(0.0), Rad(0.0), v);
    EXPECT_TRUE(test::exactlyEqual(
        v, f.computeMatrixBCRFGTRFModel(tt, ut1, Rad(1e-6), Rad(-1e-6), Rad(0.0), Rad(0.0))));
}

TEST(BaseFunctionsDates, NaNDateGivesNaN) {
    const ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A> f;
    const JulianDay<TT> undefined;
    double X = 0.0, Y = 0.0;
    f.computeCIP(undefined, X, Y);
    EXPECT_TRUE(std::isnan(X));
    EXPECT_TRUE(std::isnan(f.computeMatrixBPN(undefined)(0, 0)));
    // Twice: the second answer comes from the memo, and is NaN again.
    f.computeCIP(undefined, X, Y);
    EXPECT_TRUE(std::isnan(Y));
}

} // namespace
} // namespace orvel

namespace orvel {
namespace {

// Each thread keeps its own memo: threads working through the same dates in
// different orders all get the bits of the evaluation without memo.
TEST(BaseFunctionsThreads, ConcurrentMemosGiveTheFreshBits) {
    const ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A> base;
    std::vector<JulianDay<TT>> dates;
    for (int i = 0; i < 64; ++i)
        dates.emplace_back(JulianDayRaw{2458849.0 + i / 8, (i % 8) / 8.0}, TT());
    std::vector<Matrix33> fresh;
    {
        ScopedEarthOrientationMemoOff off;
        for (const auto& d : dates)
            fresh.push_back(base.computeMatrixBPN(d));
    }
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int pass = 0; pass < 3; ++pass)
                for (std::size_t k = 0; k < dates.size(); ++k) {
                    // Thread t visits the dates with stride 2t+1 and repeats each one.
                    const std::size_t i = (k * (2 * t + 1)) % dates.size();
                    for (int repeat = 0; repeat < 2; ++repeat)
                        if (!(base.computeMatrixBPN(dates[i]) == fresh[i]))
                            ++mismatches[t];
                }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

} // namespace
} // namespace orvel
