// The searches at the ends of the ephemeris files (DE405 of data/: JD 2436912.5 to 2473488.5 TDB), on
// the Earth model's grid (the fast scans, which pass over most dates unevaluated) and off it (every
// date of a scan evaluated). A span that leaves the files, by days or by the 0.7 ms of TDB - TT at a
// TT date on their limit, fails on both paths with the ephemeris provider's message; a span inside
// them, by no more than the margins the search's method needs, gives the same events on both.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvel/astro/solareclipse/LunarEclipse.h"
#include "orvel/astro/solareclipse/Occultation.h"
#include "orvel/astro/solareclipse/SolarEclipse.h"
#include "orvel/frames/OrientationBody.h"
#include "phenomena/PhenomenaTestUtils.h"
#include "positions/EphemerisAtSpanEnds.h"

namespace orvel::test {
namespace {

using Days = ScalarQuantity<double, Day>;
using Sec = ScalarQuantity<double, Second>;
using Dates = std::vector<JulianDay<TT>>;

// The span of every body in the files, TDB; a TT date on either limit lies outside them (TDB - TT is
// about -0.7 ms at the first and +0.7 ms at the last).
constexpr double kFirst_jd = 2436912.5;
constexpr double kLast_jd = 2473488.5;
constexpr char kProviderMessage[] = "The ephemeris files hold no position of body ";

class EphemerisEndsTest : public LiteralPathSuite {
protected:
    static AppliedModel modelsOf(const Orvel& e) {
        return fullModels(e, {"EquationOfTime-Hughes1989", "SolarEclipse-VEXA2021-CenterOfMass",
                              "Occultation-VEXA2021-CenterOfMass"});
    }
};

using Search = std::function<Dates(Orvel&, JulianDay<TT>, JulianDay<TT>, const AppliedModel&)>;

template <class Events> Dates datesOf(const Events& events) {
    Dates dates;
    for (const auto& e : events)
        dates.push_back(std::get<0>(e));
    return dates;
}

template <class Records, class Key> Dates greatestOf(const Records& records, Key greatest) {
    Dates dates;
    for (const auto& r : records)
        dates.push_back(std::get<0>(r.events.at(greatest)));
    return dates;
}

struct Family {
    const char* name;
    Search search;
    // How far inside the files each end of a span must lie for the search's own dates to stay in
    // them, in days: the light time to the start, a scan's derivatives (0.01 day) and the stations'
    // minute beyond the end, the samples of the candidate scans beyond both ends (3.5 days before
    // the start and two samples of 3.5 days past the end for the lunar eclipses' full moons, 10.5
    // days from the minima of the solar eclipses and the occultations, with the contacts hours from
    // their greatest phase).
    double startMargin_days;
    double endMargin_days;
};

const Sec kPrecision(0.01);

const Family kFamilies[] = {
    {"seasons",
     [](Orvel& e, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
         return datesOf(e.getEquinoxSolstice(t0, t1, 399, Days(kPrecision.data() / 86400.0), m));
     },
     0.25, 1.0 / 24.0},
    {"seasons of Mars",
     [](Orvel& e, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
         return datesOf(e.getEquinoxSolstice(t0, t1, 499, Days(kPrecision.data() / 86400.0), m));
     },
     0.25, 1.0 / 24.0},
    {"moon phases",
     [](Orvel& e, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
         return datesOf(e.getMoonPhase(t0, t1, Days(kPrecision.data() / 86400.0), m));
     },
     0.25, 1.0 / 24.0},
    {"Moon conjunctions",
     [](Orvel& e, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
         return datesOf(e.getConjunctionPhenomena(t0, t1, Place(NaifIdBody(301)), 10, geocentreEcliptic(),
                                                  kPrecision, m));
     },
     0.25, 1.0 / 24.0},
    {"Venus conjunctions",
     [](Orvel& e, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
         return datesOf(e.getConjunctionPhenomena(t0, t1, Place(NaifIdBody(299)), 10, geocentreEcliptic(),
                                                  kPrecision, m));
     },
     0.25, 1.0 / 24.0},
    {"Neptune oppositions",
     [](Orvel& e, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
         return e.getOppositionPhenomena(t0, t1, 8, 10, geocentreEcliptic(), kPrecision, m);
     },
     0.25, 1.0 / 24.0},
    {"Jupiter quadratures",
     [](Orvel& e, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
         return e.getQuadraturePhenomena(t0, t1, 599, 10, geocentreEcliptic(), kPrecision, m);
     },
     0.25, 1.0 / 24.0},
    {"Mercury stations",
     [](Orvel& e, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
         return e.getStationaryPhenomena(t0, t1, 199, geocentreEcliptic(), kPrecision, m);
     },
     0.25, 1.0 / 24.0},
    {"Moon's nodes",
     [](Orvel& e, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
         return datesOf(e.getNodePhenomena(t0, t1, 301, geocentreEcliptic(),
                                           {NodePhenomena::AscendingNode, NodePhenomena::DescendingNode},
                                           kPrecision, m));
     },
     0.25, 1.0 / 24.0},
    {"Carrington rotations",
     [](Orvel& e, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
         return datesOf(e.getSolarSynodicRotationCarrington(t0, t1, Days(kPrecision.data() / 86400.0), m));
     },
     0.25, 1.0 / 24.0},
    {"lunar eclipses",
     [](Orvel& e, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
         return greatestOf(e.getLunarEclipse(t0, t1, kPrecision, Frame(TrueOfDate{}), m),
                           LunarEclipseEvent::maximumEclipse);
     },
     4.0, 7.5},
    {"solar eclipses",
     [](Orvel& e, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
         return greatestOf(e.getSolarEclipse(t0, t1, e.getCelestiodeticFrameProperty(NaifIdBody(399)),
                                             kPrecision, Frame(TrueOfDate{}), m),
                           EclipseEvent::Greatest);
     },
     11.0, 11.0},
    {"occultations of Venus",
     [](Orvel& e, JulianDay<TT> t0, JulianDay<TT> t1, const AppliedModel& m) {
         const Place venus(NaifIdBody(299)), moon(NaifIdBody(301));
         return greatestOf(e.getOccultation(t0, t1, venus, moon,
                                            e.getCelestiodeticFrameProperty(NaifIdBody(399)),
                                            e.getOccultationDefaultInitialStep(venus, moon), kPrecision,
                                            Frame(TrueOfDate{}), m),
                           EclipseEvent::Greatest);
     },
     11.0, 11.0},
};

struct Span {
    const char* name;
    double t0_jd, t1_jd; // TT
    bool answers;
};

// The spans of one family: 120 days at each limit of the files, past it, ending (or starting) on it
// as a TT date, and inside it by the family's margins.
std::vector<Span> spansOf(const Family& f) {
    constexpr double kLength_days = 120.0;
    return {
        {"past the start", kFirst_jd - 30.0, kFirst_jd + kLength_days, false},
        {"on the start", kFirst_jd, kFirst_jd + kLength_days, false},
        {"inside the start", kFirst_jd + f.startMargin_days, kFirst_jd + kLength_days, true},
        {"inside the end", kLast_jd - kLength_days, kLast_jd - f.endMargin_days, true},
        {"on the end", kLast_jd - kLength_days, kLast_jd, false},
        {"past the end", kLast_jd - kLength_days, kLast_jd + 212.0, false},
    };
}

// The events of a search or the message of its failure, which must be the provider's.
struct Outcome {
    Dates dates;
    std::string failure;

