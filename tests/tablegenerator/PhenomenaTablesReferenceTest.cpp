// Whole requests of the event tables on DE405, through the desktop's road,
// against Skyfield on the same ephemeris (tests/phenomena/ref/
// phenomena_skyfield.py and its output): Mars oppositions 2020-2023, the
// greatest elongations of Mercury in 2024 and the inferior conjunction of
// Venus in 2023, each row in the row of the last row date before it.

#include "KindTablesSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvel {
namespace {

using test::julianDayParts;
using test::runRequest;

/// Rows on the first of January of each year from `firstYear` to `lastYear` (TT), the table's first
/// output `output`, observer the Earth's centre on the ecliptic of date.
std::string yearlyRequest(int firstYear, int lastYear, const std::string& output, bool skipEmptyLines) {
    std::string dates;
    for (int year = firstYear; year <= lastYear; ++year)
        dates += std::string(dates.empty() ? "" : ", ") + "\"" + std::to_string(year) + "-01-01T00:00:00\"";
    return R"({"defaultModels": ["Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                    "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-noUT1mUTC"],
        "aliasModels": {},
        "setDate": {"value": [)" +
           dates + R"(], "unit": "Iso8601", "timescale": "TT"},
        "outputFormat": {"date": "Iso8601", "skipEmptyLine": )" +
           (skipEmptyLines ? "true" : "false") + R"(},
        "table": {"id": [)" +
           output + "]}]}}";
}

std::string table(int target, const std::string& element) {
    return std::to_string(target) +
           R"(], "content": [{"frame": "EclipticTrueOfDate", "observer": 399, "output": [)" + element;
}

// The rows of a table read back name each cell by its column header and number ("Date-2": the event
// date beside the row date "Date-1").

/// Seconds between a printed TT Julian day and a reference one.
double secondsFrom(const std::string& printed, double ref_jd) {
    const auto [day, fraction] = julianDayParts(printed);
    return ((day - std::floor(ref_jd)) + (fraction - (ref_jd - std::floor(ref_jd)))) * 86400.0;
}

const char* kJDUnits3 = R"("unit": ["JD", "Integer", "String"], "format": ["%.10fT", "%dN", "%s"])";

TEST(PhenomenaTablesReference, MarsOppositions2020To2023) {
    // Skyfield: 180 degrees of longitude on the true ecliptic of date; the search tolerance is 1 s.
    const auto rows = runRequest(yearlyRequest(
        2020, 2024, table(499, R"({"type": "Opposition", "reference": 10, )") + kJDUnits3 + "}", false));
    // Five row dates, two with an opposition: 2020-10-13 under 2020, 2022-12-08 under 2022.
    ASSERT_EQ(rows.rows.size(), 5u);
    EXPECT_NEAR(secondsFrom(rows.rows[0].at("Date-2"), 2459136.4771354273), 0.0, 1.0);
    EXPECT_NEAR(secondsFrom(rows.rows[2].at("Date-2"), 2459921.7380182846), 0.0, 1.0);
    for (std::size_t r : {0u, 2u}) {
        EXPECT_EQ(rows.rows[r].at("Phenomena-4"), "Opposition");
        EXPECT_EQ(rows.rows[r].at("Body-3"), "499");
    }
    for (std::size_t r : {1u, 3u, 4u})
        EXPECT_EQ(rows.rows[r].at("Phenomena-4"), "") << r;
    const auto skipped = runRequest(yearlyRequest(
        2020, 2024, table(499, R"({"type": "Opposition", "reference": 10, )") + kJDUnits3 + "}", true));
    EXPECT_EQ(skipped.rows.size(), 2u);
}

TEST(PhenomenaTablesReference, MercuryGreatestElongations2024) {
    // Skyfield find_maxima of the separation of the apparent Sun and Mercury: dates within 1 min (a flat
    // maximum is dated only to tens of seconds), values within 0.005".
    struct Expected {
        const char* side;
        double jd, deg;
    };
    const Expected expected[] = {
        {"West", 2460322.110182904, 23.502036063456313}, {"East", 2460394.441132962, 18.701601881095577},
        {"West", 2460440.39618929, 26.365605345458707},  {"East", 2460513.777719192, 26.93552881040512},
        {"West", 2460558.6051578475, 18.05339040220065}, {"East", 2460630.8406242267, 22.55039553051549},
        {"West", 2460669.605120928, 22.04913938012171},
    };
    const auto rows = runRequest(yearlyRequest(
        2024, 2025,
        table(199, R"({"type": "MaxElongation", "reference": 10, "unit": ["JD", "Integer", "String", "Deg"],
                       "format": ["%.10fT", "%dN", "%s", "%.10fN"]})"),
        true));
    ASSERT_EQ(rows.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.rows[i].at("Phenomena-4"), std::string(expected[i].side) + "MaximalElongation");
        EXPECT_NEAR(secondsFrom(rows.rows[i].at("Date-2"), expected[i].jd), 0.0, 60.0);
        EXPECT_NEAR((std::stod(rows.rows[i].at("Elongation-5")) - expected[i].deg) * 3600.0, 0.0, 0.005);
    }
}

