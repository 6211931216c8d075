// The occultation listings ("ListingStellarOccultation",
// "ListingSSBodiesOccultation"): their keys, the daylight and low-object
// filter, the layout of canned results through whole requests (the searches
// replaced, the rest of the road real), and the Moon's occultations of Mars,
// Venus and eta Psc (named "Alpherg" by the tests' name list) against Skyfield
// (ref/occultation_tables_skyfield.py).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "OccultationTablesSupport.h"
#include "orvel/format/FormatTableTextJson.h"
#include "orvel/tablegenerator/ConfigTableGenerator.h"
#include "orvel/tablegenerator/TableGenerator.h"
#include "orvel/tablegenerator/VectorResultComputation.h"
#include "orvel/tablegenerator/eclipses/OutputListingSSBodiesOccultation.h"
#include "orvel/tablegenerator/eclipses/OutputListingStellarOccultation.h"
#include "orvel/tablegenerator/eclipses/OutputSolarEclipse.h"

namespace orvel::test {
namespace {

using tablegenerator::OutputListingOccultation;
using tablegenerator::OutputListingSSBodiesOccultation;
using tablegenerator::OutputListingStellarOccultation;
using Result = OutputListingOccultation::Result;
using tablegenerator::VectorResultComputation;

const ReferenceMinimum kGeocentric[] = {
#include "ref/occultation_tables_geocentric.out"
};

const std::string kListingFormats = R"("unit": ["JD", "String", "String", "Scalar"],
    "format": ["%.8fT", "%s", "%s", "%.4fN"])";

std::string ssBodiesOutput(const std::string& occulting, const std::string& occulted) {
    return R"({"type": "ListingSSBodiesOccultation", "occulting": )" + occulting + R"(, "occulted": )" +
           occulted + ", " + kListingFormats + "}";
}

std::string stellarOutput(const std::string& occulting, double limit) {
    return R"({"type": "ListingStellarOccultation", "occulting": )" + occulting + R"(, "magnitudeLimit": )" +
           std::to_string(limit) + ", " + kListingFormats + "}";
}

template <class Listing> Listing loaded(const std::string& element) {
    Listing output;
    ConfigReader reader = readerOf({element.c_str()});
    output.loadConfig(reader);
    output.setTimeScaleInForce("TT");
    return output;
}

/// Rows every `step_days` from `jd0` to `jd1` (TT).
std::string rowDates(double jd0, double jd1, double step_days) {
    std::vector<std::pair<double, double>> rows;
    for (double jd = jd0; jd <= jd1; jd += step_days)
        rows.emplace_back(jd, 0.0);
    return setDatesTT(rows);
}

// ---- keys ---------------------------------------------------------------------------------------------

TEST(ListingOccultation, KeysAndTheirMessages) {
    struct Case {
        std::string element, message;
    };
    const Case cases[] = {
        {R"({"type": "ListingSSBodiesOccultation"})", "ConfigReader::get(): missing key 'occulting'"},
        {R"({"type": "ListingSSBodiesOccultation", "occulting": [301]})",
         "ConfigReader::get(): missing key 'occulted'"},
        {R"({"type": "ListingStellarOccultation"})", "ConfigReader::get(): missing key 'occulting'"},
        {R"({"type": "ListingStellarOccultation", "occulting": [301]})",
         "ConfigReader::get(): missing key 'magnitudeLimit'"},
    };
    for (const Case& c : cases) {
        const std::string error = anyErrorOf([&] {
            ConfigReader reader = readerOf({c.element.c_str()});
            if (c.element.find("SSBodies") != std::string::npos)
                OutputListingSSBodiesOccultation().loadConfig(reader);
            else
                OutputListingStellarOccultation().loadConfig(reader);
        });
        EXPECT_EQ(error, c.message) << c.element;
    }
    // Saved and read back: the same lists in the same order, the same limit.
    const auto ss = loaded<OutputListingSSBodiesOccultation>(ssBodiesOutput("[301, 599]", "[499, 299, 5]"));
    ConfigWriter ssWriter;
    ss.saveConfig(ssWriter);
    const auto ssAgain = loaded<OutputListingSSBodiesOccultation>(textOf(ssWriter));
    EXPECT_EQ(ssAgain.getOcculting(), (std::vector<int>{301, 599}));
    EXPECT_EQ(ssAgain.getOcculted(), (std::vector<int>{499, 299, 5}));
    const auto stellar = loaded<OutputListingStellarOccultation>(stellarOutput("[301, 499]", 4));
    ConfigWriter stellarWriter;
    stellar.saveConfig(stellarWriter);
    const auto stellarAgain = loaded<OutputListingStellarOccultation>(textOf(stellarWriter));
    EXPECT_EQ(stellarAgain.getOcculting(), (std::vector<int>{301, 499}));
    EXPECT_EQ(stellarAgain.getMagnitudeLimit(), 4.0);
}

// ---- the daylight and low-object filter ----------------------------------------------------------------

using Record = Occultation<JulianDay<TT>, OccultationEventData>;

/// A record with contacts P1 and P4 (NaN: that contact is missing), the Sun's and the occulted object's
/// elevations (rad) at each.
Record recordWith(double sunP1, double sunP4, double objectP1, double objectP4, bool p1 = true,
                  bool p4 = true) {
    Record o;
    o.type = OccultationType::NonCentralTotalOccultation;
    const auto data = [](double sun, double object) {
        OccultationEventData d;
        d.sun.azEl = PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>(0.0, sun);
        d.occultedBody.azEl = PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>(0.0, object);
        return d;
    };
    if (p1)
        o.events.emplace(EclipseEvent::P1, std::make_tuple(ttFromJd(2459921.70), data(sunP1, objectP1)));
    o.events.emplace(EclipseEvent::Greatest, std::make_tuple(ttFromJd(2459921.72), data(sunP1, objectP1)));
    if (p4)
        o.events.emplace(EclipseEvent::P4, std::make_tuple(ttFromJd(2459921.74), data(sunP4, objectP4)));
    return o;
}

TEST(ListingOccultation, SunUpAndLowObjectFilter) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Record record;
        bool kept;
    };
    const Case cases[] = {
        {"the Sun at -0.1 rad at both contacts", recordWith(-0.1, -0.1, 0.5, 0.5), false},
        {"the Sun at -0.1001 rad at P1", recordWith(-0.1001, -0.1, 0.5, 0.5), true},
        {"the Sun at -0.1001 rad at P4", recordWith(-0.1, -0.1001, 0.5, 0.5), true},
        {"the object at 0.1 rad at both contacts", recordWith(-0.5, -0.5, 0.1, 0.1), false},
        {"the object at 0.1001 rad at P4", recordWith(-0.5, -0.5, 0.1, 0.1001), true},
        {"the object below the horizon at both", recordWith(-0.5, -0.5, -0.2, -0.3), false},
        {"night, the object high", recordWith(-0.5, -0.4, 0.5, 0.4), true},
        {"NaN elevations meet no threshold", recordWith(nan, nan, nan, nan), true},
        {"no P4: judged on P1, daylight", recordWith(0.2, nan, 0.5, nan, true, false), false},
        {"no P4: judged on P1, night", recordWith(-0.2, nan, 0.5, nan, true, false), true},
        {"neither: judged on the greatest phase", recordWith(0.2, nan, 0.5, nan, false, false), false},
    };
    std::vector<Record> all;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        std::vector<Record> one{c.record};
        OutputListingOccultation::eraseIfSunUp(one);
        EXPECT_EQ(one.size(), c.kept ? 1u : 0u) << c.what;
        all.push_back(c.record);
        all.back().durations.penumbral = ScalarQuantity<double, Minute>(static_cast<double>(all.size()));
        if (c.kept)
            expected.push_back(c.what);
    }
    // The kept ones stay in their order.
    OutputListingOccultation::eraseIfSunUp(all);
    std::vector<std::string> kept;
    for (const Record& r : all)
        kept.push_back(cases[static_cast<std::size_t>(r.durations.penumbral.data()) - 1].what);
    EXPECT_EQ(kept, expected);
}

