// "PosResidual": residuals of the places of shared/reference/apparent-geocentric.csv (skyfield on the same
// DE405 file, copied as tests/positions/apparent-geocentric.csv) given as observations, known offsets read
// back, the statistics against Python's statistics module (ref/residual_statistics.py, output pasted below),
// the structured record and the messages.
//
// Tolerances: 0.5 mas for astrometric places in GCRF and 2 mas for apparent places of date (the agreement of
// our positions with skyfield's, see tests/positions/ApparentReferenceTest.cpp); observation texts carry
// 1e-10 degree and 1e-6 arcsecond. Statistics within 1e-15 relative (the same sums in double).

#include "KindTablesSupport.h"
#include "TableTestSupport.h"

#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/observer/OutputPosResidual.h"

#include "config/ReaderOf.h"

#include <json/reader.h>
#include <json/writer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

// One row of the reference file. The date is kept as two doubles whose sum is the Julian day, so
// that its digits survive until julianDayText joins them. The angles are in degrees: the
// astrometric pair is tested in GCRF, the apparent pair in the frame of date.
struct Place {
    double jd1, jd2;
    int body;
    double astroRa, astroDec, appRa, appDec;
};

// Reads the whole file anew on each call. A file that cannot be opened gives an empty vector,
// which the count of 300 in the first table test catches.
std::vector<Place> readPlaces() {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/../positions/apparent-geocentric.csv");
    std::string line;
    // The first line holds the column titles and is dropped, since std::stod would throw on them.
    std::getline(in, line);
    std::vector<Place> places;
    while (std::getline(in, line)) {
        std::vector<double> v;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');)
            v.push_back(std::stod(cell));
        // The cells are taken by position: 0 and 1 the date, 2 the body, 3 and 4 the astrometric
        // place, 6 and 7 the apparent one. Cell 5 is skipped. A row needs at least eight numeric
        // cells, because the indexing is unchecked.
        places.push_back({v[0], v[1], static_cast<int>(v[2]), v[3], v[4], v[6], v[7]});
    }
    return places;
}

/// The Julian day jd1 + jd2 as one text without losing digits (jd1 is an integer plus one half).
std::string julianDayText(double jd1, double jd2) {
    // The two parts are not simply added: near 2451545 a double has steps of about 4.7e-10 day, or
    // 40 microseconds. Instead the whole days and the fraction are kept apart. For 2451544.5 and
    // 0.75, whole is 2451544 and fraction 1.25.
    double whole = std::floor(jd1);
    double fraction = (jd1 - whole) + jd2;
    // Carries whole days out of the fraction, so that it ends in [0, 1): 2451544 and 1.25 become
    // 2451545 and 0.25. Because floor rounds downwards, a negative jd2 borrows a day in the same
    // way. The carry must be added to whole before fraction is reduced.
    whole += std::floor(fraction);
    fraction -= std::floor(fraction);
    char text[64];
    // The two numbers are printed with nothing between them, as in "24515450.25000000000000000".
    // The digit before the point is the fraction's own 0, which the return line cuts out to leave
    // "2451545.25000000000000000".
    std::snprintf(text, sizeof text, "%.0f%.17f", whole, fraction);
    std::string s = text;
    const std::size_t dot = s.find('.');
    return s.substr(0, dot - 1) + s.substr(dot); // drop the fraction's leading 0
}

/// A latitude as "DMS180" text: sign, degrees, minutes, seconds with six decimals.
std::string dms(double deg) {
    // The sign is written apart from the degrees because an integer 0 cannot carry it: -0.5 has to
    // become "-0 30 0.000000", not "0 30 0.000000".
    const char* sign = deg < 0 ? "-" : "";
    double a = std::abs(deg);
    // The casts truncate, which is a floor here because a is not negative. For -12.5125 the steps
    // give 12 degrees, then 30.75 minutes, hence 30 minutes and 45 seconds: "-12 30 45.000000".
    int d = static_cast<int>(a);
    double m = (a - d) * 60.0;
    int mi = static_cast<int>(m);
    double s = (m - mi) * 60.0;
    char text[64];
    std::snprintf(text, sizeof text, "%s%d %d %.6f", sign, d, mi, s);
    return text;
}

// Models for the astrometric places: light time is the one aberration effect applied. The text is
// the inside of a JSON array, without brackets, since residualRequest adds them.
const std::string kAstrometric =
    R"("Aberration-LightTime-Newton", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A")";
