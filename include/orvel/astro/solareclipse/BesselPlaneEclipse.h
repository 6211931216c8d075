#pragma once
// BesselPlaneEclipse: the fundamental-plane engine of solar eclipses,
// occultations and the mutual phenomena of satellites.
//
// One object describes the shadow that an occulting body casts in the light
// of a source (the Sun, a star or another body) on a receiving body by
// Besselian elements. The fundamental system has its origin at the centre of
// the receiving body, z along the shadow axis towards the source, x east and
// y north; lengths are equatorial radii of the receiving body as the
// ephemeris provider gives them, the surface shape is `surfaceEllipsoid`.
// Every position is apparent (light time, deflection, aberration as the
// models say) without refraction, seen from the centre of the receiving body
// in `frame`, except in the elements of a star, which leave aberration out;
// mu is only meaningful for the true equator of date.
//
// The object is immutable after construction and every operation but the
// constructor is const and may be called from several threads at once; the
// engine must outlive it.
// Method: Chauvenet (1891), Explanatory Supplement (1961), ch. 9.

#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "orvel/astro/solareclipse/EclipseEvent.h"
#include "orvel/astro/solareclipse/EclipseEventBodyData.h"
#include "orvel/astro/solareclipse/SolarEclipse.h"
#include "orvel/coordinates/CelestiodeticFrameProperty.h"
#include "orvel/coordinates/Frame.h"
#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class Orvel;

class BesselPlaneEclipse {
public:
    /// The elements at one date. x, y, z in equatorial radii; mu in radians (NaN unless the receiving
    /// body is 399); l1 the penumbral radius in the fundamental plane; l2 the umbral radius, positive
    /// when a total phase is possible, negative for an annular one, minus the occulting radius for a
    /// star; tanF1 >= 0 and tanF2 <= 0 the cone slopes (0 for a star).
    struct BesselianElements {
        double x, y, z, sinD, cosD, mu, l1, l2, tanF1, tanF2;
    };
    /// Derived from one element set and the surface ellipsoid (e its first eccentricity, f its
    /// flattening): rho1 = sqrt(1 - e^2 cos^2 d), rho2 = sqrt(cos^2 d + (1 - e^2) sin^2 d),
    /// cosD1 = (1 - f) cosD / rho1, sinD1 = sinD / rho1, sinD2 = (1 - f) sinD / rho2,
    /// cosD1MinusD2 = (1 - f) / (rho1 rho2), sinD1MinusD2 = e^2 sinD cosD / (rho1 rho2),
    /// m = sqrt(x^2 + y^2), mAngle = atan2(x, y) (rad).
    struct AuxiliaryElements {
        double rho1, rho2, cosD1, sinD1, sinD2, cosD1MinusD2, sinD1MinusD2, m, mAngle;
    };
    /// Rates of one shadow per unit of the interval passed (L, tanF the shadow's l and tanF):
    /// a = -L' - mu' x tanF cosD + y d' tanF; b = -y' + mu' x sinD + L d' tanF;
    /// c = x' + mu' y sinD + mu' L tanF cosD.
    struct DerivativeBesselianElements {
        double xDot, yDot, muDot, a, b, c, dDot;
    };
    /// A point (or the rates of a point) of the fundamental system, equatorial radii.
    struct PosBessel {
        double xi, eta, zeta;
    };

    /// A sample of a contact scan.
    using Sample = std::tuple<JulianDay<TT>, BesselianElements, AuxiliaryElements>;
    /// A contact function: negative while the contact condition holds, positive outside.
    using ContactFunction = std::function<double(const BesselianElements&, const AuxiliaryElements&)>;
    using EventDate = std::tuple<JulianDay<TT>, EclipseEvent>;

    /// Stores the arguments (the models as their airless copy) and reads the three equatorial radii from
    /// the first ephemeris provider (0 km for a star source). Throws "No available provider
    /// (DataManager::getProvider)" (two blanks) without one, and the provider's radius failures.
    BesselPlaneEclipse(Orvel& engine, Place source, Place occulting, NaifIdBody receivingBody,
                       bool withoutParallax, CelestiodeticFrameProperty surfaceEllipsoid, const Frame& frame,
                       const AppliedModel& models);

    // ---- Elements (BesselPlaneEclipse.cpp) ------------------------------------------------------

    /// Whether elements carry mu. The contact functions never read it, and the sidereal time of a
    /// receiving Earth costs most of an element set: their searches skip it (mu is then NaN).
    enum class SiderealTime { Computed, Skipped };

    /// The star form when the source is a star, else the body form. Position, radius, UT1 and sidereal
    /// time failures pass through; overlapping source and occulting body give NaN elements.
    BesselianElements computeBesselianElements(JulianDay<TT> date,
                                               SiderealTime mu = SiderealTime::Computed) const;
    std::pair<BesselianElements, AuxiliaryElements>
    computeElements(JulianDay<TT> date, SiderealTime mu = SiderealTime::Computed) const;
    AuxiliaryElements computeAuxiliaryElements(const BesselianElements& elements) const;
    /// Rates by central differences of `before` and `after`, `interval` apart (any unit of time: the
    /// rates are per that unit); mu's difference is brought within 1 rad by whole turns.
    static DerivativeBesselianElements computeDerivativesBessel(const BesselianElements& middle,
                                                                const BesselianElements& before,
                                                                const BesselianElements& after,
                                                                double interval, EclipseShadow shadow);

