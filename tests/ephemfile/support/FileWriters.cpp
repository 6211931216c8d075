/*
 * Builds small ephemeris files in memory by writing values at fixed byte offsets, so that a test
 * knows every number a reader should return. The array builders produce the doubles of one
 * segment, writeDaf packs such segments into 1024-byte records, and writeJpl derives its record
 * length from the item table; TempFile then keeps the bytes on disk for its lifetime. Each writer
 * sizes its buffer before filling it, because the put helpers never grow it and throw
 * std::out_of_range past its end. Error capture is separate: an installed handler appends to a
 * thread-local list that CapturedErrors switches on and off.
 */
#include "ephemfile/support/FileWriters.h"

#include "orvel/ephemfile/ErrorHandler.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ephemtest {
namespace {

// Takes the bytes from the least significant up and mirrors their positions for big-endian, so the
// byte order of the host has no influence. The value 405 (0x195) becomes 95 01 00 00 in
// little-endian order and 00 00 01 95 in big-endian order.
void putInt(Bytes& b, std::size_t at, std::int32_t v, bool little) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i)
        b.at(at + (little ? i : 3 - i)) = static_cast<std::uint8_t>(u >> (8 * i));
}

void putDouble(Bytes& b, std::size_t at, double v, bool little) {
    std::uint64_t u;
    // Copying the bits keeps the pattern of the double; a plain cast would convert the value
    // instead.
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        b.at(at + (little ? i : 7 - i)) = static_cast<std::uint8_t>(u >> (8 * i));
}

// Adds neither padding nor terminator, so callers fill a field with blanks first and then
// overwrite its start.
void putText(Bytes& b, std::size_t at, const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        b.at(at + i) = static_cast<std::uint8_t>(s[i]);
}

const unsigned char kFtp[28] = {0x46, 0x54, 0x50, 0x53, 0x54, 0x52, 0x3A, 0x0D, 0x3A, 0x0A,
                                0x3A, 0x0D, 0x0A, 0x3A, 0x0D, 0x00, 0x3A, 0x81, 0x3A, 0x10,
                                0xCE, 0x3A, 0x45, 0x4E, 0x44, 0x46, 0x54, 0x50};

// Null means that messages on this thread are dropped. The handler has no state of its own and
// finds its target here.
thread_local std::vector<std::string>* tCaptured = nullptr;
void captureHandler(const char* message) {
    if (tCaptured)
        tCaptured->push_back(message);
}
thread_local std::vector<std::string> tMessages;

} // namespace