// ---- rows of canned results ---------------------------------------------------------------------------

/// The loaded listing of the request's first output, its searches replaced by canned results (then sorted
/// as the listings sort).
class CannedListing : public OutputListingSSBodiesOccultation {
public:
    CannedListing(const OutputListingSSBodiesOccultation& loaded, std::vector<Result> canned)
        : OutputListingSSBodiesOccultation(loaded), canned_(std::move(canned)) {}
    void predictAllTupleOfBodies(Orvel&, const tablegenerator::OutputSpan&, const Observer&,
                                 const AppliedModel&, bool, Results& out) const override {
        out = canned_;
        sortByDate(out);
    }

private:
    std::vector<Result> canned_;
};

ConfigTableGenerator cannedConfig(const std::string& request, std::vector<Result> canned) {
    ConfigReader reader = makeRequestReader(request, occultationLibraryText(), sourceDir());
    ConfigTableGenerator config;
    reader >> config;
    auto& slot = config.table.content.at(0).output.at(0);
    const auto& loadedListing = dynamic_cast<const OutputListingSSBodiesOccultation&>(*slot);
    slot = std::make_shared<CannedListing>(loadedListing, std::move(canned));
    return config;
}

Json::Value cannedTable(const std::string& request, std::vector<Result> canned) {
    const ConfigTableGenerator config = cannedConfig(request, std::move(canned));
    NullOstream none;
    FormatTableTextJsonOptions options;
    options.setStringify(true).setInvalidAsNullValue(false);
    std::ostringstream text;
    text << FormatTableTextJson(options, TableGenerator::compute(occultationEngine(), config, none));
    return parseJson(text.str());
}

