// The listing of close approaches of named stars to bodies
// ("ListingStellarMinElongation"): its keys and messages, its filter, the
// layout of canned approaches through whole requests (the search replaced, the
// rest of the road real), and the Moon's and Mars's least elongations from the
// stars of the Hipparcos extract against Skyfield
// (ref/listing_min_elongation.py).

#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/format/FormatTableTextJson.h"
#include "orvel/tablegenerator/ConfigTableGenerator.h"
#include "orvel/tablegenerator/TableGenerator.h"
#include "orvel/tablegenerator/phenomena/OutputListingStellarMinElongation.h"

#include "PhenomenaTablesRows.h"
#include "config/ReaderOf.h"
#include "execution/ScopedBudget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace orvel::test {
namespace {

using tablegenerator::OutputListingMinElongation;
using tablegenerator::OutputListingStellarMinElongation;

// This is a bare list of quoted names without brackets, because listingRequest splices it between
// the brackets of "defaultModels"; a trailing comma would break the JSON. It holds no magnitude
// model for the bodies, and the comparison with Skyfield relies on that when it expects blank
// "Magnitude-Second" cells.
const std::string kModels = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "TimeScale-TAImUTC-SOFA",
    "TimeScale-UT1mTT-noUT1mUTC", "OrientationBody-Earth-IAU2006A")";

/// A request over `dates` (its date keys) with the outputs `outputs` for target 10 seen from the Earth's
/// centre in GCRF (or the location `location`).
std::string listingRequest(const std::string& dates, const std::string& outputs, bool skipEmpty = false,
                           const std::string& location = R"("frame": "GCRF", "observer": 399, )",
                           const std::string& target = R"("id": [10], )") {
    // The pieces are joined as raw text, so commas matter: `location` and `target` end with their
    // own comma and may be empty, which drops their keys, while `dates` must not end with one.
    // `outputs` lands inside an array and may therefore hold several objects separated by commas.
    return R"({"defaultModels": [)" + kModels + R"(], "aliasModels": {}, )" + dates +
           R"(, "outputFormat": {"date": "JD", "skipEmptyLine": )" + (skipEmpty ? "true" : "false") +
           R"(}, "table": {)" + target + R"("content": [{)" + location + R"("output": [)" + outputs + "]}]}}";
}

// One output with a single limit pair: stars brighter than 6 within 12 degrees of the Moon (301)
// or Mars (499). `extra` is appended after the last member, so a non-empty one must begin with a
// comma. The unit and format lists need six entries each, one for each column the listing adds.
std::string listingOutput(const std::string& extra = "") {
    return R"({"type": "ListingStellarMinElongation", "bodies": [301, 499], "magnitudeLimits": [6.0],
               "thresoldElongations": [12.0], "unit": ["JD", "String", "String", "Scalar", "Scalar", "Deg360"],
               "format": ["%.8fT", "%s", "%s", "%.3fN", "%.3fN", "%.8fN"])" +
           extra + "}";
}

/// The loaded listing of the request's first output, its search replaced by canned approaches (each still
/// through the listing's filter, then in date order).
class CannedListing : public OutputListingStellarMinElongation {
public:
    // Copying the loaded listing keeps the limits, units and formats read from the request, so the
    // layout under test still depends on the request's own keys.
    CannedListing(const OutputListingStellarMinElongation& loaded, Results canned)
        : OutputListingStellarMinElongation(loaded), canned_(std::move(canned)) {}
    // The engine, the dates, the observer and the models are ignored. So is the "bodies" list: an
    // approach to 599 comes through although listingOutput names 301 and 499. Nothing is sorted
    // here, so the canned approaches must be given in date order.
    void predictAllTupleOfBodies(Orvel&, const tablegenerator::OutputSpan&, const Observer&,
                                 const AppliedModel&, Results& out) const override {
        for (const Result& r : canned_)
            if (filter(r))
                out.push_back(r);
    }

private:
    Results canned_;
};