// Lays out the file record, a comment record, then pairs of summary and name records, then the
// arrays. summariesPerRecord must be 1 to 25: 24 control bytes plus 25 summaries of 40 bytes fill
// the 1024 bytes exactly.
Bytes writeDaf(const DafSpec& spec) {
    const bool le = spec.littleEndian;
    // A summary takes ss = 5 doubles in both kinds: two doubles plus six integers, or five
    // integers and four unused bytes.
    const int nd = 2, ni = spec.pck ? 5 : 6, ss = 5;
    const int perRecord = spec.summariesPerRecord;
    // Rounds up, and keeps one summary record even without segments. Three segments at two per
    // record need 2, so the arrays start at record 3 + 2 * 2 = 7.
    const int nSumRecords =
        spec.segments.empty() ? 1 : static_cast<int>((spec.segments.size() + perRecord - 1) / perRecord);
    const int firstArrayRecord = 3 + 2 * nSumRecords;
    std::size_t words = 0;
    for (const DafSegment& s : spec.segments)
        words += s.array.size();
    // Pads to whole records: 130 doubles are 1040 bytes and take 2048.
    const std::size_t arrayBytes = ((words * 8 + 1023) / 1024) * 1024;
    Bytes b(static_cast<std::size_t>(firstArrayRecord - 1) * 1024 + arrayBytes, 0);

    putText(b, 0, spec.pck ? "DAF/PCK " : "DAF/SPK ");
    putInt(b, 8, nd, le);
    putInt(b, 12, ni, le);
    putText(b, 16, std::string(60, ' '));
    putText(b, 16, "TEST FILE");
    putInt(b, 76, 3, le);
    // Summary records stand two apart because a name record follows each one.
    putInt(b, 80, 3 + 2 * (nSumRecords - 1), le);
    putText(b, 88, le ? "LTL-IEEE" : "BIG-IEEE");
    // The bytes are the same in either byte order. This copy has no bounds check, but the buffer
    // holds at least four records.
    std::memcpy(b.data() + 699, kFtp, 28);
    // Comment record: one line, then EOT.
    putText(b, 1024, std::string(1000, ' '));
    putText(b, 1024, "synthetic test file");
    // The text above has 19 characters; these two positions must move with its length.
    b[1024 + 19] = 0;
    b[1024 + 20] = 4;

    // Addresses count doubles from 1, with 128 to a record. If the arrays start at record 5, the
    // first address is 513, which is byte 4096.
    long address = static_cast<long>(firstArrayRecord - 1) * 128 + 1;
    for (int r = 0; r < nSumRecords; ++r) {
        const std::size_t base = static_cast<std::size_t>(2 + 2 * r) * 1024;
        const int first = r * perRecord;
        const int n = std::min<int>(perRecord, static_cast<int>(spec.segments.size()) - first);
        // Next and previous record numbers, stored as doubles, with 0 ending the chain. Of two
        // summary records the first holds 5 and 0, the second 0 and 3.
        putDouble(b, base, r + 1 < nSumRecords ? 3 + 2 * (r + 1) : 0, le);
        putDouble(b, base + 8, r > 0 ? 3 + 2 * (r - 1) : 0, le);
        putDouble(b, base + 16, std::max(n, 0), le);
        putText(b, base + 1024, std::string(1024, ' '));
        for (int k = 0; k < n; ++k) {
            const DafSegment& s = spec.segments[static_cast<std::size_t>(first + k)];
            const std::size_t at = base + 24 + static_cast<std::size_t>(k) * ss * 8;
            putDouble(b, at, s.startSec, le);
            putDouble(b, at + 8, s.endSec, le);
            // Both addresses are inclusive: 10 doubles from 513 end at 522, and the next array
            // begins at 523.
            const long begin = address, end = address + static_cast<long>(s.array.size()) - 1;
            std::int32_t iv[6];
            // The PCK form has no centre and leaves iv[5] unset, so the loop below must stop at
            // ni.
            if (spec.pck) {
                const std::int32_t v[5] = {s.target, s.frame, s.type, static_cast<std::int32_t>(begin),
                                           static_cast<std::int32_t>(end)};
                std::copy(v, v + 5, iv);
            } else {
                const std::int32_t v[6] = {s.target,
                                           s.centre,
                                           s.frame,
                                           s.type,
                                           static_cast<std::int32_t>(begin),
                                           static_cast<std::int32_t>(end)};
                std::copy(v, v + 6, iv);
            }
            for (int j = 0; j < ni; ++j)
                putInt(b, at + 16 + 4 * static_cast<std::size_t>(j), iv[j], le);
            putText(b, base + 1024 + static_cast<std::size_t>(k) * 40, "SEGMENT");
            for (std::size_t w = 0; w < s.array.size(); ++w)
                putDouble(b, static_cast<std::size_t>(begin - 1 + static_cast<long>(w)) * 8, s.array[w], le);
            address = end + 1;
        }
    }
    // The first free address is known only once every array has been placed.
    putInt(b, 84, static_cast<std::int32_t>(address), le);
    return b;
}

// Each record holds midpoint, radius and then the coefficients, one component after another; four
// directory values close the array. With init 0, intlen 100, count 2, ncoef 3 and series 3, rsize
// is 11, the midpoints are 50 and 150, and the array has 26 doubles.
std::vector<double> chebyshevArray(double init, double intlen, int count, int ncoef, int series,
                                   const CoefficientFn& coef) {
    std::vector<double> a;
    const int rsize = 2 + series * ncoef;
    for (int i = 0; i < count; ++i) {
        a.push_back(init + (i + 0.5) * intlen);
        a.push_back(intlen / 2);
        for (int k = 0; k < series; ++k)
            for (int j = 0; j < ncoef; ++j)
                a.push_back(coef(i, k, j));
    }
    a.insert(a.end(), {init, intlen, static_cast<double>(rsize), static_cast<double>(count)});
    return a;
}

std::vector<double> chebyshevVelocityArray(double scale, double tscale, double initJD, double initFraction,
                                           double intlenDays, int count, int degree,
                                           const CoefficientFn& coef) {
    std::vector<double> a;
    // Each component has degree + 1 coefficients and one midpoint value, so degree 2 gives 12
    // doubles. The records carry no times; those follow from the directory.
    const int rsize = 3 * (degree + 2);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j <= degree + 1; ++j)
                a.push_back(coef(i, k, j)); // j = degree + 1: the midpoint value
    a.insert(a.end(), {scale, tscale, initJD, initFraction, intlenDays, static_cast<double>(rsize),
                       static_cast<double>(count)});
    return a;
}

