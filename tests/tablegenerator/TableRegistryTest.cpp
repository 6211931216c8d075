// The table-kind registry: its keys follow the system's order of table keys,
// each creator makes a new object, and look-ups are exact.

#include "orvel/tablegenerator/OutputKinds.h"
#include "orvel/tablegenerator/TableGeneratorFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace orvel::tablegenerator {
namespace {

// The system's 82 table keys, in registration order.
const std::vector<std::string> kAllKeys{"TimeTransformation",
                                        "TimeDifference",
                                        "DirectionOfElongation",
                                        "LunarEclipse",
                                        "Occultation",
                                        "ListingStellarOccultation",
                                        "ListingSSBodiesOccultation",
                                        "ListingStellarMinElongation",
                                        "SolarEclipse",
                                        "VisibilitySolarEclipse",
                                        "PosCartesian",
                                        "PosLonLatDist",
                                        "PosLonLat",
                                        "PosHaDec",
                                        "PosAzEl",
                                        "PosPlaneCartesian",
                                        "PosPlaneDistAz",
                                        "PosDiffDeltaLonLat",
                                        "OsculatingElements",
                                        "Constellation",
                                        "PosResidual",
                                        "SubObserverPointPlanetocentric",
                                        "SubObserverPointCelestiodetic",
                                        "SubObserverPointPlanetographic",
                                        "SubSolarPointPlanetocentric",
                                        "SubSolarPointCelestiodetic",
                                        "SubSolarPointPlanetographic",
                                        "AngularDiameter",
                                        "AngularRadius",
                                        "AngularDistanceFromCenterToTerminator",
                                        "AngularDistanceFromTerminatorToDarkLimb",
                                        "EarthRotationAngle",
                                        "Elongation",
                                        "EquationOfTheEquinoxes",
                                        "EquationOfTheOrigins",
                                        "EquationOfTime",
                                        "EquatorialHorizontalParallax",
                                        "Magnitude",
                                        "GreenwichApparentSiderealTime",
                                        "GreenwichMeanSiderealTime",
                                        "IlluminatedFraction",
                                        "AirMass",
                                        "LightTime",
                                        "LocalApparentSiderealTime",
                                        "MoonAge",
                                        "NutationAngle",
                                        "Phase",
                                        "NorthPolePositionAngle",
                                        "ParallacticAngle",
                                        "PlanetocentricOrbitalLongitudeOfSun",
                                        "DefectIlluminationPositionAngle",
                                        "SkyBrightness",
                                        "SubSolarPointPositionAngle",
                                        "UpperTransit",
                                        "LowerTransit",
                                        "RiseSet",
                                        "HeliacalRiseSet",
                                        "RiseTransitSet",
                                        "TwilightDuration",
                                        "CIPXYs",
                                        "DayOfWeek",
                                        "DayOfYear",
                                        "JulianDayInteger",
                                        "ZenithDistance",
                                        "Visibility",
                                        "Conjunction",
                                        "ConjunctionEqPlanet",
                                        "EquinoxSolstice",
                                        "MaxElongation",
                                        "MinElongation",
                                        "MinMaxDistance",
                                        "MinMaxLatitude",
                                        "MinMaxEquationOfTime",
                                        "MoonPhase",
                                        "Node",
                                        "Opposition",
                                        "Quadrature",
                                        "Stationary",
                                        "SatPhenomenaPrediction",
                                        "SatMutualPhenomenaPrediction",
                                        "SolarSynodicRotationCarrington",
                                        "VisibilityPhenomena"};

// A single forward pass checks order, spelling and repetition together: each registered key is
// searched for only in the part of the full list after the previous match. Kinds may be absent
// from the registry, but not moved, renamed or registered twice.
TEST(TableRegistry, KeysFollowTheSystemOrder) {
    ASSERT_EQ(kAllKeys.size(), 82u);
    // A newly built factory already holds its registrations, in two forms: keys keeps the order of
    // registration, creators serves look-ups by name.
    const TableGeneratorFactory factory;
    // An ordered subsequence of the full list, without repetition.
    auto next = kAllKeys.begin();
    for (const std::string& key : factory.keys) {
        // The search starts at the cursor, not at the beginning. After "DayOfWeek" the cursor
        // stands on "DayOfYear", so a registry listing "DayOfYear" before "DayOfWeek" finds the
        // first and then runs to the end on the second.
        next = std::find(next, kAllKeys.end(), key);
        // This must stop the test, because advancing the cursor beyond the end of the list would
        // be undefined.
        ASSERT_NE(next, kAllKeys.end()) << key << " is out of order or unknown";
        // Stepping past the match is what makes a repeated key fail: without it the same entry
        // would be found again.
        ++next;
    }
    // The list of keys accepts repetitions while creators holds one entry per key, so equal sizes
    // mean that each listed key has its own creator.
    EXPECT_EQ(factory.creators.size(), factory.keys.size());
    // Absent kinds are collected for information only. They are printed and never fail the test,
    // so the registry can grow without this test being edited.
    std::vector<std::string> missing;
    for (const std::string& key : kAllKeys)
        if (factory.creators.count(key) == 0)
            missing.push_back(key);
    std::cout << "registered " << factory.keys.size() << " of 82 table keys; missing:";
    for (const std::string& key : missing)
        std::cout << ' ' << key;
    std::cout << '\n';
}

// Walks the registered creators rather than the full key list, so a newly registered kind is
// covered here without a change to the test.
TEST(TableRegistry, EveryKindIsKnownToTheTableComputation) {
    // The bound on the cells of a table is decided before its outputs run from what their kinds give: a
    // kind left out would be bounded only once it has run.
    const TableGeneratorFactory factory;
    for (const auto& [key, creator] : factory.creators) {
        SCOPED_TRACE(key);
        // The name must be known to the computation's own list of kinds, which is kept apart from
        // the factory's registrations; adding a kind to one does not satisfy the other.
        EXPECT_TRUE(isTableKindOfThisSystem(key));
        const std::shared_ptr<OutputBase> output = creator();
        // The two properties exclude each other: an output with a cell at every date has its row
        // count fixed by the dates, while one handing over dates of events does not. A kind may
        // have neither property, but not both.
        EXPECT_FALSE(givesCellAtEveryDate(*output) && mayHandDatesOfEvents(*output));
    }
    // The registered spelling is "DayOfYear"; the match depends on case.
    EXPECT_FALSE(isTableKindOfThisSystem("dayofyear"));
}

TEST(TableRegistry, CreatorsMakeNewObjectsAndLookUpsAreExact) {
    const TableGeneratorFactory factory;
    for (const auto& [key, creator] : factory.creators) {
        SCOPED_TRACE(key);
        // Both objects are held at the same time, so different addresses prove different objects.
        // If the first were released before the second was made, its address could be reused.
        const std::shared_ptr<OutputBase> a = creator();
        const std::shared_ptr<OutputBase> b = creator();
        // Checked before the dereferences below: typeid applied to a null pointer's target throws
        // instead of giving a type.
        ASSERT_TRUE(a && b);
        EXPECT_NE(a.get(), b.get());
        // OutputBase has virtual methods, so typeid gives the class of the object made, not the
        // base class.
        EXPECT_EQ(typeid(*a), typeid(*b));
    }
    // Near misses of real keys: two that are only the beginning of longer keys, one in lower case
    // and one with a trailing blank. No prefix match, case folding or trimming may make them
    // succeed.
    for (const char* key : {"SubObserverPoint", "SubSolarPoint", "dayofweek", "DayOfWeek "})
        EXPECT_EQ(factory.creators.count(key), 0u) << key;
    // A key registered twice is listed twice; the first creator stays.
    TableGeneratorFactory twice;
    // Taken before the extra registration, so the expected growth does not depend on how many
    // kinds are registered.
    const std::size_t keys = twice.keys.size();
    // The second creator returns a null pointer on purpose: the result of a later look-up then
    // tells which of the two creators was kept.
    twice.checkIn("DayOfWeek", [] { return std::shared_ptr<OutputBase>(); });
    EXPECT_EQ(twice.keys.size(), keys + 1);
    EXPECT_NE(twice.creators.at("DayOfWeek")(), nullptr);
}

} // namespace
} // namespace orvel::tablegenerator
