// The original binary format of JPL DE and INPOP files: fixed records of
// NCOEFF doubles; record 1 the header, record 2 the constant values, then
// the data records [JD start, JD end, coefficients...]. The byte order is
// told from the plausibility of NCON and DENUM.

#include "Chebyshev.h"
#include "ParsedFile.h"

#include <cmath>
#include <stdexcept>

namespace orvel::ephemfile::internal {
namespace {

[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw std::runtime_error("The file '" + file + "' " + what);
}

// Item numbers index both the layouts and the names below. Items 0 to 8 have no enumerator; they
// become bodies 1 to 9 in parseJplFile().
constexpr int kItems = 15;
enum Item { Moon = 9, Sun = 10, Nutations = 11, Librations = 12, Mantle = 13, TimeEphemeris = 14 };
const char* const kItemNames[kItems] = {"Mercury",    "Venus",        "Earth-Moon barycentre",
                                        "Mars",       "Jupiter",      "Saturn",
                                        "Uranus",     "Neptune",      "Pluto",
                                        "Moon",       "Sun",          "nutations",
                                        "librations", "lunar mantle", "TT-TDB"};

// Where an item lies in a record: nsub sub-intervals in time order, each with ncomp components of
// ncoef coefficients. Offset 3 with 14 coefficients, 4 sub-intervals and 3 components fills words
// 3 to 170.
struct ItemLayout {
    int offset = 0; // 1-based word of the first coefficient, counting the two JD words
    int ncoef = 0;
    int nsub = 0;
    int ncomp = 3;
    bool present() const { return ncoef > 0 && nsub > 0; }
};

// The data records, shared by every series of the file.
struct JplData {
    double start = 0, span = 0; // JD of the first record, days per record
    long records = 0;
    long ncoeff = 0;
    double emrat = 0;
    double kmPerUnit = 1; // km per distance unit of the coefficients
    ItemLayout items[kItems];
    std::vector<double> data; // records x ncoeff
};

// Presents one item of the file as a segment. The factor lets the Moon item serve both the Moon
// and the Earth, and the shared pointer keeps the records alive as long as one series uses them.
class JplSeries : public Segment {
public:
    // The base class is initialised first, so d can still be read there before it is moved into
    // data_.
    JplSeries(int target, int centre, std::shared_ptr<const std::string> file,
              std::shared_ptr<const JplData> d, int item, double factor)
        : Segment(target, centre, 1, (d->start - kJ2000) * kSecPerDay,
                  (d->start + d->span * static_cast<double>(d->records) - kJ2000) * kSecPerDay,
                  std::move(file)),
          data_(std::move(d)), item_(item), factor_(factor) {}

