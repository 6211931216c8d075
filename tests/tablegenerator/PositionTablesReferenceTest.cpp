// The position tables through whole requests on DE405 against independent
// values: skyfield 1.45 on the same SPK (the CSV files of tests/positions and
// ref/position_tables.py here) and ERFA called directly.

#include "PositionTablesSupport.h"

#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/TableGeneratorFactory.h"

#include "config/ReaderOf.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;
constexpr double kMas = kDeg / 3.6e6;

/// The rows of a CSV file of tests/positions (header skipped), every field as a double.
std::vector<std::vector<double>> csvRows(const std::string& name) {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/../positions/" + name);
    std::string line;
    std::getline(in, line);
    std::vector<std::vector<double>> rows;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream s(line);
        std::vector<double> row;
        double x;
        while (s >> x)
            row.push_back(x);
        rows.push_back(row);
    }
    if (rows.empty())
        throw std::runtime_error("no rows in " + name);
    return rows;
}

/// The angle between two directions given by longitude and latitude in degrees.
double separation_rad(double lon1, double lat1, double lon2, double lat2) {
    double a[3], b[3], c[3];
    eraS2c(lon1 * kDeg, lat1 * kDeg, a);
    eraS2c(lon2 * kDeg, lat2 * kDeg, b);
    eraPxp(a, b, c);
    return std::atan2(eraPm(c), eraPdp(a, b));
}

const std::string kLightTime = R"("Aberration-LightTime-Newton", "TimeScale-GeocentricTTmTDB-SOFA")";
const std::string kApparent = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A",
    "TimeScale-UT1mTT-noUT1mUTC", "TimeScale-TAImUTC-SOFA")";
const std::string kDeg12 = R"("unit": ["Deg", "Deg"], "format": ["%.12fN", "%.12fN"])";
const std::string kParis = R"("observer": {"body": 399, "longitude": "2.35", "latitude": "48.85",
    "altitude": "0.035", "celestiodeticFrame": "WGS84"})";

/// A case file of cases/ computed on the shared library configuration, as the desktop computes it.
Json::Value caseTable(const std::string& name) {
    const std::string cases = std::string(ORVEL_TEST_DIR) + "/cases/";
    return parseJson(
        computeTableJsonFromFiles(cases + name + "/request.json", cases + "library-de405.json", sourceDir()));
}

std::string parts(const std::string& dates, const std::string& target, const std::string& content,
                  const std::string& models = kApparent) {
    return R"({"defaultModels": [)" + models + R"(], "aliasModels": {}, )" + dates +
           R"(, "outputFormat": {"date": "JD"}, "table": {)" + target + R"("content": [)" + content + "]}}";
}