TEST(PhenomenaTablesReference, VenusInferiorConjunction2023) {
    // Skyfield: 0 degrees of longitude on the true ecliptic of date, 2023-08-13 11:15:37 TT; within 1 s.
    const auto rows = runRequest(yearlyRequest(
        2023, 2024, table(299, R"({"type": "Conjunction", "reference": 10, )") + kJDUnits3 + "}", true));
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].at("Phenomena-4"), "InferiorConjunction");
    EXPECT_NEAR(secondsFrom(rows.rows[0].at("Date-2"), 2460169.9699777914), 0.0, 1.0);
}

// A search or a position refused for its bodies fails the table with its message: the target seen from the
// observer's body or from within its system (a planet and its system's barycentre are one point), the
// reference body that is the target. The same tables of bodies seen from another body are computed.
TEST(PhenomenaTablesReference, BodiesSeenFromTheirOwnSystemOrAgainstThemselvesAreRefused) {
    const auto seenFromIn = [](const std::string& frame, int target, const std::string& observer,
                               const std::string& element) {
        return std::to_string(target) + R"(], "content": [{"frame": ")" + frame + R"(", "observer": )" +
               observer + R"(, "output": [)" + element;
    };
    const auto seenFrom = [&](int target, const std::string& observer, const std::string& element) {
        return seenFromIn("EclipticTrueOfDate", target, observer, element);
    };
    const std::string paris =
        R"({"body": 399, "longitude": "2.3522", "latitude": "48.8566", "altitude": "0", "celestiodeticFrame": "WGS84"})";
    const std::string local = "LocalCelestiodeticENU";
    const auto fromItself = [](int id, const std::string& events) {
        return "The body '" + std::to_string(id) + "' cannot be seen from itself: the observer of the " +
               events + " should be on another body";
    };
    const auto fromWithin = [](int id, const std::string& events) {
        return "The body '" + std::to_string(id) +
               "' cannot be seen from within its system: the observer of the " + events +
               " should be on a body of another system";
    };
    struct Case {
        const char* name;
        std::string table;
        std::string message;
    };
    const Case cases[] = {
        {"conjunctions of the Moon with the Moon",
         seenFrom(301, "399", R"({"type": "Conjunction", "reference": 301, )" + std::string(kJDUnits3) + "}"),
         "The body '301' cannot be seen against itself: the reference body of the conjunctions should be "
         "another body"},
        {"latitude extrema of Jupiter's barycentre seen from Jupiter",
         seenFrom(5, "599", R"({"type": "MinMaxLatitude"})"),
         "The body '5' cannot be seen from within its system: the observer of the latitude extrema should be "
         "on a body of another system"},
        {"distance extrema of Mars's barycentre seen from Mars",
         seenFrom(4, "499", R"({"type": "MinMaxDistance"})"),
         "The body '4' cannot be seen from within its system: the observer of the distance extrema should be "
         "on a body of another system"},
        {"stations of the Earth seen from Paris", seenFrom(399, paris, R"({"type": "Stationary"})"),
         "The body '399' cannot be seen from itself: the observer of the stationary points should be on "
         "another "
         "body"},
        {"conjunctions of Mars with its barycentre seen from the Earth",
         seenFrom(499, "399", R"({"type": "Conjunction", "reference": 4, )" + std::string(kJDUnits3) + "}"),
         "The body '499' cannot be seen against itself: the reference body of the conjunctions should be "
         "another body"},
        {"stations of Mars seen from its barycentre", seenFrom(499, "4", R"({"type": "Stationary"})"),
         fromWithin(499, "stationary points")},
        {"nodes of Jupiter seen from its barycentre", seenFrom(599, "5", R"({"type": "Node"})"),
         fromWithin(599, "nodes")},
        {"rising and setting of the Earth at Paris",
         seenFromIn(local, 399, paris,
                    R"({"type": "RiseSet", "twilight": true, "diskLocation": "UpperLimb"})"),
         fromItself(399, "risings, settings and twilights")},
        {"rising, transit and setting of the Earth-Moon barycentre at Paris",
         seenFromIn(local, 3, paris, R"({"type": "RiseTransitSet", "diskLocation": "UpperLimb"})"),
         fromWithin(3, "risings, settings and twilights")},
        {"occultations of the Earth by the Moon at Paris",
         seenFromIn(local, 399, paris,
                    R"({"type": "Occultation", "occulting": "301", "produceGeoJsonLines": false})"),
         fromItself(399, "occultations")},
        {"longitudes and latitudes of the Earth seen from the Earth",
         seenFrom(399, "399", R"({"type": "PosLonLat"})"), fromItself(399, "positions")},
        {"azimuths and elevations of the Earth at Paris",
         seenFromIn(local, 399, paris, R"({"type": "PosAzEl"})"), fromItself(399, "positions")},
        {"constellation of the Earth seen from the Earth",
         seenFrom(399, "399", R"({"type": "Constellation"})"), fromItself(399, "positions")},
        // Seen from another body, even one of its system.
        {"conjunctions of the Moon with the Sun seen from the Earth",
         seenFrom(301, "399", R"({"type": "Conjunction", "reference": 10, )" + std::string(kJDUnits3) + "}"),
         "no exception"},
        {"longitudes and latitudes of the Moon seen from the Earth",
         seenFrom(301, "399", R"({"type": "PosLonLat"})"), "no exception"},
        {"longitudes and latitudes of the Earth-Moon barycentre seen from the Moon",
         seenFrom(3, "301", R"({"type": "PosLonLat"})"), "no exception"},
    };
    for (const Case& c : cases) {
        const std::string error = test::requestError(yearlyRequest(2020, 2021, c.table, false));
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

} // namespace
} // namespace orvel