// Models for the apparent places: light deflection and proper direction come on top of light time,
// together with a TAI-UTC model. The line break inside the raw string is plain white space to the
// JSON reader.
const std::string kApparent =
    R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1", "Aberration-ProperDirection-Relativity1",
       "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A", "TimeScale-TAImUTC-SOFA")";

/// A residual request of `body` seen from the geocentre in `frame`, with the given dates and observations.
std::string residualRequest(int body, const std::string& frame, const std::string& models,
                            const std::vector<std::string>& dates, const std::string& observations,
                            const std::string& extra = R"("observationsLocation": [])", int observer = 399,
                            const std::string& units = R"(["Degree", "DMS180"])") {
    // The dates go into the request as quoted strings, not JSON numbers, so that the digits made
    // by julianDayText are not cut by a conversion to double.
    std::string dateList;
    for (const std::string& d : dates)
        dateList += std::string(dateList.empty() ? "" : ", ") + "\"" + d + "\"";
    // The arguments are pasted in as they are: observations must already be a comma-separated list
    // of JSON arrays. A comma stands before extra, so it must hold at least one complete member,
    // and a test that leaves out observationsLocation has to pass some other member in its place.
    return R"({"defaultModels": [)" + models + R"(], "aliasModels": {}, "setDate": {"value": [)" + dateList +
           R"(], "unit": "JD", "timescale": "TT"}, "outputFormat": {"date": "JD"}, "table": {"id": [)" +
           std::to_string(body) + R"(], "content": [{"frame": ")" + frame + R"(", "observer": )" +
           std::to_string(observer) +
           R"(, "output": [{"type": "PosResidual", "format": ["%.9fN", "%.9fN", "%.9fN"],
           "observationsUnit": )" +
           units + R"(, "observationsData": [)" + observations + "], " + extra + "}]}]}}";
}

TEST(PosResidualTable, ReferencePlacesGiveResidualsBelowTheirTolerance) {
    const std::vector<Place> places = readPlaces();
    // Stops the test at once if the file is missing or has changed its length; with no places the
    // loops below would have nothing to compare.
    ASSERT_EQ(places.size(), 300u);
    double worst[2] = {0.0, 0.0};
    for (int body : {10, 301, 1, 2, 4, 5, 6, 7, 8, 9}) {
        // The flag selects a matching set of place columns, frame, models and tolerance, and is
        // also the index into worst.
        for (int apparent = 0; apparent < 2; ++apparent) {
            SCOPED_TRACE(std::to_string(body) + (apparent ? " apparent of date" : " astrometric"));
            std::vector<std::string> dates;
            std::string observations;
            std::vector<double> decs;
            for (const Place& p : places) {
                if (p.body != body)
                    continue;
                // Dates and observations are appended in the same pass because the table pairs
                // them by position: the observation at index i belongs to the date at index i.
                dates.push_back(julianDayText(p.jd1, p.jd2));
                const double ra = apparent ? p.appRa : p.astroRa;
                const double dec = apparent ? p.appDec : p.astroDec;
                char text[128];
                // The right ascension goes in as decimal degrees and the declination as
                // sexagesimal text, matching the default units "Degree" and "DMS180" of
                // residualRequest, so both readers are exercised.
                std::snprintf(text, sizeof text, "[\"%.10f\", \"%s\"]", ra, dms(dec).c_str());
                observations += std::string(observations.empty() ? "" : ", ") + text;
                decs.push_back(dec);
            }
            const TableRows table =
                runRequest(residualRequest(body, apparent ? "TrueOfDate" : "GCRF",
                                           apparent ? kApparent : kAstrometric, dates, observations));
            // The checks below use the row index for dates and decs as well, so the counts must
            // agree before the loop starts.
            ASSERT_EQ(table.rows.size(), dates.size());
            const double tolerance_mas = apparent ? 2.0 : 0.5;
            for (std::size_t i = 0; i < table.rows.size(); ++i) {
                const double dRa = std::stod(table.rows[i].at("Residual-Longitude-2"));
                const double dRaCosDec = std::stod(table.rows[i].at("Residual-LongitudeCosLatitude-3"));
                const double dDec = std::stod(table.rows[i].at("Residual-Latitude-4"));
                // The column scaled by the cosine is used here, because a difference in right
                // ascension shrinks on the sky towards the poles: at declination 60, 1 mas of it
                // is 0.5 mas of arc. The columns are in arcseconds, hence the factor 1000.
                const double separation_mas = std::hypot(dRaCosDec, dDec) * 1000.0;
                EXPECT_LT(separation_mas, tolerance_mas) << dates[i];
                // Ties the scaled column to the plain one. The cosine is taken from the observed
                // declination, while the residual uses the computed one; the two differ by a few
                // mas at most, which changes a product this small by far less than 1e-8.
                EXPECT_NEAR(dRaCosDec, dRa * std::cos(decs[i] * M_PI / 180.0), 1e-8);
                worst[apparent] = std::max(worst[apparent], separation_mas);
            }
        }
    }
    std::cout << "largest residual: astrometric " << worst[0] << " mas, apparent of date " << worst[1]
              << " mas\n";
}

