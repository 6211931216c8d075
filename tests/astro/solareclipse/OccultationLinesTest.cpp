// The lines of an occultation with its own kinds: the outlines of its shadows
// and the kinds' translation. Mars behind the Moon on 2022-12-08 (central and
// total), each outline point checked against the topocentric geometry it
// stands for, seen directly from that point.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "LunarEclipseTestUtils.h"
#include "execution/ScopedBudget.h"
#include "orvel/astro/solareclipse/OccultationLineSearch.h"
#include "orvel/dataprovider/PosEphProvider.h"

namespace orvel::test {
namespace {

using Rad = ScalarQuantity<double, Radian>;
using Sec = ScalarQuantity<double, Second>;
using E = EclipseEvent;
using K = OccultationLineType;
using Point = PosCelestiodetic<Radian, Radian, Km>;
using OccultationRecord = Occultation<JulianDay<TT>, OccultationEventData>;
constexpr double kArcsec = 4.84813681109536e-6;
constexpr double kDeg = 57.29577951308232;
constexpr double kOneDegree = 0.017453292519943295;
using L = OccultationLineLight;
using LinesByLight = OccultationLineSearch::LinesByLight;

struct LightRow {
    int piece;
    double jd1, jd2, lon_rad, lat_rad, altitude_deg;
};
// The Sun's airless altitude at the points of hand-made pieces (ref/occultation_light_skyfield.py).
const LightRow kLightRows[] = {
#include "OccultationLightReference.inc"
    ORVEL_OCCULTATION_LIGHT_ROWS};

struct SunRow {
    double jd1, jd2, x, y, z;
};
// The apparent Sun from the Earth's centre in the Earth-fixed frame, every minute around the occultation
// (ref/occultation_sun_itrs_skyfield.py).
const SunRow kSunRows[] = {
#include "OccultationSunReference.inc"
    ORVEL_OCCULTATION_SUN_ROWS};

/// The sky of a reference altitude, which lies at least 0.05 deg from both bounds.
L lightOfAltitude(double h_deg) {
    return h_deg <= -18.0 ? L::Night : h_deg <= 0.0 ? L::Twilight : L::Daylight;
}

bool samePoints(const EclipsePolyline& a, const EclipsePolyline& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i].lon() == b[i].lon() && a[i].lat() == b[i].lat() && a[i].height() == b[i].height()))
            return false;
    return true;
}

/// The cut that the lights of the points ask for: each maximal stretch of one light of a piece, in
/// order, ended by the first point of the next stretch, appended under (shadow, kind, light).
void addExpectedCut(EclipseShadow shadow, K kind,
                    const std::list<OccultationLineSearch::DateStampLine>& pieces,
                    const std::vector<std::vector<L>>& lights, LinesByLight& want) {
    auto light = lights.begin();
    for (const auto& piece : pieces) {
        std::size_t first = 0;
        for (std::size_t i = 1; i <= piece.size(); ++i) {
            if (i < piece.size() && (*light)[i] == (*light)[first])
                continue;
            EclipsePolyline stretch;
            for (std::size_t k = first; k < std::min(i + 1, piece.size()); ++k)
                stretch.push_back(std::get<1>(piece[k]));
            want[{shadow, kind, (*light)[first]}].push_back(stretch);
            first = i;
        }
        ++light;
    }
}

template <class Map> void expectSameLines(const Map& got, const Map& want, const std::string& label) {
    ASSERT_EQ(got.size(), want.size()) << label;
    for (auto g = got.begin(), w = want.begin(); g != got.end(); ++g, ++w) {
        ASSERT_TRUE(g->first == w->first) << label;
        ASSERT_EQ(g->second.size(), w->second.size()) << label;
        auto gp = g->second.begin();
        for (const auto& wp : w->second)
            EXPECT_TRUE(samePoints(*gp++, wp)) << label;
    }
}

