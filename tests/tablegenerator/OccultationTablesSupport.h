#pragma once
// What the occultation table tests share: the DE405 library of the horizon
// tables (UT1 - TT fixed at -69.184 s) with the Hipparcos extract and a star
// name list that the tests write in the IAU layout, the models of the
// occultation searches, whole requests and the strict JSON parse.
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "PositionTablesSupport.h"
#include "StructuredDocumentSupport.h"
#include "TableTestSupport.h"
#include "config/ReaderOf.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/AppliedModel.h"

namespace orvel::test {

/// One line of ref/occultation_tables_geocentric.out.
struct ReferenceMinimum {
    int target;
    double jd, separation_deg, ratio;
};

/// One line of ref/occultation_tables_paris.out or _star.out: the contacts seen from Paris.
struct ReferenceLocal {
    int target;
    double p1_jd, p4_jd;
    double sunP1_deg, sunP4_deg, objectP1_deg, objectP4_deg;
};

/// The reference of `target` nearest `jd`.
template <std::size_t N>
const ReferenceMinimum& referenceNear(const ReferenceMinimum (&list)[N], int target, double jd) {
    const ReferenceMinimum* best = nullptr;
    for (const ReferenceMinimum& m : list)
        if (m.target == target && (best == nullptr || std::fabs(m.jd - jd) < std::fabs(best->jd - jd)))
            best = &m;
    if (best == nullptr)
        throw std::runtime_error("no reference for " + std::to_string(target));
    return *best;
}

/// A name list in the column layout of the IAU Catalog of Star Names (2022): eta Psc is "Alpherg"; omi Psc
/// (4.26) is fainter than the listings' limit of 4, Hamal (2.01) far from the Moon's path in 2008.
inline const std::string& starNamesFile() {
    static const std::string path = [] {
        const std::string file =
            ::testing::TempDir() + "/occultation-star-names-" + std::to_string(::getpid()) + ".txt";
        std::ofstream out(file);
        out << "# written by the occultation table tests\n"
               "ALPHERG           Alpherg                        eta         Psc                 3.62       "
               "7097    \n"
               "TORCULAR          Torcular                       omi         Psc                 4.26       "
               "8198    \n"
               "HAMAL             Hamal                          alf         Ari                 2.01       "
               "9884    \n";
        return file;
    }();
    return path;
}

inline const std::string& occultationLibraryText() {
    static const std::string text = [] {
        std::string t = readTextFile(std::string(ORVEL_TEST_DIR) + "/cases/library-de405-horizon.json");
        const std::string anchor = R"("constellationboundaryprovider")";
        t.replace(t.find(anchor), 0,
                  R"("starcatalogprovider": {
            "catalogs": {"HIPPARCOS-311": {"file": "($SOURCE_DIR)/data/stars/hip2.dat"},
                         "IAU-CSN-2022": {"file": ")" +
                      starNamesFile() + R"("}},
            "searchorder": {"position": ["HIPPARCOS-311"], "magnitude": ["HIPPARCOS-311"],
                            "name": ["IAU-CSN-2022"]}},
            )");
        return t;
    }();
    return text;
}

inline Orvel& occultationEngine() {
    static const std::unique_ptr<Orvel> engine =
        makeEngine(makeRequestReader("{}", occultationLibraryText(), sourceDir()));
    return *engine;
}

inline const std::string kOccultationModels =
    R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Collection",
    "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA", "Occultation-VEXA2021-CenterOfMass",
    "SubSolarPoint-Center", "SubObserverPoint-Center", "Magnitude-AstronomicalAlmanac-2013", "Refraction-Nautical")";

inline const AppliedModel& occultationModels() {
    static const AppliedModel models = [] {
        const std::string list = "[" + kOccultationModels + "]";
        Json::Value names = parseJson(list);
        std::vector<std::string> keys;
        for (const Json::Value& n : names)
            keys.push_back(n.asString());
        return AppliedModel(occultationEngine().getModels(keys));
    }();
    return models;
}

inline const std::string kGeocentre = R"("frame": "TrueOfDate", "observer": 399, )";
inline const std::string kParis = R"("frame": "TrueOfDate", "observer": {"body": 399, "longitude": "2.35",
    "latitude": "48.85", "altitude": "0", "celestiodeticFrame": "WGS84"}, )";

/// A request of one part dated by `dates` (the request's date keys) for `target` (such as "\"id\": [499], ").
inline std::string occultationRequest(const std::string& dates, const std::string& target,
                                      const std::string& location, const std::string& output,
                                      bool skipEmpty = false) {
    return R"({"defaultModels": [)" + kOccultationModels + R"(], "aliasModels": {}, )" + dates +
           R"(, "outputFormat": {"date": "JD", "skipEmptyLine": )" + (skipEmpty ? "true" : "false") +
           R"(}, "table": {)" + target + R"("content": [{)" + location + R"("output": [)" + output + "]}]}}";
}

inline Json::Value occultationTable(const std::string& request) {
    ConfigReader reader = makeRequestReader(request, occultationLibraryText(), sourceDir());
    return parseJson(computeTableJson(occultationEngine(), reader));
}

inline std::string requestError(const std::string& request) {
    const std::string text = anyErrorOf([&] { occultationTable(request); });
    return text.substr(0, text.find("-> in array:"));
}

inline JulianDay<TT> ttFromJd(double jd) {
    return JulianDay<TT>(std::floor(jd), jd - std::floor(jd));
}

inline std::string printed(const Json::Value& value) {
    std::stringstream text;
    text << value;
    return text.str();
}

inline std::string textOf(const ConfigWriter& writer) {
    std::stringstream text;
    text << writer;
    return text.str();
}

} // namespace orvel::test