// Writes a header record, a constants record and the data records, all ncoeff doubles long. The
// header fields end at byte 2856, or 2872 with denum 100, so ncoeff must reach 357 or 359 to keep
// them within the first record. Up to 400 constant names fit before byte 2652.
Bytes writeJpl(const JplSpec& spec) {
    const bool le = spec.littleEndian;
    const bool inpop = spec.denum == 100;
    // Starts at 2 for the two dates that open a data record. The furthest item end then sets the
    // length: offset 3 with 14 coefficients, 4 sub-intervals and 3 components ends at 2 + 168 =
    // 170.
    long ncoeff = 2;
    for (int i = 0; i < 13; ++i) {
        const int ncomp = i == 11 ? 2 : 3;
        if (spec.items[i][1] > 0)
            ncoeff =
                std::max<long>(ncoeff, spec.items[i][0] - 1 + spec.items[i][1] * spec.items[i][2] * ncomp);
    }
    if (inpop && spec.timeItem[1] > 0)
        ncoeff = std::max<long>(ncoeff, spec.timeItem[0] - 1 +
                                            spec.timeItem[1] * spec.timeItem[2] * spec.timeComponents);
    if (spec.ncoeffOverride)
        ncoeff = spec.ncoeffOverride;
    const std::size_t rb = static_cast<std::size_t>(ncoeff) * 8;
    Bytes b(rb * (2 + static_cast<std::size_t>(spec.records)), 0);
    putText(b, 0, std::string(252, ' '));
    putText(b, 0, inpop ? "INPOP test file" : "JPL test file");
    for (std::size_t i = 0; i < spec.constants.size(); ++i) {
        std::string name = spec.constants[i].first;
        // Cuts or pads the name to its six-byte slot.
        name.resize(6, ' ');
        putText(b, 252 + 6 * i, name);
        putDouble(b, rb + 8 * i, spec.constants[i].second, le);
    }
    putDouble(b, 2652, spec.start, le);
    putDouble(b, 2660, spec.start + spec.span * spec.records, le);
    putDouble(b, 2668, spec.span, le);
    putInt(b, 2676, static_cast<std::int32_t>(spec.constants.size()), le);
    putDouble(b, 2680, spec.au, le);
    putDouble(b, 2688, spec.emrat, le);
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k < 3; ++k)
            putInt(b, 2696 + 12 * i + 4 * k, spec.items[i][k], le);
    putInt(b, 2840, spec.denum, le);
    // The last item is written apart because denum occupies the bytes right after the first
    // twelve.
    for (int k = 0; k < 3; ++k)
        putInt(b, 2844 + 4 * k, spec.items[12][k], le);
    if (inpop) {
        putInt(b, 2856, static_cast<std::int32_t>(ncoeff), le);
        for (int k = 0; k < 3; ++k)
            putInt(b, 2860 + 4 * k, spec.timeItem[k], le);
    }
    for (int r = 0; r < spec.records; ++r) {
        const std::size_t base = rb * (2 + static_cast<std::size_t>(r));
        putDouble(b, base, spec.start + r * spec.span, le);
        putDouble(b, base + 8, spec.start + (r + 1) * spec.span, le);
        // Item 13 stands for timeItem. Its count must stay 0 unless denum is 100, since ncoeff
        // does not allow for it otherwise.
        for (int item = 0; item < 14; ++item) {
            const int* ipt = item < 13 ? spec.items[item] : spec.timeItem;
            const int ncomp = item == 11 ? 2 : (item == 13 ? spec.timeComponents : 3);
            if (ipt[1] <= 0)
                continue;
            // Offsets are 1-based and components nest inside sub-intervals. For offset 3, 14
            // coefficients and 3 components, s = 1, k = 2, j = 0 lands on double 2 + 5 * 14 = 72.
            for (int s = 0; s < ipt[2]; ++s)
                for (int k = 0; k < ncomp; ++k)
                    for (int j = 0; j < ipt[1]; ++j)
                        putDouble(
                            b, base + 8 * static_cast<std::size_t>(ipt[0] - 1 + (s * ncomp + k) * ipt[1] + j),
                            spec.coef(r, item, s, k, j), le);
        }
    }
    return b;
}

TempFile::TempFile(const std::string& name, const Bytes& bytes)
    : path_(std::string(ORVEL_BUILD_DIR) + "/" + name) {
    // Binary mode keeps line ends as given. Opening truncates an existing file, so two live
    // instances must not share a name.
    std::ofstream out(path_, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path_);
}

TempFile::TempFile(const std::string& name, const std::string& text)
    : TempFile(name, Bytes(text.begin(), text.end())) {}

TempFile::~TempFile() {
    std::remove(path_.c_str());
}

// Skips the header and empty lines. A cell that is not a number reads as 0, so "1,,2" gives 1, 0,
// 2, and rows may differ in length.
std::vector<std::vector<double>> readCsv(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::string line;
    std::getline(in, line);
    std::vector<std::vector<double>> rows;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::vector<double> row;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ','))
            row.push_back(std::strtod(cell.c_str(), nullptr));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Empties the list left by an earlier instance. The list and the pointer belong to the thread, so
// use one instance at a time and read it on the thread that made it.
CapturedErrors::CapturedErrors() {
    tMessages.clear();
    tCaptured = &tMessages;
    orvel::ephemfile::setErrorHandler(&captureHandler);
}

CapturedErrors::~CapturedErrors() {
    // The handler stays installed, but with a null target it ignores later messages.
    tCaptured = nullptr;
}

// The reference shows the live list: later messages appear in it and clear() empties it.
const std::vector<std::string>& CapturedErrors::messages() const {
    return tMessages;
}

std::string CapturedErrors::last() const {
    return tMessages.empty() ? std::string() : tMessages.back();
}

void CapturedErrors::clear() {
    tMessages.clear();
}

} // namespace ephemtest