class OccultationLinesTest : public LunarEclipseSuite {
protected:
    static void SetUpTestSuite() {
        LunarEclipseSuite::SetUpTestSuite();
        const auto found =
            engine->getOccultation(ttFromJd(2459914.5), ttFromJd(2459928.5), mars, moon, earth(),
                                   engine->getOccultationDefaultInitialStep(mars, moon), Sec(0.1),
                                   Frame(TrueOfDate{}), occultationModels());
        ASSERT_EQ(found.size(), 1u);
        marsOccultation = new OccultationRecord(found[0]);
    }
    static void TearDownTestSuite() {
        delete marsOccultation;
        marsOccultation = nullptr;
        LunarEclipseSuite::TearDownTestSuite();
    }
    static AppliedModel occultationModels() {
        return fullModels(*engine, {"Occultation-VEXA2021-CenterOfMass"});
    }
    static CelestiodeticFrameProperty earth() {
        return engine->getCelestiodeticFrameProperty(NaifIdBody(399));
    }
    static JulianDay<TT> eventDate(E event) { return std::get<0>(marsOccultation->events.at(event)); }

    /// Seen from p at t: the separation of Mars and the Moon minus the sum (penumbra) or the difference
    /// (umbra) of their apparent radii (rad), Mars's airless elevation (rad), and the separation's change
    /// over the 20 s around t (rad).
    struct Seen {
        double gap, elevation, change;
    };
    static Seen seenFrom(const Point& p, JulianDay<TT> t, EclipseShadow shadow) {
        Place site;
        site.value = std::get<Pos::Celestiodetic>(Pos(p).coordinates);
        const Observer observer(site, Frame(LocalCelestiodeticENU{}));
        const AppliedModel m = occultationModels().selectAirlessModels();
        const auto separation = [&](JulianDay<TT> d) {
            return engine->getElongation(d, mars, moon, observer, m).data();
        };
        const double sMoon = engine->getAppAngularRadius(t, moon, observer, Axis::Equatorial, m).data();
        const double sMars = engine->getAppAngularRadius(t, mars, observer, Axis::Equatorial, m).data();
        const double radii = shadow == EclipseShadow::Penumbra ? sMoon + sMars : std::fabs(sMoon - sMars);
        PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> azEl;
        engine->getPos(t, mars, observer, m, azEl);
        return {separation(t) - radii, azEl.lat(), separation(t + Sec(10.0)) - separation(t + Sec(-10.0))};
    }

    static OccultationLineSearch marsSearch(double step_rad = kOneDegree) {
        return createInstanceOccultationLineSearch(*engine, mars, moon, *marsOccultation, Rad(step_rad),
                                                   earth(), Frame(TrueOfDate{}), occultationModels());
    }
    static Point at(double lon_rad, double lat_rad) {
        return Point(PosCelestiodeticRaw<Radian, Radian, Km>(lon_rad, lat_rad, 0.0), earth());
    }

    /// The Sun's altitude (deg) at p from Skyfield's Earth-fixed direction of the Sun, interpolated
    /// between its minutes, and p's geodetic vertical.
    static double sunAltitude(JulianDay<TT> date, const Point& p) {
        const double minutes = ((date.date1() - kSunRows[0].jd1) + (date.date2() - kSunRows[0].jd2)) * 1440.0;
        const auto last = static_cast<double>(std::size(kSunRows) - 1);
        EXPECT_TRUE(minutes >= 0.0 && minutes <= last) << minutes;
        const std::size_t i = static_cast<std::size_t>(std::clamp(std::floor(minutes), 0.0, last - 1.0));
        const double f = minutes - static_cast<double>(i);
        const SunRow &a = kSunRows[i], &b = kSunRows[i + 1];
        const double v[3] = {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z)};
        const double n[3] = {std::cos(p.lat()) * std::cos(p.lon()), std::cos(p.lat()) * std::sin(p.lon()),
                             std::sin(p.lat())};
        const double norm = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        return std::asin((v[0] * n[0] + v[1] * n[1] + v[2] * n[2]) / norm) * kDeg;
    }
    /// The light of the engine's own airless Sun at p.
    static L engineLight(JulianDay<TT> date, const Point& p) {
        Place site;
        site.value = std::get<Pos::Celestiodetic>(Pos(p).coordinates);
        OccultationLineSearch::SunAzimuthElevation azEl;
        engine->getPos(date, Place(NaifIdBody(10)), Observer(site, Frame(LocalCelestiodeticENU{})),
                       occultationModels().selectAirlessModels(), azEl);
        return OccultationLineSearch::findSkyBrightness(azEl);
    }

    inline static const Place mars{NaifIdBody(499)};
    inline static const Place moon{NaifIdBody(301)};
    inline static OccultationRecord* marsOccultation = nullptr;
};