TEST(PosResidualTable, KnownOffsetsComeBack) {
    // The Moon's astrometric places with offsets added to the observations (from 0.1" to 10 degrees); the
    // table gives the offsets back within 0.5 mas. The right ascension is written in "Deg360" and crosses 0h.
    const std::vector<Place> places = readPlaces();
    struct Offset {
        double ra_deg, dec_deg;
    };
    // The cases cover 0.1 arcsecond in both coordinates, one arcminute in right ascension alone,
    // 10 degrees in both, and 200 degrees, which is past half a turn and must come back as -160.
    // The Moon's declination plus 10 degrees stays well short of the pole.
    const Offset offsets[] = {{0.1 / 3600, -0.1 / 3600}, {1.0 / 60, 0.0}, {-10.0, 10.0}, {200.0, -3.0}};
    for (const Offset& offset : offsets) {
        SCOPED_TRACE(offset.ra_deg);
        std::vector<std::string> dates;
        std::string observations;
        for (const Place& p : places) {
            if (p.body != 301)
                continue;
            dates.push_back(julianDayText(p.jd1, p.jd2));
            // std::fmod keeps the sign of its first argument, so 720 is added to make it positive.
            // A right ascension of 5 with the offset -10 gives 715 and then 355, within the range
            // of "Deg360".
            const double ra = std::fmod(p.astroRa + offset.ra_deg + 720.0, 360.0);
            char text[128];
            std::snprintf(text, sizeof text, "[\"%.10f\", \"%.10f\"]", ra, p.astroDec + offset.dec_deg);
            observations += std::string(observations.empty() ? "" : ", ") + text;
        }
        // Unlike the first test, both coordinates are decimal degrees here, so the last argument
        // replaces the default units; the two before it repeat their defaults to reach it.
        const TableRows table =
            runRequest(residualRequest(301, "GCRF", kAstrometric, dates, observations,
                                       R"("observationsLocation": [])", 399, R"(["Deg360", "Deg180"])"));
        // The longitude offset as a difference brought into [-180, 180).
        const double wantRa =
            std::remainder(offset.ra_deg, 360.0) == 180.0 ? -180.0 : std::remainder(offset.ra_deg, 360.0);
        // The offsets return with their own sign, which fixes the direction of the difference as
        // observed minus computed. For the offset of 200 degrees the expected longitude residual
        // is -160 * 3600 = -576000 arcseconds.
        for (const auto& row : table.rows) {
            // 0.5 mas on the sky is 0.5 mas / cos(dec) in right ascension; the Moon stays within 28.6 deg.
            EXPECT_NEAR(std::stod(row.at("Residual-Longitude-2")), wantRa * 3600.0, 5e-4 / std::cos(0.5));
            EXPECT_NEAR(std::stod(row.at("Residual-Latitude-4")), offset.dec_deg * 3600.0, 5e-4);
        }
    }
}

