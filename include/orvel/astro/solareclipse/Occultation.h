#pragma once
// The records of an occultation of a star or a body by another body, seen on
// the whole surface of a receiving body: its type, its contacts with what is
// seen where each happens, its durations and the physical data of the bodies.

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "orvel/astro/solareclipse/EclipseEvent.h"
#include "orvel/astro/solareclipse/EclipseEventBodyData.h"
#include "orvel/astro/solareclipse/SolarEclipse.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// 0 to 5 from the search over the whole receiving body; 0 and 6 to 8 for one observer.
enum class OccultationType : std::int32_t {
    None = 0,
    NonCentralPartialOccultation = 1, ///< P1 exists, U1 does not
    NonCentralAnnularOccultation = 2, ///< as 3, the occulted body looking the larger
    NonCentralTotalOccultation = 3,   ///< U1 exists, the shadow axis misses the receiving body
    CentralTotalOccultation = 4,      ///< the shadow axis meets the receiving body (C1 exists)
    CentralAnnularOccultation = 5,    ///< as 4, the occulted body looking the larger
    ObserverPartialOccultation = 6,
    ObserverTotalOccultation = 7,
    ObserverAnnularOccultation = 8
};

/// What one body looks like from one place at one event: the fields of EclipseEventBodyData, then
///   magnitude                        seen from the Earth's centre; only when the observer is on the Earth
///                                    and a magnitude is known;
///   illuminatedFraction              (1 + cos i) / 2, i the phase angle; 1 for the Sun, a star and an
///                                    invalid location;
///   defectIlluminationPositionAngle  position angle (rad, not wrapped) of the side turned away from the
///                                    sub-solar point; only for a body other than the Sun at a valid
///                                    location;
///   solarElongation                  apparent elongation from the Sun, degrees in [0, 360); 0 for the
///                                    Sun and an invalid location.
struct OccultationEventBodyData : EclipseEventBodyData {
    std::optional<double> magnitude;
    double illuminatedFraction = 1.0;
    std::optional<ScalarQuantity<double, Radian>> defectIlluminationPositionAngle;
    ScalarQuantity<double, DegreeRaw<8>> solarElongation{0.0};
};

/// The angle (rad, |angle| <= pi / 2) at the occulting body's centre from its nearer cusp ('N' the
/// northern, whose position angle lies in [-pi/2, pi/2), 'S' the southern) to a contact point; positive
/// on the dark half of the limb (centred on the defect of illumination), negative on the bright half.
struct CuspAngle {
    ScalarQuantity<double, Radian> angle;
    char pole = 'N';
};

/// One event of an occultation over the whole receiving body.
struct OccultationEventData {
    /// Where on the surface the event is seen; NaN longitude or latitude where there is no such point.
    PosCelestiodetic<Radian, Radian, Km> location;
    ScalarQuantity<double, Second> ut1MinusTT;
    OccultationEventBodyData sun;
    OccultationEventBodyData occultingBody;
    OccultationEventBodyData occultedBody;
    /// Apparent elongation between the occulted and the occulting places seen from `location`, degrees in
    /// [0, 360); NaN when `location` is invalid.
    ScalarQuantity<double, DegreeRaw<8>> bodiesElongation;
};

/// One event of an occultation seen by one observer.
struct OccultationEventDataLocal {
    ScalarQuantity<double, Second> ut1MinusTT;
    /// Position angle of the contact point on the occulting body's limb, from the north towards the east,
    /// degrees in [0, 360).
    ScalarQuantity<double, DegreeRaw<8>> positionAngle;
    /// The same angle measured from the direction of the observer's zenith, degrees in [0, 360).
    ScalarQuantity<double, DegreeRaw<8>> zenithAngle;
    OccultationEventBodyData sun;
    OccultationEventBodyData occultingBody;
    OccultationEventBodyData occultedBody;
    /// From the occulting body's nearer cusp; absent when the occulting body has no defect of
    /// illumination (the Sun as occulting body, an observer at an undefined place).
    std::optional<CuspAngle> cuspAngle;
    /// Apparent elongation between the occulted and the occulting places seen by the observer, degrees in
    /// [0, 360).
    ScalarQuantity<double, DegreeRaw<8>> bodiesElongation;
};

/// One occultation; T is JulianDay<TT>, Data OccultationEventData or OccultationEventDataLocal.
template <class T, class Data> struct Occultation {
    OccultationType type = OccultationType::None;
    /// One entry per contact found (the first of each kind); Greatest always present.
    std::map<EclipseEvent, std::tuple<T, Data>> events;
    /// umbral U1 to U4, penumbral P1 to P4, minutes; 0 when a contact of the pair is missing.
    SolarEclipseDurations durations;
    EclipsePhysicalData physicalData;
};

/// One occultation as the search gives it: the events in the order of the contact list.
template <class Data>
using OccultationSearchRow =
    std::tuple<OccultationType, std::vector<std::tuple<EclipseEvent, JulianDay<TT>, Data>>,
               SolarEclipseDurations, EclipsePhysicalData>;

} // namespace orvel
