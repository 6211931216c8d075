#pragma once
// The records of a found solar eclipse, global (the whole Earth) or local (one
// observer), and the intermediate forms of the searches.

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "orvel/astro/solareclipse/EclipseEvent.h"
#include "orvel/astro/solareclipse/EclipseEventBodyData.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// The kind of an eclipse; 0 (no eclipse) is never part of a result. 1 to 7 come from the global
/// search (non-central: the axis misses the Earth; hybrid: annular at some of the Greatest, U1 and U4
/// points only), 8 to 10 from the search for one observer.
enum class SolarEclipseType : std::int32_t {
    NonCentralPartialEclipse = 1,
    NonCentralTotalEclipse = 2,
    NonCentralAnnularEclipse = 3,
    NonCentralHybridEclipse = 4,
    CentralTotalEclipse = 5,
    CentralAnnularEclipse = 6,
    CentralHybridEclipse = 7,
    ObserverPartialEclipse = 8,
    ObserverTotalEclipse = 9,
    ObserverAnnularEclipse = 10,
};

/// magnitude: the ratio of the apparent radii of the Moon and the Sun for the central, total and annular
/// kinds, the fraction of the Sun's diameter covered for the non-central and partial ones; obscuration:
/// the fraction of the Sun's disc area covered, for one observer (NaN for a global eclipse).
struct SolarEclipseCharacteristics {
    double magnitude;
    double obscuration;
};

/// From U1 to U4 and from P1 to P4, in minutes; 0 when a contact is missing.
struct SolarEclipseDurations {
    ScalarQuantity<double, Minute> umbral;
    ScalarQuantity<double, Minute> penumbral;
};

/// The physical constants of one eclipse engine, copied into every result.
struct EclipsePhysicalData {
    ScalarQuantity<double, Km> radiusSource;    // equatorial radius of the source; 0 for a star
    ScalarQuantity<double, Km> radiusOcculting; // equatorial radius of the occulting body
    ScalarQuantity<double, Km> radiusReceiving; // the unit of length of the fundamental system
    double flattening;                          // flattening of the receiving body's surface
};

/// One event of a global eclipse: where on the surface it happens (height 0 km), UT1 - TT, and the Sun
/// and the Moon seen from there.
template <class Body> struct EclipseEventData {
    PosCelestiodetic<Radian, Radian, Km> location;
    ScalarQuantity<double, Second> ut1MinusTT;
    Body sun;
    Body moon;
};

/// One contact seen by an observer: UT1 - TT, the position angle of the contact from the north towards
/// the east and the same angle counted from the observer's zenith (degrees in [0, 360)), the Sun and the
/// Moon seen by the observer.
template <class Body> struct EclipseEventDataLocal {
    ScalarQuantity<double, Second> ut1MinusTT;
    ScalarQuantity<double, DegreeRaw<8>> positionAngle;
    ScalarQuantity<double, DegreeRaw<8>> zenithAngle;
    Body sun;
    Body moon;
};

/// One found eclipse; `events` always holds Greatest.
template <class Date, class Data> struct SolarEclipse {
    SolarEclipseType type;
    SolarEclipseCharacteristics characteristics;
    std::map<EclipseEvent, std::tuple<Date, Data>> events;
    SolarEclipseDurations durations;
    EclipsePhysicalData physicalData;
};

/// The events found near one candidate, Greatest last.
using SolarEclipseContactList = std::vector<std::tuple<JulianDay<TT>, EclipseEvent>>;
/// The events of one eclipse with their data, in the order of the contact list.
template <class Data>
using SolarEclipseEventList = std::vector<std::tuple<EclipseEvent, JulianDay<TT>, Data>>;
/// One eclipse as the searches give it.
template <class Data>
using SolarEclipseSearchRow =
    std::tuple<SolarEclipseType, SolarEclipseEventList<Data>, SolarEclipseCharacteristics,
               SolarEclipseDurations, EclipsePhysicalData>;

using SolarEclipseGlobal = SolarEclipse<JulianDay<TT>, EclipseEventData<EclipseEventBodyData>>;
using SolarEclipseLocal = SolarEclipse<JulianDay<TT>, EclipseEventDataLocal<EclipseEventBodyData>>;

} // namespace orvel