    BesselianElements computeBesselianElementsBody(JulianDay<TT> date,
                                                   SiderealTime mu = SiderealTime::Computed) const;
    /// A cylinder of the occulting body's radius along the star's direction, the star and the occulting
    /// body both without aberration (light time and deflection as the models say), the body's distance
    /// the length of its light-time position.
    BesselianElements computeBesselianElementsStar(JulianDay<TT> date,
                                                   SiderealTime mu = SiderealTime::Computed) const;
    /// Fills x, y, z, sinD, cosD and mu of a shadow whose source lies along the unit vector `toSource` (from
    /// the occulting body) and whose occulting body is at `M` (km from the receiving body's centre), both
    /// without aberration; `places` gives the occulting body's barycentric motion.
    void computeLeaningAxisElements(JulianDay<TT> date, const VectorND<double, 3>& toSource,
                                    const VectorND<double, 3>& M, const AppliedModel& places,
                                    BesselianElements& out, SiderealTime mu = SiderealTime::Computed) const;
    /// The receiving body's distance (its radii) from the occulting body, from its apparent radius seen
    /// there.
    double distanceSeenFromOcculting(JulianDay<TT> date) const;
    /// GAST minus the right ascension of the axis (rad, not wrapped); NaN unless the receiving body is 399.
    double
    computeBesselianElementsMu(JulianDay<TT> date,
                               const PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>& axis) const;

    // ---- Conversions between the fundamental system and the surface (BesselPlaneEclipse.cpp) -------

    /// The fundamental-system coordinates of a surface point (its own ellipsoid, longitude east).
    static PosBessel toPosBessel(const BesselianElements& elements,
                                 const PosCelestiodetic<Radian, Radian, Km>& position);
    /// The surface point (height 0 km, longitude in [-pi, pi)) of the point (xi, eta1, zeta1) of the unit
    /// sphere turned by d1 (eta1 = eta / rho1, zeta1 the root chosen by the caller).
    PosCelestiodetic<Radian, Radian, Km> convertPosFundSystemToGeodetic(double xi, double eta1, double zeta1,
                                                                        const BesselianElements& elements,
                                                                        const AuxiliaryElements& aux) const;
    /// The limb point at position angle Q (from north towards east): (sin Q, cos Q, 0) converted.
    PosCelestiodetic<Radian, Radian, Km>
    convertPosFundPlaneToGeodetic(ScalarQuantity<double, Radian> positionAngle,
                                  const BesselianElements& elements, const AuxiliaryElements& aux) const;
    /// The rates of a point fixed on the rotating receiving body.
    static PosBessel getVelocityObserver(const BesselianElements& elements,
                                         const DerivativeBesselianElements& rates, PosBessel point);
    /// a - b cos Q + c sin Q - zeta (mu' cosD sin Q - d' cos Q): its sign tells on which side of a shadow
    /// outline the point at position angle Q lies.
    static double computeDerivativeP(const BesselianElements& elements,
                                     const DerivativeBesselianElements& rates, double zeta,
                                     double positionAngle);

    // ---- Contacts and local circumstances (BesselPlaneEclipseContacts.cpp) ------------------------

