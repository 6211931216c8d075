#include "orvel/photometry/Magnitude.h"

#include "engine/ModelParameters.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel {

Magnitude::~Magnitude() = default;

void Magnitude::addValidTarget(int id) {
    validTargets_.emplace_back(id, id);
}

void Magnitude::addValidTarget(const std::vector<int>& ids) {
    for (int id : ids)
        validTargets_.emplace_back(id, id);
}

void Magnitude::addValidObserver(const std::vector<int>& ids) {
    for (int id : ids)
        validObservers_.emplace_back(id, id);
}

bool Magnitude::isValid(NaifIdBody target, const Observer& observer) const {
    bool targetValid = false;
    for (const Interval& interval : validTargets_)
        targetValid = targetValid || (interval.first <= target && target <= interval.second);
    for (const Interval& interval : validObservers_) {
        const NaifIdBody body = observer.place.getNaifIdBody();
        if (interval.first <= body && body <= interval.second)
            return targetValid;
    }
    return false;
}

MagnitudeMap::~MagnitudeMap() = default;

double MagnitudeMap::computeApparent(JulianDay<TT>, NaifIdBody, Observer, Orvel&, const AppliedModel&) const {
    internal::throwNotAvailableYet("MagnitudeMap::computeApparent");
}
MagnitudeAstronomicalAlmanac2013::~MagnitudeAstronomicalAlmanac2013() = default;
MagnitudeMallama2018::~MagnitudeMallama2018() = default;
MagnitudeLiu2023::~MagnitudeLiu2023() = default;
MagnitudeAllen1976::~MagnitudeAllen1976() = default;
MagnitudeCalceph::~MagnitudeCalceph() = default;

void MagnitudeCalceph::loadConfig(ConfigReader& reader) {
    reader.get("equationH", equationH_, "equationMeanOpposition", equationMeanOpposition_, "equationSumTerms",
               equationSumTerms_, "equationHG", equationHG_);
}

void MagnitudeCalceph::saveConfig(ConfigWriter& writer) const {
    writer.set("equationH", equationH_, "equationMeanOpposition", equationMeanOpposition_, "equationSumTerms",
               equationSumTerms_, "equationHG", equationHG_);
}

} // namespace orvel