// Astrometric places in GCRF (light time only) within 0.5 mas and 1e-3 km, apparent places of date in
// TrueOfDate within 2 mas: the tolerances of the library's own comparison with this file (skyfield also
// deflects light by Jupiter and Saturn, up to 0.05 mas here; the precession-nutation variants differ).
TEST(PositionTablesReference, GeocentricPlacesInEveryKind) {
    std::map<int, std::vector<std::vector<double>>> byBody;
    for (const std::vector<double>& row : csvRows("apparent-geocentric.csv"))
        byBody[static_cast<int>(row[2])].push_back(row);
    double worstAstro = 0, worstApparent = 0, worstDistance = 0;
    for (const auto& [body, rows] : byBody) {
        SCOPED_TRACE(body);
        std::vector<std::pair<double, double>> dates;
        for (const auto& r : rows)
            dates.emplace_back(r[0], r[1]);
        const std::string astrometric =
            R"("models": [)" + kLightTime +
            R"(, "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-noUT1mUTC"])";
        const Json::Value t = table(parts(
            setDatesTT(dates), "\"id\": [" + std::to_string(body) + "], ",
            R"({"frame": "GCRF", "observer": 399, "output": [{"type": "PosLonLatDist", )" + astrometric +
                R"(, "unit": ["Deg", "Deg", "Km"], "format": ["%.12fN", "%.12fN", "%.6fN"]},
                  {"type": "PosCartesian", )" +
                astrometric +
                R"(, "unit": ["AU", "AU", "AU"], "format": ["%.15fN", "%.15fN", "%.15fN"]}]},
               {"frame": "TrueOfDate", "observer": 399, "output": [{"type": "PosLonLat", )" +
                kDeg12 + "}]}"));
        const std::vector<double> ra = column(t, "PosLonLatDist-Longitude"),
                                  dec = column(t, "PosLonLatDist-Latitude"),
                                  dist = column(t, "PosLonLatDist-Distance"), x = column(t, "PosCartesian-X"),
                                  y = column(t, "PosCartesian-Y"), z = column(t, "PosCartesian-Z"),
                                  appRa = column(t, "PosLonLat-Longitude"),
                                  appDec = column(t, "PosLonLat-Latitude");
        ASSERT_EQ(ra.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            const double astro = separation_rad(ra[i], dec[i], r[3], r[4]) / kMas;
            const double apparent = separation_rad(appRa[i], appDec[i], r[6], r[7]) / kMas;
            EXPECT_LT(astro, 0.5) << "row " << i;
            EXPECT_LT(apparent, 2.0) << "row " << i;
            EXPECT_NEAR(dist[i], r[5], 1e-3) << "row " << i;
            // The cartesian form, in AU (0.149597870700 km per 1e-9 AU printed): the same point.
            const double au_km = 149597870.700;
            EXPECT_NEAR(std::sqrt(x[i] * x[i] + y[i] * y[i] + z[i] * z[i]) * au_km, r[5], 1e-3);
            EXPECT_LT(separation_rad(std::atan2(y[i], x[i]) / kDeg,
                                     std::atan2(z[i], std::hypot(x[i], y[i])) / kDeg, r[3], r[4]) /
                          kMas,
                      0.5);
            worstAstro = std::max(worstAstro, astro);
            worstApparent = std::max(worstApparent, apparent);
            worstDistance = std::max(worstDistance, std::fabs(dist[i] - r[5]));
        }
    }
    std::printf("tables: astrometric max %.4f mas, apparent max %.4f mas, distance max %.2e km\n", worstAstro,
                worstApparent, worstDistance);
}

// Airless azimuth and elevation from Paris within 1 mas (the library's own comparison: the Earth
// rotation formulations differ); the zenith distance is 90 deg minus that elevation.
TEST(PositionTablesReference, HorizontalPlacesAndZenithDistance) {
    std::map<int, std::vector<std::vector<double>>> byBody;
    for (const std::vector<double>& row : csvRows("topocentric-altaz.csv"))
        byBody[static_cast<int>(row[2])].push_back(row);
    for (const auto& [body, rows] : byBody) {
        SCOPED_TRACE(body);
        std::vector<std::pair<double, double>> dates;
        for (const auto& r : rows)
            dates.emplace_back(r[0], r[1]);
        const Json::Value t = table(parts(setDatesTT(dates), "\"id\": [" + std::to_string(body) + "], ",
                                          R"({"frame": "LocalCelestiodeticENU", )" + kParis +
                                              R"(, "output": [{"type": "PosAzEl", )" + kDeg12 +
                                              R"(}, {"type": "ZenithDistance", "format": ["%.12fN"]}]})"));
        const std::vector<double> az = column(t, "PosAzEl-Azimuth"), el = column(t, "PosAzEl-Elevation"),
                                  zd = column(t, "ZenithDistance");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Azimuth from north through east is minus a longitude: compare as directions.
            EXPECT_LT(separation_rad(-az[i], el[i], -rows[i][3], rows[i][4]) / kMas, 1.0) << "row " << i;
            EXPECT_NEAR(zd[i], 90.0 - rows[i][4], 1.0 * kMas / kDeg) << "row " << i;
        }
    }
}

// The hour angle from the zero meridian of BodyFixed is minus the longitude there; from the local
// meridian it is that plus the site's east longitude, wrapped into [0, 24 h): exactly, in radians.
TEST(PositionTablesReference, LocalMeridianIsZeroMeridianPlusLongitude) {
    const std::string hadec = R"(, "unit": ["Rad", "Rad"], "format": ["%.16fN", "%.16fN"]})";
    for (const char* longitude : {"2.35", "-30", "179.5"}) {
        SCOPED_TRACE(longitude);
        std::string site = kParis;
        site.replace(site.find("2.35"), 4, longitude);
        const Json::Value t = table(parts(
            R"("startDate": {"value": "2024-03-20T00:00:00", "unit": "Iso8601", "timescale": "TT"},
               "step": {"value": 97, "unit": "Minute"}, "countStep": 40)",
            R"("id": [10], )",
            R"({"frame": "BodyFixed", )" + site +
                R"(, "output": [{"type": "PosHaDec", "origin": "ZeroMeridian")" + hadec +
                R"(, {"type": "PosHaDec", "origin": "LocalMeridian")" + hadec + "]}"));
        const std::vector<std::string> names = {t["name"][1].asString(), t["name"][3].asString()};
        std::vector<double> h0, h1, d0, d1;
        for (const Json::Value& row : t["table"]) {
            h0.push_back(std::stod(row[t["name"][1].asString()].asString()));
            d0.push_back(std::stod(row[t["name"][2].asString()].asString()));
            h1.push_back(std::stod(row[t["name"][3].asString()].asString()));
            d1.push_back(std::stod(row[t["name"][4].asString()].asString()));
        }
        const double lambda = std::stod(longitude) * kDeg;
        for (std::size_t i = 0; i < h0.size(); ++i) {
            const double wanted = eraAnp(h0[i] + lambda);
            EXPECT_NEAR(h1[i], wanted, 4e-16 * 8) << "row " << i;
            EXPECT_GE(h1[i], 0.0);
            EXPECT_LT(h1[i], 2 * kPi);
            EXPECT_EQ(d1[i], d0[i]);
        }
    }
}