    /// The geometric eclipse test seen from the receiving body's centre: elongation < sum of the apparent
    /// radii, plus the occulting body's minus the source's parallax unless withoutParallax; NaN is false.
    bool isEclipse(JulianDay<TT> date) const;
    /// True when cheap places already show that isEclipse(date) is false: the geometric places at the TT
    /// date read as TDB, in the BCRF, whose elongation exceeds the widest limit their radii allow by more
    /// than the most that the light time, the aberration and the deflection can move it. Never true for a
    /// star.
    bool surelyNoEclipse(JulianDay<TT> date) const;
    /// How far the cheap places of surelyNoEclipse lie beyond its limit (rad): positive exactly where
    /// surelyNoEclipse holds; NaN for a star.
    double screenGap(JulianDay<TT> date) const;
    /// False when the screen of surelyNoEclipse holds at every date of [a, b]: it is evaluated at the
    /// ends and at midpoints of halved spans until each span is cleared by the bound on the elongation's
    /// rate that the two bodies' motions give (their longitude rates seen from the Earth, widened).
    /// True when a span cannot be cleared above a width of 1e-3 day or within 200 evaluations, for a
    /// star, a receiving body other than the Earth or a body without such a bound.
    bool mayBeEclipseWithin(JulianDay<TT> a, JulianDay<TT> b) const;
    /// The cheap places of the screens (surelyNoEclipse, the occultation's annular screen): the
    /// occulting body's and the source's geometric positions (km) from the receiving body's centre at
    /// the TT date read as TDB, in the BCRF.
    std::pair<VectorND<double, 3>, VectorND<double, 3>> cheapPlaces(JulianDay<TT> date) const;
    /// The screens take a distance with the light time, which sets an apparent radius, within 1e-3 of
    /// the geometric one: they widen by this factor.
    static constexpr double kCheapDistanceWidening = 1.01;
    /// r^2 - (1 + L r / m)^2 with r^2 = x^2 + (y / rho1)^2: zero when the shadow circle of signed radius
    /// L touches the outline of the receiving body (externally for L > 0, internally for L < 0). With the
    /// axis through the centre (m = 0) the factor r / m is taken as 1.
    static double evalDiscrimantContact(const BesselianElements& elements, const AuxiliaryElements& aux,
                                        double L);
    /// The wanted contacts around the greatest eclipse `greatest`, in the order asked (Greatest dated
    /// `greatest`); empty when the penumbra misses the body at `greatest`. A contact not found is left
    /// out. Throws std::logic_error "EclipseEvent is missing in mapBeforeFEval or mapAfterFEval" for an
    /// event outside 0 to 10.
    std::vector<EventDate> getEvent(JulianDay<TT> greatest, ScalarQuantity<double, Second> precision,
                                    const std::vector<EclipseEvent>& wanted) const;
    /// Samples from `start` by `step` up to and including the first where f is positive or NaN; at most
    /// maxScanSteps steps (a scan still inside at that bound ends there).
    std::vector<Sample> findLimitEvent(JulianDay<TT> start, ScalarQuantity<double, Minute> step,
                                       const ContactFunction& f) const;
    /// The contact of f bracketed in `samples` and refined; none when f is never negative, or when the
    /// scan ended while still inside. Throws std::logic_error "Event of the eclipse is not between the
    /// given timeslice" when the bracket's values do not differ in sign.
    std::optional<JulianDay<TT>> findSingleEvent(JulianDay<TT> greatest, EclipseEvent event,
                                                 const std::vector<Sample>& samples, const ContactFunction& f,
                                                 ScalarQuantity<double, Second> precision) const;
    /// The zero of f in [early, late] nearest to `reference` (step (late - early) / 4, tolerance precision).
    std::optional<JulianDay<TT>> findAccuratelySingleEvent(JulianDay<TT> reference, EclipseEvent event,
                                                           JulianDay<TT> early, JulianDay<TT> late,
                                                           const ContactFunction& f,
                                                           ScalarQuantity<double, Second> precision) const;
    static EventDate convToResult(JulianDay<TT> date, EclipseEvent event, double value);
    /// 2 when previous is exactly 0; 1 when the two have strictly opposite signs; 0 otherwise (NaN too).
    static int checkSolution(double previous, double next);

    /// (elongation between the occulting body and the source, apparent radius of the occulting body,
    /// apparent radius of the source or 0 for a star) seen by `observer`, radians.
    std::tuple<ScalarQuantity<double, Radian>, ScalarQuantity<double, Radian>, ScalarQuantity<double, Radian>>
    computeLocalCircumstancesQuantities(JulianDay<TT> date, const Observer& observer) const;
    /// False only for a celestiodetic place whose longitude or latitude is NaN.
    bool isValidLocation(const Observer& observer) const;
    /// The circumstances of `body` seen by `observer` (all zero for an invalid observer).
    EclipseEventBodyData getEventBodyData(JulianDay<TT> date, const Place& body,
                                          const Observer& observer) const;

    /// Most one-minute steps of a scan on each side: a day. The mutual phenomena of satellites use the
    /// scans on slow geometry, which must end whatever the shadow does.
    static constexpr int maxScanSteps = 1440;

    Orvel& engine;
    Place source;
    Place occulting;
    NaifIdBody receivingBody;
    bool withoutParallax;
    Frame frame;
    AppliedModel appliedModel;
    CelestiodeticFrameProperty surfaceEllipsoid;
    EclipsePhysicalData physicalData;
    bool sourceIsStar;
    /// appliedModel without its aberration model: the places of the leaning shadows, made once (a copy
    /// per date would count references that the threads of a search contend for).
    AppliedModel unaberratedModel;
    /// appliedModel without its light time and aberrations: the places of surelyNoEclipse, made once.
    AppliedModel geometricModel;
};

/// The first entry of `begin` and the first of `end` in a list of (event, date, data) triples:
/// (date of end - date of begin) in minutes, 0 when either is missing.
template <class List>
ScalarQuantity<double, Minute> findDuration(EclipseEvent begin, EclipseEvent end, const List& events) {
    const JulianDay<TT>* t0 = nullptr;
    const JulianDay<TT>* t1 = nullptr;
    for (const auto& entry : events) {
        if (!t0 && std::get<0>(entry) == begin)
            t0 = &std::get<1>(entry);
        if (!t1 && std::get<0>(entry) == end)
            t1 = &std::get<1>(entry);
    }
    if (!t0 || !t1)
        return ScalarQuantity<double, Minute>(0.0);
    return ScalarQuantity<double, Minute>((*t1 - *t0).data() * 1440.0);
}

} // namespace orvel
