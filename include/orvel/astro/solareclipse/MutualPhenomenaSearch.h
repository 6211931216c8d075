#pragma once
// MutualPhenomenaSearch: the pipeline shared by the searches of mutual
// eclipses and mutual occultations of two satellites of one planet.
//
// For an ordered pair (covered, covering) and a span of dates: candidate
// dates (minima of an elongation, chosen by the subclass), the greatest
// event of each, its contacts from the fundamental-plane engine, the begin
// and end events, visibility behind the planet, merging of candidates that
// describe one phenomenon, and the combined magnitudes. The subclasses give
// the geometry of each kind. A search object is immutable once built; its
// operations may run on several threads at once. The engine and the models
// must outlive it.

#include <array>
#include <memory>
#include <tuple>
#include <vector>

#include "orvel/astro/solareclipse/BesselPlaneEclipse.h"
#include "orvel/astro/solareclipse/EclipseEvent.h"
#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/execution/ConcurrentWriter.h"
#include "orvel/phenomena/MutualPhenomena.h"
#include "orvel/phenomena/PhenomenaKinds.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class Orvel;

namespace internal {
class GeometricScreen;
}

class MutualPhenomenaSearch {
public:
    using Descriptions = std::vector<SatMutualPhenomenaDescription>;
    using Writer = execution::ConcurrentWriter<Descriptions>;
    using Contacts = std::vector<std::tuple<JulianDay<TT>, EclipseEvent>>;

    virtual ~MutualPhenomenaSearch() = default;

    /// The normalised flux seen at a date of the observer.
    virtual double computeObservedNormalizedFlux(const SatMutualPhenomenaDescription& phenomenon,
                                                 JulianDay<TT> date) const = 0;
    /// The candidate dates in the interval, handed to addGreatestDates.
    virtual void findGreatestDates(Writer& out, std::array<JulianDay<TT>, 2> interval) const = 0;
    /// Whether a candidate date can hold a phenomenon.
    virtual bool isValid(JulianDay<TT> date) const = 0;
    /// The least distance of the centres over their distance at the outer contacts.
    virtual double getImpact(const SatMutualPhenomenaEvent& begin,
                             const SatMutualPhenomenaEvent& end) const = 0;
    /// (d, r, R): distance of the two disk centres, radius of the covering and of the covered disk, one unit.
    virtual std::tuple<double, double, double> getDistances(const SatMutualPhenomenaEvent& event) const = 0;
    virtual SatMutualPhenomenaSubType computeSubType(const SatMutualPhenomenaEvent& greatest,
                                                     const Contacts& contacts) const = 0;
    virtual double computeDropNormalizedFlux(const SatMutualPhenomenaDescription& phenomenon) const = 0;

    /// The whole pipeline over [t0, t1]; the phenomena found are appended to `out` together.
    void search(JulianDay<TT> t0, JulianDay<TT> t1, Writer& out) const;
    /// One description per valid minimum (dates at the satellites), its greatest event computed.
    void addGreatestDates(Writer& out, const std::vector<ElongationEvent>& minima) const;
    /// The event of the configuration at `dateAtSatellites`, as the observer sees it.
    SatMutualPhenomenaEvent computeEventData(JulianDay<TT> dateAtSatellites) const;
    /// False only when the covered satellite is behind the planet's disk (x = distanceLimb < 0).
    bool isVisible(JulianDay<TT> date, double distanceLimb) const;
    /// P1, P4, C1, U1 and greatest as far as they exist near `date`, refined to the precision.
    Contacts computeContacts(JulianDay<TT> date) const;
    /// Contacts, sub-type, begin and end, duration, impact, flux drop and magnitudes of each candidate. A
    /// candidate without contacts, or whose contacts lack P1 or P4 (a slow grazing configuration whose
    /// outer contacts lie beyond the engine's scans), is marked invisible and so dropped later.
    void computeAuxiliaryData(Descriptions& list) const;
    /// Removes the descriptions whose greatest event is not visible; the others keep their order.
    static void removeInvisible(Descriptions& list);
    /// Merges runs of candidates of one phenomenon (begin and end within 1.5 x precision) into their first.
    void mergeDuplicate(Descriptions& list) const;
    void computeMagnitudes(SatMutualPhenomenaDescription& phenomenon) const;

    static double computeK2(double d, double r, double R) { return internal::computeK2(d, r, R); }
    static double getObscuredSurface(double d, double r, double R) {
        return internal::getObscuredSurface(d, r, R);
    }

    Orvel& engine;
    NaifIdBody planet;
    NaifIdBody covered;
    NaifIdBody covering;
    Observer observer;
    ScalarQuantity<double, Second> precision;
    const AppliedModel& model;
    BesselPlaneEclipse bessel;
    SatMutualPhenomenaType type;
    double albedoCovering;
    double albedoCovered;

    /// Geometric positions on the candidates' grid shared by the searches of one request; the
    /// candidates' scan then reads its screen from them (the same minima, at a fraction of the cost).
    /// Without it each search computes its own.
    std::shared_ptr<const internal::GeometricScreen> screen;

protected:
    /// Reads both albedos (BODYnnn_ALBEDO) from the first ephemeris provider; without a provider throws
    /// "No available provider  (DataManager::getProvider)".
    MutualPhenomenaSearch(Orvel& engine, NaifIdBody planet, NaifIdBody covered, NaifIdBody covering,
                          Observer observer, ScalarQuantity<double, Second> precision,
                          const AppliedModel& model, const BesselPlaneEclipse& bessel,
                          SatMutualPhenomenaType type);

    /// The minima of the elongation between two places seen from the centre of `from` (BCRF), 10-minute
    /// samples, sorted by date, handed to addGreatestDates.
    void addElongationMinima(Writer& out, std::array<JulianDay<TT>, 2> interval, NaifIdBody first,
                             NaifIdBody second, NaifIdBody from) const;
    /// The light time (days) of light from `body` received by the observer at `date` (received = true,
    /// the observer's time fixed) or leaving `body` at `date` (the body's time fixed).
    ScalarQuantity<double, Day> lightTimeToObserver(JulianDay<TT> date, NaifIdBody body, bool received) const;
};

} // namespace orvel
