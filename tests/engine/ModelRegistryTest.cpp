// Every registered model key creates a new instance of its class, and only
// the keys of the library are registered.

#include <gtest/gtest.h>

#include <set>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "orvel/engine/Orvel.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/frames/OrientationBodyEarthIAU.h"
#include "orvel/horizon/RefractionModels.h"
#include "orvel/horizon/RiseSetModel.h"
#include "orvel/horizon/Transit.h"
#include "orvel/photometry/HeliacalRiseSet.h"
#include "orvel/photometry/Magnitude.h"
#include "orvel/photometry/Scattering.h"
#include "orvel/photometry/Visibility.h"
#include "orvel/positions/AirMass.h"
#include "orvel/positions/EquationOfTime.h"
#include "orvel/positions/LightDeflection.h"
#include "orvel/positions/LightTimeTravel.h"
#include "orvel/positions/OccultationModel.h"
#include "orvel/positions/ProperDirection.h"
#include "orvel/positions/SolarEclipseModel.h"
#include "orvel/positions/SubObserverPointModel.h"
#include "orvel/positions/SubSolarPointModel.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TAImUTCModel.h"
#include "orvel/timescale/TimeZoneModel.h"
#include "orvel/timescale/UT1mTTModel.h"

namespace orvel {
namespace {

// Pairs a key with the exact class that its creator must build. A type_index is stored because a
// type_info can be neither copied nor assigned, while a type_index can be kept in a vector and
// compared with ==.
struct Registration {
    const char* key;
    std::type_index type;
};

// Shared by the test of the classes and the test of the key set, so a new model needs one row
// here. A model registered without a row fails HoldsExactlyTheLibraryKeys; a row whose key is not
// registered fails both tests.
const std::vector<Registration>& registrations() {
    // Built on the first call and then reused. Each typeid names a class and not an object, so no
    // model is constructed for the table, but the class must be completely defined by one of the
    // headers above.
    static const std::vector<Registration> table = {
        {"Aberration-LightTime-Newton", typeid(LightTimeTravelNewton)},
        {"Aberration-ProperDirection-Relativity1", typeid(ProperDirectionRelativity1)},
        {"Aberration-LightDeflection-Relativity1", typeid(LightDeflectionRelativity1)},
        {"TimeScale-GeocentricTTmTDB-Zero", typeid(GeocentricTTmTDB_Zero)},
        {"TimeScale-GeocentricTTmTDB-SOFA", typeid(GeocentricTTmTDB_SOFA)},
        {"TimeScale-GeocentricTTmTDB-Calcephprovider", typeid(GeocentricTTmTDB_Calceph)},
        {"TimeScale-TAImUTC-SOFA", typeid(TAImUTC_SOFA)},
        {"TimeScale-UT1mTT-noUT1mUTC", typeid(UT1mTT_noUT1mUTC)},
        {"TimeScale-UT1mTT-FixedDifference", typeid(UT1mTT_FixedDifference)},
        {"TimeScale-UT1mTT-EOPUT1mUTC", typeid(UT1mTT_EOPUT1mUTC)},
        {"TimeScale-UT1mTT-EOPUT1mUTCSplineLongTerm", typeid(UT1mTT_EOPUT1mUTCSplineLongTerm)},
        {"TimeScale-TimeZone-IANA", typeid(TimeZone_IANA)},
        {"Magnitude-AstronomicalAlmanac-2013", typeid(MagnitudeAstronomicalAlmanac2013)},
        {"Magnitude-Mallama-2018", typeid(MagnitudeMallama2018)},
        {"Magnitude-Calcephprovider", typeid(MagnitudeCalceph)},
        {"Magnitude-Allen-1976", typeid(MagnitudeAllen1976)},
        {"Magnitude-Liu-2023", typeid(MagnitudeLiu2023)},
        {"Refraction-Bennett-G", typeid(RefractionBennettG)},
        {"Refraction-Hohenkerk-1985", typeid(RefractionHohenkerk1985)},
        {"Refraction-Radau", typeid(RefractionRadau)},
        {"Refraction-Nautical", typeid(RefractionNautical)},
        {"Refraction-VEXA2021-Analytic", typeid(RefractionVEXA2021Analytic)},
        {"Refraction-VEXA2021-Numerical", typeid(RefractionVEXA2021Numerical)},
        {"Refraction-SOFA", typeid(RefractionSOFA)},
        {"OrientationBody-Calcephprovider", typeid(OrientationBodyCalceph)},
        {"OrientationBody-Earth-IAU2000A", typeid(OrientationBodyEarthIAU2000A)},
        {"OrientationBody-Earth-IAU2000B", typeid(OrientationBodyEarthIAU2000B)},
        {"OrientationBody-Earth-IAU2006A", typeid(OrientationBodyEarthIAU2006A)},
        {"OrientationBody-Collection", typeid(OrientationBodyCollection)},
        {"EquationOfTime-Hughes1989", typeid(EquationOfTimeHughes1989)},
        {"Occultation-VEXA2021-CenterOfMass", typeid(OccultationVEXA2021CenterOfMass)},
        {"Occultation-VEXA2021-CenterOfFigure", typeid(OccultationVEXA2021CenterOfFigure)},
        {"Transit-SearchZero", typeid(TransitSearchZero)},
        {"Transit-Recurrence", typeid(TransitRecurrence)},
        {"RiseSet-SearchZero", typeid(RiseSetSearchZero)},
        {"RiseSet-Cache", typeid(RiseSetCache)},
        {"RiseSet-FixedSize", typeid(RiseSetFixedSize)},
        {"Scattering-Lambert", typeid(ScatteringLambert)},
        {"Scattering-Minnaert", typeid(ScatteringMinnaert)},
        {"Scattering-Collection", typeid(ScatteringCollection)},
        {"SubObserverPoint-Center", typeid(SubObserverPointCenter)},
        {"SubObserverPoint-Surface", typeid(SubObserverPointSurface)},
        {"SubSolarPoint-Center", typeid(SubSolarPointCenter)},
        {"AirMass-Pickering2002", typeid(AirMassPickering2002)},
        {"Visibility-Belokrylov2011", typeid(VisibilityBelokrylov2011)},
        {"Visibility-FixedArcusVisionis", typeid(VisibilityFixedArcusVisionis)},
        {"Visibility-Time", typeid(VisibilityTime)},
        {"Visibility-Elongation", typeid(VisibilityElongation)},
        {"Visibility-MagnitudeArcusVisionis", typeid(VisibilityMagnitudeArcusVisionis)},
        {"Visibility-Schaefer1993", typeid(VisibilitySchaefer1993)},
        {"HeliacalRiseSet-Gadre2008", typeid(HeliacalRiseSetGadre2008)},
        {"SolarEclipse-VEXA2021-CenterOfMass", typeid(SolarEclipseVEXA2021CenterOfMass)},
        {"SolarEclipse-VEXA2021-CenterOfFigure", typeid(SolarEclipseVEXA2021CenterOfFigure)},
    };
    return table;
}

TEST(ModelRegistry, EveryKeyCreatesAFreshInstanceOfItsClass) {
    Orvel engine;
    for (const Registration& entry : registrations()) {
        SCOPED_TRACE(entry.key);
        const auto* creator = engine.modelFactory.find(entry.key);
        // Must stop the test, because the pointer is dereferenced next. The keys after a missing
        // one are then not checked in that run; the trace tells which key it was.
        ASSERT_NE(creator, nullptr);
        std::shared_ptr<ModelBase> first = (*creator)();
        // Both instances stay alive until the end of the pass. If the first were released before
        // the second was made, the allocator could hand out the same address again and the
        // comparison of addresses would mean nothing.
        std::shared_ptr<ModelBase> second = (*creator)();
        // Comes before the typeid below, which throws bad_typeid when a null pointer to a
        // polymorphic class is dereferenced in it.
        ASSERT_TRUE(first && second);
        EXPECT_NE(first.get(), second.get());
        // Applied to a dereferenced base pointer, typeid gives the class of the object itself. The
        // match is exact: an instance of a class derived from the expected one fails too.
        EXPECT_EQ(std::type_index(typeid(*first)), entry.type);
    }
}

TEST(ModelRegistry, HoldsExactlyTheLibraryKeys) {
    Orvel engine;
    // Sets make the order of the rows and the order of registration irrelevant. A key written
    // twice in the table collapses into one entry and goes unnoticed here.
    std::set<std::string> expected;
    for (const Registration& entry : registrations())
        expected.insert(entry.key);
    std::set<std::string> registered;
    for (const auto& entry : engine.modelFactory.getCreators())
        registered.insert(entry.first);
    // Equality works in both directions, so a key missing from the engine and a key missing from
    // the table both fail, and the failure message prints both sets.
    EXPECT_EQ(registered, expected);
}

TEST(ModelRegistry, KeysAreMatchedExactly) {
    Orvel engine;
    // Differs from the registered key only in the case of one letter, so a lookup that ignores
    // case would fail here; the next line does the same for a trailing space.
    EXPECT_FALSE(engine.modelFactory.contains("Refraction-radau"));
    EXPECT_FALSE(engine.modelFactory.contains("Refraction-Radau "));
    // The control for the two checks above: without it they would also pass if this model were not
    // registered at all.
    EXPECT_TRUE(engine.modelFactory.contains("Refraction-Radau"));
}

} // namespace
} // namespace orvel