TEST(PosResidualTable, ResidualOfTwoDirections) {
    // Degrees in, degrees out; the second element of kind 1 is scaled by cos(computed latitude).
    struct Case {
        std::array<double, 2> observed, computed;
        int kind;
        ResidualPair want;
    };
    // In the third row the scale must come from the computed latitude: cos 60 gives 0.5, while the
    // observed latitude 61 would give 0.485. In the fourth row a difference of exactly half a turn
    // must be -180, not 180, as the range is closed at its lower end.
    const Case cases[] = {
        {{359.9, 10.0}, {0.1, 10.0}, 0, {-0.2, 0.0}}, // across 0h, not 359.8
        {{0.1, 10.0}, {359.9, 10.0}, 0, {0.2, 0.0}},
        {{30.0, 61.0}, {29.0, 60.0}, 1, {0.5, 1.0}},           // at latitude 60 the scaled residual is half
        {{10.0, 89.999}, {190.0, 89.998}, 0, {-180.0, 0.001}}, // the other side of the pole
        {{10.0, -89.5}, {10.0, -90.0}, 1, {0.0, 0.5}},
        {{200.0, 0.0}, {-160.0, 0.0}, 0, {0.0, 0.0}}, // the same longitude in two ranges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.observed[0]);
        const ResidualPair got = getPosResidual(c.observed, c.computed, c.kind);
        EXPECT_NEAR(got[0], c.want[0], 1e-9);
        EXPECT_NEAR(got[1], c.want[1], 1e-9);
    }
    // Kinds other than 0 and 1 are refused with an error instead of falling back to one of them.
    EXPECT_EQ(anyErrorOf([] {
                  getPosResidual({0, 0}, {0, 0}, 2);
              }),
              "Orvel::getPosResidual : Unknown kind of computed residuals");
    // A NaN longitude must pass through the wrapping into [-180, 180) and stay visible in the
    // result, not turn into an ordinary number.
    const ResidualPair nan = getPosResidual({std::nan(""), 0}, {0, 0}, 0);
    EXPECT_TRUE(std::isnan(nan[0]));
}

// min, max, mean, mean absolute, rms, population standard deviation, population variance (pairs), then the
// population covariance and the Pearson coefficient.
struct Statistics {
    ResidualPair minimum, maximum, mean, meanAbs, rms, stdev, variance;
    double covariance, pearson;
};

void expectStatistics(const StatisticPosResidual& got, const Statistics& want, std::size_t n) {
    // The tolerance is 1e-15 absolute for expected values up to 1 and relative above that: 12.25
    // is allowed about 1.2e-14.
    const auto near = [](double a, double b) {
        EXPECT_NEAR(a, b, 1e-15 * std::max(1.0, std::abs(b)) + 1e-22);
    };
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        near(got.minimum[k], want.minimum[k]);
        near(got.maximum[k], want.maximum[k]);
        near(got.meanArithmeticError[k], want.mean[k]);
        near(got.meanAbsoluteError[k], want.meanAbs[k]);
        near(got.rootMeanSquareDeviation[k], want.rms[k]);
        near(got.standardDeviation[k], want.stdev[k]);
    }
    // The variances are two separate members in the result, not a pair, so they are compared
    // outside the loop over the coordinates.
    near(got.varianceFirst, want.variance[0]);
    near(got.varianceSecond, want.variance[1]);
    near(got.covariance, want.covariance);
    // The coefficient is a quotient built from several sums and gathers more rounding than they
    // do, hence the wider tolerance.
    EXPECT_NEAR(got.correlationPearson, want.pearson, 1e-12);
    EXPECT_EQ(got.numberOfResiduals, n);
}

