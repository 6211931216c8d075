#pragma once
// Satellite-planet phenomena: the kinds of event (eclipses, occultations,
// transits and shadow transits of a satellite with respect to its planet),
// the level of detail asked, one described phenomenon with its three
// instants, the value of one phenomenon equation at a date with the status
// rules built from it, and the per-satellite store with the removal of the
// eclipse and occultation events an observer cannot see.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/TupleAngleQuantity.h"
#include "orvel/search/SearchEventDiscreteFunction.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// Kinds 0-3 hide the satellite; kinds 4-7 put something in front of the
/// planet. Printed as "ECD", "ECR", "OCD", "OCR", "TRI", "TRE", "SHI", "SHE".
enum class SatPlanetPhenomenaType : std::int32_t {
    EclipseDisappearance = 0,
    EclipseReappearance = 1,
    OccultationDisappearance = 2,
    OccultationReappearance = 3,
    TransitIngress = 4,
    TransitEgress = 5,
    ShadowIngress = 6,
    ShadowEgress = 7
};

/// The three-letter code of a kind.
const char* satPlanetPhenomenaCode(SatPlanetPhenomenaType type);

/// Minimal: the observed central instant only; DetailedContact: also the
/// contacts, the duration and the circumstances of the three instants.
enum class SatPlanetPhenomenaRequest : std::int32_t { Minimal = 0, DetailedContact = 1 };

/// One instant of a phenomenon. The members not computed stay as set here:
/// NaN dates and distances, a zero plane position, visibility false.
template <class T> struct SatPlanetPhenomenaEvent {
    T date{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    /// Satellite about the planet on the sky: (angular distance, position angle) in rad.
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneDistAz<double, Radian, Radian>> posPlane{
        0.0, 0.0};
    /// Elongation from the planet's centre minus the planet's apparent radius towards the satellite (rad).
    ScalarQuantity<double, Radian> distanceLimb{std::numeric_limits<double>::quiet_NaN()};
    double distanceLimbRadiusPlanet = std::numeric_limits<double>::quiet_NaN();
    double combinedMagnitude = std::numeric_limits<double>::quiet_NaN();
    bool visibility = false;
};

template <class T> struct SatPlanetPhenomenaDescription {
    SatPlanetPhenomenaType type = SatPlanetPhenomenaType::EclipseDisappearance;
    NaifIdBody satellite;
    NaifIdBody planet;
    SatPlanetPhenomenaEvent<T> begin;
    SatPlanetPhenomenaEvent<T> greatest;
    SatPlanetPhenomenaEvent<T> end;
    ScalarQuantity<double, Minute> duration{std::numeric_limits<double>::quiet_NaN()};
    /// The magnitude at the first contact for kinds 0-3, NaN otherwise.
    double deltaCombinedMagnitude = std::numeric_limits<double>::quiet_NaN();
};

using SatPlanetPhenomena = SatPlanetPhenomenaDescription<JulianDay<TT>>;

template <class T> struct SearchResultDate<SatPlanetPhenomenaDescription<T>> {
    static T get(const SatPlanetPhenomenaDescription<T>& d) { return d.greatest.date; }
};

/// One phenomenon equation at one date: `value` changes sign at the instant
/// sought (km^4 or km^6); `dot` is the planet-to-satellite vector times the
/// planet-to-source vector (km^2, negative with the satellite on the far
/// side); `flag` whether this equation applies at the date.
struct PredictionData {
    double value = std::numeric_limits<double>::quiet_NaN();
    double dot = std::numeric_limits<double>::quiet_NaN();
    bool flag = true;

    /// The status of two consecutive samples p, q: 0 when DotCmp(p.dot, 0)
    /// fails; 2 when p.value is exactly 0 and p.flag holds; when
    /// FirstCmp(p.value, 0) and SecondCmp(q.value, 0): 1 with p.flag, else
    /// q.flag; otherwise 0.
    template <class DotCmp, class FirstCmp, class SecondCmp>
    static std::function<int(PredictionData, PredictionData)> getCheckFunction() {
        return [](PredictionData p, PredictionData q) {
            if (!DotCmp()(p.dot, 0.0))
                return 0;
            if (p.value == 0.0 && p.flag)
                return 2;
            if (FirstCmp()(p.value, 0.0) && SecondCmp()(q.value, 0.0))
                return p.flag ? 1 : (q.flag ? 1 : 0);
            return 0;
        };
    }
};

/// The phenomena found for one satellite (or gathered for all).
class SearchPhenomenaPredictionSat
    : public SearchEventDiscreteFunction<double, PredictionData, SatPlanetPhenomena,
                                         ScalarQuantity<double, Day>> {
public:
    using SearchEventDiscreteFunction::SearchEventDiscreteFunction;

    /// Sorts by the date of `greatest`, then by satellite and kind, so that
    /// equal dates never depend on the thread that found them.
    void sortResult();
    /// Sorts, then removes the eclipse and occultation events the observer
    /// cannot see: a disappearance while the satellite is already hidden (in
    /// the shadow or behind the planet) and a reappearance while the other
    /// cause still hides it. The initial state comes from the first eclipse
    /// and the first occultation event (a reappearance first means hidden at
    /// the start). Transits and shadow transits are always kept, also while
    /// the satellite is hidden: a satellite behind the planet can still cast
    /// its shadow on the disk.
    void RemoveInvisiblePhenomenaPrediction();
};

} // namespace orvel
