// The built-in model documents of the versions "2019.0" to "2022.0".
//
// Each version is a model document (one section per model it provides,
// layered beneath the user's configuration) and a preload document (the
// models added to every computation). The documents are cumulative: each
// version holds every section of the previous one unchanged, so only the
// sections a version adds are written here.

#include "engine/DefaultModelDocuments.h"

#include <iterator>

namespace orvel {
namespace internal {

namespace {

// The sections of the first version, then those each later version adds.
// Every run after the first starts with the comma that parts it from the
// sections before it.
const char* const kModelsAdded[] = {
    R"json(
    // Models of every version
    "Aberration-LightTime-Newton": {"maxIteration": 4, "tolerance": 1E-20},
    "Aberration-ProperDirection-Relativity1": {},
    "Aberration-LightDeflection-Relativity1": {},
    "TimeScale-GeocentricTTmTDB-Zero": {},
    "TimeScale-GeocentricTTmTDB-SOFA": {},
    "TimeScale-GeocentricTTmTDB-Calcephprovider": {},
    "TimeScale-TAImUTC-SOFA": {},
    "TimeScale-UT1mTT-noUT1mUTC": {},
    "OrientationBody-Earth-IAU2000A": {"celestialPoleOffset": false, "polarMotion": false},
    "OrientationBody-Earth-IAU2000B": {"celestialPoleOffset": false, "polarMotion": false},
    "OrientationBody-Earth-IAU2006A": {"celestialPoleOffset": false, "polarMotion": false},
    "OrientationBody-Calcephprovider": {},
    "OrientationBody-Collection": {"list": [{"body": [399], "model": "OrientationBody-Earth-IAU2006A"}], "default": "OrientationBody-Calcephprovider"},
    "Magnitude-AstronomicalAlmanac-2013": {},
    "Refraction-Radau": {"maxIteration": 10, "tolerance": 1E0},
    "EquationOfTime-Hughes1989": {},
    "Transit-SearchZero": {},
    "RiseSet-SearchZero": {},
    "SubObserverPoint-Center": {},
    "SubSolarPoint-Center": {},
    "TimeScale-UT1mTT-EOPUT1mUTC": {},
    "TimeScale-UT1mTT-EOPUT1mUTCSplineLongTerm": {},
    "Magnitude-Mallama-2018": {},
    "SubObserverPoint-Surface": {"maxIteration": 3, "tolerance": 1E-20},
    "Magnitude-Calcephprovider": {"equationH": ["BODY{id}_MAG_H"], "equationMeanOpposition": ["BODY{id}_MAG_MO"], "equationSumTerms": ["BODY{id}_MAG_COMET_M1"], "equationHG": ["BODY{id}_MAG_HG"]},
    "SolarEclipse-VEXA2021-CenterOfMass": {},
    "Occultation-VEXA2021-CenterOfMass": {},
    "Scattering-Lambert": {},
    "Scattering-Minnaert": {"constantV": ["BODY{id}_MINNAERT_V"]},
    "Scattering-Collection": {"list": [], "default": "Scattering-Lambert"},
    "Magnitude-Allen-1976": {},
    "Magnitude-Liu-2023": {})json",
    R"json(,
    // Added in 2020.0
    "Transit-Recurrence": {},
    "RiseSet-Cache": {})json",
    R"json(,
    // Added in 2021.0
    "AirMass-Pickering2002": {},
    "Refraction-Nautical": {"maxIteration": 10, "tolerance": 1E0},
    "Refraction-Bennett-G": {"maxIteration": 10, "tolerance": 1E0},
    "Refraction-Hohenkerk-1985": {"maxIteration": 10, "tolerance": 1E0, "temperature": 15, "pressure": 1013.25, "relativeHumidity": 0.8, "waveLength": 100, "tropopauseHeight": 11, "negligibleRefractionHeight": 80, "temperatureLapseRateKelvinPerKm": 6.5, "exponentOfTemperature": 18.36},
    "Refraction-VEXA2021-Analytic": {"maxIteration": 10, "tolerance": 1E0, "temperature": 15, "pressure": 1013.25},
    "Refraction-VEXA2021-Numerical": {"maxIteration": 10, "tolerance": 1E0, "temperature": 15, "pressure": 1013.25, "relativeHumidity": 0.8, "waveLength": 100, "integrator": "Dopri8"},
    "Refraction-SOFA": {"maxIteration": 10, "tolerance": 1E0, "temperature": 15, "pressure": 1013.25, "relativeHumidity": 0.8, "waveLength": 100},
    "RiseSet-FixedSize": {"apparentRadii": {}})json",
    R"json(,
    // Added in 2022.0
    "SolarEclipse-VEXA2021-CenterOfFigure": {"COMCOFMoonVectorName": "BODY301_VECTOR_COM_COF"},
    "Occultation-VEXA2021-CenterOfFigure": {"COMCOFMoonVectorName": "BODY301_VECTOR_COM_COF"},
    "Visibility-Belokrylov2011": {"extinctionCoefficient": 0.25},
    "Visibility-FixedArcusVisionis": {"arcusVisionis": {}, "default": 8, "minimalElevation": 0, "minimalElongation": 0},
    "Visibility-Time": {"accuracy": 1, "delayCriterion": {}, "default": 15},
    "Visibility-Elongation": {"elongationCriterion": {}, "default": 10, "minimalElevation": 0},
    "Visibility-MagnitudeArcusVisionis": {"arcusVisionis": [-2.47, -1.23], "minimalElevation": 0},
    "HeliacalRiseSet-Gadre2008": {},
    "Visibility-Schaefer1993": {"relativeHumidity": 0.5, "bCity": 0, "equationbNight": 0})json",
};