Result canned(double jd, const Place& occulted, int occulting, double magnitude, bool hasP1 = true) {
    Result r;
    r.date = ttFromJd(jd);
    r.hasP1 = hasP1;
    r.occulted = occulted;
    r.occulting = Place(NaifIdBody(occulting));
    r.magnitude = magnitude;
    r.duration = ScalarQuantity<double, Minute>(50.0);
    r.bodiesElongation = ScalarQuantity<double, DegreeRaw<8>>(0.5);
    r.solarElongation = ScalarQuantity<double, DegreeRaw<8>>(120.0);
    r.illuminatedFraction = 0.75;
    return r;
}

// Rows every 10 days from 2459910.5: two results of one interval share its row, in P1 order and, for equal
// P1, in the order of the pairs; a P1 on a row date goes to the row before; one at the first row date to the
// first row; a result without P1 shows the missing date cell; a star shows its one-word name, a body its
// number; a missing magnitude is NaN.
TEST(ListingOccultation, CannedRowsAndTheirPlaces) {
    const Place alpherg(StarId(HIPStar{7097}));
    const Place unnamed(StarId(HIPStar{145}));
    const std::vector<Result> results{
        canned(2459925.0, Place(NaifIdBody(499)), 301, -1.9),
        canned(2459922.0, alpherg, 301, 3.79),
        canned(2459925.0, unnamed, 301, std::nan("")),        // same P1 as Mars, listed after it
        canned(2459930.5, Place(NaifIdBody(299)), 301, -3.9), // on a row date: the row before
        canned(2459910.5, Place(NaifIdBody(599)), 301, -2.0), // at the first row date: the first row
        canned(2459935.0, Place(NaifIdBody(699)), 301, 0.5, false),
    };
    const Json::Value t =
        cannedTable(occultationRequest(rowDates(2459910.5, 2459940.5, 10.0), R"("id": [10], )", kGeocentre,
                                       ssBodiesOutput("[301]", "[499]"), true),
                    results);
    EXPECT_EQ(columnTexts(t, "Occulted"),
              (std::vector<std::string>{"599", "Alpherg", "499", "HIP-145", "299", "699"}));
    EXPECT_EQ(columnTexts(t, "Occulting"), std::vector<std::string>(6, "301"));
    const std::vector<std::string> p1 = columnTexts(t, "P1-Date");
    const std::vector<double> expectedDates{2459910.5, 2459920.5, 2459920.5, 2459920.5, 2459920.5, 2459930.5};
    EXPECT_EQ(column(t, "Date"), expectedDates);
    EXPECT_EQ(p1[1], "2459922.00000000");
    EXPECT_EQ(p1[5], ""); // no P1
    const std::vector<std::string> magnitudes = columnTexts(t, "Magnitude-Occulted");
    EXPECT_EQ(magnitudes[1], "3.7900");
    EXPECT_EQ(magnitudes[3].find("nan") != std::string::npos || magnitudes[3] == "", true) << magnitudes[3];
}