TEST_F(OccultationLinesTest, KindsTranslateToTheSameNumberAndTheCentralLineAloneIsOfTheUmbra) {
    ASSERT_EQ(OccultationLineSearch::translateType.size(), 11u);
    for (int kind = 0; kind <= 10; ++kind) {
        EXPECT_EQ(
            static_cast<int>(OccultationLineSearch::translateType.at(static_cast<EclipseLineType>(kind))),
            kind);
        EXPECT_EQ(OccultationLineSearch::getShadowType(static_cast<K>(kind)),
                  kind == 0 ? EclipseShadow::Umbra : EclipseShadow::Penumbra)
            << kind;
    }
}

// The closed outline of each shadow: every point is either where the discs touch (externally for the
// penumbra, internally for the umbra) within 0.05" seen from that point (the worst is 0.01", the 0.01"
// convergence of the outline's height; the search's contacts hold to 0.05"), or a limb point with Mars on the
// horizon within 0.01 deg. At the greatest occultation both circles lie wholly on the facing hemisphere
// (no limb point); 10 minutes after P1 the penumbra crosses the limb and is closed along it.
TEST_F(OccultationLinesTest, ClosedOutlinesTouchTheMoonsLimbOrLieOnTheHorizon) {
    struct Case {
        const char* label;
        JulianDay<TT> date;
        bool limbPointsInPenumbra;
    };
    const Case cases[] = {{"greatest", eventDate(E::Greatest), false},
                          {"P1 + 10 min", eventDate(E::P1) + Sec(600.0), true}};
    for (const Case& c : cases) {
        const auto outlines =
            engine->getOccultationShadowOutline(c.date, mars, moon, *marsOccultation, Rad(kOneDegree),
                                                earth(), Frame(TrueOfDate{}), occultationModels());
        ASSERT_EQ(outlines.size(), 2u) << c.label;
        for (const auto& [shadow, points] : outlines) {
            if (shadow == EclipseShadow::Umbra && !c.limbPointsInPenumbra) {
                ASSERT_GT(points.size(), 100u) << c.label;
            }
            int onLimb = 0;
            for (const Point& p : points) {
                const Seen s = seenFrom(p, c.date, shadow);
                if (std::fabs(s.gap) < 0.05 * kArcsec)
                    continue;
                ++onLimb;
                EXPECT_NEAR(s.elevation * kDeg, 0.0, 0.01)
                    << c.label << " lon " << p.lon() << " lat " << p.lat() << " gap " << s.gap / kArcsec;
            }
            if (shadow == EclipseShadow::Penumbra) {
                EXPECT_EQ(onLimb > 0, c.limbPointsInPenumbra) << c.label;
            }
        }
    }
}

