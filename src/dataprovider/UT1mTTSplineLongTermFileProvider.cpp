/*
 * Gives UT1-TT from a file of TT-UT1 polynomials: cubic segments in the middle, one parabola for
 * earlier dates and one for later dates. loadConfig reads the file name, then loadCoefficients
 * sorts the rows into the two kinds and builds an evaluator from them. interpolate picks the
 * polynomial for a date and flips its sign.
 */
#include "orvel/dataprovider/UT1mTTSplineLongTermFileProvider.h"

#include <cstdio>
#include <regex>
#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/dataprovider/FileReader.h"
#include "orvel/format/Utf8Prefix.h"

namespace orvel {

SplineCoefficientEvaluator::SplineCoefficientEvaluator(std::vector<TCoeff<4>> s, std::vector<TCoeffParabola<3>> p)
    : segments(std::move(s)), parabolas(std::move(p)) {}

double SplineCoefficientEvaluator::eval(const TCoeff<4>& segment, JulianDay<UT1> date) {
    // x goes from 0 at start to 1 at end: halfway, the coefficients 10, 4, 2, 0 give 10 + 2 + 0.5
    // = 12.5. A segment with equal ends would divide by zero, but interpolate cannot select one.
    const double x = (date - segment.start).data() / (segment.end - segment.start).data();
    const auto& c = segment.coeffs;
    return ((c[3] * x + c[2]) * x + c[1]) * x + c[0];
}

double SplineCoefficientEvaluator::eval(const TCoeffParabola<3>& parabola, JulianDay<UT1> date) {
    // Time in Julian centuries of 36525 days since the reference date.
    const double t = (date - parabola.reference).data() / 36525.0;
    const auto& c = parabola.coeffs;
    return (c[2] * t + c[1]) * t + c[0];
}

void SplineCoefficientEvaluator::interpolate(const JulianDay<UT1>& date, ScalarQuantity<double, Second>& out) const {
    out = ScalarQuantity<double, Second>(0.0);
    if (parabolas.size() != 2)
        throw std::logic_error("'ut1mttsplineprovider' supports only 2 parabola (one in the past and one in the future");
    // The order of the two parabolas matters: entry 0 serves dates up to its own start, entry 1
    // dates from its own start on.
    if (date <= parabolas[0].start) {
        out = ScalarQuantity<double, Second>(-eval(parabolas[0], date));
        return;
    }
    if (date >= parabolas[1].start) {
        out = ScalarQuantity<double, Second>(-eval(parabolas[1], date));
        return;
    }
    // The end is excluded, so a date shared by two adjoining segments belongs to the later one; a
    // date in a gap reaches the throw below.
    for (const TCoeff<4>& segment : segments)
        if (segment.start <= date && date < segment.end) {
            out = ScalarQuantity<double, Second>(-eval(segment, date));
            return;
        }
    char text[64];
    std::snprintf(text, sizeof text, "%.17g + %.17g", date.date1(), date.date2());
    throw std::runtime_error(std::string("The long-term UT1-TT series has no segment at the UT1 date ") + text);
}

ConfigReader& operator>>(ConfigReader& reader, UT1mTTSplineLongTermConfigData& data) {
    reader.get("fileTTmUT", data.fileTTmUT);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const UT1mTTSplineLongTermConfigData& data) {
    writer.set("fileTTmUT", data.fileTTmUT);
    return writer;
}

UT1mTTSplineLongTermFileProvider::~UT1mTTSplineLongTermFileProvider() = default;

void UT1mTTSplineLongTermFileProvider::loadConfig(ConfigReader& reader) {
    reader >> config;
    loadCoefficients();
}

void UT1mTTSplineLongTermFileProvider::saveConfig(ConfigWriter& writer) const {
    writer << config;
}

// Returns "1", or an empty string when no header line names a format; another number throws.
std::string UT1mTTSplineLongTermFileProvider::detectFileFormat(const std::vector<std::string>& headerLines) const {
    static const std::regex formatLine(R"(^#\s*FORMAT=([0-9]+)\s*$)", std::regex_constants::ECMAScript);
    std::string format;
    for (const std::string& line : headerLines) {
        std::smatch match;
        if (!std::regex_search(line, match, formatLine))
            continue;
        format = match[1].str();
        if (format != "1")
            throw std::runtime_error("File '" + config.fileTTmUT + "': Unsupported format " +
                                     utf8Quoted(line));
    }
    return format;
}

void UT1mTTSplineLongTermFileProvider::loadCoefficients() {
    FileReader reader;
    reader.readFile(config.fileTTmUT, -1, 7, std::ios_base::binary);
    const std::string format = detectFileFormat(reader.headerLines);
    const std::vector<double>& kinds = reader.columns.at(0);
    std::vector<SplineCoefficientEvaluator::TCoeff<4>> segments;
    std::vector<SplineCoefficientEvaluator::TCoeffParabola<3>> parabolas;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const auto col = [&](std::size_t c) { return reader.columns.at(c).at(i); };
        const JulianDay<UT1> start(makeJulianDayRaw(col(1), 0.0), UT1());
        const JulianDay<UT1> end(makeJulianDayRaw(col(2), 0.0), UT1());
        // The first column tells the kind of row. Parabolas are kept in file order, so the one for
        // the past must come first.
        if (kinds[i] == 999.0 || kinds[i] == 0.0) {
            // Format 1 counts time from J2000 (2451545.0); without a format line, it counts from
            // the row's own start.
            const JulianDay<UT1> reference =
                format == "1" ? JulianDay<UT1>(makeJulianDayRaw(2451545.0, 0.0), UT1()) : start;
            parabolas.push_back({start, end, {col(3), col(4), col(5)}, reference});
        } else {
            segments.push_back({start, end, {col(3), col(4), col(5), col(6)}});
        }
    }
    // Built last, so a row that throws leaves the previous evaluator in place.
    evaluator = std::make_shared<const SplineCoefficientEvaluator>(std::move(segments), std::move(parabolas));
}

} // namespace orvel