/// The request computed with its first output's search replaced by `canned`.
Json::Value cannedTable(const std::string& request, OutputListingMinElongation::Results canned) {
    ConfigReader reader = makeRequestReader(request, starLibraryText(), sourceDir());
    ConfigTableGenerator config;
    reader >> config;
    // A reference to the slot is needed, since the assignment below has to replace the output held
    // by `config` itself. The `at` calls throw when the request has no content or no output.
    auto& slot = config.table.content.at(0).output.at(0);
    // The cast to a reference throws std::bad_cast if the first output is another kind of listing.
    // `loaded` refers to the object the slot holds: the copy is built before the slot is
    // reassigned, and `loaded` must not be used after that.
    const auto& loaded = dynamic_cast<const OutputListingStellarMinElongation&>(*slot);
    slot = std::make_shared<CannedListing>(loaded, std::move(canned));
    NullOstream none;
    return printedTable(TableGenerator::compute(starEngine(), config, none));
}

// The star goes first and the body second, in the places as in the magnitudes; the "First" and
// "Second" columns follow this order. The default body magnitude of 0.5 is what the layout test
// reads back as "0.500".
OutputListingMinElongation::Result approach(double jd, const Place& star, int body, double magnitude,
                                            double elongation_deg, double bodyMagnitude = 0.5) {
    OutputListingMinElongation::Result r;
    r.date = JulianDay<TT>(jd, 0.0);
    r.places = {star, Place(NaifIdBody(body))};
    r.magnitudes = {magnitude, bodyMagnitude};
    r.elongation_deg = elongation_deg;
    return r;
}

// The first two stars print as "Torcular" and "Hamal"; the third has no name to show and prints as
// its catalogue number, "HIP-145".
const Place kTorcular(StarId(HIPStar{8198}));
const Place kHamal(StarId(HIPStar{9884}));
const Place kUnnamed(StarId(HIPStar{145}));

// ---- keys and messages ----------------------------------------------------------------------------

TEST(ListingMinElongation, RefusedRequestsSayWhy) {
    const std::string dates = setDatesTT({{2460310.5, 0.0}, {2460320.5, 0.0}});
    // Valid limits shared by the cases whose error lies elsewhere, so that a missing limit key
    // cannot be what gets reported.
    const std::string keys = R"("magnitudeLimits": [6.0], "thresoldElongations": [12.0])";
    struct Case {
        std::string output, location, target, message;
    };
    const std::string geocentre = R"("frame": "GCRF", "observer": 399, )";
    // Each case breaks one thing: a missing key, limit arrays of different sizes, a wrong type,
    // too few units, then the observer. The case with empty location and target gives the table no
    // observer at all; the last two give one on another body and one in a local frame.
    const Case cases[] = {
        {R"({"type": "ListingStellarMinElongation", "magnitudeLimits": [6.0], "thresoldElongations": [1.0]})",
         geocentre, R"("id": [10], )", "ConfigReader::get(): missing key 'bodies'"},
        {R"({"type": "ListingStellarMinElongation", "bodies": [301], "thresoldElongations": [1.0]})",
         geocentre, R"("id": [10], )", "ConfigReader::get(): missing key 'magnitudeLimits'"},
        {R"({"type": "ListingStellarMinElongation", "bodies": [301], "magnitudeLimits": [6.0]})", geocentre,
         R"("id": [10], )", "ConfigReader::get(): missing key 'thresoldElongations'"},
        {R"({"type": "ListingStellarMinElongation", "bodies": [301], "magnitudeLimits": [6.0, 2.0],
             "thresoldElongations": [1.0]})",
         geocentre, R"("id": [10], )",
         "the array 'thresoldElongations' and 'magnitudeLimits' should have the same size."},
        {R"({"type": "ListingStellarMinElongation", "bodies": "Moon", )" + keys + "}", geocentre,
         R"("id": [10], )", "invalid type in the Json"},
        {R"({"type": "ListingStellarMinElongation", "bodies": [301], "unit": ["JD"], )" + keys + "}",
         geocentre, R"("id": [10], )",
         "For output: ListingStellarMinElongation, unit must be an array of 6 elements"},
        {R"({"type": "ListingStellarMinElongation", "bodies": [301], )" + keys + "}", "", "",
         "type 'ListingStellarMinElongation' should be related to an observer"},
        {R"({"type": "ListingStellarMinElongation", "bodies": [301], )" + keys + "}",
         R"("frame": "GCRF", "observer": 499, )", R"("id": [10], )",
         "The observer should be related to the Earth."},
        {R"({"type": "ListingStellarMinElongation", "bodies": [301], )" + keys + "}",
         R"("frame": "LocalCelestiodeticENU", "observer": {"body": 399, "longitude": "2.35", "latitude": "48.85",
             "altitude": "0.035", "celestiodeticFrame": "WGS84"}, )",
         R"("id": [10], )", "The frame of the observer should not be 'LocalCelestiodeticENU'"},
    };
    for (const Case& c : cases) {
        const std::string request = listingRequest(dates, c.output, false, c.location, c.target);
        // Reading and computing share one lambda because some requests may be refused at loading
        // and others later; the case passes wherever the exception is thrown.
        const std::string error = anyErrorOf([&] {
            ConfigReader reader = makeRequestReader(request, starLibraryText(), sourceDir());
            computeTableJson(starEngine(), reader);
        });
        // `rfind` from position 0 tests that the error begins with the expected text, so a message
        // may carry further detail after it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.output << "\n" << error;
    }
}

