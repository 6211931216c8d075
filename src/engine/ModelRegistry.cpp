// The registration of every model key of the library, in registration order.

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

// Ties each model key to the class that Orvel::loadConfig creates for it. The OrvelInternal
// constructor runs this, so the keys are known before a configuration is read. A section whose
// name, or the key its alias stands for, is missing here stops the loading with std::out_of_range,
// so each section of the built-in model documents needs its key in this list, spelled the same.
// The list does not depend on the version in "use": a configuration on 2019.0 can still name a
// model whose built-in section came later, by bringing that section itself.
void OrvelInternal::checkInDefaultModelFactory() {
    checkInModel<LightTimeTravelNewton>("Aberration-LightTime-Newton");
    checkInModel<ProperDirectionRelativity1>("Aberration-ProperDirection-Relativity1");
    checkInModel<LightDeflectionRelativity1>("Aberration-LightDeflection-Relativity1");
    checkInModel<GeocentricTTmTDB_Zero>("TimeScale-GeocentricTTmTDB-Zero");
    checkInModel<GeocentricTTmTDB_SOFA>("TimeScale-GeocentricTTmTDB-SOFA");
    checkInModel<GeocentricTTmTDB_Calceph>("TimeScale-GeocentricTTmTDB-Calcephprovider");
    checkInModel<TAImUTC_SOFA>("TimeScale-TAImUTC-SOFA");
    checkInModel<UT1mTT_noUT1mUTC>("TimeScale-UT1mTT-noUT1mUTC");
    // No built-in model document has a section for this key, so the model is loaded only when the
    // user's configuration contains one.
    checkInModel<UT1mTT_FixedDifference>("TimeScale-UT1mTT-FixedDifference");
    checkInModel<UT1mTT_EOPUT1mUTC>("TimeScale-UT1mTT-EOPUT1mUTC");
    checkInModel<UT1mTT_EOPUT1mUTCSplineLongTerm>("TimeScale-UT1mTT-EOPUT1mUTCSplineLongTerm");
    // Also without a built-in section: a configuration that wants time zones has to name this
    // model itself.
    checkInModel<TimeZone_IANA>("TimeScale-TimeZone-IANA");
    checkInModel<MagnitudeAstronomicalAlmanac2013>("Magnitude-AstronomicalAlmanac-2013");
    checkInModel<MagnitudeMallama2018>("Magnitude-Mallama-2018");
    checkInModel<MagnitudeCalceph>("Magnitude-Calcephprovider");
    checkInModel<MagnitudeAllen1976>("Magnitude-Allen-1976");
    checkInModel<MagnitudeLiu2023>("Magnitude-Liu-2023");
    checkInModel<RefractionBennettG>("Refraction-Bennett-G");
    checkInModel<RefractionHohenkerk1985>("Refraction-Hohenkerk-1985");
    checkInModel<RefractionRadau>("Refraction-Radau");
    checkInModel<RefractionNautical>("Refraction-Nautical");
    checkInModel<RefractionVEXA2021Analytic>("Refraction-VEXA2021-Analytic");
    checkInModel<RefractionVEXA2021Numerical>("Refraction-VEXA2021-Numerical");
    checkInModel<RefractionSOFA>("Refraction-SOFA");
    checkInModel<OrientationBodyCalceph>("OrientationBody-Calcephprovider");
    checkInModel<OrientationBodyEarthIAU2000A>("OrientationBody-Earth-IAU2000A");
    checkInModel<OrientationBodyEarthIAU2000B>("OrientationBody-Earth-IAU2000B");
    checkInModel<OrientationBodyEarthIAU2006A>("OrientationBody-Earth-IAU2006A");
    // The built-in section of this model refers to two other keys of the list by name:
    // OrientationBody-Earth-IAU2006A for body 399 and OrientationBody-Calcephprovider as the
    // default. Renaming either one means changing that section too.
    checkInModel<OrientationBodyCollection>("OrientationBody-Collection");
    checkInModel<EquationOfTimeHughes1989>("EquationOfTime-Hughes1989");
    checkInModel<OccultationVEXA2021CenterOfMass>("Occultation-VEXA2021-CenterOfMass");
    checkInModel<OccultationVEXA2021CenterOfFigure>("Occultation-VEXA2021-CenterOfFigure");
    // Preloaded by version 2019.0, together with RiseSet-SearchZero, SubObserverPoint-Center and
    // SubSolarPoint-Center. Without these keys that version's built-in sections could not be
    // loaded.
    checkInModel<TransitSearchZero>("Transit-SearchZero");
    checkInModel<TransitRecurrence>("Transit-Recurrence");
    checkInModel<RiseSetSearchZero>("RiseSet-SearchZero");
    checkInModel<RiseSetCache>("RiseSet-Cache");
    checkInModel<RiseSetFixedSize>("RiseSet-FixedSize");
    checkInModel<ScatteringLambert>("Scattering-Lambert");
    checkInModel<ScatteringMinnaert>("Scattering-Minnaert");
    // Its built-in section has an empty list and names Scattering-Lambert as the default, so that
    // key has to stay registered under the same name.
    checkInModel<ScatteringCollection>("Scattering-Collection");
    checkInModel<SubObserverPointCenter>("SubObserverPoint-Center");
    checkInModel<SubObserverPointSurface>("SubObserverPoint-Surface");
    checkInModel<SubSolarPointCenter>("SubSolarPoint-Center");
    checkInModel<AirMassPickering2002>("AirMass-Pickering2002");
    checkInModel<VisibilityBelokrylov2011>("Visibility-Belokrylov2011");
    checkInModel<VisibilityFixedArcusVisionis>("Visibility-FixedArcusVisionis");
    checkInModel<VisibilityTime>("Visibility-Time");
    checkInModel<VisibilityElongation>("Visibility-Elongation");
    checkInModel<VisibilityMagnitudeArcusVisionis>("Visibility-MagnitudeArcusVisionis");
    checkInModel<VisibilitySchaefer1993>("Visibility-Schaefer1993");
    checkInModel<HeliacalRiseSetGadre2008>("HeliacalRiseSet-Gadre2008");
    // This model and Occultation-VEXA2021-CenterOfMass are the preloads of 2020.0 and 2021.0.
    // Their CenterOfFigure counterparts get a built-in section only with 2022.0.
    checkInModel<SolarEclipseVEXA2021CenterOfMass>("SolarEclipse-VEXA2021-CenterOfMass");
    checkInModel<SolarEclipseVEXA2021CenterOfFigure>("SolarEclipse-VEXA2021-CenterOfFigure");
}

} // namespace orvel
