// The CIP and CIO quantities of the facade, single and over vectors of dates.

#include <erfa.h>
#include <gtest/gtest.h>

#include <vector>

#include "FrameEngineFixture.h"
#include "orvel/frames/OrientationBody.h"

namespace orvel {
namespace {

using test::errorOf;

class CipCio : public test::FrameEngine {
protected:
    // The fraction cycles through 0, 0.25, 0.5 and 0.75, so several times of day are covered: i =
    // 5 is built from 2458899.0 and 0.25, the last, i = 99, from 2459839.0 and 0.75.
    std::vector<JulianDay<TT>> dates() const {
        std::vector<JulianDay<TT>> d;
        for (int i = 0; i < 100; ++i) // one every 10.25 days from 2020
            d.emplace_back(JulianDayRaw{2458849.0 + 10 * i, 0.25 * (i % 4)}, TT());
        return d;
    }
};

TEST_F(CipCio, AreThoseOfTheEarthModelInForce) {
    struct Case {
        const char* key;
        bool is2006;
    };
    // The collection is expected to give the 2006 values, as its Earth part is the IAU 2006A
    // model.
    for (const Case c :
         {Case{"OrientationBody-Earth-IAU2000A", false}, Case{"OrientationBody-Earth-IAU2006A", true},
          Case{"OrientationBody-Collection", true}}) {
        SCOPED_TRACE(c.key);
        const AppliedModel models({model(c.key)});
        for (const JulianDay<TT>& tt : dates()) {
            double x, y, m[3][3];
            // Equality is exact, so X and Y must come by the same route as in the model: the
            // series for 2006, the elements of the bias-precession-nutation matrix for 2000A.
            if (c.is2006) {
                eraXy06(tt.date1(), tt.date2(), &x, &y);
            } else {
                eraPnm00a(tt.date1(), tt.date2(), m);
                eraBpn2xy(m, &x, &y);
            }
            const double s = (c.is2006 ? eraS06 : eraS00)(tt.date1(), tt.date2(), x, y);
            const std::array<double, 2> xy = engine.getCIP(tt, models);
            EXPECT_EQ(xy[0], x);
            EXPECT_EQ(xy[1], y);
            EXPECT_EQ(engine.getCIO(tt, xy, models), s);
            const std::array<double, 3> xys = engine.getCIPCIO(tt, models);
            EXPECT_EQ(xys[0], x);
            EXPECT_EQ(xys[1], y);
            // The routines obtain s by subtracting XY/2 from a series, so shifting X by 1e-7
            // changes s. A getCIO that computed its own X would miss this value.
            EXPECT_EQ(xys[2], s);
            // The X, Y given are used as they are.
            EXPECT_EQ(engine.getCIO(tt, {x + 1e-7, y}, models),
                      (c.is2006 ? eraS06 : eraS00)(tt.date1(), tt.date2(), x + 1e-7, y));
        }
    }
}

TEST_F(CipCio, VectorFormsGiveTheSingleDateValuesInOrder) {
    const AppliedModel models({model("OrientationBody-Earth-IAU2006A")});
    const std::vector<JulianDay<TT>> d = dates();
    const auto cipcio = engine.getCIPCIO(d, models);
    const auto ee = engine.getEquationOfTheEquinoxes(d, models);
    ASSERT_EQ(cipcio.size(), d.size());
    ASSERT_EQ(ee.size(), d.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(cipcio[i], engine.getCIPCIO(d[i], models));
        EXPECT_EQ(ee[i].data(), eraEe06a(d[i].date1(), d[i].date2()));
    }
    // With no dates the result is empty even though no model is applied: the missing model is
    // reported only when there is a date to compute.
    EXPECT_TRUE(engine.getCIPCIO(std::vector<JulianDay<TT>>{}, AppliedModel()).empty());
    EXPECT_TRUE(engine.getEquationOfTheEquinoxes(std::vector<JulianDay<TT>>{}, AppliedModel()).empty());
}

// The second set does hold an orientation model, but one without an Earth part, and it must fail
// with the same message as the empty set.
TEST_F(CipCio, NeedAnEarthModel) {
    const std::vector<JulianDay<TT>> d = dates();
    const JulianDay<TT> t = d.front();
    for (const AppliedModel& models :
         {AppliedModel(), AppliedModel({model("OrientationBody-Calcephprovider")})}) {
        for (const auto& call : std::vector<std::function<void()>>{
                 [&] { engine.getCIP(t, models); },
                 [&] {
                     // Even with X and Y given, s needs the model, which decides between the 2000
                     // and 2006 series.
                     engine.getCIO(t, {0.0, 0.0}, models);
                 },
                 [&] { engine.getCIPCIO(t, models); }, [&] { engine.getCIPCIO(d, models); },
                 [&] { engine.getEquationOfTheEquinoxes(d, models); }})
            EXPECT_EQ(errorOf(call), "A OrientationBody model should be provided.");
    }
}

} // namespace
} // namespace orvel