TEST(ListingMinElongation, NoBodiesOrNoStarCatalogue) {
    const std::string dates = setDatesTT({{2460310.5, 0.0}, {2460340.5, 0.0}});
    const std::string noBodies =
        R"({"type": "ListingStellarMinElongation", "bodies": [], "magnitudeLimits": [6.0],
        "thresoldElongations": [12.0]})";
    // Empty lines are skipped here, so zero rows means that no approach was listed; without the
    // flag each date would still leave a blank row.
    ConfigReader reader =
        makeRequestReader(listingRequest(dates, noBodies, true), starLibraryText(), sourceDir());
    EXPECT_EQ(parseJson(computeTableJson(starEngine(), reader))["table"].size(), 0u);
    // The library without a star catalogue provider.
    EXPECT_EQ(anyErrorOf([&] { table(listingRequest(dates, listingOutput())); }),
              "No available provider  (DataManager::getProvider)");
}

TEST(ListingMinElongation, ThresholdsHeldWrappedAndSavedAsRead) {
    OutputListingStellarMinElongation listing;
    // The three thresholds lie outside [0, 360) on purpose: below it, above it and exactly at its
    // upper end.
    ConfigReader reader = readerOf({R"({"type": "ListingStellarMinElongation", "bodies": [301, 599],
        "magnitudeLimits": [2.0, 6.0, 4.0], "thresoldElongations": [-1.0, 370.0, 360.0]})"});
    listing.loadConfig(reader);
    // The limits are paired by index in the order read, without sorting, and the thresholds are
    // brought into [0, 360): -1 becomes 359, 370 becomes 10 and 360 becomes 0. With the strict
    // comparison of the filter, a threshold of 360 therefore lists nothing.
    const std::vector<std::pair<double, double>> held{{2.0, 359.0}, {6.0, 10.0}, {4.0, 0.0}};
    EXPECT_EQ(listing.getLimitPairs(), held);
    ConfigWriter writer;
    // Saving must give back the values as they were read, not the wrapped ones: the held 359 and
    // 10 contain neither "-1" nor "370", so finding those texts tells the two apart.
    listing.saveConfig(writer);
    std::ostringstream saved;
    saved << writer;
    EXPECT_NE(saved.str().find("-1"), std::string::npos) << saved.str();
    EXPECT_NE(saved.str().find("370"), std::string::npos) << saved.str();
    EXPECT_EQ(writer["bodies"][1].asInt(), 599);
}

TEST(ListingMinElongation, FilterIsStrictOnBothLimits) {
    OutputListingStellarMinElongation listing;
    ConfigReader reader = readerOf({R"({"type": "ListingStellarMinElongation", "bodies": [301],
        "magnitudeLimits": [2.0, 6.0], "thresoldElongations": [5.0, 1.0]})"});
    listing.loadConfig(reader);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double magnitude, elongation_deg, bodyMagnitude;
        bool listed;
    };
    // The limit pairs are alternatives, but both comparisons must hold within one pair. Magnitude
    // 4 at 3 degrees fails the first pair on magnitude (4 > 2) and the second on distance (3 > 1),
    // so it is refused although each of its values meets some limit. Magnitude 1.5 at 5 degrees
    // sits exactly on the first threshold and is too far for the second.
    const Case cases[] = {
        {1.5, 3.0, 0.0, true},  // under the first limit
        {4.0, 3.0, 0.0, false}, // under the second magnitude only, too far for it
        {4.0, 0.8, 0.0, true},  // close enough for the second
        {6.0, 0.5, 0.0, false}, // magnitude exactly at the limit
        {4.0, 1.0, 0.0, false}, // elongation exactly at the threshold
        {nan, 0.1, 0.0, false}, // a NaN magnitude passes no limit
        {1.5, 3.0, nan, true},  // the body's magnitude plays no part
        {1.5, 5.0, 0.0, false},
    };
    for (const Case& c : cases) {
        const Place star(StarId(HIPStar{1}));
        EXPECT_EQ(
            listing.filter(approach(2460310.5, star, 301, c.magnitude, c.elongation_deg, c.bodyMagnitude)),
            c.listed)
            << c.magnitude << " " << c.elongation_deg;
    }
    // Without limit pairs there is nothing to satisfy, so even a very bright star at zero
    // elongation is refused: empty arrays mean an empty listing, not an unlimited one.
    OutputListingStellarMinElongation empty;
    ConfigReader none = readerOf({R"({"type": "ListingStellarMinElongation", "bodies": [301],
        "magnitudeLimits": [], "thresoldElongations": []})"});
    empty.loadConfig(none);
    EXPECT_FALSE(empty.filter(approach(2460310.5, Place(StarId(HIPStar{1})), 301, -1.0, 0.0)));
}

