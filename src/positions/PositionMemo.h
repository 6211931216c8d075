#pragma once
// The per-call memo of the apparent positions (see orvel/positions/PositionMemo.h); not for callers.

#include <functional>
#include <optional>

#include "orvel/coordinates/MatrixMN.h"
#include "orvel/coordinates/VectorND.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"

namespace orvel {
class AppliedModel;
class DataManager;
class OrientationBody;
class OrientationBodyEarth;
class PosEphProvider;
} // namespace orvel

namespace orvel::internal {

/// Opens the memo for the lifetime of the outermost scope on the thread; the memo is emptied when the
/// outermost scope closes.
class PositionMemoScope {
public:
    PositionMemoScope() noexcept;
    ~PositionMemoScope();
    PositionMemoScope(const PositionMemoScope&) = delete;
    PositionMemoScope& operator=(const PositionMemoScope&) = delete;
};

/// The TT date of `tdb` under the model `model` (its address is the key): compute() on a miss or when
/// the memo is off or closed.
JulianDay<TT> memoTT(const JulianDay<TDB>& tdb, const void* model,
                     const std::function<JulianDay<TT>()>& compute);

/// The TDB date of `tt` under the TT-TDB model `model` computed by `route` (the addresses of both
/// are the key, with the exact bits of the date): compute() on a miss or when the memo is off or closed.
JulianDay<TDB> memoTDB(const JulianDay<TT>& tt, const void* model, const void* route,
                       const std::function<JulianDay<TDB>()>& compute);

/// The standard selections of an AppliedModel.
enum class Selection { Airless, Astrometric, Geometric };

/// models.select...Models() for `kind`. While the memo is open and on, the selection is made once
/// per thread and model set and shared (copying the models' handles costs two atomic operations per
/// family, which threads running on the same models contend for); otherwise it is a copy of its
/// own. Kept selections hold their models alive until the thread ends or the list is emptied.
class SelectedModels {
public:
    SelectedModels(const AppliedModel& models, Selection kind);
    const AppliedModel& get() const noexcept { return *models_; }

private:
    std::optional<AppliedModel> own_;
    const AppliedModel* models_ = nullptr;
};

/// Records that the TDB date `tdb` was converted from the TT date `tt` under `model`, so that memoTT
/// gives `tt` back instead of converting again (while the memo is open and on).
void carryTT(const JulianDay<TDB>& tdb, const void* model, const JulianDay<TT>& tt);

/// The rotation of a site's frame into BCRF and, for the Earth's frame, the unit vector of its
/// rotation axis (the CIP) in BCRF (zero when not known).
struct SiteRotation {
    MatrixMN<double, 3, 3> toBCRF;
    VectorND<double, 3> axisBCRF;
};

/// The ephemeris position of body `target` from the centre of body `centre` (BCRF, km) at a TDB
/// date, keyed by the exact bits of the date, the two bodies and the provider's address.
VectorND<double, 3> memoBodyPosition(const JulianDay<TDB>& tdb, int target, int centre, const void* provider,
                                     const std::function<VectorND<double, 3>()>& compute);

/// data.getProvider<PosEphProvider>(), looked up once per open memo and data manager (an engine's
/// providers do not change during one evaluation), each time when the memo is off or closed. Throws
/// as getProvider when there is none.
PosEphProvider& ephemerisProvider(DataManager& data);

/// orientation->getOrientationBodyEarth() (null for a null model), looked up once per open memo and
/// model, each time when the memo is off or closed.
const OrientationBodyEarth* earthOrientation(const OrientationBody* orientation);

/// A rotation keyed by the TT date, the body, the frame index and three model addresses (the
/// orientation, TT-TDB and UT1-TT models). The rotation of BCRF into a body centre's frame is kept
/// under the negated index minus one, in the member toBCRF despite its name.
SiteRotation memoRotation(const JulianDay<TT>& tt, int body, int frameIndex, const void* m1, const void* m2,
                          const void* m3, const std::function<SiteRotation()>& compute);

} // namespace orvel::internal