    void evaluate(const Epoch& t, bool withRate, double* out, ChebyshevBasis& basis) const override {
        const JplData& d = *data_;
        // Picks the record by division, which relies on the equal, gapless records that
        // parseJplFile() has checked.
        double r = std::floor(t.daysSince(d.start) / d.span);
        // The end of the span belongs to the last record: with 10 records, r = 10 becomes 9.
        if (r == d.records)
            r = static_cast<double>(d.records - 1);
        // The negated form also refuses a NaN date before r is cast to an index.
        if (!(r >= 0 && r < d.records))
            throw std::runtime_error("The date JD " + std::to_string(t.jd0) + " + " + std::to_string(t.jd1) +
                                     " lies outside the records of the file '" + file() + "'");
        const double* rec = d.data.data() + static_cast<std::size_t>(r) * d.ncoeff;
        const ItemLayout& it = d.items[item_];
        const double inRecord = t.daysSince(rec[0]);
        const double sub = d.span / it.nsub;
        // With a span of 32 days and nsub = 4, sub is 8 days; a date 20 days into the record gives
        // s = 2 and x = 2 * (20 - 16) / 8 - 1 = 0.
        double s = std::floor(inRecord / sub);
        // A date at the very end of a record gives s = nsub, and rounding can push s past either
        // end; both are held to an existing sub-interval.
        if (s > it.nsub - 1)
            s = it.nsub - 1;
        if (s < 0)
            s = 0;
        const double x = 2.0 * (inRecord - s * sub) / sub - 1.0;
        basis.prepare(x, it.ncoef, withRate);
        const int si = static_cast<int>(s);
        for (int c = 0; c < 3; ++c) {
            // Components the item lacks are returned as zero. TT-TDB uses its first component even
            // when the file pads it to three.
            if (c >= it.ncomp || (item_ == TimeEphemeris && c > 0)) {
                out[c] = 0.0;
                if (withRate)
                    out[3 + c] = 0.0;
                continue;
            }
            // The offset counts from 1, hence the - 1. For offset 3, si = 2, c = 1, three
            // components and 13 coefficients, the series starts at index 2 + 7 * 13 = 93.
            const double* coef = rec + (it.offset - 1) + (si * it.ncomp + c) * it.ncoef;
            out[c] = factor_ * basis.value(coef);
            // The basis differentiates by x. As x runs over 2 in sub days, 2 / sub makes the rate
            // per day and kSecPerDay makes it per second.
            if (withRate)
                out[3 + c] = factor_ * basis.derivative(coef) * (2.0 / sub) / kSecPerDay;
        }
    }

private:
    std::shared_ptr<const JplData> data_;
    int item_;
    double factor_;
};

// Small integers read in the wrong byte order become huge: 572 turns into 1006764032 and fails the
// range. Needs at least 2844 bytes, which the caller has checked.
bool plausible(const ByteReader& r) {
    const std::int32_t ncon = r.int32At(2676);
    const std::int32_t denum = r.int32At(2840);
    return ncon > 0 && ncon <= 3000 && denum >= 100 && denum <= 9999;
}

std::string trimName(const std::string& s) {
    std::size_t e = s.size();
    while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\0'))
        --e;
    std::size_t b = 0;
    while (b < e && s[b] == ' ')
        ++b;
    return s.substr(b, e - b);
}

// The first match wins. The pointer leads into cs and is invalid once that vector grows, so use it
// before adding constants.
const double* findConstant(const std::vector<Constant>& cs, const char* name) {
    for (const Constant& c : cs)
        if (c.name == name)
            return &c.values[0];
    return nullptr;
}

} // namespace

// Reads the header first, since the layout gives the record length and that in turn gives the
// place of the constants and the data. Contradictions throw before any segment is made, so callers
// never get a partly filled result.
ParsedFile parseJplFile(const Bytes& bytes, const std::string& path) {
    ParsedFile out;
    out.path = std::make_shared<const std::string>(path);
    const std::string& file = *out.path;
    // 2856 bytes reach to the end of the libration layout, the last field read before the kind of
    // file is known.
    if (bytes.size() < 2856)
        fail(file, "is too short for a DE/INPOP header (" + std::to_string(bytes.size()) + " bytes)");
    const ByteReader le(bytes, true, file), be(bytes, false, file);
    const bool okLe = plausible(le), okBe = plausible(be);
    // Exactly one byte order must fit. If both or neither do, the format cannot be told.
    if (okLe == okBe)
        fail(file, "is not a SPICE kernel nor a DE/INPOP file (unknown format)");
    const ByteReader& r = okLe ? le : be;

    auto d = std::make_shared<JplData>();
    const double ss0 = r.doubleAt(2652), ss1 = r.doubleAt(2660), ss2 = r.doubleAt(2668);
    const int ncon = r.int32At(2676);
    d->emrat = r.doubleAt(2688);
    const int denum = r.int32At(2840);
    if (!(std::isfinite(ss0) && std::isfinite(ss1) && std::isfinite(ss2) && ss2 > 0 && ss0 < ss1))
        fail(file, "is corrupt: its time span is invalid");
    if (!(std::isfinite(d->emrat) && d->emrat > 0))
        fail(file, "is corrupt: its Earth/Moon mass ratio is invalid");
    // Twelve groups of three integers fill bytes 2696 to 2839. DENUM follows at 2840, so the
    // libration group has to be read apart, from 2844.
    for (int i = 0; i < 12; ++i) {
        d->items[i].offset = r.int32At(2696 + 12 * i);
        d->items[i].ncoef = r.int32At(2700 + 12 * i);
        d->items[i].nsub = r.int32At(2704 + 12 * i);
    }
    d->items[Nutations].ncomp = 2;
    d->items[Librations].offset = r.int32At(2844);
    d->items[Librations].ncoef = r.int32At(2848);
    d->items[Librations].nsub = r.int32At(2852);
    d->items[TimeEphemeris].ncomp = 1;

    // DENUM 100 selects the INPOP header, which states its record length outright; for the others
    // it is worked out from the layout.
    const bool inpop = denum == 100;
    long ncoeff = 0;
    std::size_t namesExtra = 0;
    if (inpop) {
        ncoeff = r.int32At(2856);
        d->items[TimeEphemeris].offset = r.int32At(2860);
        d->items[TimeEphemeris].ncoef = r.int32At(2864);
        d->items[TimeEphemeris].nsub = r.int32At(2868);
    } else {
        // Names beyond the first 400 are stored after the libration group, 6 bytes each, and push
        // back what follows. With 572 constants that is 172 * 6 = 1032 bytes, so the mantle group
        // starts at 3888.
        namesExtra = ncon > 400 ? static_cast<std::size_t>(ncon - 400) * 6 : 0;
        const std::size_t at = 2856 + namesExtra;
        ItemLayout mantle{r.int32At(at), r.int32At(at + 4), r.int32At(at + 8), 3};
        ItemLayout time{r.int32At(at + 12), r.int32At(at + 16), r.int32At(at + 20), 1};
        const ItemLayout& lib = d->items[Librations];
        // Older files hold zeros or other data here: keep the two items only
        // when their offsets follow on from the librations.
        auto sane = [](const ItemLayout& it) {
            return it.offset >= 3 && it.ncoef >= 1 && it.ncoef <= 10000 && it.nsub >= 1 && it.nsub <= 10000;
        };
        // The first word after an item: offset 899 with 10 coefficients, 4 sub-intervals and 3
        // components ends at word 1018, so the next item must start at 1019.
        auto follows = [](const ItemLayout& before) {
            return static_cast<long>(before.offset) +
                   static_cast<long>(before.ncoef) * before.nsub * before.ncomp;
        };
        // TT-TDB is accepted only after the mantle has been, as its offset is checked against the
        // end of that item.
        if (sane(lib) && sane(mantle) && mantle.offset == follows(lib)) {
            d->items[Mantle] = mantle;
            if (sane(time) && time.offset == follows(mantle))
                d->items[TimeEphemeris] = time;
        }
    }
    for (int i = 0; i < kItems; ++i) {
        ItemLayout& it = d->items[i];
        if (!it.present()) {
            // A half-filled group, such as coefficients without sub-intervals, is cleared so that
            // it reads as absent throughout.
            it = ItemLayout{0, 0, 0, it.ncomp};
            continue;
        }
        if (it.offset < 3 || it.ncoef > 10000 || it.nsub > 10000 || it.ncoef < 0 || it.nsub < 0)
            fail(file, "is corrupt: the layout of the " + std::string(kItemNames[i]) + " is invalid");
        // The item that ends last sets the record length. Where that is the 899, 10, 4 layout with
        // three components, ncoeff = 898 + 120 = 1018.
        if (!inpop)
            ncoeff = std::max<long>(ncoeff, it.offset - 1 + static_cast<long>(it.ncoef) * it.nsub * it.ncomp);
    }
    if (ncoeff < 2 || ncoeff > 1000000)
        fail(file, "is corrupt: its record length " + std::to_string(ncoeff) + " is invalid");

    // Constants: names in the header, values in record 2.
    const std::size_t recordBytes = static_cast<std::size_t>(ncoeff) * 8;
    // The INPOP fields end at 2868 + 4; otherwise the two optional groups add 24 bytes after the
    // extra names.
    const std::size_t headerBytes = inpop ? 2872 : 2856 + namesExtra + 24;
    if (recordBytes < headerBytes)
        fail(file, "is corrupt: its record length " + std::to_string(ncoeff) + " is shorter than its header");
    // Record 2 holds one double per constant.
    if (ncon > ncoeff)
        fail(file, "is corrupt: " + std::to_string(ncon) + " constants do not fit in a record");
    if (bytes.size() < 2 * recordBytes)
        fail(file, "is truncated: it ends before its record of constants");
    for (int i = 0; i < ncon; ++i) {
        // Names come in two blocks: the first 400 from byte 252 and the rest from byte 2856.
        const std::size_t at =
            i < 400 ? 252 + 6 * static_cast<std::size_t>(i) : 2856 + 6 * static_cast<std::size_t>(i - 400);
        Constant c{trimName(r.textAt(at, 6)), {r.doubleAt(recordBytes + 8 * static_cast<std::size_t>(i))}};
        // A blank name is dropped along with its value. The index i still advances, so later names
        // keep their own values.
        if (!c.name.empty())
            out.constants.push_back(std::move(c));
    }

    // The header's own AU and EMRAT, where the list of constants lacks them.
    const std::pair<const char*, double> headerValues[] = {{"AU", r.doubleAt(2680)}, {"EMRAT", d->emrat}};
    // A value in the list of constants goes before the one in the header, which just fills a gap.
    for (const auto& [name, value] : headerValues)
        if (!findConstant(out.constants, name))
            out.constants.push_back({name, {value}});

    if (inpop) {
        // A second statement of the record length, compared because a wrong length would misplace
        // all that follows.
        const double* ksizer = findConstant(out.constants, "KSIZER");
        if (ksizer && *ksizer != ncoeff)
            fail(file, "is corrupt: its record length differs from its constant KSIZER");
        const double* timescale = findConstant(out.constants, "TIMESC");
        if (timescale && *timescale == 1)
            fail(file, "is in TCB (constant TIMESC = 1); only TDB files are read");
        const double* format = findConstant(out.constants, "FORMAT");
        if (format && std::fmod(*format, 10.0) == 0)
            fail(file, "stores velocity series (constant FORMAT), which this reader does not read");
        // With UNITE = 0 the coefficients are in AU, and the header's own AU gives the factor to
        // km.
        const double* unite = findConstant(out.constants, "UNITE");
        if (unite && *unite == 0) {
            const double au = r.doubleAt(2680);
            if (!(std::isfinite(au) && au > 0))
                fail(file, "is corrupt: its astronomical unit is invalid");
            d->kmPerUnit = au;
        }
        ItemLayout& time = d->items[TimeEphemeris];
        // The TT-TDB block: one component, or three where the file pads it
        // to the layout of the planets.
        if (time.present() && time.offset - 1 + static_cast<long>(time.ncoef) * time.nsub * 3 == ncoeff)
            time.ncomp = 3;
    }
    // Has to come after the component count of TT-TDB is settled. It keeps evaluate() from reading
    // past the end of a record, as INPOP files state their length independently of the layout.
    for (int i = 0; i < kItems; ++i) {
        const ItemLayout& it = d->items[i];
        if (it.present() && it.offset - 1 + static_cast<long>(it.ncoef) * it.nsub * it.ncomp > ncoeff)
            fail(file, "is corrupt: the " + std::string(kItemNames[i]) + " passes the end of a record");
    }

    // Data records.
    const double spanRecords = (ss1 - ss0) / ss2;
    // For example, 64 days in records of 32 days give 2. The negated comparison refuses NaN as
    // well.
    const long wanted = static_cast<long>(std::llround(spanRecords));
    if (!(std::fabs(spanRecords - static_cast<double>(wanted)) < 1e-6) || wanted < 1)
        fail(file, "is corrupt: its span is not a whole number of records");
    // The header and the constants take the first two records. Records beyond the span in the
    // header are ignored.
    const long available = static_cast<long>(bytes.size() / recordBytes) - 2;
    if (available < wanted)
        fail(file, "is truncated: it holds " + std::to_string(available < 0 ? 0 : available) + " of its " +
                       std::to_string(wanted) + " data records");
    d->start = ss0;
    d->span = ss2;
    d->records = wanted;
    d->ncoeff = ncoeff;
    d->data.resize(static_cast<std::size_t>(wanted) * ncoeff);
    r.doublesAt(2 * recordBytes, d->data.size(), d->data.data());
    // evaluate() finds a record from the date alone, so a gap or a wrong order here would give it
    // coefficients of another date.
    for (long k = 0; k < wanted; ++k) {
        const double* rec = d->data.data() + static_cast<std::size_t>(k) * ncoeff;
        const double expected = ss0 + static_cast<double>(k) * ss2;
        if (!(std::fabs(rec[0] - expected) <= 1e-6 && std::fabs(rec[1] - rec[0] - ss2) <= 1e-6))
            fail(file, "is corrupt: data record " + std::to_string(k + 1) + " does not cover JD " +
                           std::to_string(expected) + " to " + std::to_string(expected + ss2));
    }

    // Scale positions to km once, in place, so that every evaluation is a
    // plain series.
    if (d->kmPerUnit != 1.0) {
        for (long k = 0; k < wanted; ++k) {
            double* rec = d->data.data() + static_cast<std::size_t>(k) * ncoeff;
            // Items up to the Sun are lengths. Nutations and librations are angles and TT-TDB is a
            // time, so they must not be scaled.
            for (int i = 0; i <= Sun; ++i) {
                const ItemLayout& it = d->items[i];
                if (!it.present())
                    continue;
                double* c = rec + it.offset - 1;
                for (long j = 0; j < static_cast<long>(it.ncoef) * it.nsub * it.ncomp; ++j)
                    c[j] *= d->kmPerUnit;
            }
        }
    }

    // The data are const from here on and shared by all the series, so the scaling has to be done
    // before this.
    std::shared_ptr<const JplData> shared = d;
    // Item i is body i + 1; item 2, the Earth-Moon barycentre, is body 3, the centre of the Moon
    // and Earth segments below.
    const int bodies[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 9; ++i)
        if (d->items[i].present())
            out.positions.push_back(std::make_shared<JplSeries>(bodies[i], 0, out.path, shared, i, 1.0));
    if (d->items[Moon].present()) {
        // The file holds the geocentric Moon M; with EMRAT the Earth/Moon mass
        // ratio, Moon - EMB = M EMRAT / (1 + EMRAT) and Earth - EMB = -M / (1 + EMRAT).
        const double emrat = d->emrat;
        // For a ratio of 81.3 the factors are about 0.98785 and -0.01215. They differ by 1, so
        // Moon minus Earth gives back M.
        out.positions.push_back(
            std::make_shared<JplSeries>(301, 3, out.path, shared, Moon, emrat / (1.0 + emrat)));
        out.positions.push_back(
            std::make_shared<JplSeries>(399, 3, out.path, shared, Moon, -1.0 / (1.0 + emrat)));
    }
    if (d->items[Sun].present())
        out.positions.push_back(std::make_shared<JplSeries>(10, 0, out.path, shared, Sun, 1.0));
    // Stored as a position segment between two ids of its own, so that the chain search in
    // Ephemeris handles it like a body.
    if (d->items[TimeEphemeris].present())
        out.positions.push_back(
            std::make_shared<JplSeries>(1000000001, 1000000000, out.path, shared, TimeEphemeris, 1.0));
    // Filed under 301, where a query for the Moon's orientation looks. That lookup goes by target,
    // so the centre -1 plays no part in it.
    if (d->items[Librations].present())
        out.orientations.push_back(std::make_shared<JplSeries>(301, -1, out.path, shared, Librations, 1.0));
    return out;
}

} // namespace orvel::ephemfile::internal