// ---- layout of canned approaches ---------------------------------------------------------------------

// Row dates 2460310.5, .6 and .7 TT; approaches: two between the first two dates, one on the second date,
// one after the last, one exactly at the first, one refused by the filter.
OutputListingMinElongation::Results cannedApproaches() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The fifth approach, at 20 degrees, is beyond the 12 degrees of listingOutput, so five are
    // listed there; the unit test raises the threshold to 359.9 and gets six. The NaN body
    // magnitude in the second one checks that a missing value leaves a blank cell and keeps its
    // row.
    return {approach(2460310.5, kHamal, 301, 2.01, 7.5),
            approach(2460310.52, kTorcular, 301, 4.26, 2.25, nan),
            approach(2460310.55, kUnnamed, 599, 5.08, 1.0),
            approach(2460310.6, kTorcular, 499, 4.26, 0.5),
            approach(2460310.65, kTorcular, 499, 4.26, 20.0),
            approach(2460310.9, kHamal, 301, 2.01, 11.5)};
}

const std::string kThreeDates = setDatesTT({{2460310.5, 0.0}, {2460310.6, 0.0}, {2460310.7, 0.0}});

TEST(ListingMinElongation, CannedApproachesPlacedUnderTheirRowDates) {
    // An approach is placed under the last row date strictly before it, except that one exactly at
    // the first date stays in the first row. So the approach at .6 belongs to row .5, row .6 is
    // left blank because its only candidate was filtered out, and the one at .9, past the last
    // date, goes under .7.
    const Json::Value t = cannedTable(listingRequest(kThreeDates, listingOutput()), cannedApproaches());
    // The row dates, then the approaches' own dates.
    const std::vector<double> rowDates{2460310.5, 2460310.5, 2460310.5, 2460310.5, 2460310.6, 2460310.7};
    // The assertion stops the test on a wrong row count, before the loop indexes the cells.
    ASSERT_EQ(cellsOf(t, 0).size(), rowDates.size());
    for (std::size_t i = 0; i < rowDates.size(); ++i)
        EXPECT_NEAR(std::stod(cellsOf(t, 0)[i]), rowDates[i], 1e-9) << i;
    EXPECT_EQ(cellsOf(t, 1),
              (std::vector<std::string>{"2460310.50000000", "2460310.52000000", "2460310.55000000",
                                        "2460310.60000000", "", "2460310.90000000"}));
    EXPECT_EQ(columnTexts(t, "Body-First"),
              (std::vector<std::string>{"Hamal", "Torcular", "HIP-145", "Torcular", "", "Hamal"}));
    EXPECT_EQ(columnTexts(t, "Body-Second"),
              (std::vector<std::string>{"301", "301", "599", "499", "", "301"}));
    EXPECT_EQ(columnTexts(t, "Magnitude-First"),
              (std::vector<std::string>{"2.010", "4.260", "5.080", "4.260", "", "2.010"}));
    // The blank second cell comes from the NaN magnitude, the blank fifth one from the row without
    // an approach.
    EXPECT_EQ(columnTexts(t, "Magnitude-Second"),
              (std::vector<std::string>{"0.500", "", "0.500", "0.500", "", "0.500"}));
    EXPECT_EQ(columnTexts(t, "Elongation"),
              (std::vector<std::string>{"7.50000000", "2.25000000", "1.00000000", "0.50000000", "",
                                        "11.50000000"}));
    // Column 0 holds the row dates and the listing's six columns follow, so index 6 is the
    // elongation.
    EXPECT_EQ(t["unit"][6].asString(), "Deg360");
}