// The split outlines always hold the four keys with the occultation's kinds; on the pieces where the
// occultation begins the separation is shrinking, where it ends it is growing, and every piece touches.
TEST_F(OccultationLinesTest, SplitOutlinesBeginWhereTheSeparationShrinks) {
    const JulianDay<TT> date = eventDate(E::Greatest);
    const auto split =
        engine->getOccultationSplitShadowOutline(date, mars, moon, *marsOccultation, Rad(kOneDegree), earth(),
                                                 Frame(TrueOfDate{}), occultationModels());
    const std::set<std::tuple<EclipseShadow, K>> keys = {{EclipseShadow::Umbra, K::beginOccultedRiseSet},
                                                         {EclipseShadow::Umbra, K::endOccultedRiseSet},
                                                         {EclipseShadow::Penumbra, K::beginOccultedRiseSet},
                                                         {EclipseShadow::Penumbra, K::endOccultedRiseSet}};
    std::set<std::tuple<EclipseShadow, K>> got;
    for (const auto& entry : split)
        got.insert(entry.first);
    EXPECT_EQ(got, keys);
    std::size_t beginPoints = 0, endPoints = 0;
    for (const auto& [key, pieces] : split) {
        const auto [shadow, kind] = key;
        for (const auto& piece : pieces) {
            ASSERT_FALSE(piece.empty());
            // Every fifth point: each costs a few apparent positions.
            for (std::size_t i = 0; i < piece.size(); i += 5) {
                const Seen s = seenFrom(piece[i], date, shadow);
                EXPECT_NEAR(s.gap / kArcsec, 0.0, 0.05);
                // Near the turning points of the outline the change is tiny: only its sign is asked.
                if (kind == K::beginOccultedRiseSet)
                    EXPECT_LT(s.change, 0.0) << static_cast<int>(shadow) << " point " << i;
                else
                    EXPECT_GT(s.change, 0.0) << static_cast<int>(shadow) << " point " << i;
            }
            (kind == K::beginOccultedRiseSet ? beginPoints : endPoints) += piece.size();
        }
    }
    EXPECT_GT(beginPoints, 0u);
    EXPECT_GT(endPoints, 0u);
}

TEST_F(OccultationLinesTest, OutlineFacadesRefuseAStepThatDoesNotAdvance) {
    const JulianDay<TT> date = eventDate(E::Greatest);
    for (double step : {0.0, -kOneDegree, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(engine->getOccultationShadowOutline(date, mars, moon, *marsOccultation, Rad(step),
                                                         earth(), Frame(TrueOfDate{}), occultationModels()),
                     std::invalid_argument)
            << step;
        EXPECT_THROW(engine->getOccultationSplitShadowOutline(date, mars, moon, *marsOccultation, Rad(step),
                                                              earth(), Frame(TrueOfDate{}),
                                                              occultationModels()),
                     std::invalid_argument)
            << step;
    }
}

// The bounds belong to the darker light; an undefined elevation is daylight; an elevation outside
// [-180, 180) is taken modulo 360 deg first.
TEST_F(OccultationLinesTest, SkyBrightnessBounds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double h_deg;
        L light;
    } cases[] = {{-90.0, L::Night},     {-18.0, L::Night},    {std::nextafter(-18.0, 0.0), L::Twilight},
                 {-5.0, L::Twilight},   {0.0, L::Twilight},   {-0.0, L::Twilight},
                 {1e-300, L::Daylight}, {45.0, L::Daylight},  {nan, L::Daylight},
                 {342.0, L::Night},     {360.0, L::Twilight}, {-378.0, L::Night}};
    for (const auto& c : cases)
        EXPECT_EQ(OccultationLineSearch::findSkyBrightness(
                      OccultationLineSearch::SunAzimuthElevation(123.0, c.h_deg)),
                  c.light)
            << c.h_deg;
}