/// TT to UT1 with UT1 = UTC (the model "TimeScale-UT1mTT-noUT1mUTC"), through ERFA.
void ut1OfTT(double tt1, double tt2, double& u1, double& u2) {
    double tai1, tai2;
    eraTttai(tt1, tt2, &tai1, &tai2);
    eraTaiutc(tai1, tai2, &u1, &u2);
}

// The rotation angles of the three Earth models against ERFA's functions with the same UT1 (UTC):
// 1e-12 rad, what two implementations of the same series keep apart.
TEST(PositionTablesReference, EarthRotationAgainstErfa) {
    std::vector<std::pair<double, double>> dates;
    for (int k = 0; k < 40; ++k)
        dates.emplace_back(2451545.0 + 263.0 * k, 0.0173 * k);
    const std::string rad = R"(, "unit": ["Rad"], "format": ["%.16fN"]})";
    struct Model {
        const char* key;
        double (*gmst)(double, double, double, double);
        double (*gast)(double, double, double, double);
        double (*ee)(double, double);
    };
    const Model models[] = {{"OrientationBody-Earth-IAU2006A", eraGmst06, eraGst06a, eraEe06a},
                            {"OrientationBody-Earth-IAU2000A", eraGmst00, eraGst00a, eraEe00a},
                            {"OrientationBody-Earth-IAU2000B", eraGmst00,
                             // The 2000B sidereal time is a function of UT1 alone.
                             [](double u1, double u2, double, double) { return eraGst00b(u1, u2); },
                             [](double tt1, double tt2) { return eraEe00b(tt1, tt2); }}};
    for (const Model& m : models) {
        SCOPED_TRACE(m.key);
        const std::string list =
            std::string("\"") + m.key + R"(", "TimeScale-UT1mTT-noUT1mUTC", "TimeScale-TAImUTC-SOFA")";
        const std::string outputs = std::string(R"({"type": "EarthRotationAngle")") + rad +
                                    R"(, {"type": "GreenwichMeanSiderealTime")" + rad +
                                    R"(, {"type": "GreenwichApparentSiderealTime")" + rad +
                                    R"(, {"type": "EquationOfTheEquinoxes")" + rad +
                                    R"(, {"type": "EquationOfTheOrigins")" + rad;
        const Json::Value t = table(parts(setDatesTT(dates), "", R"({"output": [)" + outputs + "]}", list));
        const Json::Value l =
            table(parts(setDatesTT(dates), R"("id": [10], )",
                        R"({"frame": "GCRF", )" + kParis +
                            R"(, "output": [{"type": "LocalApparentSiderealTime")" + rad + "]}",
                        list));
        const std::vector<double> era = column(t, "EarthRotationAngle"),
                                  gmst = column(t, "GreenwichMeanSiderealTime"),
                                  gast = column(t, "GreenwichApparentSiderealTime"),
                                  ee = column(t, "EquationOfTheEquinoxes"),
                                  eo = column(t, "EquationOfTheOrigins"),
                                  last = column(l, "LocalApparentSiderealTime");
        for (std::size_t i = 0; i < dates.size(); ++i) {
            const auto [tt1, tt2] = dates[i];
            double u1, u2;
            ut1OfTT(tt1, tt2, u1, u2);
            const double wantedGast = m.gast(u1, u2, tt1, tt2);
            EXPECT_NEAR(era[i], eraEra00(u1, u2), 1e-12) << i;
            EXPECT_NEAR(gmst[i], m.gmst(u1, u2, tt1, tt2), 1e-12) << i;
            EXPECT_NEAR(gast[i], wantedGast, 1e-12) << i;
            EXPECT_NEAR(ee[i], m.ee(tt1, tt2), 1e-12) << i;
            // Not wrapped: compared modulo a turn.
            EXPECT_NEAR(eraAnpm(eo[i] - (eraEra00(u1, u2) - wantedGast)), 0.0, 1e-12) << i;
            EXPECT_NEAR(eraAnpm(last[i] - eraAnp(wantedGast + 2.35 * kDeg)), 0.0, 1e-12) << i;
            EXPECT_GE(last[i], 0.0);
        }
        if (std::string(m.key) == "OrientationBody-Earth-IAU2006A")
            for (std::size_t i = 0; i < dates.size(); ++i) {
                const auto [tt1, tt2] = dates[i];
                EXPECT_NEAR(eraAnpm(eo[i] - eraEo06a(tt1, tt2)), 0.0, 1e-12) << i;
            }
    }
}

