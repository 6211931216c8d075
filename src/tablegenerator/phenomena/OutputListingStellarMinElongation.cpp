/*
 * Pairs stars with the configured bodies to list their close approaches. Two parallel arrays,
 * magnitude limits and elongation thresholds, are joined into limitPairs when the configuration is
 * loaded. The stars are requested with the largest limit, each one is searched against each body,
 * and filter keeps an approach that satisfies at least one pair. The list is sorted by date at the
 * end.
 */
#include "orvel/tablegenerator/phenomena/OutputListingStellarMinElongation.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/units/NormalizeAngle.h"

#include <algorithm>
#include <stdexcept>

namespace orvel::tablegenerator {

OutputListingStellarMinElongation::OutputListingStellarMinElongation() = default;
OutputListingStellarMinElongation::~OutputListingStellarMinElongation() = default;

void OutputListingStellarMinElongation::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    std::vector<int> readBodies;
    std::vector<double> readLimits;
    std::vector<double> readThresholds;
    reader.get("bodies", readBodies, "magnitudeLimits", readLimits, "thresoldElongations", readThresholds);
    // Both this check and the normalization come before the members are assigned, so arrays of
    // unequal size leave the earlier bodies and limits in place.
    if (readThresholds.size() != readLimits.size())
        throw std::runtime_error(
            "the array 'thresoldElongations' and 'magnitudeLimits' should have the same size.");
    std::vector<std::pair<double, double>> pairs;
    for (std::size_t i = 0; i < readLimits.size(); ++i)
        pairs.emplace_back(readLimits[i], normalizeAngle(readThresholds[i], {0.0, 360.0}));
    bodies = std::move(readBodies);
    magnitudeLimits = std::move(readLimits);
    // The thresholds are kept, and later saved, as they were read; a value of 370 is saved as 370
    // but compared as 10.
    thresoldElongations = std::move(readThresholds);
    limitPairs = std::move(pairs);
}

void OutputListingStellarMinElongation::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    writer.set("bodies", bodies);
    writer.set("magnitudeLimits", magnitudeLimits);
    writer.set("thresoldElongations", thresoldElongations);
}

// Both values of one pair must hold, strictly. With the pairs (2, 5) and (6, 1), a star of
// magnitude 4 passes at 0.5 degrees through the second pair but fails at 3 degrees. A NaN
// magnitude fails each comparison, so such an approach is dropped.
bool OutputListingStellarMinElongation::filter(const Result& approach) const {
    const double magnitude = std::get<0>(approach.magnitudes);
    return std::any_of(limitPairs.begin(), limitPairs.end(), [&](const std::pair<double, double>& limit) {
        return magnitude < limit.first && approach.elongation_deg < limit.second;
    });
}

void OutputListingStellarMinElongation::predictAllTupleOfBodies(Orvel& engine, const OutputSpan& span,
                                                                const Observer& observer,
                                                                const AppliedModel& models,
                                                                Results& out) const {
    // Without limits nothing can pass the filter: no star is looked up.
    if (magnitudeLimits.empty())
        return;
    // With limits 2 and 6 the stars are requested for 6, which covers both pairs; filter then
    // applies the narrower one.
    const double brightest = *std::max_element(magnitudeLimits.begin(), magnitudeLimits.end());
    const ScalarQuantity<double, Second> precision = accuracy;
    for (const StarNameData& star : engine.getStarNameData(brightest)) {
        if (!engine.getStarPosData(star.id))
            continue;
        const Place first(star.id);
        for (const int body : bodies)
            predictSingleTupleOfBodies(engine, span, first, Place(NaifIdBody(body)), observer, precision,
                                       models, out);
    }
    // The loops leave the list grouped by star and body. Comparing the two parts of the date in
    // turn gives time order as long as the dates are split alike.
    std::sort(out.begin(), out.end(), [](const Result& a, const Result& b) {
        const double dayA = a.date.date1(), dayB = b.date.date1();
        return dayA < dayB || (dayA == dayB && a.date.date2() < b.date.date2());
    });
}

} // namespace orvel::tablegenerator