// The P1 column rounds its dates at the last printed field, except in the date unit "YMD" (a day alone is
// never carried into the next by rounding); the other columns keep the flag set. No result: empty columns
// and an empty list of event dates.
TEST(ListingOccultation, DateFlagOfTheP1Column) {
    for (const auto& [unit, flag] :
         std::vector<std::pair<std::string, bool>>{{"YMD", false}, {"YMDhms", true}}) {
        auto listing = loaded<OutputListingSSBodiesOccultation>(
            R"({"type": "ListingSSBodiesOccultation", "occulting": [301], "occulted": [499], "unit": [")" +
            unit + R"(", "String", "String", "Scalar"]})");
        VectorResultComputation result;
        listing.generateColumns(occultationEngine(), {ttFromJd(2459920.5)}, occultationModels(),
                                {canned(2459925.0, Place(NaifIdBody(499)), 301, -1.9)}, result);
        ASSERT_EQ(result.results.size(), 4u);
        EXPECT_EQ(result.results[0].round, flag) << unit;
        EXPECT_TRUE(result.results[3].round) << unit;
    }
    auto listing = loaded<OutputListingSSBodiesOccultation>(ssBodiesOutput("[301]", "[499]"));
    VectorResultComputation none;
    listing.generateColumns(occultationEngine(), {ttFromJd(2459920.5)}, occultationModels(), {}, none);
    ASSERT_EQ(none.results.size(), 4u);
    EXPECT_TRUE(none.results[0].values.empty());
    ASSERT_TRUE(none.dateOfEvents);
    EXPECT_TRUE(none.dateOfEvents->empty());
}

// The same results as a document: the stable order, a NaN magnitude as null, the missing P1 date null,
// the star's name, all through the default unit map; strict JSON.
TEST(ListingOccultation, CannedDocument) {
    const auto listing = loaded<OutputListingSSBodiesOccultation>(ssBodiesOutput("[301]", "[499]"));
    std::vector<Result> results{canned(2459925.0, Place(StarId(HIPStar{7097})), 301, std::nan("")),
                                canned(2459922.0, Place(NaifIdBody(499)), 301, -1.9),
                                canned(2459930.0, Place(NaifIdBody(299)), 301, -3.9, false)};
    OutputListingOccultation::sortByDate(results);
    ConfigWriter array;
    listing.generateJson({}, occultationEngine(), occultationModels(), results, array);
    const Json::Value doc = strictParse(textOf(array));
    ASSERT_EQ(doc.size(), 3u);
    EXPECT_EQ(doc[0]["occulted"]["body"].asInt(), 499);
    EXPECT_DOUBLE_EQ(doc[0]["occulted"]["magnitude"].asDouble(), -1.9);
    EXPECT_EQ(doc[1]["occulted"]["name"].asString(), "eta PSC");
    EXPECT_TRUE(doc[1]["occulted"]["magnitude"].isNull());
    EXPECT_TRUE(doc[2]["date"].isNull());
    EXPECT_DOUBLE_EQ(doc[0]["duration"].asDouble(), 50.0);
    EXPECT_DOUBLE_EQ(doc[0]["bodiesElongation"].asDouble(), 30.0); // arcmin
    EXPECT_DOUBLE_EQ(doc[0]["occulting"]["solarElongation"].asDouble(), 120.0);
    EXPECT_DOUBLE_EQ(doc[0]["occulting"]["illuminatedFraction"].asDouble(), 0.75);
    EXPECT_EQ(doc[0]["occulting"]["body"].asInt(), 301);
}

// A row reads the search's own circumstances, of which the listing has only those computed: over
// 2022-2023, Mars and Venus behind the Moon from the geocentre give the P1 dates, the magnitudes at P1 and
// the durations of the full search, bit for bit, and with the greatest phase's fields (those of the
// structured output) its elongations and illuminated fraction.
TEST(ListingOccultation, RowsHoldTheFullSearchsCircumstances) {
    const auto listing = loaded<OutputListingSSBodiesOccultation>(ssBodiesOutput("[301]", "[499, 299]"));
    Orvel& engine = occultationEngine();
    const AppliedModel& models = occultationModels();
    const Observer geocentre(NaifIdBody(399), Frame(TrueOfDate{}));
    const JulianDay<TT> t0 = ttFromJd(2459580.5), t1 = ttFromJd(2460310.5);
    const Place moon(NaifIdBody(301));
    std::vector<Result> expected;
    for (const int body : {499, 299}) {
        const Place occulted{NaifIdBody(body)};
        for (const auto& o :
             engine.getOccultation(t0, t1, occulted, moon, tablegenerator::eclipseTableEllipsoid(),
                                   engine.getOccultationDefaultInitialStep(occulted, moon),
                                   ScalarQuantity<double, Second>(1.0), geocentre.frame, models))
            expected.push_back(OutputListingOccultation::makeResult(o, occulted, moon));
    }
    OutputListingOccultation::sortByDate(expected);
    ASSERT_GT(expected.size(), 5u);
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    for (const bool withGreatest : {false, true}) {
        SCOPED_TRACE(withGreatest);
        std::vector<Result> rows;
        listing.predictAllTupleOfBodies(engine, {t0, t1}, geocentre, models, withGreatest, rows);
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Result& r = rows[i];
            const Result& e = expected[i];
            SCOPED_TRACE(i);
            EXPECT_TRUE(r.date == e.date);
            EXPECT_EQ(r.hasP1, e.hasP1);
            EXPECT_EQ(r.occulted.getNaifIdBody(), e.occulted.getNaifIdBody());
            EXPECT_TRUE(same(r.magnitude, e.magnitude)) << r.magnitude << " " << e.magnitude;
            EXPECT_EQ(r.duration.data(), e.duration.data());
            if (withGreatest) {
                EXPECT_TRUE(same(r.illuminatedFraction, e.illuminatedFraction));
                EXPECT_TRUE(same(r.solarElongation.data(), e.solarElongation.data()));
                EXPECT_TRUE(same(r.bodiesElongation.data(), e.bodiesElongation.data()));
            }
        }
    }
}