// With the EOP C04 series: the Earth rotation angle and sidereal times at 0h UTC of the series' own dates,
// where no interpolation scheme enters, against ERFA at astropy's UT1 of the same file
// (tests/dataprovider/ut1-tt.csv): 5e-9 rad, 0.07 ms of UT1.
TEST(PositionTablesReference, EarthRotationWithTheEopSeries) {
    std::vector<std::vector<double>> rows;
    std::string dates;
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/../dataprovider/ut1-tt.csv");
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        const std::string iso = line.substr(0, line.find(','));
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream s(line.substr(line.find(' ')));
        std::vector<double> r(4);
        s >> r[0] >> r[1] >> r[2] >> r[3];
        if (r[1] != 0.0 || r[0] > 2459900.5)
            continue;
        rows.push_back(r);
        dates += (dates.empty() ? "\"" : ", \"") + iso.substr(0, 19) + "\"";
    }
    ASSERT_GE(rows.size(), 10u);
    const std::string rad = R"(, "unit": ["Rad"], "format": ["%.16fN"]})";
    std::string text = parts(
        R"("setDate": {"value": [)" + dates + R"(], "unit": "Iso8601", "timescale": "UTC"})", "",
        R"({"output": [{"type": "EarthRotationAngle")" + rad + R"(, {"type": "GreenwichMeanSiderealTime")" +
            rad + R"(, {"type": "GreenwichApparentSiderealTime")" + rad + "]}",
        R"("OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-EOPUT1mUTC", "TimeScale-TAImUTC-SOFA")");
    // Julian days cannot label UTC dates: the date column in ISO 8601.
    text.replace(text.find(R"("date": "JD")"), 12, R"("date": "Iso8601")");
    const Json::Value t = table(text);
    const std::vector<double> era = column(t, "EarthRotationAngle"),
                              gmst = column(t, "GreenwichMeanSiderealTime"),
                              gast = column(t, "GreenwichApparentSiderealTime");
    ASSERT_EQ(era.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double u1 = rows[i][0], u2 = rows[i][2] / 86400.0; // UT1 = UTC + (UT1 - UTC)
        const double t2 = u2 - rows[i][3] / 86400.0;             // TT = UT1 - (UT1 - TT)
        EXPECT_NEAR(eraAnpm(era[i] - eraEra00(u1, u2)), 0.0, 5e-9) << i;
        EXPECT_NEAR(eraAnpm(gmst[i] - eraGmst06(u1, u2, u1, t2)), 0.0, 5e-9) << i;
        EXPECT_NEAR(eraAnpm(gast[i] - eraGst06a(u1, u2, u1, t2)), 0.0, 5e-9) << i;
    }
}

// The equation of the origins is ERA - GAST as the model returns them, each in [0, 2 pi): not brought back
// into a range. For the minutes of a day between the wrap of the Earth rotation angle and that of GAST the
// value is near +359.7 deg instead of near -0.3 deg.
TEST(PositionTablesReference, EquationOfTheOriginsIsNotWrapped) {
    const Json::Value t = table(parts(
        R"("startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
           "step": {"value": 10, "unit": "Second"}, "countStep": 8640)",
        "", R"({"output": [{"type": "EquationOfTheOrigins", "format": ["%.9fN"]}]})"));
    int small = 0, nearTurn = 0;
    for (const double eo_deg : column(t, "EquationOfTheOrigins")) {
        if (std::fabs(eo_deg + 0.3) < 0.2)
            ++small;
        else if (std::fabs(eo_deg - 359.7) < 0.2)
            ++nearTurn;
        else
            ADD_FAILURE() << eo_deg;
    }
    // 0.3 deg of rotation takes about 72 s: 7 or 8 rows 10 s apart.
    EXPECT_GE(nearTurn, 6);
    EXPECT_LE(nearTurn, 9);
    EXPECT_EQ(small + nearTurn, 8640);
}

// The equation of time (eot_s, seconds of time) as an angle; 1 ms of time, the library's own tolerance.
TEST(PositionTablesReference, EquationOfTime) {
    std::vector<std::pair<double, double>> dates;
    const auto rows = csvRows("equation-of-time.csv");
    for (const auto& r : rows)
        dates.emplace_back(r[0], r[1]);
    const Json::Value t =
        table(parts(setDatesTT(dates), R"("id": [10], )",
                    R"({"frame": "GCRF", "observer": 399, "output": [{"type": "EquationOfTime",
                                          "unit": ["Rad"], "format": ["%.15fN"]}]})",
                    kApparent + R"(, "EquationOfTime-Hughes1989")"));
    const std::vector<double> eot = column(t, "EquationOfTime");
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_NEAR(eot[i] * 86400.0 / (2 * kPi), rows[i][2], 1e-3) << i;
}