TEST(PosResidualStatistics, AgainstPythonStatistics) {
    // Both columns mix positive and negative values, so that the mean and the mean absolute value
    // differ and a confusion of the two would show.
    const std::vector<ResidualPair> twenty = {
        {0.00015617149391345924, 0.00011697893600278833},  {0.00029914131375897535, 7.3170917932672086e-05},
        {-0.00010295226063812629, 8.9537432387317201e-05}, {0.00017886849045285234, 8.0714920732975946e-05},
        {-0.00012434987125402812, 7.8361509621752381e-05}, {0.00018297139112916455, 2.2690916169707808e-05},
        {2.0688877507151268e-05, 0.0001987984095282086},   {-0.00014220311929222072, -1.0974424078721582e-05},
        {5.844723794106921e-05, 0.00017915366155219024},   {2.2103650427805543e-05, 7.8698864936781822e-05},
        {-4.7699509934489117e-05, 0.00012017860090049559}, {0.00018027797361429268, 9.3865902890456068e-05},
        {0.0002216273785061002, 0.00012437748218690234},   {-4.7320902815102924e-05, 0.00013721326352972705},
        {7.1043072078312114e-05, 2.9000387040309768e-05},  {0.0002623161078010828, 0.00017852431545065299},
        {-4.1915822256618216e-05, 0.0001149918276099917},  {-0.00015154749137915745, 8.8337902105509533e-05},
        {0.00013256515337700661, 0.00012806062377066147},  {0.00029598899666049552, 1.189182938635129e-05}};
    expectStatistics(getStatisticsPosResidual(twenty),
                     Statistics{{-0.00015154749137915745, -1.0974424078721582e-05},
                                {0.00029914131375897535, 0.0001987984095282086},
                                {7.1211107979901231e-05, 9.6678663982836525e-05},
                                {0.00013701000573687551, 9.7776106390708682e-05},
                                {0.00016122357004837813, 0.00011090235339921258},
                                {0.00014464445250136329, 5.4337536933298941e-05},
                                {2.0922017639419139e-08, 2.9525679199776265e-09},
                                1.7085314390057945e-10,
                                0.021738083087972745},
                     20);
    // Residuals 1 and 3: the standard deviation is 1 (division by n), not the square root of 2.
    const std::vector<ResidualPair> two = {{1, -2}, {3, 5}};
    expectStatistics(getStatisticsPosResidual(two),
                     Statistics{{1, -2},
                                {3, 5},
                                {2, 1.5},
                                {2, 3.5},
                                {2.2360679774997898, 3.8078865529319543},
                                {1, 3.5},
                                {1, 12.25},
                                3.5,
                                1},
                     2);
    // One residual: the mean is the value, the deviation 0, the Pearson coefficient NaN.
    const StatisticPosResidual one = getStatisticsPosResidual({{2.5, -1.0}});
    EXPECT_EQ(one.meanArithmeticError[0], 2.5);
    EXPECT_EQ(one.standardDeviation[1], 0.0);
    EXPECT_TRUE(std::isnan(one.correlationPearson));
    EXPECT_EQ(one.numberOfResiduals, 1u);
    // An empty list is accepted and gives zeros: no start value of the minimum and maximum search,
    // and no 0/0 from the mean, may reach the result.
    const StatisticPosResidual none = getStatisticsPosResidual({});
    EXPECT_EQ(none.numberOfResiduals, 0u);
    EXPECT_EQ(none.maximum[0], 0.0);
    EXPECT_EQ(none.covariance, 0.0);
}