// ---- whole requests against Skyfield -----------------------------------------------------------------

/// The references of `target` whose limb shadow reaches the Earth (ratio below 1) in [jd0, jd1].
std::vector<double> occultedAt(int target, double jd0, double jd1) {
    std::vector<double> found;
    for (const ReferenceMinimum& m : kGeocentric)
        if (m.target == target && m.ratio < 1.0 && m.jd >= jd0 && m.jd <= jd1)
            found.push_back(m.jd);
    return found;
}

// The Moon against Mars and Venus in 2022-2023 from the geocentre: nothing is filtered, every occultation
// that Skyfield's geocentric least separations put on the Earth is listed, the bodies interleaved by P1
// (each P1 within 4 h before its greatest phase); the Moon paired with itself gives nothing.
TEST(ListingOccultation, MoonAgainstMarsAndVenusFromTheGeocentre) {
    const double jd0 = 2459580.5, jd1 = 2460310.5;
    const Json::Value t =
        occultationTable(occultationRequest(rowDates(jd0, jd1, 1.0), R"("id": [10], )", kGeocentre,
                                            ssBodiesOutput("[301]", "[499, 301, 299]"), true));
    std::vector<std::pair<double, std::string>> expected;
    for (const int body : {499, 299})
        for (const double jd : occultedAt(body, jd0, jd1))
            expected.emplace_back(jd, std::to_string(body));
    std::sort(expected.begin(), expected.end());
    const std::vector<double> p1 = column(t, "P1-Date");
    const std::vector<std::string> occulted = columnTexts(t, "Occulted");
    ASSERT_EQ(p1.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(occulted[i], expected[i].second) << i;
        const double hoursBefore = (expected[i].first - p1[i]) * 24.0;
        EXPECT_GT(hoursBefore, 0.0) << i;
        EXPECT_LT(hoursBefore, 4.0) << i;
    }
    // Mars on 2022-12-08 is among them.
    EXPECT_NE(std::find(occulted.begin(), occulted.end(), "499"), occulted.end());
}

// eta Psc in 2008 with a limit of 4 from the geocentre: the rows name "Alpherg" (the tests' name list),
// one per occultation of the table test, each P1 within 4 h before its greatest phase, its magnitude the
// catalogue's Hp 3.7914; omi Psc (4.26) is fainter than the limit, Hamal never occulted in 2008.
TEST(ListingOccultation, AlphergIn2008FromTheGeocentre) {
    const double jd0 = 2454466.5, jd1 = 2454832.5;
    const Json::Value t = occultationTable(occultationRequest(rowDates(jd0, jd1, 1.0), R"("id": [10], )",
                                                              kGeocentre, stellarOutput("[301]", 4.0), true));
    const std::vector<double> expected = occultedAt(7097, jd0, jd1);
    const std::vector<double> p1 = column(t, "P1-Date");
    ASSERT_EQ(p1.size(), expected.size());
    EXPECT_EQ(columnTexts(t, "Occulted"), std::vector<std::string>(expected.size(), "Alpherg"));
    const std::vector<double> magnitudes = column(t, "Magnitude-Occulted");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const double hoursBefore = (expected[i] - p1[i]) * 24.0;
        EXPECT_GT(hoursBefore, 0.0) << i;
        EXPECT_LT(hoursBefore, 4.0) << i;
        EXPECT_NEAR(magnitudes[i], 3.7914, 1e-9) << i;
    }
}

const ReferenceLocal kParisContacts[] = {
#include "ref/occultation_tables_paris.out"
};