    bool providerFailure() const { return failure.rfind(kProviderMessage, 0) == 0; }
    std::string text() const {
        return failure.empty() ? std::to_string(dates.size()) + " events and no failure" : failure;
    }
};

Outcome run(const Search& search, Orvel& e, const Span& s, const AppliedModel& m) {
    Outcome o;
    try {
        o.dates = search(e, ttJd(s.t0_jd), ttJd(s.t1_jd), m);
    } catch (const std::exception& x) {
        o.failure = x.what();
        if (o.failure.empty())
            o.failure = "(empty message)";
    }
    return o;
}

TEST_F(EphemerisEndsTest, SpansPastOnAndInsideTheLimitsOfTheFiles) {
    const AppliedModel fastModels = modelsOf(*engine), literalModels = modelsOf(*literal);
    ASSERT_TRUE(fastModels.getSafeOrientationBodyEarth().usesGrid());
    ASSERT_FALSE(literalModels.getSafeOrientationBodyEarth().usesGrid());
    for (const Family& f : kFamilies) {
        for (const Span& s : spansOf(f)) {
            const std::string what = std::string(f.name) + ", " + s.name;
            SCOPED_TRACE(what);
            const Outcome fast = run(f.search, *engine, s, fastModels);
            const Outcome slow = run(f.search, *literal, s, literalModels);
            if (!s.answers) {
                EXPECT_TRUE(fast.providerFailure()) << "fast path: " << fast.text();
                EXPECT_TRUE(slow.providerFailure()) << "literal path: " << slow.text();
                continue;
            }
            ASSERT_EQ(fast.failure, "") << "fast path";
            ASSERT_EQ(slow.failure, "") << "literal path";
            // The same events, within the precision asked (the grid moves the dates by microseconds).
            ASSERT_EQ(fast.dates.size(), slow.dates.size());
            for (std::size_t i = 0; i < fast.dates.size(); ++i)
                EXPECT_LE(std::fabs((fast.dates[i] - slow.dates[i]).data()) * 86400.0, 0.01) << "event " << i;
            std::printf("%s: %zu events\n", what.c_str(), fast.dates.size());
        }
    }
}

// The function itself is evaluated only at the ends that lie near a limit of the files, at the end and
// then as far as the scan reaches; what it throws is what the check throws.
TEST_F(EphemerisEndsTest, TheFunctionIsEvaluatedOnlyNearTheLimits) {
    constexpr double kStep_days = 1.0; // a reach of 0.01 day
    const std::vector<NaifIdBody> bodies{NaifIdBody(499), NaifIdBody(10)};
    struct Case {
        const char* name;
        double t0_jd, t1_jd;
        std::vector<double> evaluated_jd;
    };
    const Case cases[] = {
        {"a century inside", 2436935.5, 2473458.5, {}},
        {"half a day from the start", kFirst_jd + 0.5, kFirst_jd + 40.0, {kFirst_jd + 0.5, kFirst_jd + 0.49}},
        {"half a day from the end", kLast_jd - 40.0, kLast_jd - 0.5, {kLast_jd - 0.5, kLast_jd - 0.49}},
        {"beyond both",
         kFirst_jd - 1.0,
         kLast_jd + 1.0,
         {kFirst_jd - 1.0, kFirst_jd - 1.01, kLast_jd + 1.0, kLast_jd + 1.01}},
        {"reversed", kLast_jd + 1.0, kFirst_jd - 1.0, {}},
        {"too long for a scan, which refuses it", kFirst_jd - 1.0, 2.0e9, {}},
    };
    for (const Case& c : cases) {
        std::vector<double> evaluated;
        internal::requireEphemerisAtSpanEnds(
            *engine, ttJd(c.t0_jd), ttJd(c.t1_jd), kStep_days, bodies, NaifIdBody(399),
            [&](const JulianDay<TT>& t) { evaluated.push_back(t.date1() + t.date2()); });
        ASSERT_EQ(evaluated.size(), c.evaluated_jd.size()) << c.name;
        for (std::size_t i = 0; i < evaluated.size(); ++i)
            EXPECT_NEAR(evaluated[i], c.evaluated_jd[i], 1e-9) << c.name << ", date " << i;
    }
    const auto fails = [](const JulianDay<TT>&) { throw std::runtime_error("evaluated"); };
    EXPECT_THROW(internal::requireEphemerisAtSpanEnds(*engine, ttJd(kLast_jd - 40.0), ttJd(kLast_jd - 0.5),
                                                      kStep_days, bodies, NaifIdBody(399), fails),
                 std::runtime_error);
    EXPECT_NO_THROW(internal::requireEphemerisAtSpanEnds(*engine, ttJd(2451545.0), ttJd(2451910.0),
                                                         kStep_days, bodies, NaifIdBody(399), fails));
}

} // namespace
} // namespace orvel::test
