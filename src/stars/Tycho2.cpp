// The reader of the Tycho-2 main catalogue and its supplements.
#include "orvel/stars/Tycho2.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/FileAccess.h"
#include "stars/CatalogLines.h"

namespace orvel {

namespace {
constexpr double kRadPerDeg = 0.017453292519943295;
// The factor is radians per arcsecond over 1000, so the proper motions it scales are read as
// milliarcseconds.
constexpr double kRadPerMas = 4.84813681109536e-6 / 1000.0;
constexpr std::size_t kMaxLine = 208;
constexpr int kHipWidth = 6;

// The field [column, endColumn) of a line, read as a number; nullopt when it holds only blanks.
std::optional<double> boundedReal(const char* line, int column, int endColumn) {
    // Columns count from 1 and endColumn is one past the field: column 5 with endColumn 8 copies
    // line[4] to line[6]. Copying the field out stops strtod from running on into the digits of
    // the next one.
    const std::string field(line + column - 1, line + endColumn - 1);
    if (field.find_first_not_of(' ') == std::string::npos)
        return std::nullopt;
    // A field that is not blank but has no number at its start gives 0, not nullopt.
    return std::strtod(field.c_str(), nullptr);
}
} // namespace

std::ostream& operator<<(std::ostream& os, const Tycho2StarCatalogData& record) {
    os << "(" << record.posData;
    if (record.hip)
        os << "," << *record.hip;
    return os << ")";
}

// Folds the three numbers into one: (1, 13, 1) gives (100003 + 13) * 1009 + 1 = 100916145.
// Unsigned wrap-around does no harm here, because the map still compares the whole tuple for
// equality.
std::size_t Tycho2::TycKeyHash::operator()(const std::tuple<int, int, int>& k) const noexcept {
    const auto [a, b, c] = k;
    return (static_cast<std::size_t>(a) * 100003u + static_cast<std::size_t>(b)) * 1009u +
           static_cast<std::size_t>(c);
}

Tycho2::Tycho2() : MemoryStarCatalogZone({SearchOperation::Position, SearchOperation::Magnitude}) {}

// The loaders build their paths from the members, so the keys are read first. The supplements are
// loaded before the main file, and that order matters: hipIndex keeps the first record it gets for
// a number, so a supplement star wins over a main one with the same number.
void Tycho2::loadConfig(ConfigReader& reader) {
    reader.get("prefixFile", prefixFile);
    reader.get("mainTycho2", mainTycho2);
    reader.get("supplementFiles", supplementFiles);
    loadSupplementTycho2Files();
    loadMainCatalogTycho2File();
}

void Tycho2::saveConfig(ConfigWriter& writer) const {
    writer.set("prefixFile", prefixFile);
    writer.set("mainTycho2", mainTycho2);
    writer.set("supplementFiles", supplementFiles);
}

// The prefix and the name are joined with nothing between them, so a directory prefix must end
// with its own separator. The epoch passed here is stamped on each record, and differs from that
// of the main file.
void Tycho2::loadSupplementTycho2Files() {
    for (const std::string& name : supplementFiles)
        loadCatalogTycho2File(prefixFile + name, Tycho2Offsets::supplementFile(), 1991.25);
}

void Tycho2::loadMainCatalogTycho2File() {
    loadCatalogTycho2File(prefixFile + mainTycho2, Tycho2Offsets::mainFile(), 2000.0);
}

// Answers from the two hash indexes without scanning the zones. An identifier of another kind,
// such as a WDSStar, gives nullopt, as does a number that was not loaded.
std::optional<StarPosData> Tycho2::getStarPosData(const StarId& id) const {
    if (const auto* hip = std::get_if<HIPStar>(&id)) {
        const auto it = hipIndex.find(hip->number);
        return it == hipIndex.end() ? std::nullopt : std::optional<StarPosData>(it->second.posData);
    }
    if (const auto* tyc = std::get_if<TYCStar>(&id)) {
        const auto it = tycIndex.find({tyc->tyc1, tyc->tyc2, tyc->tyc3});
        return it == tycIndex.end() ? std::nullopt : std::optional<StarPosData>(it->second.record.posData);
    }
    return std::nullopt;
}

void Tycho2::loadCatalogTycho2File(const std::string& path, const Tycho2Offsets& o, double epoch) {
    // The furthest character that the fixed-column reads touch. An end column lies one past its
    // field and so counts less one: a six-character field starting at column 10 needs 15
    // characters.
    const std::size_t minChars = static_cast<std::size_t>(
        std::max({o.raColumn, o.decColumn, o.flagColumn, o.pmRACosDecColumn, o.pmDecColumn, o.vtEndColumn - 1,
                  o.btEndColumn - 1, o.hipColumn + kHipWidth - 1}));
    const std::function<void(std::istream&, Tycho2&)> read = [&](std::istream& in, Tycho2& self) {
        internal::forEachCatalogLine(in, path, kMaxLine, minChars, [&](char* line, std::size_t) {
            Tycho2StarCatalogData record;
            char* end = line;
            // Each strtol starts where the one before it stopped, so "0001 00008 1" gives 1, 8 and
            // 1. The identifier must therefore open the line.
            record.tyc.tyc1 = static_cast<std::int32_t>(std::strtol(end, &end, 10));
            record.tyc.tyc2 = static_cast<std::int32_t>(std::strtol(end, &end, 10));
            record.tyc.tyc3 = static_cast<std::int32_t>(std::strtol(end, &end, 10));
            if (o.flagDropsLine && line[o.flagColumn - 1] != ' ')
                return;
            // The magnitude comes from this field, so a line without it is dropped. A blank bt
            // field is tolerated and only costs the colour index.
            const std::optional<double> vt = boundedReal(line, o.vtColumn, o.vtEndColumn);
            if (!vt)
                return;
            const std::optional<double> bt = boundedReal(line, o.btColumn, o.btEndColumn);
            StarPosData& p = record.posData;
            p.ra = ScalarQuantity<double, Radian>(internal::realAtColumn(line, o.raColumn) * kRadPerDeg);
            p.dec = ScalarQuantity<double, Radian>(internal::realAtColumn(line, o.decColumn) * kRadPerDeg);
            p.pmRACosDec =
                ScalarQuantity<double, Radian>(internal::realAtColumn(line, o.pmRACosDecColumn) * kRadPerMas);
            p.pmDec =
                ScalarQuantity<double, Radian>(internal::realAtColumn(line, o.pmDecColumn) * kRadPerMas);
            p.magnitude = *vt;
            // With bt 10.0 and vt 9.0 the index is 0.85; without bt it is NaN, so that a missing
            // colour cannot be taken for a real 0.
            p.colorIndex = bt ? 0.85 * (*bt - *vt) : std::numeric_limits<double>::quiet_NaN();
            p.epoch = epoch;
            // The number is optional: a blank field, 0 or a value above the limit leaves
            // record.hip empty, and the star is then found by its TYC numbers only.
            const std::optional<double> hip = boundedReal(line, o.hipColumn, o.hipColumn + kHipWidth);
            if (hip && *hip >= 1.0 && *hip <= 120404.0)
                record.hip = HIPStar{static_cast<std::int32_t>(*hip)};
            // Storing comes before both indexes, so a refused record does not become reachable
            // through them either.
            self.push_back(record); // throws, storing nothing, for a position that is not finite
            const std::tuple<int, int> zone = internal::zoneOfDirection(p.ra.data(), p.dec.data(), 360, 180);
            if (record.hip)
                self.hipIndex.emplace(record.hip->number, record);
            const std::tuple<int, int, int> key{record.tyc.tyc1, record.tyc.tyc2, record.tyc.tyc3};
            // When the key is already there, emplace changes nothing and returns the entry held.
            // Zones compare by their first index, then their second: a duplicate in (119, 100)
            // replaces an entry from (120, 90), while one in (120, 90) itself does not.
            const auto [it, added] = self.tycIndex.emplace(key, TycEntry{zone, record});
            // The scan of the zones meets an earlier zone first, and within a zone the earlier line.
            if (!added && zone < it->second.zone)
                it->second = TycEntry{zone, record};
        });
    };
    openAndRead<Tycho2>(path, read, *this, std::nullopt);
}

} // namespace orvel