// The same pairs from Paris: the occultations seen there, after the daylight and low-object filter. Mars on
// 2022-12-08 (before dawn, the Sun below -13 deg, Mars above 15 deg) is kept with its P1 within 1 s of
// Skyfield's; Venus on 2023-11-09 (the Sun above 20 deg) is removed; Mars on 2023-03-01 (below the horizon)
// is not seen at all.
TEST(ListingOccultation, MoonAgainstMarsAndVenusFromParis) {
    const Json::Value t =
        occultationTable(occultationRequest(rowDates(2459580.5, 2460310.5, 1.0), R"("id": [10], )", kParis,
                                            ssBodiesOutput("[301]", "[499, 299]"), true));
    EXPECT_EQ(columnTexts(t, "Occulted"), std::vector<std::string>{"499"});
    ASSERT_EQ(column(t, "P1-Date").size(), 1u);
    EXPECT_EQ(kParisContacts[0].target, 499);
    EXPECT_NEAR((column(t, "P1-Date")[0] - kParisContacts[0].p1_jd) * 86400.0, 0.0, 1.0);
    for (const ReferenceLocal& r : kParisContacts)
        if (r.target == 299) {
            EXPECT_GT(std::min(r.sunP1_deg, r.sunP4_deg),
                      -0.1 * 57.29577951308232); // the reason it is removed
        }
}

const ReferenceLocal kSiteContacts[] = {
#include "ref/occultation_tables_star.out"
};

// eta Psc in 2008 with a limit of 4, from a site in the track of 2008-10-20 (53.66 W, 20.25 S): Skyfield
// sees six occultations there; the search keeps those with the star above the horizon at some contact, and
// the filter removes the daylight and low ones, which leaves those whose star stands above 0.1 rad at P1 or
// P4 with the Sun below -0.1 rad at one of them. Each row names "Alpherg" and has its P1 within 0.1 s of
// Skyfield's (the search's precision; 0.0003 s reached). The script turns the site with the tests' fixed
// UT1 - TT of -69.184 s: with the measured 65.7 s of 2008 the site is 3.5 s of the Earth's rotation
// (1.6 km) elsewhere, which moved the contact of 2008-10-20 by 1.8 s.
TEST(ListingOccultation, AlphergIn2008FromASiteInTheTrack) {
    const std::string site = R"("frame": "TrueOfDate", "observer": {"body": 399, "longitude": "-53.66",
        "latitude": "-20.25", "altitude": "0", "celestiodeticFrame": "WGS84"}, )";
    const Json::Value t = occultationTable(occultationRequest(
        rowDates(2454466.5, 2454832.5, 1.0), R"("id": [10], )", site, stellarOutput("[301]", 4.0), true));
    const double limit_deg = 0.1 * 57.29577951308232;
    std::vector<double> expected;
    for (const ReferenceLocal& r : kSiteContacts) {
        const bool sunUp = r.sunP1_deg >= -limit_deg && r.sunP4_deg >= -limit_deg;
        const bool low = r.objectP1_deg <= limit_deg && r.objectP4_deg <= limit_deg;
        if (!sunUp && !low)
            expected.push_back(r.p1_jd);
    }
    ASSERT_EQ(expected.size(), 3u); // 2008-01-15, 2008-08-04 and 2008-10-20
    const std::vector<double> p1 = column(t, "P1-Date");
    ASSERT_EQ(p1.size(), expected.size());
    EXPECT_EQ(columnTexts(t, "Occulted"), std::vector<std::string>(expected.size(), "Alpherg"));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR((p1[i] - expected[i]) * 86400.0, 0.0, 0.1) << i;
}

TEST(ListingOccultation, RefusedRequests) {
    const std::string dates = rowDates(2459915.5, 2459925.5, 5.0);
    struct Case {
        std::string location, outputs, message;
    };
    const Case cases[] = {
        {R"("frame": "TrueOfDate", "observer": 499, )", ssBodiesOutput("[301]", "[499]"),
         "The observer should be related to the Earth."},
        {R"("frame": "LocalCelestiodeticENU", "observer": 399, )", ssBodiesOutput("[301]", "[499]"),
         "The frame of the observer should not be 'LocalCelestiodeticENU'"},
        // Two outputs handing their dates of events in one table.
        {kGeocentre, ssBodiesOutput("[301]", "[499]") + ", " + ssBodiesOutput("[301]", "[499]"),
         "Date of events are already produced by another content"},
    };
    for (const Case& c : cases) {
        const std::string error =
            requestError(occultationRequest(dates, R"("id": [10], )", c.location, c.outputs));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
} // namespace orvel::test
