// Reader and look-ups of the Washington Double Star catalogue.

#include "orvel/stars/WashingtonDoubleStar2022.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/config/FileAccess.h"
#include "orvel/units/AngleXMSRaw.h"
#include "stars/CatalogLines.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <unordered_set>

namespace orvel {

namespace {

// Radians per arcsecond over 1000, for proper motions in milliarcseconds.
constexpr double kMasToRad = 4.84813681109536e-6 / 1000.0;

// A real field: `length` characters at the 1-based column (shorter where the line ends), trailing blanks
// removed; blank gives `blank`, otherwise std::stod.
double realField(const std::string& line, int column, std::size_t length, double blank) {
    // A column just past the last character gives an empty field and so the blank value; one
    // further out makes substr throw std::out_of_range.
    const std::string field = StarCatalog::trim(line.substr(column - 1, length));
    // std::stod throws when the field does not begin with a number, so damaged text is not read as
    // 0.
    return field.empty() ? blank : std::stod(field);
}

// Brings x into the 360 degrees that start at low: 190 with low -180 gives fmod(370, 360) - 180 =
// -170. fmod keeps the sign of its first argument, so a negative remainder is lifted by 360: -10
// with low 0 gives 350.
double wrapDegrees(double x, double low) {
    double r = std::fmod(x - low, 360.0);
    if (r < 0)
        r += 360.0;
    return r + low;
}

} // namespace

std::ostream& operator<<(std::ostream& os, const WDSStarCatalogData& record) {
    return os << "(" << record.posData << ", " << record.star << ")";
}

WashingtonDoubleStar2022::WashingtonDoubleStar2022()
    : MemoryStarCatalogZone({SearchOperation::Position, SearchOperation::Magnitude, SearchOperation::Name}) {}

// Both loaders build their paths from these members, so the keys come first. The cross references
// go into a map of their own and are used only for names, so loading them changes no star record.
void WashingtonDoubleStar2022::loadConfig(ConfigReader& reader) {
    reader.get("prefixFile", prefixFile);
    reader.get("mainCatalogFile", mainCatalogFile);
    reader.get("crossReferenceHipFile", crossReferenceHipFile);
    loadMainCatalogWDSFile();
    loadCrossReferenceHipFile();
}

void WashingtonDoubleStar2022::saveConfig(ConfigWriter& writer) const {
    writer.set("prefixFile", prefixFile);
    writer.set("mainCatalogFile", mainCatalogFile);
    writer.set("crossReferenceHipFile", crossReferenceHipFile);
}

// The index counts from 0, and the character after it must be readable too. The terminated copy
// keeps atoi from taking in the digits that follow: index 2 of "123456" gives 34. Two blanks give
// 0.
int WashingtonDoubleStar2022::extractTwoDigits(const char* text, int index) {
    const char digits[3] = {text[index], text[index + 1], '\0'};
    return std::atoi(digits);
}

void WashingtonDoubleStar2022::loadMainCatalogWDSFile() {
    const WDSOffsets o;
    const std::string path = prefixFile + mainCatalogFile;
    std::function<void(std::istream&, WashingtonDoubleStar2022&)> read =
        [&o, &path](std::istream& in, WashingtonDoubleStar2022& self) {
            std::string previous;
            // Every field ends by column 130; a line reaching column 126 holds all but the declination
            // seconds, which are then read shortened, as the catalogue's own short lines are.
            internal::forEachCatalogLine(in, path, 131, 126, [&](char* text, std::size_t length) {
                const std::string line(text, length);
                const std::string designation = line.substr(o.designationColumn - 1, 10);
                // Successive lines may carry the same designation, and only the first of such a
                // run is stored. The comparison is with the last stored line alone, so equal
                // designations that are not adjacent would both be kept.
                if (designation == previous)
                    return;
                const int h = extractTwoDigits(text, o.raHoursColumn - 1);
                const int m = extractTwoDigits(text, o.raMinutesColumn - 1);
                const double s = realField(line, o.raSecondsColumn, 5, 0.0);
                // The sign stands in the column just before the degrees. It is applied to each
                // part and not to the degrees alone: "-00 30" has degrees of 0, and only the
                // minutes of -30 keep it south of the equator.
                const int sign = text[o.decDegreesColumn - 2] == '-' ? -1 : 1;
                const int d = sign * extractTwoDigits(text, o.decDegreesColumn - 1);
                const int dm = sign * extractTwoDigits(text, o.decMinutesColumn - 1);
                const double ds = sign * realField(line, o.decSecondsColumn, 4, 0.0);
                const AngleXMSRaw ra(h, m, s); // both reject parts of opposite signs
                const AngleXMSRaw dec(d, dm, ds);

                WDSStarCatalogData record;
                StarPosData& pos = record.posData;
                // Seconds are folded into minutes, minutes into hours, and 12 hours make pi: 6h
                // 30m 0s is 6.5 * pi / 12, about 1.7017 radians.
                pos.ra = ScalarQuantity<double, Radian>(((ra.seconds / 60 + ra.minutes) / 60 + ra.units) *
                                                        3.141592653589793 / 12);
                pos.dec = ScalarQuantity<double, Radian>(((dec.seconds / 60 + dec.minutes) / 60 + dec.units) *
                                                         0.017453292519943295);
                // A blank proper motion counts as 0, so the star is taken as fixed, unlike the
                // magnitude below, where a blank must stay recognisable.
                pos.pmRACosDec =
                    ScalarQuantity<double, Radian>(realField(line, o.pmRACosDecColumn, 4, 0.0) * kMasToRad);
                pos.pmDec =
                    ScalarQuantity<double, Radian>(realField(line, o.pmDecColumn, 4, 0.0) * kMasToRad);
                // NaN marks an unknown magnitude. It fails each comparison, which keeps such a
                // star out of the list of names chosen by magnitude.
                pos.magnitude = realField(line, o.magnitudeColumn, 6, std::nan(""));
                pos.colorIndex = std::nan("");
                pos.epoch = 2000.0;
                record.star = WDSStar(designation);
                self.push_back(record);
                // Set last, so a line that throws further up is not remembered as the stored line
                // of its system.
                previous = designation;
            });
        };
    openAndRead(path, read, *this, std::nullopt);
}

void WashingtonDoubleStar2022::loadCrossReferenceHipFile() {
    const std::string path = prefixFile + crossReferenceHipFile;
    std::function<void(std::istream&, std::map<WDSStar, std::int32_t>&)> read =
        [&path](std::istream& in, std::map<WDSStar, std::int32_t>& map) {
            internal::forEachCatalogLine(in, path, 100, 0, [&](char* text, std::size_t length) {
                const std::string line(text, length);
                try {
                    // Characters 24 to 29 of the line. The number and the designation are both
                    // converted before the map is touched, so a line that fails in either leaves
                    // no entry.
                    const int hip = std::stoi(line.substr(23, 6));
                    map.emplace(WDSStar(line.substr(0, 10)), hip); // an entry already present stays
                } catch (const std::exception&) {
                    // a header, a short line or one without a Hipparcos number: not a cross reference
                }
            });
        };
    openAndRead(path, read, crossReferenceHip, std::nullopt);
}

// Derives the one-degree zone from the digits of the designation alone. "06451-1643" gives 6h 45m,
// or 101.25 degrees, and -16 degrees 43 minutes, or about -16.72; adding 90 to the latter gives
// 73.28, so the zone is {101, 73}. The tenth of a minute, the fifth character, is ignored.
WashingtonDoubleStar2022::Zone WashingtonDoubleStar2022::zoneOfDesignation(const WDSStar& star) const {
    const char* t = star.designation.data();
    const int h = extractTwoDigits(t, 0);
    const int m = extractTwoDigits(t, 2);
    const int sign = t[5] == '-' ? -1 : 1;
    const int d = sign * extractTwoDigits(t, 6);
    const int dm = sign * extractTwoDigits(t, 8);
    const double raDeg = wrapDegrees((m / 60.0 + h) * 15.0, 0.0);
    const double decDeg = wrapDegrees(d + dm / 60.0, -180.0);
    int i = static_cast<int>(raDeg);
    // Adding 360 to a tiny negative remainder can round to 360 itself, which would be one past the
    // last zone.
    if (i > 359)
        i = 359;
    int j = static_cast<int>(std::floor(decDeg + 90.0));
    // A declination of exactly +90 gives 180 and is put into the last zone, 179.
    j = j < 0 ? 0 : j > 179 ? 179 : j;
    return {i, j};
}

// Gives the whole zone of the designation, other stars included, and does not look into the
// neighbours. A record whose full position falls across a zone border is found by
// execFunctionIfFound but not here.
const std::vector<WDSStarCatalogData>& WashingtonDoubleStar2022::getWDSZone(const WDSStar& star) const {
    return zoneRecords(zoneOfDesignation(star));
}

// Calls found at most once, before returning, and not at all when the identifier is of another
// kind or the star is absent. The look-ups below rely on this: their result simply stays empty.
void WashingtonDoubleStar2022::execFunctionIfFound(
    const StarId& id, const std::function<void(const WDSStarCatalogData&)>& found) const {
    const WDSStar* star = std::get_if<WDSStar>(&id);
    if (star == nullptr)
        return;
    // The designation is coarser than the position of the record, so near a border the two can
    // fall in adjacent zones.
    const auto [i0, j0] = zoneOfDesignation(*star);
    // The designation's own zone first, then its neighbours (wrapping in right ascension).
    static const int kSteps[9][2] = {{0, 0},   {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                                     {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& step : kSteps) {
        // Adding 360 keeps the remainder from going negative: a step of -1 from zone 0 gives 359,
        // and +1 from 359 gives 0.
        const int i = (i0 + step[0] + 360) % 360;
        const int j = j0 + step[1];
        // Declination does not wrap, so steps beyond a pole are skipped.
        if (j < 0 || j > 179)
            continue;
        for (const WDSStarCatalogData& record : zones[i][j])
            if (record.star == *star) {
                found(record);
                return;
            }
    }
}

std::optional<StarPosData> WashingtonDoubleStar2022::getStarPosData(const StarId& id) const {
    std::optional<StarPosData> result;
    execFunctionIfFound(id, [&result](const WDSStarCatalogData& record) { result = record.posData; });
    return result;
}

// A star with a cross reference is named by its Hipparcos number, others by their designation. The
// id stays the WDS one in both cases, so name and id may belong to different catalogues.
StarNameData WashingtonDoubleStar2022::getStarNameData(const WDSStarCatalogData& record) const {
    StarNameData data;
    auto it = crossReferenceHip.find(record.star);
    data.name = it != crossReferenceHip.end() ? toString(HIPStar{it->second}) : toString(record.star);
    data.id = record.star;
    return data;
}

std::optional<StarNameData> WashingtonDoubleStar2022::getStarNameData(const StarId& id) const {
    std::optional<StarNameData> result;
    execFunctionIfFound(id, [&](const WDSStarCatalogData& record) { result = getStarNameData(record); });
    return result;
}

// Appends to names and keeps what is there. Duplicates are judged by name: two systems that share
// a Hipparcos number give one entry, that of the first met in zone order.
void WashingtonDoubleStar2022::getStarNameData(double magnitudeLimit,
                                               std::vector<StarNameData>& names) const {
    // A set of the names present, not a scan of the output per system: the catalogue has ~150,000 of them.
    std::unordered_set<std::string> present;
    for (const StarNameData& name : names)
        present.insert(name.name);
    for (int i = 0; i < 360; ++i)
        for (int j = 0; j < 180; ++j)
            for (const WDSStarCatalogData& record : zones[i][j]) {
                // Written as a negated >= so that a NaN magnitude is skipped too; a plain "greater
                // than the limit" test would let it through.
                if (!(magnitudeLimit >= record.posData.magnitude))
                    continue;
                // The name is copied into the set before data is moved into the output, and second
                // is false when it was there already.
                StarNameData data = getStarNameData(record);
                if (present.insert(data.name).second)
                    names.push_back(std::move(data));
            }
}

} // namespace orvel
