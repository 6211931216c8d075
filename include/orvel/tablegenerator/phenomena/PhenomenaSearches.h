/*
 * Gives an event table one interface for its searches and picks the object behind it at each
 * computation. A table's const compute method passes a callable to withSearches, which runs it on
 * the replacement if one is set and otherwise on a temporary wrapper around the engine of that
 * computation. The callable makes its search calls on the object it receives, and its result
 * travels back unchanged through withSearches. The replacement pointer is the one piece of state
 * kept between computations, so setSearches has to come before the computation it is meant to
 * affect.
 */
#pragma once
// PhenomenaSearches: the searches of the phenomena library as the event tables
// call them. Every operation forwards to the engine's operation of the same
// name with the same arguments; the operations are virtual so that a test can
// hand a table canned events instead of real searches (and see the arguments
// the table passes). Errors are the engine's, unchanged.
//
// PhenomenaSearchSource: what an event table takes its searches from: the
// engine of the computation, unless setSearches gave a replacement. A table
// shares the replacement with its copies.

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"
#include "orvel/phenomena/PhenomenaKinds.h"
#include "orvel/photometry/VisibilityPhenomena.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

#include <memory>
#include <utility>
#include <vector>

namespace orvel {
// Declarations are enough here because both classes are used through references alone; code that
// calls their members needs their full headers.
class AppliedModel;
class Orvel;
} // namespace orvel

namespace orvel::tablegenerator {

// Holds a reference to the engine and does not own it, so the engine must outlive the object. The
// searches are non-const, hence a callable given to withSearches has to take a non-const
// reference.
class PhenomenaSearches {
public:
    // Explicit, so that an Orvel is not silently turned into a temporary wrapper where searches
    // are expected.
    explicit PhenomenaSearches(Orvel& engine) : engine_(engine) {}
    // Copying would slice a derived replacement down to the engine's own searches; with it
    // deleted, a callable that takes its argument by value fails to compile.
    PhenomenaSearches(const PhenomenaSearches&) = delete;
    PhenomenaSearches& operator=(const PhenomenaSearches&) = delete;
    virtual ~PhenomenaSearches();

    // Const applies to the wrapper and not to the engine, which comes back modifiable. On a
    // replacement this is the engine it was built with, which may differ from the one given to
    // withSearches.
    Orvel& engine() const noexcept { return engine_; }

    // Both bodies have the same type, as do both dates, so swapped arguments compile without a
    // warning.
    virtual std::vector<JulianDay<TT>> opposition(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                  NaifIdBody reference, const Observer& observer,
                                                  ScalarQuantity<double, Second> precision,
                                                  const AppliedModel& models);
    virtual std::vector<JulianDay<TT>> quadrature(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                  NaifIdBody reference, const Observer& observer,
                                                  ScalarQuantity<double, Second> precision,
                                                  const AppliedModel& models);
    virtual std::vector<ConjunctionEvent> conjunction(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                      NaifIdBody reference, const Observer& observer,
                                                      ScalarQuantity<double, Second> precision,
                                                      const AppliedModel& models);
    // Three bodies of one type stand side by side: the order is first, second, then planet.
    virtual std::vector<ConjunctionEvent> conjunctionEqPlanet(JulianDay<TT> t0, JulianDay<TT> t1,
                                                              NaifIdBody first, NaifIdBody second,
                                                              NaifIdBody planet, const Observer& observer,
                                                              ScalarQuantity<double, Second> precision,
                                                              const AppliedModel& models);
    virtual std::vector<JulianDay<TT>> stationary(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                  const Observer& observer,
                                                  ScalarQuantity<double, Second> precision,
                                                  const AppliedModel& models);
    virtual std::vector<NodeEvent> node(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                        const Observer& observer, const std::vector<NodePhenomena>& kinds,
                                        ScalarQuantity<double, Second> precision, const AppliedModel& models);
    // Takes places rather than body identifiers. The step is in days and the precision in seconds:
    // a step of 0.1 day is 8640 s.
    virtual std::vector<ElongationEvent> elongation(JulianDay<TT> t0, JulianDay<TT> t1, const Place& first,
                                                    const Place& second, const Observer& observer,
                                                    const std::vector<ElongationPhenomena>& kinds,
                                                    ScalarQuantity<double, Day> step,
                                                    ScalarQuantity<double, Second> precision,
                                                    const AppliedModel& models);
    virtual std::vector<DistanceEvent> distance(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                const Observer& observer,
                                                const std::vector<DistancePhenomena>& kinds,
                                                ScalarQuantity<double, Second> precision,
                                                const AppliedModel& models);
    virtual std::vector<LatitudeEvent> latitude(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                                const Observer& observer,
                                                const std::vector<LatitudePhenomena>& kinds,
                                                ScalarQuantity<double, Second> precision,
                                                const AppliedModel& models);
    virtual std::vector<EquationOfTimeEvent> equationOfTime(JulianDay<TT> t0, JulianDay<TT> t1,
                                                            const Observer& observer,
                                                            const std::vector<EquationOfTimePhenomena>& kinds,
                                                            ScalarQuantity<double, Second> precision,
                                                            const AppliedModel& models);
    // The criterion is in radians, whereas OutputVisibilityPhenomena holds degrees, so 10 degrees
    // must arrive here as about 0.1745.
    virtual VisibilityPhenomenaEvents
    visibility(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body, const Observer& observer,
               ScalarQuantity<double, Radian> criterion, const std::vector<VisibilityPhenomena>& kinds,
               ScalarQuantity<double, Day> step, ScalarQuantity<double, Second> precision,
               const AppliedModel& models);
    // The precision is in days here, in seconds for the other searches: one second is 1/86400,
    // about 1.157e-5 day.
    virtual std::vector<CarringtonEvent> carrington(JulianDay<TT> t0, JulianDay<TT> t1,
                                                    ScalarQuantity<double, Day> precision,
                                                    const AppliedModel& models);

    /// Orvel::getElongation at one date (rad).
    virtual ScalarQuantity<double, Radian> elongationAt(JulianDay<TT> date, const Place& first,
                                                        const Place& second, const Observer& observer,
                                                        const AppliedModel& models);
    /// The longitude part of Orvel::getPosDiffDelta at one date (rad, first minus second, not reduced).
    virtual ScalarQuantity<double, Radian> longitudeDifferenceAt(JulianDay<TT> date, const Place& first,
                                                                 const Place& second,
                                                                 const Observer& observer,
                                                                 const AppliedModel& models);

private:
    Orvel& engine_;
};

// A base to be mixed in beside the output base. Its destructor is not virtual, so a table must not
// be deleted through a pointer to this class.
class PhenomenaSearchSource {
public:
    /// Replaces the engine's searches in every later computation (nullptr: the engine's again).
    void setSearches(std::shared_ptr<PhenomenaSearches> searches) { replacement_ = std::move(searches); }

protected:
    /// Calls f with the searches in force for a computation on `engine`.
    template <class F> decltype(auto) withSearches(Orvel& engine, F&& f) const {
        // The engine argument is unused on this path. The pointer's constness does not reach the
        // object, so a const table can still run the non-const searches.
        if (replacement_)
            return f(*replacement_);
        // The wrapper dies on return, and decltype(auto) keeps a reference returned by f as a
        // reference. The callable must therefore return its events by value and keep no pointer to
        // the searches.
        PhenomenaSearches own(engine);
        return f(own);
    }

private:
    // Null by default, which selects the engine. Copies of a table co-own the same object, but a
    // later setSearches on one copy leaves the others as they were.
    std::shared_ptr<PhenomenaSearches> replacement_;
};

} // namespace orvel::tablegenerator