TEST(ListingMinElongation, EmptyRowsSkippedOnRequest) {
    // With no approaches and skipping off, each of the three dates keeps one row with blank cells.
    const Json::Value kept = cannedTable(listingRequest(kThreeDates, listingOutput()), {});
    EXPECT_EQ(columnTexts(kept, "Body-First"), (std::vector<std::string>{"", "", ""}));
    const Json::Value skipped = cannedTable(listingRequest(kThreeDates, listingOutput(), true), {});
    EXPECT_EQ(skipped["table"].size(), 0u);
    // Skipping removes just the blank row of date .6; the five rows with approaches remain in
    // order.
    const Json::Value some =
        cannedTable(listingRequest(kThreeDates, listingOutput(), true), cannedApproaches());
    EXPECT_EQ(columnTexts(some, "Body-Second"),
              (std::vector<std::string>{"301", "301", "599", "499", "301"}));
}

TEST(ListingMinElongation, ElongationUnitOverridden) {
    const std::string rad =
        R"({"type": "ListingStellarMinElongation", "bodies": [301], "magnitudeLimits": [6.0],
        "thresoldElongations": [359.9], "unit": ["JD", "String", "String", "Scalar", "Scalar", "Rad"],
        "format": ["%.8fT", "%s", "%s", "%.3fN", "%.3fN", "%.10fN"]})";
    // At this threshold the 20 degree approach passes and fills row .6, so no row is blank and it
    // sits at index 4. The tolerance suits the ten printed decimals, whose rounding error is at
    // most 5e-11; 7.5 degrees, for instance, prints as 0.1308996939.
    const Json::Value t = cannedTable(listingRequest(kThreeDates, rad), cannedApproaches());
    const std::vector<double> elongations = column(t, "Elongation");
    ASSERT_EQ(elongations.size(), 6u);
    EXPECT_NEAR(elongations[0], 7.5 * M_PI / 180.0, 1e-10);
    EXPECT_NEAR(elongations[5], 11.5 * M_PI / 180.0, 1e-10);
    EXPECT_NEAR(elongations[4], 20.0 * M_PI / 180.0, 1e-10);

    // A length cannot express an angle, so the elongation column must refuse this unit; the
    // message is compared by its beginning.
    const std::string km =
        R"({"type": "ListingStellarMinElongation", "bodies": [301], "magnitudeLimits": [6.0],
        "thresoldElongations": [359.9], "unit": ["JD", "String", "String", "Scalar", "Scalar", "Km"]})";
    EXPECT_EQ(anyErrorOf([&] {
                  cannedTable(listingRequest(kThreeDates, km), cannedApproaches());
              }).rfind("Unit Km is not in the list Rad, Deg, Deg360", 0),
              0u);
}

TEST(ListingMinElongation, ApproachDatesAreTheDatesOfEvents) {
    // Another output marked "onDatesOfEvents" is computed at the approaches' dates, row by row; a second
    // output handing dates of events is refused.
    const std::string both = listingOutput() + R"(, {"type": "TimeTransformation", "outputTimescale": "TT",
        "unit": ["JD"], "format": ["%.3fT"], "onDatesOfEvents": true})";
    // The second output's column comes last, hence the index from the number of names. It shows
    // the approaches' own dates, such as .900 in the row of .7, and stays blank where the row has
    // no event.
    const Json::Value t = cannedTable(listingRequest(kThreeDates, both), cannedApproaches());
    EXPECT_EQ(cellsOf(t, t["name"].size() - 1),
              (std::vector<std::string>{"2460310.500", "2460310.520", "2460310.550", "2460310.600", "",
                                        "2460310.900"}));
    // The canned search replaces the first listing alone; the second remains as loaded from the
    // request. The refusal concerns two outputs that both hand over event dates.
    const std::string twice = listingOutput() + ", " + listingOutput();
    EXPECT_EQ(anyErrorOf([&] { cannedTable(listingRequest(kThreeDates, twice), cannedApproaches()); }),
              "Date of events are already produced by another content");
}

// ---- the Moon and Mars against the stars of the extract, 2024 --------------------------------------------