// A run goes into the map only when it holds points, ended by the closing point when one is given, as one
// more piece of its key; the key's shadow follows the kind.
TEST_F(OccultationLinesTest, FlushingARun) {
    LinesByLight lines;
    EclipsePolyline run;
    OccultationLineSearch::flushLineIfNotEmpty(K::limitNorth, lines, L::Night, run, at(0.1, 0.2));
    EXPECT_TRUE(lines.empty());
    run = {at(0.1, 0.2), at(0.2, 0.2)};
    OccultationLineSearch::flushLineIfNotEmpty(K::limitNorth, lines, L::Night, run, at(0.3, 0.2));
    EXPECT_TRUE(run.empty());
    run = {at(0.5, 0.2)};
    OccultationLineSearch::flushLineIfNotEmpty(K::limitNorth, lines, L::Night, run, std::nullopt);
    run = {at(0.6, 0.2)};
    OccultationLineSearch::flushLineIfNotEmpty(K::central, lines, L::Daylight, run, std::nullopt);
    const LinesByLight want = {{{EclipseShadow::Umbra, K::central, L::Daylight}, {{at(0.6, 0.2)}}},
                               {{EclipseShadow::Penumbra, K::limitNorth, L::Night},
                                {{at(0.1, 0.2), at(0.2, 0.2), at(0.3, 0.2)}, {at(0.5, 0.2)}}}};
    expectSameLines(lines, want, "flush");
}

// Hand-made pieces cut by the sky: every point lands in the light of the Sun's altitude that Skyfield
// computes there at its own date (the pieces keep 0.05 deg from the bounds); each piece of one light
// ends with the first point of the next light; a light left and met again gives a second piece under the
// same key; a piece all in the night gives one night piece; the pieces are cut in list order.
TEST_F(OccultationLinesTest, HandMadePiecesAreCutWhereSkyfieldsSunAltitudeChangesLight) {
    std::list<OccultationLineSearch::DateStampLine> pieces;
    std::vector<std::vector<L>> lights;
    for (const LightRow& r : kLightRows) {
        if (pieces.size() <= static_cast<std::size_t>(r.piece)) {
            pieces.emplace_back();
            lights.emplace_back();
        }
        pieces.back().emplace_back(JulianDay<TT>(r.jd1, r.jd2), at(r.lon_rad, r.lat_rad));
        lights.back().push_back(lightOfAltitude(r.altitude_deg));
    }
    for (K kind : {K::beginOccultedRise, K::central}) {
        LinesByLight want, got;
        addExpectedCut(kind == K::central ? EclipseShadow::Umbra : EclipseShadow::Penumbra, kind, pieces,
                       lights, want);
        marsSearch().computeVisibilityLimits(kind, pieces, got);
        expectSameLines(got, want, "kind " + std::to_string(static_cast<int>(kind)));
    }
    // The pieces hold the cases the cut must meet.
    EXPECT_EQ(std::set<L>(lights[0].begin(), lights[0].end()).size(), 3u);
    EXPECT_EQ(lights[2].front(), L::Daylight);
    EXPECT_EQ(lights[2].back(), L::Daylight);
    EXPECT_EQ(std::set<L>(lights[3].begin(), lights[3].end()), std::set<L>{L::Night});
}

// A point without a defined position has no defined Sun elevation: it is put in the daylight.
TEST_F(OccultationLinesTest, UndefinedPointIsDaylight) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const JulianDay<TT> t = eventDate(E::Greatest);
    const std::list<OccultationLineSearch::DateStampLine> pieces = {{{t, at(nan, nan)}}};
    LinesByLight got;
    marsSearch().computeVisibilityLimits(K::limitSouth, pieces, got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(
        (got.begin()->first == OccultationLightKey{EclipseShadow::Penumbra, K::limitSouth, L::Daylight}));
}

