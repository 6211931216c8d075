#pragma once
// GeocentricTTmTDBModel: the family of TT-TDB models at the geocentre.
//
// A model gives TT-TDB in seconds at a TDB instant; the family turns it into
// TT-TDB at a TT instant by fixed-point iteration. Keys
// "TimeScale-GeocentricTTmTDB-Zero", "-SOFA" and "-Calcephprovider"; none
// reads or writes configuration keys.

#include <memory>
#include <vector>

#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class PosEphProvider;
class Orvel;
namespace internal {
class DateNodeGrid;
}

class GeocentricTTmTDBModel : public ModelBase {
public:
    ~GeocentricTTmTDBModel() override;

    /// TT-TDB in seconds at a TDB instant.
    virtual ScalarQuantity<double, Second> compute(JulianDay<TDB> date) const = 0;

    /// TT-TDB in seconds at a TT instant t: f(0) = 0, then f = compute(t - f / 86400 days)
    /// until two estimates differ by at most 2^-52 s (a NaN difference ends as well).
    /// Throws std::logic_error "src/timescale/ttmtdbmodels (56): no convergence in
    /// TT-TDB=f(TT) iterations..." after 11 evaluations, and the errors of a
    /// malformed pair before the first one.
    ScalarQuantity<double, Second> compute(JulianDay<TT> date) const;

    /// TT-TDB in seconds at a TT instant, interpolated on the model's own grid of nodes one day
    /// apart (DateNodeGrid, order 8), each node holding the TDB form evaluated once at the node's
    /// TT date (within 1e-12 s of the fixed-point inversion, TT-TDB moving by 4e-10 s/s). Nodes
    /// are computed when first needed and kept for the model's lifetime, shared by all threads;
    /// a node is a pure function of its date, so the result never depends on the order of calls
    /// or on the thread count. A date the grid does not cover (not finite, beyond 1e6 years) and a
    /// node that cannot be computed (a time ephemeris that ends) fall back to compute(date).
    /// Accuracy: within 1e-12 s of compute(date) for the SOFA series over 1960-2060.
    ScalarQuantity<double, Second> computeOnGrid(JulianDay<TT> date) const;
    /// The TDB date of a TT date with TT-TDB from computeOnGrid.
    JulianDay<TDB> toTDBOnGrid(JulianDay<TT> date) const;

    /// Computes the grid nodes that `dates` need and the grid lacks, through the engine's parallel
    /// loop (Orvel::transformVector, the thread budget); the errors of a node pass through.
    void prepareGrid(const Orvel& engine, const std::vector<JulianDay<TT>>& dates) const;

protected:
    GeocentricTTmTDBModel();

private:
    std::shared_ptr<internal::DateNodeGrid> grid_;
};

/// Forwards compute(JulianDay<TDB>) to T::computeModel.
template <class T> class GeocentricTTmTDBModelChild : public GeocentricTTmTDBModel {
public:
    using GeocentricTTmTDBModel::compute;
    ScalarQuantity<double, Second> compute(JulianDay<TDB> date) const override {
        return static_cast<const T&>(*this).computeModel(date);
    }
};

/// "TimeScale-GeocentricTTmTDB-Zero": TT-TDB = 0.
class GeocentricTTmTDB_Zero : public GeocentricTTmTDBModelChild<GeocentricTTmTDB_Zero> {
public:
    ~GeocentricTTmTDB_Zero() override;
    /// 0 s at every instant.
    ScalarQuantity<double, Second> computeModel(const JulianDay<TDB>& date) const;
};

/// True when the calling thread keeps the last values of the SOFA series.
///
/// A position converts between TT and TDB at the same few dates many times
/// (each TT date is inverted through about four evaluations of the series),
/// so each thread keeps the last values of the series keyed by the exact bits
/// of the TDB date. A hit returns the stored bits, so no result depends on the
/// memo; nothing is shared between threads. On by default.
bool isTTmTDBSeriesMemoEnabled() noexcept;

/// Turns the memo of the SOFA series off on the calling thread for its
/// lifetime (benchmarks, tests comparing both paths); it nests.
class ScopedTTmTDBSeriesMemoOff {
public:
    ScopedTTmTDBSeriesMemoOff() noexcept;
    ~ScopedTTmTDBSeriesMemoOff();
    ScopedTTmTDBSeriesMemoOff(const ScopedTTmTDBSeriesMemoOff&) = delete;
    ScopedTTmTDBSeriesMemoOff& operator=(const ScopedTTmTDBSeriesMemoOff&) = delete;

private:
    bool previous_;
};

/// "TimeScale-GeocentricTTmTDB-SOFA": the series of ERFA's eraDtdb at the
/// geocentre (UT fraction 0, longitude 0, u = v = 0): TT-TDB = -eraDtdb.
/// Accuracy: that of eraDtdb, a few nanoseconds over 1600-2200 against the
/// numerical time ephemeris (Fairhead and Bretagnon 1990). Values are kept
/// per thread (see isTTmTDBSeriesMemoEnabled).
class GeocentricTTmTDB_SOFA : public GeocentricTTmTDBModelChild<GeocentricTTmTDB_SOFA> {
public:
    ~GeocentricTTmTDB_SOFA() override;
    ScalarQuantity<double, Second> computeModel(const JulianDay<TDB>& date) const;
};

/// "TimeScale-GeocentricTTmTDB-Calcephprovider": read from the time
/// ephemeris of the planetary files through the first ephemeris provider.
class GeocentricTTmTDB_Calceph : public GeocentricTTmTDBModelChild<GeocentricTTmTDB_Calceph> {
public:
    ~GeocentricTTmTDB_Calceph() override;

    /// Keeps the data manager's first ephemeris provider, or none.
    void finishConfig(Orvel& engine) override;

    /// The provider's TT-TDB at the TDB instant, and its errors ("No calceph
    /// files provided", errors of the file reader). Without a provider:
    /// std::runtime_error "No available provider  (DataManager::getProvider)".
    ScalarQuantity<double, Second> computeModel(const JulianDay<TDB>& date) const;

private:
    // Shared with the data manager, which owns the provider.
    std::shared_ptr<PosEphProvider> provider_;
};

} // namespace orvel