TEST(PosResidualTable, RequestErrors) {
    const std::vector<std::string> tenDates{"2451545.0", "2451546.0", "2451547.0", "2451548.0", "2451549.0",
                                            "2451550.0", "2451551.0", "2451552.0", "2451553.0", "2451554.0"};
    // Nine observations serve the cases where the counts must differ; ten completes the list to
    // match tenDates.
    std::string nine;
    for (int i = 0; i < 9; ++i)
        nine += std::string(i ? ", " : "") + R"(["10", "0 0 0"])";
    const std::string ten = nine + R"(, ["10", "0 0 0"])";
    // Ten identical locations, one per date, all the geocentre in GCRF. With the observer 0 they
    // are a valid request, used after the error cases; the cases below each break one condition on
    // them.
    const std::string geocentres = [] {
        std::string list = R"("observationsLocation": [)";
        for (int i = 0; i < 10; ++i)
            list += std::string(i ? ", " : "") + R"({"frame": "GCRF", "observer": 399})";
        return list + "]";
    }();
    struct Case {
        const char* what;
        std::string request, message;
    };
    // Some cases also fix the order of the checks. The entry with three elements is the tenth, so
    // the count is right and its size is what fails. In the case with nine observations and ten
    // locations, the count also differs from the dates, yet the message about the locations must
    // be the one reported.
    const Case cases[] = {
        {"nine observations for ten dates", residualRequest(301, "GCRF", kAstrometric, tenDates, nine),
         "Posresidual : The size of the vectors must be the same, between the time and observation vector"},
        {"three entries", residualRequest(301, "GCRF", kAstrometric, tenDates, nine + R"(, ["1", "2", "3"])"),
         "Posresidual : invalid position size in observationsData"},
        {"unknown reading unit",
         residualRequest(301, "GCRF", kAstrometric, tenDates, ten, R"("observationsLocation": [])", 399,
                         R"(["Degrees", "DMS180"])"),
         "ParseData : Unkown type Degrees"},
        {"locations and observations differ",
         residualRequest(301, "GCRF", kAstrometric, tenDates, nine, geocentres, 0),
         "Posresidual : The size of the vectors must be the same, between the observationsLocation and "
         "observationsData vector"},
        {"locations with an observer other than 0",
         residualRequest(301, "GCRF", kAstrometric, tenDates, ten, geocentres, 399),
         "Posresidual : if the array observersLocation is not empty, then the main 'observer' should be 0."},
        {"a location in another frame",
         residualRequest(301, "TrueOfDate", kApparent, tenDates, ten, geocentres, 0),
         "Posresidual : all frames of observationsLocation should have the same value as the main 'frame'."},
        {"no observationsLocation", residualRequest(301, "GCRF", kAstrometric, tenDates, ten, R"("x": 0)"),
         "ConfigReader::get(): missing key 'observationsLocation'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = requestError(c.request);
        // The message is compared up to the length of the expected text, so whatever follows it is
        // left open; the full message is printed on failure.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
    }
    // Per-row geocentres with the barycentre as the table's observer give the geocentric residuals.
    const TableRows perRow =
        runRequest(residualRequest(301, "GCRF", kAstrometric, tenDates, ten, geocentres, 0));
    const TableRows geocentric = runRequest(residualRequest(301, "GCRF", kAstrometric, tenDates, ten));
    ASSERT_EQ(perRow.rows.size(), 10u);
    // Compares the rows as a whole, so the two ways to name the geocentre must agree to the last
    // printed digit and not just within a tolerance.
    EXPECT_EQ(perRow.rows, geocentric.rows);
}

TEST(PosResidualStructured, RecordMatchesTheColumns) {
    const std::vector<Place> places = readPlaces();
    std::vector<JulianDay<TT>> dates;
    std::string observations;
    // Takes the first five places of body 4; the size test on dates ends the selection.
    for (const Place& p : places)
        if (p.body == 4 && dates.size() < 5) {
            dates.emplace_back(p.jd1, p.jd2);
            char text[128];
            // The offsets are chosen for the checks on the record: 0.001 degree is 3.6 arcseconds
            // and -0.002 degree is -0.12 arcminute.
            std::snprintf(text, sizeof text, "[\"%.10f\", \"%.10f\"]", p.astroRa + 0.001, p.astroDec - 0.002);
            observations += std::string(observations.empty() ? "" : ", ") + text;
        }
    // The declination has a different unit from the two longitude members on purpose: a unit
    // applied to the wrong member, or one unit used for all, would show as a factor of 60.
    const std::string element = R"({"type": "PosResidual", "observationsUnit": ["Degree", "Degree"],
        "observationsLocation": [], "observationsData": [)" +
                                observations + R"(],
        "mapUnit": {"date": "JD", "deltaRA": "Arcsec", "deltaRAcosDEC": "Arcsec", "deltaDEC": "Arcmin"},
        "mapFormat": {"date": "%23.16fT ", "deltaRA": "%.9fN", "deltaRAcosDEC": "%.9fN", "deltaDEC": "%.12fN"}})";
    tablegenerator::OutputPosResidual output;
    ConfigReader reader = readerOf({element.c_str()});
    // The output is driven directly here, without a table request around it, so the test itself
    // loads the configuration and sets the time scale before asking for results.
    output.loadConfig(reader);
    output.setTimeScaleInForce("TT");
    std::unique_ptr<Orvel> engine = makeEngine(
        makeRequestReader("{}", readTextFile(kindCasesDir() + "library-de405.json"), kindSourceDir()));
    // The same models as kAstrometric, fetched by name; together with the GCRF observer below they
    // match the astrometric places used as observations.
    const AppliedModel models(
        engine->getModels({"Aberration-LightTime-Newton", "TimeScale-GeocentricTTmTDB-SOFA",
                           "OrientationBody-Earth-IAU2006A"}));
    const Observer geocentre(NaifIdBody(399), Frame(GCRF{}));
    tablegenerator::StructuredWriter writer;
    output.generateobsStructured(*engine, dates, {dates.front(), dates.back()}, NaifIdBody(4), geocentre,
                                 models, writer);
    tablegenerator::VectorResultComputation columns;
    // The same output object computes the table's columns from the same dates and models, which
    // gives the values the record is held against.
    output.vcomputeobs(*engine, dates, {}, NaifIdBody(4), geocentre, models, columns);
    std::stringstream text;
    // The record is written out as JSON text and parsed again, so the checks see what a reader of
    // the file would get, after any loss in the number format.
    text << writer.document;
    Json::Value doc;
    text >> doc;
    const Json::Value& record = doc["positionResiduals"];
    ASSERT_EQ(record["data"].size(), 5u);
    for (unsigned i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Json::Value& row = record["data"][i];
        // The three columns are the longitude, the scaled longitude and the latitude residual, in
        // arcseconds. std::get throws if a column holds something other than an Angle.
        const double column1 = static_cast<double>(std::get<Angle>(columns.results[0].values[i]));
        const double column2 = static_cast<double>(std::get<Angle>(columns.results[1].values[i]));
        const double column3 = static_cast<double>(std::get<Angle>(columns.results[2].values[i]));
        EXPECT_NEAR(row["deltaRA"].asDouble(), column1, 1e-9);
        EXPECT_NEAR(row["deltaRAcosDEC"].asDouble(), column2, 1e-9);
        // The record has arcminutes and the column arcseconds, so the factor 60 brings them
        // together before the comparison.
        EXPECT_NEAR(row["deltaDEC"].asDouble() * 60.0, column3, 1e-9) << "deltaDEC in arcminutes";
        // Checks against the offsets themselves: the comparison with the columns alone would miss
        // an error shared by both outputs. The tolerances are 1 mas here and 6 mas for the
        // declination, which is in arcminutes.
        EXPECT_NEAR(row["deltaRA"].asDouble(), 3.6, 1e-3);
        EXPECT_NEAR(row["deltaDEC"].asDouble(), -0.12, 1e-4);
        EXPECT_TRUE(row["date"].isNumeric());
    }
    const Json::Value& statistics = record["statistics"];
    for (const char* member : {"minimum", "maximum", "meanArithmeticError", "meanAbsoluteError",
                               "rootMeanSquareDeviation", "standardDeviation"}) {
        SCOPED_TRACE(member);
        for (const char* key : {"deltaRA", "deltaDEC", "deltaRAcosDEC"})
            EXPECT_TRUE(statistics[member][key].isNumeric()) << key;
    }
    EXPECT_EQ(statistics["numberOfResiduals"].asUInt64(), 5u);
    EXPECT_TRUE(statistics["correlationCoefficientPearson"]["deltaRA-deltaDEC"].isNumeric());
    // The covariance in arcsec x arcmin: the one of the degrees times 3600 x 60.
    std::vector<ResidualPair> plain, scaled;
    // Computes the residuals once more in degrees, without the units of mapUnit. The plain list is
    // used because the covariance is that of deltaRA, not of deltaRAcosDEC.
    output.computeResiduals(*engine, dates, NaifIdBody(4), geocentre, models, plain, scaled);
    EXPECT_NEAR(statistics["covariance"]["deltaRA-deltaDEC"].asDouble(),
                getStatisticsPosResidual(plain).covariance * 3600.0 * 60.0, 1e-15);

    // One residual: the covariance is 0, not NaN, and the Pearson coefficient has no value.
    tablegenerator::OutputPosResidual single;
    // This configuration has neither mapUnit nor mapFormat, so it also shows that the record can
    // be made without them. The observation itself is arbitrary: with one residual, the deviation
    // from the mean is 0 whatever its value.
    ConfigReader one = readerOf({R"({"type": "PosResidual", "observationsUnit": ["Degree", "Degree"],
        "observationsLocation": [], "observationsData": [["10", "20"]]})"});
    single.loadConfig(one);
    single.setTimeScaleInForce("TT");
    tablegenerator::StructuredWriter oneWriter;
    single.generateobsStructured(*engine, {dates.front()}, {dates.front(), dates.front()}, NaifIdBody(4),
                                 geocentre, models, oneWriter);
    const Json::Value& oneStatistics = oneWriter.document["positionResiduals"]["statistics"];
    EXPECT_EQ(oneStatistics["covariance"]["deltaRA-deltaDEC"].asDouble(), 0.0);
    // JSON has no NaN, so the undefined coefficient has to appear as null.
    EXPECT_TRUE(oneStatistics["correlationCoefficientPearson"]["deltaRA-deltaDEC"].isNull());
}

} // namespace
} // namespace orvel::test