struct Reference {
    // The members follow the order of the fields in the reference file. The star is read with
    // `>>`, so its name must be a single word, as the table prints it.
    std::string star;
    int body;
    double jd_tt, elongation_deg;
};

std::vector<Reference> skyfieldMinima() {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/ref/listing_min_elongation.out");
    std::vector<Reference> out;
    Reference r;
    // Reading ends at the first line that does not parse, and a file that cannot be opened gives
    // an empty list without an error; the size check in the test below is what reveals a short
    // list.
    while (in >> r.star >> r.body >> r.jd_tt >> r.elongation_deg)
        out.push_back(r);
    return out;
}

TEST(ListingMinElongation, MoonAndMarsFromTheStarsOfTheExtractAsSkyfield) {
    // 2024 in TT, monthly rows; stars brighter than 6 within 12 degrees. Skyfield's apparent places on the
    // same DE405 file and the same star records: within 1 s in date (the Moon moves 0.5"/s across the
    // stars) and 0.1" in elongation (the deflection by Jupiter and Saturn, which Skyfield adds, is below
    // 1 mas here).
    const std::string dates =
        R"("startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 30.5, "unit": "Day"}, "countStep": 13)";
    // Thirteen dates 30.5 days apart span 12 x 30.5 = 366 days, the length of 2024. Blank rows are
    // skipped so that row i of the table can be compared with reference i.
    const std::string request = listingRequest(dates, listingOutput(R"(, "accuracy": 0.01)"), true);
    ConfigReader reader = makeRequestReader(request, starLibraryText(), sourceDir());
    const Json::Value t = parseJson(computeTableJson(starEngine(), reader));
    const std::vector<Reference> wanted = skyfieldMinima();
    const std::vector<double> jd = column(t, "Date");
    const std::vector<std::string> stars = columnTexts(t, "Body-First");
    const std::vector<std::string> bodies = columnTexts(t, "Body-Second");
    const std::vector<double> elongations = column(t, "Elongation");
    const std::vector<double> magnitudes = column(t, "Magnitude-First");
    // Rows and references are matched by position, so the reference file must be in the listing's
    // order; a missing or extra approach stops the test here instead of shifting the comparisons
    // that follow.
    ASSERT_EQ(jd.size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE(wanted[i].star + " " + std::to_string(wanted[i].body) + " " +
                     std::to_string(wanted[i].jd_tt));
        EXPECT_EQ(stars[i], wanted[i].star);
        EXPECT_EQ(bodies[i], std::to_string(wanted[i].body));
        // The difference in days is turned into seconds. A Julian day of this size held in one
        // double resolves about 40 microseconds, far finer than the one second allowed.
        EXPECT_NEAR((jd[i] - wanted[i].jd_tt) * 86400.0, 0.0, 1.0);
        // Degrees become arcseconds: the 0.1 allowed is about 0.000028 degree, well above the
        // eight printed decimals.
        EXPECT_NEAR((elongations[i] - wanted[i].elongation_deg) * 3600.0, 0.0, 0.1);
        EXPECT_LT(magnitudes[i], 6.0);
    }
    // No magnitude model for the bodies: their cells are missing, the rows kept.
    for (const std::string& m : columnTexts(t, "Magnitude-Second"))
        EXPECT_EQ(m, "");
}

TEST(ListingMinElongation, SameListingAtEveryBudget) {
    const std::string dates =
        R"("startDate": {"value": "2024-05-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 10, "unit": "Day"}, "countStep": 7)";
    const std::string request = listingRequest(dates, listingOutput(), true);
    // A fresh reader is built for each run from the same request text, while the engine is shared,
    // so the budget is what changes between runs.
    const auto compute = [&] {
        ConfigReader reader = makeRequestReader(request, starLibraryText(), sourceDir());
        return computeTableJson(starEngine(), reader);
    };
    std::string sequential;
    {
        // The block limits the budget of one to the reference run; it has to end before the loop
        // sets its own budgets.
        const ScopedBudget one(1);
        sequential = compute();
    }
    // The texts are compared whole and without tolerance, so neither the order of the approaches
    // nor a single printed digit may depend on how the work is divided.
    for (const int budget : {2, 4, 16}) {
        const ScopedBudget b(budget);
        EXPECT_EQ(compute(), sequential) << "budget " << budget;
    }
}

} // namespace
} // namespace orvel::test