// The whole search on Mars: the lines keep their pieces under the kinds of the same number; the cut lines
// are the umbra's central line and the penumbra's other kinds, cut where the Sun's altitude from Skyfield
// (ref/occultation_sun_itrs_skyfield.py) at each point and its date changes light. A point within 0.01 deg
// of a bound may fall on either side: the light the engine's own Sun puts it in is taken there.
TEST_F(OccultationLinesTest, LinesOfMarsAreCutWhereSkyfieldsSunAltitudeChangesLight) {
    OccultationLineSearch search = marsSearch();
    const auto dsl = search.computeDateStampLines();
    const OccultationLines lines = search.computeLines();
    ASSERT_EQ(lines.lines.size(), dsl.lines.size());
    for (const auto& [key, polylines] : dsl.lines) {
        const OccultationLineKey translated(std::get<0>(key), static_cast<K>(std::get<1>(key)));
        ASSERT_EQ(lines.lines.count(translated), 1u);
        const auto& got = lines.lines.at(translated);
        ASSERT_EQ(got.size(), polylines.size());
        auto g = got.begin();
        for (const auto& p : polylines)
            EXPECT_TRUE(samePoints(*g++, p));
    }
    ASSERT_EQ(lines.paths.size(), dsl.paths.size());
    for (const auto& [shadow, path] : dsl.paths)
        EXPECT_TRUE(samePoints(lines.paths.at(shadow), path));

    LinesByLight want;
    std::size_t nearBound = 0, points = 0;
    std::set<L> seen;
    for (const auto& [kind, occultationKind] : OccultationLineSearch::translateType) {
        const EclipseShadow shadow = OccultationLineSearch::getShadowType(occultationKind);
        const auto found = dsl.dateStampLines.find({shadow, kind});
        if (found == dsl.dateStampLines.end())
            continue;
        std::vector<std::vector<L>> lights;
        for (const auto& piece : found->second) {
            lights.emplace_back();
            for (const auto& [date, p] : piece) {
                const double h_deg = sunAltitude(date, p);
                ++points;
                if (std::fabs(h_deg + 18.0) < 0.01 || std::fabs(h_deg) < 0.01) {
                    ++nearBound;
                    lights.back().push_back(engineLight(date, p));
                } else {
                    lights.back().push_back(lightOfAltitude(h_deg));
                }
                seen.insert(lights.back().back());
            }
        }
        addExpectedCut(shadow, occultationKind, found->second, lights, want);
    }
    expectSameLines(lines.linesByLight, want, "Mars");
    // Mars at opposition: where it is on the horizon, so is the Sun; its lines run through every light.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_LT(nearBound * 100, points);
    // The umbra's lines other than the central line are drawn but not cut.
    ASSERT_EQ(lines.linesByLight.count({EclipseShadow::Umbra, K::central, L::Night}), 1u);
    for (const auto& [key, polylines] : lines.linesByLight)
        EXPECT_EQ(std::get<0>(key), OccultationLineSearch::getShadowType(std::get<1>(key)));
}

TEST_F(OccultationLinesTest, RecordWithoutFirstOrLastContactIsRefused) {
    for (E missing : {E::P1, E::P4}) {
        OccultationRecord record = *marsOccultation;
        record.events.erase(missing);
        try {
            engine->getOccultationVisibilityLimit(mars, moon, record, Rad(kOneDegree), earth(),
                                                  Frame(TrueOfDate{}), occultationModels());
            ADD_FAILURE() << "no exception without event " << static_cast<int>(missing);
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "map::at");
        }
    }
}

TEST_F(OccultationLinesTest, SameLinesAtAnyThreadBudget) {
    const bool parallel = engine->parallelAllowed;
    engine->parallelAllowed = false;
    const OccultationLines reference = engine->getOccultationVisibilityLimit(
        mars, moon, *marsOccultation, Rad(kOneDegree), earth(), Frame(TrueOfDate{}), occultationModels());
    engine->parallelAllowed = true;
    for (int budget : {1, 2, 16}) {
        ScopedBudget scoped(budget);
        const OccultationLines lines = engine->getOccultationVisibilityLimit(
            mars, moon, *marsOccultation, Rad(kOneDegree), earth(), Frame(TrueOfDate{}), occultationModels());
        const std::string label = "budget " + std::to_string(budget);
        expectSameLines(lines.lines, reference.lines, label);
        expectSameLines(lines.linesByLight, reference.linesByLight, label);
        ASSERT_EQ(lines.paths.size(), reference.paths.size()) << label;
        for (auto g = lines.paths.begin(), w = reference.paths.begin(); g != lines.paths.end(); ++g, ++w)
            EXPECT_TRUE(g->first == w->first && samePoints(g->second, w->second)) << label;
    }
    engine->parallelAllowed = parallel;
}

} // namespace
} // namespace orvel::test