// Sub-observer points of Mars and Jupiter from the Earth's centre (planetocentric longitude and latitude)
// and the position angle of their north poles, against the hand evaluation of the IAU elements on the same
// positions (ref of tests/positions): 1e-9 rad; the pole's angle 1e-8 rad (a different light-time chain).
TEST(PositionTablesReference, SubObserverPointsAndNorthPole) {
    for (const auto& r : csvRows("sub-observer-points.csv")) {
        const int body = static_cast<int>(r[0]);
        SCOPED_TRACE(body);
        const std::string setDate = setDatesTT({{r[1], r[2]}}, "TDB");
        const Json::Value t = table(
            parts(setDate, "\"id\": [" + std::to_string(body) + "], ",
                  R"({"frame": "GCRF", "observer": 399, "output": [{"type": "SubObserverPointPlanetocentric",
                  "unit": ["Rad", "Rad"], "format": ["%.15fN", "%.15fN"]},
                 {"type": "NorthPolePositionAngle", "unit": ["Rad"], "format": ["%.15fN"]}]})",
                  kLightTime + R"(, "OrientationBody-Collection", "SubObserverPoint-Center")"));
        EXPECT_NEAR(eraAnpm(column(t, "SubObserverPointPlanetocentric-Longitude")[0] - r[3]), 0.0, 1e-9);
        EXPECT_NEAR(column(t, "SubObserverPointPlanetocentric-Latitude")[0], r[4], 1e-9);
        EXPECT_NEAR(eraAnpm(column(t, "NorthPolePositionAngle")[0] - r[5]), 0.0, 1e-8);
    }
}

// Venus at its greatest elongations of 2020-2023: the apparent elongation from the Sun within 1 mas, and
// the side the almanacs give (east of the Sun in the evening sky, west in the morning sky).
TEST(PositionTablesReference, ElongationOfVenus) {
    const auto rows = csvRows("venus-elongation.csv");
    const Json::Value t = caseTable("pos-venus-elongation");
    const std::vector<double> e = column(t, "Elongation");
    ASSERT_EQ(e.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_NEAR(e[i], rows[i][2], 1.0 * kMas / kDeg) << i;
    EXPECT_EQ(columnTexts(t, "DirectionOfElongation"),
              (std::vector<std::string>{"EastElongation", "WestElongation", "EastElongation",
                                        "WestElongation", "EastElongation", "WestElongation"}));
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

/// The rows of a CSV file of ref/ here (header skipped); the text fields as they stand.
std::vector<std::vector<std::string>> refRows(const std::string& name) {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/ref/" + name);
    std::string line;
    std::getline(in, line);
    std::vector<std::vector<std::string>> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream s(line);
        std::string field;
        while (std::getline(s, field, ','))
            fields.push_back(field);
        rows.push_back(fields);
    }
    if (rows.empty())
        throw std::runtime_error("no rows in " + name);
    return rows;
}

double number(const std::string& text) {
    return std::stod(text);
}

const std::string kRad2 = R"("unit": ["Rad", "Rad"], "format": ["%.15fN", "%.15fN"])";

// The Moon about the Sun from the Earth's centre around the eclipse of 2024-04-08: the gnomonic
// coordinates within 1e-9 rad (0.2 mas, the places agree to about 0.05 mas), the distance and azimuth
// on that plane likewise, the plain differences of RA and Dec within 1 mas; the Moon's RA is below the
// Sun's: "WestElongation".
TEST(PositionTablesReference, SkyPlaneOfTheMoonAboutTheSun) {
    const auto rows = refRows("sky-plane.csv");
    const Json::Value t = caseTable("pos-sky-plane");
    ASSERT_EQ(t["table"].size(), rows.size());
    const std::vector<double> xi = column(t, "PosPlaneCartesian-X"), eta = column(t, "PosPlaneCartesian-Y"),
                              rho = column(t, "PosPlaneDistAz-Distance"),
                              az = column(t, "PosPlaneDistAz-Azimuth"),
                              dra = column(t, "PosDiffDelta-Longitude"),
                              ddec = column(t, "PosDiffDelta-Latitude");
    const std::vector<std::string> side = columnTexts(t, "DirectionOfElongation");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double wantedXi = number(rows[i][2]), wantedEta = number(rows[i][3]);
        EXPECT_NEAR(xi[i], wantedXi, 1e-9) << i;
        EXPECT_NEAR(eta[i], wantedEta, 1e-9) << i;
        EXPECT_NEAR(rho[i], std::hypot(wantedXi, wantedEta), 1e-9) << i;
        EXPECT_NEAR(az[i], std::atan2(wantedXi, wantedEta), 1e-9 / std::hypot(wantedXi, wantedEta)) << i;
        EXPECT_NEAR(dra[i], number(rows[i][4]), kMas) << i;
        EXPECT_NEAR(ddec[i], number(rows[i][5]), kMas) << i;
        EXPECT_EQ(side[i], "WestElongation") << i;
    }
}

