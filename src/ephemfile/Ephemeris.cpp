/*
 * Opens a set of ephemeris files as one handle and answers queries for states, orientations and
 * constants. open() parses the files in order, pools their segments and constants in Impl and
 * builds lookup lists in which later files come first; from then on Impl is const and queries just
 * read it. A state query follows segments from target and centre until the two paths meet, sums
 * the vectors on each side and converts the units. Code run through guarded() throws on failure,
 * which the caller sees as a message to the error handler and a result of 0 or null.
 */
#include "orvel/ephemfile/Ephemeris.h"

#include "orvel/ephemfile/ErrorHandler.h"

#include "IauRotation.h"
#include "ParsedFile.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <unordered_map>

namespace orvel::ephemfile {

using internal::Epoch;
using internal::Segment;
using internal::SegmentPtr;

namespace {

// Kilometres per AU, used unless open() finds a positive constant AU in the files.
constexpr double kDefaultAuKm = 149597870.7;
// A request with a bit outside this mask is refused, so an option that is not supported cannot
// pass unnoticed.
constexpr int kKnownFlags = UnitAu | UnitKm | UnitDay | UnitSec | UnitRad | UseNaifId;
// Capacity of the node and segment arrays in state(); chain() throws before it would write past
// them.
constexpr int kMaxChain = 64;
// Frame class ids of the lunar principal-axis frames of binary PCK files:
// a query for the Moon finds them too.
constexpr int kMoonFrames[] = {31000, 31002, 31004, 31006, 31008};

// Prints the two parts apart, because their sum in one double would lose digits of the fraction.
// An absurdly large date is cut to the buffer by snprintf.
std::string dateText(const Epoch& t) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "JD %.6f + %.9f TDB", t.jd0, t.jd1);
    return buf;
}

// Fetches the handler on each call, so a newly set one takes effect at once for handles already
// open.
void report(const char* message) {
    errorHandler()(message);
}

// Runs body, reporting any exception through the handler; returns its value
// or failure.
template <class F> int guarded(F&& body, int failure = 0) {
    try {
        return body();
    } catch (const std::exception& e) {
        // The text belongs to the exception and dies with it, so a handler that wants to keep the
        // message must copy it.
        report(e.what());
    } catch (...) {
        report("Unknown failure in the ephemeris-file reader");
    }
    return failure;
}

// For the record listings: 43200 s gives 2451545.5. One double near this date resolves about 40
// microseconds, so queries go through the two-part Epoch instead.
double toJulianDay(double sec) {
    return internal::kJ2000 + sec / internal::kSecPerDay;
}

} // namespace

// Owns the segments through the two vectors; the maps hold plain pointers to them, and
// directPositions points to lists inside positionsOf. Neither may change after open() without
// rebuilding what points into it. It derives from ConstantLookup so that iauEulerAngles() can read
// the pooled constants.
struct Ephemeris::Impl : internal::ConstantLookup {
    std::vector<SegmentPtr> positions;    // all files, opening order
    std::vector<SegmentPtr> orientations; // all files, opening order
    // Segments per body, highest priority first (last file, last segment).
    std::unordered_map<int, std::vector<const Segment*>> positionsOf;
    // The list of body 301 also takes the segments of kMoonFrames, so one segment may stand in two
    // lists.
    std::unordered_map<int, std::vector<const Segment*>> orientationsOf;
    // positionsOf of the bodies 0 to kDirectBodies - 1 (the barycentres, the Sun, the planets and their
    // satellites) by index, without hashing: every query walks a chain of them.
    static constexpr int kDirectBodies = 1000;
    // Null for a body without segments. The pointers stay valid because an unordered_map does not
    // move its elements when it grows.
    std::vector<const std::vector<const Segment*>*> directPositions;
    // In opening order, duplicates included; getConstantIndex() counts through this order from 1.
    std::vector<internal::Constant> constants;
    std::unordered_map<std::string, std::size_t> firstConstant; // name -> index in constants
    double auKm = kDefaultAuKm;

    // The pointer leads into constants, so it lasts as long as the handle does.
    const std::vector<double>* find(const std::string& name) const override {
        const auto it = firstConstant.find(name);
        return it == firstConstant.end() ? nullptr : &constants[it->second].values;
    }

