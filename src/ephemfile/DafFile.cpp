// SPICE DAF files: SPK (ND 2, NI 6) and binary PCK (ND 2, NI 5) kernels in
// either IEEE byte order. Every segment array is copied into memory in host
// order when the file is opened, after its directory has been checked.

#include "ChebyshevSegments.h"
#include "ParsedFile.h"
#include "QuotedText.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace orvel::ephemfile::internal {
namespace {

// Bytes per record, that is 128 doubles. A summary record spends three on control words, which
// leaves the 125 used in the size limits below.
constexpr std::size_t kRecord = 1024;

// The validation string a binary transfer keeps intact (a text-mode copy
// alters its CR, LF, NUL or 8-bit bytes).
const unsigned char kFtpString[28] = {0x46, 0x54, 0x50, 0x53, 0x54, 0x52, 0x3A, 0x0D, 0x3A, 0x0A,
                                      0x3A, 0x0D, 0x0A, 0x3A, 0x0D, 0x00, 0x3A, 0x81, 0x3A, 0x10,
                                      0xCE, 0x3A, 0x45, 0x4E, 0x44, 0x46, 0x54, 0x50};

// Callers rely on this never returning: the code after each failed check assumes the check held.
[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw std::runtime_error("The file '" + file + "' " + what);
}

// Integers are packed two to a double, so ni is halved and rounded up: 2 and 6 take 2 + 3 = 5
// words. Read in the wrong byte order, a count of 2 becomes 33554432 and is rejected, which is how
// parseDafFile() tells the order of files without a format word.
bool plausibleCounts(std::int32_t nd, std::int32_t ni) {
    return nd >= 0 && nd <= 124 && ni >= 2 && ni <= 250 && nd + (ni + 1) / 2 <= 125;
}

// A count stored as a double: integral, in [low, high].
long wholeNumber(double v, long low, long high, const std::string& file, const std::string& what) {
    // The range is checked before the cast, so the conversion to long cannot overflow for the
    // bounds given; the negated form refuses NaN too.
    if (!(std::isfinite(v) && v == std::floor(v) && v >= low && v <= high))
        fail(file, "is corrupt: " + what + " is " + std::to_string(v));
    return static_cast<long>(v);
}

// One segment's directory entry. A PCK summary carries no centre, so centre keeps its -1 there.
struct SummaryInfo {
    bool spk = true;
    double start = 0, end = 0;
    int target = 0, centre = -1, frame = 0, type = 0;
    long begin = 0, last = 0; // 1-based word addresses, inclusive
};

// Word addresses start at 1, so word 129 begins at byte 1024. Callers must have checked count
// against the array's length, because the vector is allocated before the reader checks its bounds.
std::vector<double> readWords(const ByteReader& r, long begin, long count) {
    std::vector<double> words(static_cast<std::size_t>(count));
    r.doublesAt(static_cast<std::size_t>(begin - 1) * 8, words.size(), words.data());
    return words;
}

std::string describe(const SummaryInfo& s) {
    return std::string(s.spk ? "SPK" : "PCK") + " segment of body " + std::to_string(s.target);
}

// Builds a position segment from an array of equal records followed by a four-word directory:
// start, interval, record size and record count. The directory is checked against the array length
// before any record is loaded. series is 3 for positions alone and 6 when velocities follow.
SegmentPtr makeChebyshev(const ByteReader& r, const SummaryInfo& s, int series,
                         const std::shared_ptr<const std::string>& path) {
    const std::string& file = *path;
    const long length = s.last - s.begin + 1;
    if (length < 4)
        fail(file, "is corrupt: the " + describe(s) + " is too short for its directory");
    // last is inclusive and counts from 1, so the final four words start at zero-based index last
    // - 4: for last = 100 that is word 97, at byte 768.
    double dir[4];
    r.doublesAt(static_cast<std::size_t>(s.last - 4) * 8, 4, dir);
    ChebyshevLayout L;
    L.init = dir[0];
    L.intlen = dir[1];
    L.rsize = static_cast<int>(wholeNumber(dir[2], 3, length, file, "the record size of the " + describe(s)));
    L.count =
        static_cast<int>(wholeNumber(dir[3], 1, length, file, "the record count of the " + describe(s)));
    if (!(std::isfinite(L.init) && std::isfinite(L.intlen) && L.intlen > 0))
        fail(file, "is corrupt: the " + describe(s) + " has an invalid record grid");
    // Ten records of 41 words need exactly 10 * 41 + 4 = 414 words; a longer array is refused just
    // as a shorter one is.
    if (static_cast<long>(L.count) * L.rsize + 4 != length)
        fail(file, "is corrupt: the " + describe(s) + " holds " + std::to_string(length) + " words, not " +
                       std::to_string(L.count) + " records of " + std::to_string(L.rsize) + " words and 4");
    L.velocitySeries = series == 6;
    const bool timeEphemeris = s.target == 1000000001 && s.centre == 1000000000;
    // A record size of 41 leaves 39 coefficients, or 13 for each of three series. Since rsize is
    // at least 3, a division without remainder gives at least one term per series. A time
    // ephemeris with rsize 15 leaves 13, which three does not divide, and becomes one series of
    // 13.
    if ((L.rsize - 2) % series == 0) {
        L.ncoef = (L.rsize - 2) / series;
    } else if (timeEphemeris && !L.velocitySeries) {
        L.ncoef = L.rsize - 2; // a true one-component series
        L.components = 1;
    } else {
        fail(file, "is corrupt: the record size " + std::to_string(L.rsize) + " of the " + describe(s) +
                       " does not hold " + std::to_string(series) + " series");
    }
    std::vector<double> records = readWords(r, s.begin, static_cast<long>(L.count) * L.rsize);
    // evaluate() divides by the radius without testing it, so a zero or non-finite one has to be
    // refused here.
    for (int i = 0; i < L.count; ++i) {
        const double mid = records[static_cast<std::size_t>(i) * L.rsize];
        const double radius = records[static_cast<std::size_t>(i) * L.rsize + 1];
        if (!(std::isfinite(mid) && std::isfinite(radius) && radius > 0))
            fail(file, "is corrupt: record " + std::to_string(i + 1) + " of the " + describe(s) +
                           " has an invalid midpoint or radius");
    }
    return std::make_shared<ChebyshevPositionSegment>(s.target, s.centre, s.frame, s.start, s.end, path, L,
                                                      std::move(records));
}

// Counterpart of makeChebyshev() for velocity records, whose directory takes seven words: two
// scales, a two-part start date, the interval in days, record size and record count.
SegmentPtr makeChebyshevVelocity(const ByteReader& r, const SummaryInfo& s,
                                 const std::shared_ptr<const std::string>& path) {
    const std::string& file = *path;
    const long length = s.last - s.begin + 1;
    if (length < 7)
        fail(file, "is corrupt: the " + describe(s) + " is too short for its directory");
    double dir[7];
    r.doublesAt(static_cast<std::size_t>(s.last - 7) * 8, 7, dir);
    ChebyshevVelocityLayout L;
    L.scale = dir[0];
    L.tscale = dir[1];
    L.initJD = dir[2];
    L.initFraction = dir[3];
    L.intlenDays = dir[4];
    L.rsize = static_cast<int>(wholeNumber(dir[5], 6, length, file, "the record size of the " + describe(s)));
    L.count =
        static_cast<int>(wholeNumber(dir[6], 1, length, file, "the record count of the " + describe(s)));
    const bool finite = std::isfinite(L.scale) && std::isfinite(L.tscale) && std::isfinite(L.initJD) &&
                        std::isfinite(L.initFraction) && std::isfinite(L.intlenDays);
    // tscale and intlenDays are divisors during evaluation, so zero must not get past this point.
    if (!finite || L.scale <= 0 || L.tscale <= 0 || L.intlenDays <= 0)
        fail(file, "is corrupt: the " + describe(s) + " has invalid scales or record grid");
    if (L.rsize % 3 != 0)
        fail(file, "is corrupt: the record size of the " + describe(s) + " is not a multiple of 3");
    // Each component has degree + 1 coefficients and a midpoint value. A record size of 39 gives
    // 13 words per component and degree 11; the minimum of 6 gives degree 0.
    L.degree = L.rsize / 3 - 2;
    if (static_cast<long>(L.count) * L.rsize + 7 != length)
        fail(file, "is corrupt: the " + describe(s) + " holds " + std::to_string(length) + " words, not " +
                       std::to_string(L.count) + " records of " + std::to_string(L.rsize) + " words and 7");
    std::vector<double> records = readWords(r, s.begin, static_cast<long>(L.count) * L.rsize);
    return std::make_shared<ChebyshevVelocitySegment>(s.target, s.centre, s.frame, s.start, s.end, path, L,
                                                      std::move(records));
}

} // namespace