// Mars at opposition (2020-10-13) is beyond the plane tangent at the Sun: both plane coordinates are
// +infinity, the plane azimuth 45 deg (atan2 of two infinities); the writer prints a cell with a value that
// is not finite as a cell without value.
TEST(PositionTablesReference, PlaneBeyondNinetyDegreesPrintsWithoutValue) {
    const std::string outputs = R"([{"type": "PosPlaneCartesian", "reference": 10},
        {"type": "PosPlaneDistAz", "reference": 10, "unit": ["Deg", "Deg"]}, {"type": "Elongation", "reference": 10}])";
    const Json::Value t = table(parts(setDatesTT({{2459135.5, 0.0}}), R"("id": [4], )",
                                      R"({"frame": "GCRF", "observer": 399, "output": )" + outputs + "}"));
    EXPECT_GT(column(t, "Elongation")[0], 170.0);
    for (const char* name :
         {"PosPlaneCartesian-X", "PosPlaneCartesian-Y", "PosPlaneDistAz-Distance", "PosPlaneDistAz-Azimuth"})
        EXPECT_EQ(columnTexts(t, name)[0], "") << name;
    // The cell itself holds (+inf, 45 deg).
    ConfigReader element =
        readerOf({R"({"type": "PosPlaneDistAz", "reference": 10, "unit": ["Deg", "Deg"]})"});
    const auto output = tablegenerator::TableGeneratorFactory().creators.at("PosPlaneDistAz")();
    output->loadConfig(element);
    const AppliedModel models(
        de405Engine().getModels({"Aberration-LightTime-Newton", "TimeScale-GeocentricTTmTDB-SOFA",
                                 "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-noUT1mUTC"}));
    tablegenerator::VectorResultComputation result;
    const std::vector<JulianDay<TT>> dates{JulianDay<TT>(2459135.5, 0.0)};
    output->vcomputeobs(de405Engine(), dates, {dates[0], dates[0]}, NaifIdBody(4),
                        Observer(NaifIdBody(399), Frame(GCRF{})), models, result);
    const Pos cell = std::get<Pos>(result.results.at(0).values.at(0));
    const auto [distance, azimuth] =
        Pos::convertComponentsToPlaneDistAz(std::get<Pos::PlaneDistAz>(cell.coordinates));
    EXPECT_EQ(static_cast<double>(distance), std::numeric_limits<double>::infinity());
    EXPECT_EQ(static_cast<double>(azimuth), 45.0);
}

// Per body and date: the light time to the Earth's centre (1e-7 s), the parallactic angle at Paris
// (1e-8 rad), the local hour angle and declination from Paris (1 mas on the sky), the apparent radii
// asin(R / D) of the Sun and Jupiter with R from pck00010 and D skyfield's astrometric distance (1e-9
// rad), and the Moon's equatorial horizontal parallax asin(6378.1366 / D), D the Earth's centre seen
// from the Moon's (1e-9 rad).
TEST(PositionTablesReference, ObserverQuantities) {
    std::map<int, std::vector<std::vector<std::string>>> byBody;
    for (const auto& r : refRows("observer-quantities.csv"))
        byBody[std::stoi(r[2])].push_back(r);
    const std::map<int, std::pair<int, double>> radius = {{10, {10, 696000.0}}, {5, {599, 71492.0}}};
    for (const auto& [body, rows] : byBody) {
        SCOPED_TRACE(body);
        const int id = radius.count(body) ? radius.at(body).first : body;
        std::vector<std::pair<double, double>> dates;
        for (const auto& r : rows)
            dates.emplace_back(number(r[0]), number(r[1]));
        const std::string size =
            radius.count(body) ? R"(, {"type": "AngularRadius", "unit": ["Rad"], "format": ["%.16fN"]})" : "";
        const std::string parallax =
            body == 301
                ? R"(, {"type": "EquatorialHorizontalParallax", "unit": ["Rad"], "format": ["%.16fN"]})"
                : "";
        const Json::Value t = table(parts(
            setDatesTT(dates), "\"id\": [" + std::to_string(id) + "], ",
            R"({"frame": "GCRF", "observer": 399, "output": [{"type": "LightTime", "format": ["%.10fN"]})" +
                size + parallax + R"(]},
               {"frame": "TrueOfDate", )" +
                kParis +
                R"(, "output": [{"type": "ParallacticAngle", "unit": ["Rad"], "format": ["%.15fN"]}]},
               {"frame": "BodyFixed", )" +
                kParis + R"(, "output": [{"type": "PosHaDec", "origin": "LocalMeridian", )" + kRad2 + "}]}"));
        const std::vector<double> lt = column(t, "LightTime"), pa = column(t, "ParallacticAngle"),
                                  ha = column(t, "PosHaDec-HourAngle"),
                                  dec = column(t, "PosLhaDec-Declination");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            EXPECT_NEAR(lt[i], number(r[3]), 1e-7) << i;
            EXPECT_NEAR(eraAnpm(pa[i] - number(r[4])), 0.0, 1e-8) << i;
            // Hour angles grow westwards: compare as directions of longitude -H.
            EXPECT_LT(
                separation_rad(-ha[i] / kDeg, dec[i] / kDeg, -number(r[5]) / kDeg, number(r[6]) / kDeg) /
                    kMas,
                1.0)
                << i;
            if (radius.count(body)) {
                EXPECT_NEAR(column(t, "AngularRadius")[i], std::asin(radius.at(body).second / number(r[8])),
                            1e-9)
                    << i;
            }
            if (body == 301) {
                EXPECT_NEAR(column(t, "EquatorialHorizontalParallax")[i], std::asin(6378.1366 / number(r[7])),
                            1e-9)
                    << i;
            }
        }
    }
}