    // The first hit wins, as the lists run from highest to lowest priority. If the last file does
    // not reach t, the search falls through to an earlier file that does.
    static const Segment* covering(const std::unordered_map<int, std::vector<const Segment*>>& map, int body,
                                   const Epoch& t) {
        const auto it = map.find(body);
        if (it == map.end())
            return nullptr;
        for (const Segment* s : it->second)
            if (s->covers(t))
                return s;
        return nullptr;
    }

    // Gives the same answer as covering() on positionsOf, by index where it can. Negative ids and
    // ids from 1000 up, such as 2000001, take the hashed way.
    const Segment* coveringPosition(int body, const Epoch& t) const {
        if (body < 0 || body >= kDirectBodies || directPositions.empty())
            return covering(positionsOf, body, t);
        const std::vector<const Segment*>* list = directPositions[static_cast<std::size_t>(body)];
        if (!list)
            return nullptr;
        for (const Segment* s : *list)
            if (s->covers(t))
                return s;
        return nullptr;
    }

    // The chain body -> centre -> ... up to a body without a segment at t.
    // nodes[0] = body; segs[i] gives nodes[i] relative to nodes[i + 1].
    int chain(int body, const Epoch& t, int* nodes, const Segment** segs) const {
        int n = 0;
        nodes[0] = body;
        for (;;) {
            // The segment is chosen anew for the date at each step, so the same body may have
            // different chains at different dates.
            const Segment* s = coveringPosition(nodes[n], t);
            // The last node has no segment, so the count returned is one more than the number of
            // segments. With 399 about 3 and 3 about 0, the nodes are 399, 3, 0 and the result is
            // 3; an unknown body gives 1.
            if (!s)
                return n + 1;
            if (n + 1 >= kMaxChain)
                throw std::runtime_error("The segments of body " + std::to_string(body) + " at " +
                                         dateText(t) + " form a chain that is too long");
            // Two files may define A about B and B about A. Without this test the walk would
            // circle until the length limit and report the wrong cause.
            for (int i = 0; i <= n; ++i)
                if (nodes[i] == s->centre())
                    throw std::runtime_error("The segments of body " + std::to_string(body) + " at " +
                                             dateText(t) + " form a loop through body " +
                                             std::to_string(s->centre()));
            segs[n] = s;
            nodes[++n] = s->centre();
        }
    }

    // Adds one segment's vector to acc. Vectors can be summed only in shared axes, hence the frame
    // test; the time ephemeris is a scalar and goes without it. When no rate is asked for, v[3] to
    // v[5] are unset and must not be read.
    static void add(const Segment& s, const Epoch& t, bool withRate, double* acc, bool checkFrame,
                    internal::ChebyshevBasis& basis) {
        if (checkFrame && s.frame() != 1)
            throw std::runtime_error("The segment of body " + std::to_string(s.target()) + " in the file '" +
                                     s.file() + "' is in frame " + std::to_string(s.frame()) +
                                     "; only frame 1 (J2000, ICRF axes) is read");
        double v[6];
        s.evaluate(t, withRate, v, basis);
        for (int k = 0; k < (withRate ? 6 : 3); ++k)
            acc[k] += v[k];
    }

    // target relative to centre in km and km/s (or s and s/s for the time
    // ephemeris), chaining to the first common body.
    void state(int target, int centre, const Epoch& t, bool withRate, bool timeEphemeris, double* out) const {
        int tn[kMaxChain], cn[kMaxChain];
        const Segment* ts[kMaxChain];
        const Segment* cs[kMaxChain];
        const int nt = chain(target, t, tn, ts);
        const int nc = chain(centre, t, cn, cs);
        int it = -1, ic = -1;
        // Finds the common body nearest to both ends; beyond it the two paths are the same. For
        // 301 relative to 399 the paths 301, 3, 0 and 399, 3, 0 meet at 3, so it = 1 and ic = 1.
        // The segment of 3 about 0 is never evaluated, which spares the digits lost by subtracting
        // two large vectors.
        for (int j = 0; j < nc && it < 0; ++j)
            for (int i = 0; i < nt; ++i)
                if (tn[i] == cn[j]) {
                    it = i;
                    ic = j;
                    break;
                }
        if (it < 0) {
            // Names a body without data as the likelier cause. Body 0 is passed over, since it
            // commonly ends the chains and has no segment of its own.
            for (int body : {target, centre})
                if (body != 0 && !covering(positionsOf, body, t))
                    throw std::runtime_error("The ephemeris files hold no position of body " +
                                             std::to_string(body) + " at " + dateText(t));
            throw std::runtime_error("The ephemeris files link body " + std::to_string(target) + " to body " +
                                     std::to_string(centre) + " by no chain of segments at " + dateText(t));
        }
        // When target and centre are the same body, both loops below are empty and the state stays
        // zero.
        for (int k = 0; k < 6; ++k)
            out[k] = 0.0;
        // One basis for the whole query: segments whose records share the date's x and length
        // (the Moon and the Earth about their barycentre) reuse it.
        internal::ChebyshevBasis basis;
        for (int i = it - 1; i >= 0; --i)
            add(*ts[i], t, withRate, out, !timeEphemeris, basis);
        // The centre's side is summed apart and subtracted once: Moon from Earth is (301 about 3)
        // minus (399 about 3).
        double c[6] = {0, 0, 0, 0, 0, 0};
        for (int j = ic - 1; j >= 0; --j)
            add(*cs[j], t, withRate, c, !timeEphemeris, basis);
        // Without rates, elements 3 to 5 are zero on both sides, so all six are defined for the
        // caller to scale.
        for (int k = 0; k < 6; ++k)
            out[k] -= c[k];
    }
};