// Reads a whole kernel into segments. The byte order is settled first, since every later number
// depends on it; then come the file kind, the transfer check and the walk along the chain of
// summary records, which builds one segment per summary. Any failed check throws, so no partial
// result is returned.
ParsedFile parseDafFile(const Bytes& bytes, const std::string& path) {
    ParsedFile out;
    out.path = std::make_shared<const std::string>(path);
    // ByteReader keeps a reference to this string, which out.path owns, so out.path must not be
    // replaced while a reader is in use.
    const std::string& file = *out.path;
    // The raw pointer reads below bypass ByteReader; the furthest ends at byte 727, so this one
    // test covers them.
    if (bytes.size() < kRecord)
        fail(file, "is truncated: " + std::to_string(bytes.size()) + " bytes, less than a DAF file record");

    const std::string idword(reinterpret_cast<const char*>(bytes.data()), 8);
    const std::string format(reinterpret_cast<const char*>(bytes.data()) + 88, 8);
    bool little = true;
    if (format == "LTL-IEEE") {
        little = true;
    } else if (format == "BIG-IEEE") {
        little = false;
    } else if (format.compare(0, 4, "VAX-") == 0) {
        fail(file,
             "uses the non-IEEE binary format '" + quotedText(format) + "', which this reader does not read");
    } else if (format.find_first_not_of(std::string(" \0", 2)) == std::string::npos) {
        // Files older than the format word: keep the byte order that gives
        // plausible summary sizes.
        const bool le = plausibleCounts(ByteReader(bytes, true, file).int32At(8),
                                        ByteReader(bytes, true, file).int32At(12));
        const bool be = plausibleCounts(ByteReader(bytes, false, file).int32At(8),
                                        ByteReader(bytes, false, file).int32At(12));
        // Equal answers mean that both orders look plausible or neither does, and guessing would
        // turn the whole file into wrong numbers.
        if (le == be)
            fail(file, "has no binary format word and its byte order cannot be told");
        little = le;
    } else {
        fail(file, "has the unknown binary format '" + quotedText(format) + "'");
    }
    const ByteReader r(bytes, little, file);
    const std::int32_t nd = r.int32At(8);
    const std::int32_t ni = r.int32At(12);
    bool spk;
    // The older identification word does not tell the kinds apart, so the integer count decides: 6
    // for SPK, 5 for PCK.
    if (idword == "DAF/SPK " || (idword == "NAIF/DAF" && nd == 2 && ni == 6))
        spk = true;
    else if (idword == "DAF/PCK " || (idword == "NAIF/DAF" && nd == 2 && ni == 5))
        spk = false;
    else
        fail(file, "is a DAF file of kind '" + quotedText(idword) + "', not an SPK or a binary PCK");
    // This also protects the six-element iv array below, which is filled with ni integers.
    if (nd != 2 || ni != (spk ? 6 : 5))
        fail(file, "is corrupt: its summaries hold " + std::to_string(nd) + " doubles and " +
                       std::to_string(ni) + " integers");

    const unsigned char* ftp = bytes.data() + 699;
    bool ftpZero = true;
    for (int i = 0; i < 28; ++i)
        ftpZero = ftpZero && ftp[i] == 0;
    // An area of zeros counts as having no validation string and is accepted; any other difference
    // is an error.
    if (!ftpZero && std::memcmp(ftp, kFtpString, 28) != 0)
        fail(file, "was damaged by a text-mode transfer (its validation string differs)");

    // The division drops a trailing partial record, so the chain can only point at complete ones.
    const long records = static_cast<long>(bytes.size() / kRecord);
    const int ss = nd + (ni + 1) / 2;
    const long maxSummaries = 125 / ss;
    // Number of the first summary record, counted from 1; zero means an empty chain and yields a
    // result without segments.
    long rec = r.int32At(76);
    long walked = 0;
    while (rec != 0) {
        // Record 1 is the file record itself, so a summary record cannot come before 2.
        if (rec < 2 || rec > records)
            fail(file, "is corrupt: summary record " + std::to_string(rec) + " lies outside its " +
                           std::to_string(records) + " records");
        // A chain without repeats visits each record at most once, so more steps than records
        // proves a loop.
        if (++walked > records)
            fail(file, "is corrupt: its summary records form a loop");
        const std::size_t base = static_cast<std::size_t>(rec - 1) * kRecord;
        const long next = wholeNumber(r.doubleAt(base), 0, records, file, "a next-summary pointer");
        const long nsum = wholeNumber(r.doubleAt(base + 16), 0, maxSummaries, file, "a summary count");
        for (long k = 0; k < nsum; ++k) {
            // Summaries follow three control doubles. With ss = 5 each takes 40 bytes, so the
            // second starts at base + 64 and the 25th ends exactly at the record's end, 24 + 25 *
            // 40 = 1024.
            const std::size_t at = base + 24 + static_cast<std::size_t>(k) * ss * 8;
            SummaryInfo s;
            s.spk = spk;
            s.start = r.doubleAt(at);
            s.end = r.doubleAt(at + 8);
            std::int32_t iv[6];
            for (int j = 0; j < ni; ++j)
                iv[j] = r.int32At(at + 16 + 4 * static_cast<std::size_t>(j));
            s.target = iv[0];
            if (spk) {
                s.centre = iv[1];
                s.frame = iv[2];
                s.type = iv[3];
                s.begin = iv[4];
                s.last = iv[5];
            } else {
                s.frame = iv[1];
                s.type = iv[2];
                s.begin = iv[3];
                s.last = iv[4];
            }
            if (!(std::isfinite(s.start) && std::isfinite(s.end) && s.start <= s.end))
                fail(file, "is corrupt: the " + describe(s) + " has an invalid time span");
            // The array builders compute offsets from begin - 1 and from last without testing for
            // negative results, so both addresses are checked first.
            if (s.begin < 1 || s.last < s.begin || static_cast<std::size_t>(s.last) > bytes.size() / 8)
                fail(file, "is truncated or corrupt: the array of the " + describe(s) + " (addresses " +
                               std::to_string(s.begin) + " to " + std::to_string(s.last) +
                               ") lies outside the file");
            // This refuses the entire file, whereas an unknown type below becomes a segment that
            // fails only when evaluated.
            if (s.type == 102 || s.type == 103 || s.type == 120 || (spk && s.target == 1000000002))
                fail(file, "is in TCB (" + describe(s) + ", type " + std::to_string(s.type) +
                               "); only TDB files are read");
            SegmentPtr seg;
            // Type 3 is read only in SPK files; in a PCK it falls through to the unsupported
            // segment. Segments are appended in directory order.
            if (s.type == 2)
                seg = makeChebyshev(r, s, 3, out.path);
            else if (s.type == 3 && spk)
                seg = makeChebyshev(r, s, 6, out.path);
            else if (s.type == 20)
                seg = makeChebyshevVelocity(r, s, out.path);
            else
                seg = std::make_shared<UnsupportedSegment>(s.target, s.centre, s.frame, s.start, s.end,
                                                           out.path, spk ? "SPK" : "PCK", s.type);
            (spk ? out.positions : out.orientations).push_back(std::move(seg));
        }
        rec = next;
    }
    return out;
}

} // namespace orvel::ephemfile::internal