// Jupiter's polar radius asin(a / D) (1 - f cos^2 B): a and f from pck00010 (71492 km, 66854 km), D
// skyfield's astrometric distance (ref/jupiter-distance.csv), B the latitude of the sub-observer point of
// tests/positions/sub-observer-points.csv at the same TDB dates: 1e-9 rad.
TEST(PositionTablesReference, PolarRadiusOfJupiter) {
    const auto distances = refRows("jupiter-distance.csv");
    std::map<double, double> latitude;
    for (const auto& r : csvRows("sub-observer-points.csv"))
        if (r[0] == 599.0)
            latitude[r[1] + r[2]] = r[4];
    const double a = 71492.0, f = (71492.0 - 66854.0) / 71492.0;
    for (const auto& r : distances) {
        const double d1 = number(r[0]), d2 = number(r[1]);
        const Json::Value t = table(
            parts(setDatesTT({{d1, d2}}, "TDB"), R"("id": [599], )",
                  R"({"frame": "GCRF", "observer": 399, "output": [{"type": "AngularRadius", "axis": "Polar",
                             "unit": ["Rad"], "format": ["%.17fN"]}]})",
                  kLightTime + R"(, "OrientationBody-Collection", "SubObserverPoint-Center")"));
        const double b = latitude.at(d1 + d2);
        const double wanted = std::asin(a / number(r[2])) * (1.0 - f * std::cos(b) * std::cos(b));
        EXPECT_NEAR(column(t, "AngularRadius")[0], wanted, 1e-9) << d1 << "+" << d2;
    }
}

// The constellation of the apparent geocentric direction, daily in 2024, against astropy on the rows at
// least 1 arcmin from a boundary (the Sun in Oph on 2024-12-10, in Sgr on 2024-12-20).
TEST(PositionTablesReference, ConstellationsOf2024) {
    std::map<int, std::map<int, std::string>> byBody;
    for (const auto& r : refRows("constellations.csv"))
        byBody[std::stoi(r[0])][std::stoi(r[1])] = r[2];
    ASSERT_EQ(byBody[10][344], "Oph");
    ASSERT_EQ(byBody[10][354], "Sgr");
    for (const auto& [body, days] : byBody) {
        SCOPED_TRACE(body);
        const Json::Value t = table(
            parts(R"("startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
                           "step": {"value": 1, "unit": "Day"}, "countStep": 366)",
                  "\"id\": [" + std::to_string(body) + "], ",
                  R"({"frame": "GCRF", "observer": 399, "output": [{"type": "Constellation"}]})"));
        const std::vector<std::string> names = columnTexts(t, "Phenomena");
        ASSERT_EQ(names.size(), 366u);
        // The boundary file writes the abbreviations in capitals, astropy in their usual case.
        for (const auto& [day, name] : days) {
            std::string upper = name;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char c) { return std::toupper(c); });
            EXPECT_EQ(names[day], upper) << "day " << day;
        }
    }
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

/// The phase-angle rows of tests/photometry/ref/photometry_reference.txt: body, tt1, tt2, light time only.
std::vector<std::vector<double>> phaseRows() {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/../photometry/ref/photometry_reference.txt");
    std::string line;
    std::getline(in, line); // "# 1. phase angles ..."
    std::vector<std::vector<double>> rows;
    while (std::getline(in, line) && line.rfind('{', 0) == 0) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream s(line.substr(1));
        std::vector<double> r(4);
        s >> r[0] >> r[1] >> r[2] >> r[3];
        rows.push_back(r);
    }
    if (rows.empty())
        throw std::runtime_error("no phase rows");
    return rows;
}