Ephemeris::Ephemeris(std::unique_ptr<const Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because a std::unique_ptr cannot delete an incomplete
// type.
Ephemeris::~Ephemeris() = default;

// All or nothing: if one file fails, the error is reported and the result is null, even when the
// files before it were read.
std::unique_ptr<Ephemeris> Ephemeris::open(const std::vector<std::string>& paths) {
    std::unique_ptr<Ephemeris> result;
    guarded([&]() {
        if (paths.empty())
            throw std::runtime_error("No ephemeris file given to open");
        auto impl = std::make_unique<Impl>();
        // Maps a name to its index in constants. An index survives the growth of that vector,
        // where a pointer would not.
        std::unordered_map<std::string, std::size_t> textPool; // text-kernel variables
        for (const std::string& path : paths) {
            internal::ParsedFile f = internal::parseEphemerisFile(internal::readWholeFile(path), path);
            for (SegmentPtr& s : f.positions)
                impl->positions.push_back(std::move(s));
            for (SegmentPtr& s : f.orientations)
                impl->orientations.push_back(std::move(s));
            for (internal::Constant& c : f.constants)
                impl->constants.push_back(std::move(c));
            // Text kernels share one pool of variables: = replaces, += appends.
            for (internal::Assignment& a : f.assignments) {
                if (a.values.empty())
                    continue; // only strings, which are skipped
                const auto it = textPool.find(a.name);
                if (it == textPool.end()) {
                    // The size is taken before the push, so it is the index of the new element. A
                    // += on a name not seen before lands here too and acts as a plain definition.
                    textPool.emplace(a.name, impl->constants.size());
                    impl->constants.push_back({a.name, std::move(a.values)});
                } else if (a.append) {
                    // After X = (1, 2), a later X += (3) leaves 1, 2, 3 in the same slot, and X =
                    // 5 after that leaves 5 alone.
                    auto& v = impl->constants[it->second].values;
                    v.insert(v.end(), a.values.begin(), a.values.end());
                } else {
                    impl->constants[it->second].values = std::move(a.values);
                }
            }
        }
        // emplace keeps an entry that exists, so the first of several equal names wins, opposite
        // to segments, where the last file wins.
        for (std::size_t i = 0; i < impl->constants.size(); ++i)
            impl->firstConstant.emplace(impl->constants[i].name, i);
        // Walking backwards puts the last segment of the last file at the head of each list, which
        // is the order covering() relies on.
        for (auto s = impl->positions.rbegin(); s != impl->positions.rend(); ++s)
            impl->positionsOf[(*s)->target()].push_back(s->get());
        // Must follow the last insertion into positionsOf: a body added later would have a null
        // entry here and look as if it had no segments.
        impl->directPositions.assign(Impl::kDirectBodies, nullptr);
        for (const auto& [body, list] : impl->positionsOf)
            if (body >= 0 && body < Impl::kDirectBodies)
                impl->directPositions[static_cast<std::size_t>(body)] = &list;
        for (auto s = impl->orientations.rbegin(); s != impl->orientations.rend(); ++s) {
            const int id = (*s)->target();
            impl->orientationsOf[id].push_back(s->get());
            // A segment of 31008 goes under 31008 and under 301. Both are filled in this one
            // backward pass, so the list of 301 keeps its priority order even when it mixes lunar
            // frames and direct segments.
            for (int moon : kMoonFrames)
                if (id == moon)
                    impl->orientationsOf[301].push_back(s->get());
        }
        // The value must be positive because computeOrder() divides by it.
        if (const std::vector<double>* au = impl->find("AU"); au && !au->empty() && (*au)[0] > 0)
            impl->auKm = (*au)[0];
        // Set as the last step, so an exception above leaves the result null. Moving the
        // unique_ptr does not move the Impl, and the pointers inside it stay valid.
        result.reset(new Ephemeris(std::move(impl)));
        return 1;
    });
    return result;
}

int Ephemeris::prefetch() const {
    return 1;
}

// The answer rests on queries keeping their working arrays and Chebyshev basis local and only
// reading the const Impl. A cache added to Impl would need its own locking.
int Ephemeris::isThreadSafe() const {
    return 1;
}

// Writes three values for order 0 and six for order 1, and returns 1. The result is filled at the
// very end, so on failure it is left untouched and 0 is returned.
int Ephemeris::computeOrder(double jd0, double time, int target, int centre, int unit, int order,
                            double* result) const {
    return guarded([&]() {
        if ((unit & ~kKnownFlags) != 0 || (unit & UseNaifId) == 0)
            throw std::runtime_error(
                "Unit flags " + std::to_string(unit) +
                " are not supported: bodies must be NAIF identifiers (flag 32) and no output "
                "other than states is computed");
        if (order != 0 && order != 1)
            throw std::runtime_error("Order " + std::to_string(order) + " is not supported (0 or 1)");
        const bool timeEphemeris = target == NaifTTmTDB || target == NaifTCGmTCB || centre == NaifTimeCenter;
        const bool day = (unit & UnitDay) != 0, sec = (unit & UnitSec) != 0;
        const bool au = (unit & UnitAu) != 0, km = (unit & UnitKm) != 0;
        // day == sec holds when both or neither is set, so exactly one is required. A position in
        // km needs no time unit at order 0 but does at order 1; a time difference needs one at
        // both orders, and its distance flags are ignored.
        if (timeEphemeris ? (day == sec) : (au == km || (order == 1 && day == sec)))
            throw std::runtime_error(
                "Unit flags " + std::to_string(unit) +
                " must give one distance unit (AU or km) and, for rates or TT-TDB, one time "
                "unit (day or second)");
        const Epoch t = Epoch::fromJulianDay(jd0, time);
        double v[6];
        impl_->state(target, centre, t, order == 1, timeEphemeris, v);
        if (timeEphemeris) {
            // The series is in seconds, so 0.0864 s becomes 0.000001 day.
            const double value = sec ? v[0] : v[0] / internal::kSecPerDay;
            v[1] = v[2] = v[4] = v[5] = 0.0;
            v[0] = value; // the rate v[3] is dimensionless
        } else {
            // In AU and days, 1 km/s becomes 86400 / 149597870.7, about 0.0005775 AU/day, with the
            // default AU.
            const double scale = au ? 1.0 / impl_->auKm : 1.0;
            const double rateScale = scale * (day ? internal::kSecPerDay : 1.0);
            for (int k = 0; k < 3; ++k) {
                v[k] *= scale;
                v[3 + k] *= rateScale;
            }
        }
        for (int k = 0; k < 3 * (order + 1); ++k)
            result[k] = v[k];
        return 1;
    });
}

// Gives three angles in radians, then at order 1 their rates per second or per day. As in
// computeOrder(), the result is written only on success.
int Ephemeris::orientOrder(double jd0, double time, int target, int unit, int order, double* result) const {
    return guarded([&]() {
        if ((unit & ~kKnownFlags) != 0 || (unit & UseNaifId) == 0 || (unit & UnitRad) == 0)
            throw std::runtime_error(
                "Unit flags " + std::to_string(unit) +
                " are not supported for orientation: NAIF identifiers (32) and radians (16) "
                "are required");
        if (order != 0 && order != 1)
            throw std::runtime_error("Order " + std::to_string(order) + " is not supported (0 or 1)");
        const bool day = (unit & UnitDay) != 0, sec = (unit & UnitSec) != 0;
        if (order == 1 && day == sec)
            throw std::runtime_error("Unit flags " + std::to_string(unit) +
                                     " must give one time unit (day or second) for rates");
        const Epoch t = Epoch::fromJulianDay(jd0, time);
        // The zeros matter at order 0, when the rates may stay unwritten but are still scaled
        // below.
        double v[6] = {0, 0, 0, 0, 0, 0};
        // A segment that covers the date goes before the text-kernel elements. Outside the span of
        // the segments, a body that has such elements is still answered by the formula.
        if (const Segment* s = Impl::covering(impl_->orientationsOf, target, t)) {
            if (s->frame() != 1)
                throw std::runtime_error("The orientation segment of body " + std::to_string(s->target()) +
                                         " in the file '" + s->file() + "' is relative to frame " +
                                         std::to_string(s->frame()) +
                                         "; only frame 1 (J2000, ICRF axes) is read");
            internal::ChebyshevBasis basis;
            s->evaluate(t, order == 1, v, basis);
        } else if (!internal::iauEulerAngles(target, t, order == 1, *impl_, v)) {
            throw std::runtime_error("The ephemeris files hold no orientation of body " +
                                     std::to_string(target) + " at " + dateText(t));
        }
        // Both sources give rates per second, so the second flag needs no conversion.
        if (day)
            for (int k = 3; k < 6; ++k)
                v[k] *= internal::kSecPerDay;
        for (int k = 0; k < 3 * (order + 1); ++k)
            result[k] = v[k];
        return 1;
    });
}

// Returns the number of values but hands over just the first. An absent name gives 0, leaves value
// untouched and reports no error.
int Ephemeris::getConstant(const std::string& name, double* value) const {
    const std::vector<double>* v = impl_->find(name);
    if (!v || v->empty())
        return 0;
    *value = (*v)[0];
    return static_cast<int>(v->size());
}

// Returns the full number even if count is smaller: with three values and count 2, it writes two
// and returns 3. Calling with count 0 therefore tells the size to provide.
int Ephemeris::getConstantValues(const std::string& name, double* values, int count) const {
    const std::vector<double>* v = impl_->find(name);
    if (!v)
        return 0;
    for (int i = 0; i < count && i < static_cast<int>(v->size()); ++i)
        values[i] = (*v)[static_cast<std::size_t>(i)];
    return static_cast<int>(v->size());
}

int Ephemeris::getConstantCount() const {
    return static_cast<int>(impl_->constants.size());
}

// Counts from 1, so index 0 is an error. Either output pointer may be null to skip it.
int Ephemeris::getConstantIndex(int index, std::string* name, double* value) const {
    return guarded([&]() {
        if (index < 1 || index > getConstantCount())
            throw std::runtime_error("Constant index " + std::to_string(index) + " is outside 1 to " +
                                     std::to_string(getConstantCount()));
        const internal::Constant& c = impl_->constants[static_cast<std::size_t>(index - 1)];
        if (name)
            *name = c.name;
        // front() needs a value to be there: open() skips assignments without numbers, and
        // parseJplFile() stores one value per constant.
        if (value)
            *value = c.values.front();
        return static_cast<int>(c.values.size());
    });
}

int Ephemeris::getPositionRecordCount() const {
    return static_cast<int>(impl_->positions.size());
}

// Index 1 is the first segment of the first file. This is the reverse of the priority order, so of
// two records of a body that overlap, a query uses the one with the higher index.
int Ephemeris::getPositionRecordIndex(int index, PositionRecord* record) const {
    return guarded([&]() {
        if (index < 1 || index > getPositionRecordCount())
            throw std::runtime_error("Position record index " + std::to_string(index) + " is outside 1 to " +
                                     std::to_string(getPositionRecordCount()));
        const Segment& s = *impl_->positions[static_cast<std::size_t>(index - 1)];
        *record = PositionRecord{s.target(), s.centre(), toJulianDay(s.startSec()), toJulianDay(s.endSec()),
                                 s.frame()};
        return 1;
    });
}

int Ephemeris::getOrientRecordCount() const {
    return static_cast<int>(impl_->orientations.size());
}

// Ids are listed as the file gives them: a segment of 31008 appears once, under that id and not as
// 301.
int Ephemeris::getOrientRecordIndex(int index, OrientationRecord* record) const {
    return guarded([&]() {
        if (index < 1 || index > getOrientRecordCount())
            throw std::runtime_error("Orientation record index " + std::to_string(index) +
                                     " is outside 1 to " + std::to_string(getOrientRecordCount()));
        const Segment& s = *impl_->orientations[static_cast<std::size_t>(index - 1)];
        *record =
            OrientationRecord{s.target(), toJulianDay(s.startSec()), toJulianDay(s.endSec()), s.frame()};
        return 1;
    });
}

} // namespace orvel::ephemfile