// Matched to kModelsAdded by position. Unlike the sections above, these lists are not cumulative:
// each one is complete in itself. 2019.0 preloads four models, 2020.0 and 2021.0 the same two
// eclipse and occultation models, and 2022.0 none. Orvel::getModels looks up every preloaded name
// and throws for one that is not loaded, so a name may appear here only if the model document of
// the same version has a section for it.
const char* const kPreloads[] = {
    R"json({"preload": ["Transit-SearchZero", "RiseSet-SearchZero", "SubObserverPoint-Center", "SubSolarPoint-Center"]}
)json",
    R"json({"preload": ["SolarEclipse-VEXA2021-CenterOfMass", "Occultation-VEXA2021-CenterOfMass"]}
)json",
    R"json({"preload": ["SolarEclipse-VEXA2021-CenterOfMass", "Occultation-VEXA2021-CenterOfMass"]}
)json",
    R"json({"preload": []}
)json",
};

// Both arrays hold pointers of one type, so equal sizes in bytes mean equal numbers of entries.
// The list of version names lies outside this check; getModelsConfig compares it at run time.
static_assert(sizeof(kModelsAdded) == sizeof(kPreloads), "one preload document per version");

} // namespace

// Builds each document from the running text of all sections so far. The first run holds 32
// sections and the later ones add 2, 8 and 9, so the four documents hold 32, 34, 42 and 51.
std::vector<std::string> defaultModelDocuments() {
    std::vector<std::string> documents;
    // Kept without the outer braces, so that the next run can be appended directly; its leading
    // comma then parts it from the last section already here.
    std::string sections;
    for (const char* added : kModelsAdded) {
        // The line breaks inside the runs must survive the joining: the runs carry // comment
        // lines, and on a single line the first of them would swallow everything after it.
        sections += added;
        // Each document is a closed copy of the text at this point, so later runs do not change
        // it. For 2020.0 it is an opening brace, the first run, the comma with Transit-Recurrence
        // and RiseSet-Cache, and the closing brace.
        documents.push_back("{" + sections + "\n}\n");
    }
    return documents;
}

// Copies the texts in array order, which has to be the order of the version names in
// getModelsData, since texts and names are paired by index there.
std::vector<std::string> defaultPreloadDocuments() {
    return std::vector<std::string>(std::begin(kPreloads), std::end(kPreloads));
}

} // namespace internal
} // namespace orvel
