#include "positions/PositionMemo.h"

#include <cstring>
#include <deque>
#include <vector>

#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/DataManager.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/positions/PositionMemo.h"

namespace orvel {

namespace {

struct TTEntry {
    JulianDayRaw tdb;
    const void* model;
    JulianDay<TT> tt;
};
struct TDBEntry {
    JulianDayRaw tt;
    const void* model;
    const void* route;
    JulianDay<TDB> tdb;
};
struct RotationEntry {
    JulianDayRaw tt;
    int body;
    int frame;
    const void* m[3];
    internal::SiteRotation rotation;
};
struct BodyEntry {
    JulianDayRaw tdb;
    int target;
    int centre;
    const void* provider;
    VectorND<double, 3> position;
};
struct SelectionEntry {
    AppliedModel source;
    internal::Selection kind;
    AppliedModel selected;
};
struct Memo {
    bool enabled = true;
    int depth = 0;
    // Never shrunk while a scope is open: the callers hold references into it.
    std::deque<SelectionEntry> selections;
    std::vector<TTEntry> tt;
    std::vector<TDBEntry> tdb;
    std::vector<RotationEntry> rotations;
    std::vector<BodyEntry> bodies;
    // The last lookups, valid while the outermost scope is open.
    const DataManager* data = nullptr;
    PosEphProvider* provider = nullptr;
    const OrientationBody* orientation = nullptr;
    const OrientationBodyEarth* earth = nullptr;
};

// Enough for the distinct dates of one topocentric apparent position (t and t +- 5 s, each for the
// observer's and a target's site); beyond it the oldest entry is replaced.
constexpr std::size_t kCapacity = 8;
// The distinct selections one place asks for (geometric, astrometric, airless, of two model sets),
// and those kept after the call.
constexpr std::size_t kSelectionCapacity = 32;
constexpr std::size_t kKeptSelections = 12;
// The body states of one apparent place: the observer's body, the target at the light-time
// iteration's dates, the Sun for the deflection and its own light time.
constexpr std::size_t kBodyCapacity = 24;

Memo& memo() {
    thread_local Memo m;
    return m;
}

bool sameBits(const JulianDayRaw& a, const JulianDayRaw& b) {
    return std::memcmp(a.data(), b.data(), sizeof(JulianDayRaw)) == 0;
}

template <class E> void store(std::vector<E>& entries, E entry, std::size_t capacity = kCapacity) {
    if (entries.size() == capacity)
        entries.erase(entries.begin());
    entries.push_back(entry);
}

} // namespace

ScopedPositionMemoOff::ScopedPositionMemoOff() noexcept : previous_(memo().enabled) {
    memo().enabled = false;
}
ScopedPositionMemoOff::~ScopedPositionMemoOff() {
    memo().enabled = previous_;
}

namespace internal {

PositionMemoScope::PositionMemoScope() noexcept {
    ++memo().depth;
}
PositionMemoScope::~PositionMemoScope() {
    Memo& m = memo();
    if (--m.depth == 0) {
        m.tt.clear();
        m.tdb.clear();
        m.rotations.clear();
        m.bodies.clear();
        m.data = nullptr;
        m.provider = nullptr;
        m.orientation = nullptr;
        m.earth = nullptr;
        // Selections are pure functions of the models they come from and are kept across calls
        // (a thread computing many places of the same models makes each once). They hold the
        // models alive, so the list is emptied once it grows past a few model sets.
        if (m.selections.size() > kKeptSelections)
            m.selections.clear();
    }
}

JulianDay<TT> memoTT(const JulianDay<TDB>& tdb, const void* model,
                     const std::function<JulianDay<TT>()>& compute) {
    Memo& m = memo();
    if (!m.enabled || m.depth == 0)
        return compute();
    const JulianDayRaw key = tdb.data();
    for (const TTEntry& e : m.tt)
        if (e.model == model && sameBits(e.tdb, key))
            return e.tt;
    const JulianDay<TT> tt = compute();
    store(m.tt, TTEntry{key, model, tt});
    return tt;
}

JulianDay<TDB> memoTDB(const JulianDay<TT>& tt, const void* model, const void* route,
                       const std::function<JulianDay<TDB>()>& compute) {
    Memo& m = memo();
    if (!m.enabled || m.depth == 0)
        return compute();
    const JulianDayRaw key = tt.data();
    for (const TDBEntry& e : m.tdb)
        if (e.model == model && e.route == route && sameBits(e.tt, key))
            return e.tdb;
    const JulianDay<TDB> tdb = compute();
    store(m.tdb, TDBEntry{key, model, route, tdb});
    return tdb;
}

namespace {
AppliedModel select(const AppliedModel& models, Selection kind) {
    switch (kind) {
    case Selection::Airless:
        return models.selectAirlessModels();
    case Selection::Astrometric:
        return models.selectAstrometricModels();
    default:
        return models.selectGeometricModels();
    }
}
} // namespace

SelectedModels::SelectedModels(const AppliedModel& models, Selection kind) {
    Memo& m = memo();
    if (m.enabled && m.depth > 0) {
        for (const SelectionEntry& e : m.selections)
            if (e.kind == kind && e.source.sameModelsAs(models)) {
                models_ = &e.selected;
                return;
            }
        if (m.selections.size() < kSelectionCapacity) {
            m.selections.push_back(SelectionEntry{models, kind, select(models, kind)});
            models_ = &m.selections.back().selected;
            return;
        }
    }
    own_.emplace(select(models, kind));
    models_ = &*own_;
}

void carryTT(const JulianDay<TDB>& tdb, const void* model, const JulianDay<TT>& tt) {
    Memo& m = memo();
    if (!m.enabled || m.depth == 0)
        return;
    const JulianDayRaw key = tdb.data();
    for (TTEntry& e : m.tt)
        if (e.model == model && sameBits(e.tdb, key)) {
            e.tt = tt;
            return;
        }
    store(m.tt, TTEntry{key, model, tt});
}

VectorND<double, 3> memoBodyPosition(const JulianDay<TDB>& tdb, int target, int centre, const void* provider,
                                     const std::function<VectorND<double, 3>()>& compute) {
    Memo& m = memo();
    if (!m.enabled || m.depth == 0)
        return compute();
    const JulianDayRaw key = tdb.data();
    for (const BodyEntry& e : m.bodies)
        if (e.target == target && e.centre == centre && e.provider == provider && sameBits(e.tdb, key))
            return e.position;
    const VectorND<double, 3> position = compute();
    store(m.bodies, BodyEntry{key, target, centre, provider, position}, kBodyCapacity);
    return position;
}

PosEphProvider& ephemerisProvider(DataManager& data) {
    Memo& m = memo();
    if (!m.enabled || m.depth == 0)
        return data.getProvider<PosEphProvider>();
    if (m.data != &data) {
        m.provider = &data.getProvider<PosEphProvider>();
        m.data = &data;
    }
    return *m.provider;
}

const OrientationBodyEarth* earthOrientation(const OrientationBody* orientation) {
    if (!orientation)
        return nullptr;
    Memo& m = memo();
    if (!m.enabled || m.depth == 0)
        return orientation->getOrientationBodyEarth();
    if (m.orientation != orientation) {
        m.earth = orientation->getOrientationBodyEarth();
        m.orientation = orientation;
    }
    return m.earth;
}

SiteRotation memoRotation(const JulianDay<TT>& tt, int body, int frameIndex, const void* m1, const void* m2,
                          const void* m3, const std::function<SiteRotation()>& compute) {
    Memo& m = memo();
    if (!m.enabled || m.depth == 0)
        return compute();
    const JulianDayRaw key = tt.data();
    for (const RotationEntry& e : m.rotations)
        if (e.body == body && e.frame == frameIndex && e.m[0] == m1 && e.m[1] == m2 && e.m[2] == m3 &&
            sameBits(e.tt, key))
            return e.rotation;
    const SiteRotation rotation = compute();
    store(m.rotations, RotationEntry{key, body, frameIndex, {m1, m2, m3}, rotation});
    return rotation;
}

} // namespace internal
} // namespace orvel
