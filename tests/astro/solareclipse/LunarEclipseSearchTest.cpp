// The lunar eclipse search against independent computations on DE405: the same
// shadow rule on Skyfield's apparent places, and Skyfield's own eclipse search
// (eclipselib), whose shadow is enlarged by another rule.
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "LunarEclipseTestUtils.h"
#include "orvel/astro/solareclipse/LunarEclipse.h"
#include "orvel/coordinates/Frame.h"

namespace orvel::test {
namespace {

using Sec = ScalarQuantity<double, Second>;
using E = LunarEclipseEvent;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const Frame& trueOfDate() {
    static const Frame frame(TrueOfDate{});
    return frame;
}

class LunarEclipseSearchTest : public LunarEclipseSuite {
protected:
    static std::vector<LunarEclipse<JulianDay<TT>>> search(double jd0, double jd1, double precision_s) {
        return engine->getLunarEclipse(ttFromJd(jd0), ttFromJd(jd1), Sec(precision_s), trueOfDate(),
                                       models());
    }
};

struct DanjonCase {
    int type;
    double magnitude;
    double events_jd[7]; // P1, U1, U2, greatest, U3, U4, P2 (TT); NaN when absent
};

// ref/lunar_danjon_skyfield.py: our shadow rule evaluated on Skyfield's apparent places, for
// 2006-03-14 (total penumbral), 2021-2025, and three eclipses near the limits of the types.
// Types exact; magnitudes within 1e-6 (both sides use the same radii and factor; the
// places agree to a few mas, 1e-7 of the Moon's diameter); events within 1 s (searched to
// 0.1 s here, to 1 ms in the script; the extremum of the elongation is flat, and light
// time and aberration are iterated differently).
TEST_F(LunarEclipseSearchTest, MatchesTheShadowRuleOnSkyfieldPlaces) {
    const DanjonCase cases[] = {
#include "ref/lunar_danjon_skyfield.out"
    };
    for (const DanjonCase& c : cases) {
        const std::vector<LunarEclipse<JulianDay<TT>>> found =
            search(c.events_jd[3] - 10.0, c.events_jd[3] + 10.0, 0.1);
        ASSERT_EQ(found.size(), 1u) << c.events_jd[3];
        const LunarEclipse<JulianDay<TT>>& eclipse = found[0];
        const std::string label = "eclipse at " + std::to_string(c.events_jd[3]);
        EXPECT_EQ(static_cast<int>(eclipse.type), c.type) << label;
        EXPECT_NEAR(eclipse.characteristics.magnitude, c.magnitude, 1e-6) << label;
        for (int e = 0; e < 7; ++e) {
            const auto it = eclipse.events.find(static_cast<E>(e));
            if (std::isnan(c.events_jd[e])) {
                EXPECT_EQ(it, eclipse.events.end()) << label << ", event " << e;
                continue;
            }
            ASSERT_NE(it, eclipse.events.end()) << label << ", event " << e;
            EXPECT_NEAR(secondsAfter(c.events_jd[e], std::get<0>(it->second)), 0.0, 1.0)
                << label << ", event " << e;
        }
        // Each phase whose two contacts the script has, and no other, within 2 s.
        const std::pair<int, int> phases[] = {{0, 6}, {1, 5}, {2, 4}};
        std::size_t present = 0;
        for (int p = 0; p < 3; ++p) {
            const auto [begin, end] = phases[p];
            const auto it = eclipse.phaseDurations.find(static_cast<LunarEclipsePhase>(p));
            if (std::isnan(c.events_jd[begin])) {
                EXPECT_EQ(it, eclipse.phaseDurations.end()) << label << ", phase " << p;
                continue;
            }
            ++present;
            ASSERT_NE(it, eclipse.phaseDurations.end()) << label << ", phase " << p;
            EXPECT_NEAR(it->second.data() * 60.0, (c.events_jd[end] - c.events_jd[begin]) * 86400.0, 2.0)
                << label << ", phase " << p;
        }
        EXPECT_EQ(eclipse.phaseDurations.size(), present) << label;
    }
}

// The span is searched piece by piece on threads (a piece some 15 months of full moons): the eclipses,
// their events and every date are the same to the last bit at any thread budget, in a year of one
// piece and in five years of several.
TEST_F(LunarEclipseSearchTest, SameResultAtEveryThreadBudget) {
    ASSERT_TRUE(engine->parallelAllowed);
    const auto flatten = [](const std::vector<LunarEclipse<JulianDay<TT>>>& eclipses) {
        std::vector<double> out;
        for (const auto& eclipse : eclipses) {
            out.push_back(static_cast<double>(eclipse.type));
            out.push_back(eclipse.characteristics.magnitude);
            for (const auto& [event, entry] : eclipse.events) {
                out.push_back(static_cast<double>(event));
                out.push_back(std::get<0>(entry).date1());
                out.push_back(std::get<0>(entry).date2());
                out.push_back(std::get<1>(entry).positionAngle.data());
            }
            for (const auto& [phase, minutes] : eclipse.phaseDurations)
                out.push_back(minutes.data());
        }
        return out;
    };
    struct Span {
        double jd0, jd1;
        std::size_t values; // of the flattened eclipses
    };
    const Span spans[] = {
        {2459570.5, 2459935.5, 2u * (2 + 7 * 4 + 3)}, // 2022: two total eclipses
        {2458849.5, 2460676.5, 0},                    // 2020-2024: twelve eclipses of every type
    };
    for (const Span& span : spans) {
        std::vector<double> sequential;
        {
            BudgetScope budget(1);
            sequential = flatten(search(span.jd0, span.jd1, 0.1));
        }
        if (span.values != 0)
            ASSERT_EQ(sequential.size(), span.values);
        else
            ASSERT_FALSE(sequential.empty());
        for (const int threads : {2, 4, 8, 16}) {
            BudgetScope budget(threads);
            EXPECT_EQ(flatten(search(span.jd0, span.jd1, 0.1)), sequential)
                << threads << " threads from JD " << span.jd0;
        }
    }
}

// The greatest eclipse is the least distance D of the Moon from the shadow's axis. D is flat at its
// least value: at 1e-16 rad of noise a search of the greatest elongation sees no difference over a few
// milliseconds, and once found that of 2056-11-20 16 ms late. D^2 is a parabola there: a least-squares
// parabola through 81 samples of D^2 over +-20 s (its vertex is insensitive to the noise of a single
// sample) is the reference; the greatest eclipse searched to 1 ms lies within 1 ms of its vertex.
TEST_F(LunarEclipseSearchTest, GreatestEclipseIsTheLeastAxisDistance) {
    const std::vector<LunarEclipse<JulianDay<TT>>> found = search(2472200.5, 2472210.5, 0.001);
    ASSERT_EQ(found.size(), 1u);
    const JulianDay<TT> greatest = std::get<0>(found.front().events.at(E::maximumEclipse));
    const AppliedModel airless = models().selectAirlessModels();
    double s[5] = {0, 0, 0, 0, 0}, r[3] = {0, 0, 0};
    for (int k = -40; k <= 40; ++k) {
        const double x = 0.5 * k; // seconds
        const double e =
            engine
                ->getElongation(greatest + ScalarQuantity<double, Day>(x / 86400.0), Place(NaifIdBody(301)),
                                Place(NaifIdBody(10)), Observer(NaifIdBody(399), Frame(GCRF{})), airless)
                .data();
        const double d = M_PI - e;
        for (int i = 0; i < 5; ++i)
            s[i] += std::pow(x, i);
        for (int i = 0; i < 3; ++i)
            r[i] += std::pow(x, i) * d * d;
    }
    // The normal equations of g = c0 + c1 x + c2 x^2; the samples are symmetric, so s1 = s3 = 0.
    const double c2 = (r[2] * s[0] - r[0] * s[2]) / (s[4] * s[0] - s[2] * s[2]);
    const double c1 = r[1] / s[2];
    const double vertex_s = -c1 / (2.0 * c2);
    EXPECT_NEAR(vertex_s, 0.0, 1e-3) << "the least axis distance lies " << vertex_s << " s from the greatest";
}

struct EclipselibCase {
    double greatest_jd;
    int type; // 0 penumbral, 1 partial, 2 total
    double penumbralMagnitude, umbralMagnitude;
};

// ref/lunar_eclipselib.py, 1961-01-01 to 2059-01-01 UTC (225 eclipses). eclipselib enlarges
// the whole shadow by 2 % where we enlarge the Moon's parallax by Danjon's factor: its
// penumbra is up to 50" larger, its umbra 7-12". Each of its eclipses has one of ours within
// 3 s (it neglects the Moon's light time: its maxima are 1-2 s early) of the same type
// (total penumbral counted as penumbral), except inside the band where the two rules may
// disagree: penumbral magnitude within 0.03 of 0, umbral within 0.007 of 0 or 1. There two
// partial eclipses of eclipselib are penumbral for us (1988-03-03, 2042-09-29), and two grazing
// penumbral ones are none at all (2016-08-18, 2042-10-28).
TEST_F(LunarEclipseSearchTest, AgreesWithEclipselibOverACentury) {
    const EclipselibCase cases[] = {
#include "ref/lunar_eclipselib.out"
    };
    const auto day = [](double jd) { return static_cast<long>(std::floor(jd)); }; // TT day of the greatest
    const std::set<long> noEclipseUnderDanjon = {2457618, 2467186};
    const std::set<long> otherTypeUnderDanjon = {2447224, 2467156};
    const std::vector<LunarEclipse<JulianDay<TT>>> found = search(2437300.5, 2473094.5, 1.0);
    ASSERT_EQ(found.size(), std::size(cases) - noEclipseUnderDanjon.size());
    std::size_t next = 0;
    std::set<long> typeDiffers;
    for (const EclipselibCase& c : cases) {
        if (noEclipseUnderDanjon.count(day(c.greatest_jd)))
            continue;
        const std::string label = "eclipselib eclipse at " + std::to_string(c.greatest_jd);
        const LunarEclipse<JulianDay<TT>>& ours = found[next++];
        EXPECT_NEAR(secondsAfter(c.greatest_jd, std::get<0>(ours.events.at(E::maximumEclipse))), 0.0, 3.0)
            << label;
        const int ourType =
            ours.type == LunarEclipseType::TotalPenumbralEclipse ? 0 : static_cast<int>(ours.type) - 1;
        if (ourType == c.type)
            continue;
        typeDiffers.insert(day(c.greatest_jd));
        const bool band = std::fabs(c.penumbralMagnitude) < 0.03 || std::fabs(c.umbralMagnitude) < 0.007 ||
                          std::fabs(c.umbralMagnitude - 1.0) < 0.007;
        EXPECT_TRUE(band) << label << ": type " << ourType << " against " << c.type;
    }
    EXPECT_EQ(typeDiffers, otherTypeUnderDanjon);
}

} // namespace
} // namespace orvel::test