// The phase angle from the Earth's centre with the light time only, against the photometry reference (the
// target at the emission date, the Sun at its own emission date seen from it; jplephem and ERFA): 1e-9
// rad. The illuminated fraction is (1 + cos i) / 2 of that angle; the terminator distances are |2k - 1| r
// and (2 - 2k) r of that fraction and the apparent radius r of the same table.
TEST(PositionTablesReference, PhaseIlluminationAndTerminator) {
    std::map<int, std::vector<std::vector<double>>> byBody;
    for (const auto& r : phaseRows())
        byBody[static_cast<int>(r[0])].push_back(r);
    const std::string rad = R"("unit": ["Rad"], "format": ["%.17fN"])";
    for (const int body : {301, 199, 499}) {
        SCOPED_TRACE(body);
        const auto& rows = byBody.at(body);
        std::vector<std::pair<double, double>> dates;
        for (const auto& r : rows)
            dates.emplace_back(r[1], r[2]);
        const Json::Value t = table(parts(
            setDatesTT(dates), "\"id\": [" + std::to_string(body) + "], ",
            R"({"frame": "GCRF", "observer": 399, "output": [{"type": "Phase", )" + rad +
                R"(}, {"type": "IlluminatedFraction", "format": ["%.17fN"]}, {"type": "AngularRadius", )" +
                rad + R"(}, {"type": "AngularDistanceFromCenterToTerminator", )" + rad +
                R"(}, {"type": "AngularDistanceFromTerminatorToDarkLimb", )" + rad + "}]}",
            kLightTime + R"(, "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-noUT1mUTC")"));
        const std::vector<double> phase = column(t, "Phase"), k = column(t, "IlluminatedFraction"),
                                  r = column(t, "AngularRadius"),
                                  toTerminator = column(t, "AngularDistanceFromCenterToTerminator"),
                                  toDarkLimb = column(t, "AngularDistanceFromTerminatorToDarkLimb");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const double wantedK = (1.0 + std::cos(rows[i][3])) / 2.0;
            EXPECT_NEAR(phase[i], rows[i][3], 1e-9) << i;
            EXPECT_NEAR(k[i], wantedK, 1e-9) << i;
            EXPECT_NEAR(toTerminator[i], std::fabs(2.0 * wantedK - 1.0) * r[i], 1e-9 * r[i]) << i;
            EXPECT_NEAR(toDarkLimb[i], (2.0 - 2.0 * wantedK) * r[i], 1e-9 * r[i]) << i;
        }
    }
}

// The magnitudes of Mars by the Astronomical Almanac's 2013 law against skyfield's planetary_magnitude
// (Mallama and Hilton 2018; tests/photometry/planetary-magnitudes.csv, 200 dates 2000-2024) within 0.09
// mag, the largest difference of the two published laws over these dates (the photometry tests' bound):
// a check against gross faults of the table (a wrong body, date or unit is off by far more).
TEST(PositionTablesReference, MagnitudeOfMars) {
    std::vector<std::pair<double, double>> dates;
    std::vector<double> wanted;
    for (const auto& r : csvRows("../photometry/planetary-magnitudes.csv"))
        if (r[0] == 499.0) {
            dates.emplace_back(r[1], 0.0);
            wanted.push_back(r[2]);
        }
    const Json::Value t = table(parts(setDatesTT(dates), R"("id": [499], )",
                                      R"({"frame": "GCRF", "observer": 399, "output": [{"type": "Magnitude",
                                          "format": ["%.9fN"]}]})",
                                      kApparent + R"(, "Magnitude-AstronomicalAlmanac-2013")"));
    const std::vector<double> m = column(t, "Magnitude");
    ASSERT_EQ(m.size(), wanted.size());
    double worst = 0.0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        EXPECT_NEAR(m[i], wanted[i], 0.09) << i;
        worst = std::max(worst, std::fabs(m[i] - wanted[i]));
    }
    std::printf("Mars magnitude: max %.2e mag\n", worst);
}

// Mars's planetocentric solar longitude Ls through a whole request: 0 (its
// northern spring equinox) on 2024-11-12, as the Mars Climate Database
// calendar gives it. Ls grows by about 0.52 degrees a day then, and the
// equinox search of the same function lands within 12 h of that date, so
// the row at 2024-11-12 12:00 TT lies within 0.3 degrees of 0, the rows a
// day on either side about 0.5 degrees below and above.
TEST(PositionTablesReference, PlanetocentricOrbitalLongitudeOfSunOfMars) {
    const Json::Value t = table(parts(
        setDatesTT({{2460625.5, 0.5}, {2460626.5, 0.5}, {2460627.5, 0.5}}), "\"id\": [499], ",
        R"({"frame": "GCRF", "observer": 399, "output": [{"type": "PlanetocentricOrbitalLongitudeOfSun"}]})",
        kLightTime + R"(, "OrientationBody-Collection")"));
    const std::vector<double> ls = column(t, "PlanetocentricOrbitalLongitudeOfSun");
    ASSERT_EQ(ls.size(), 3u);
    EXPECT_NEAR(ls[1], 0.0, 0.3);
    EXPECT_NEAR(ls[0], ls[1] - 0.52, 0.05);
    EXPECT_NEAR(ls[2], ls[1] + 0.52, 0.05);
}

} // namespace
} // namespace orvel::test
