// The magnitude family's target lists, the table-driven computation and the
// laws read from the ephemeris constants.
#include "orvel/photometry/Magnitude.h"

#include <cmath>
#include <limits>
#include <regex>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "photometry/PhotometryInternal.h"

namespace orvel {

using internal::kmToAu;

Magnitude::~Magnitude() = default;

// An id is stored as an interval with equal ends, because isValid tests inclusive ranges.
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
    // With no observer interval every target is refused. The target result is already settled
    // here, so the first interval that holds the observer's body decides the outcome.
    for (const Interval& interval : validObservers_) {
        const NaifIdBody body = observer.place.getNaifIdBody();
        if (interval.first <= body && body <= interval.second)
            return targetValid;
    }
    return false;
}

MagnitudeMap::~MagnitudeMap() = default;

void MagnitudeMap::loadConfig(ConfigReader&) {
    fillMap(laws_);
}

// Stores the law without listing the body as a target, so the caller must also call addValidTarget
// or isValid will refuse the body. emplace keeps an existing entry: the first law registered for
// an id wins.
void MagnitudeMap::addValidtargetFunction(int id, Law law) {
    laws_.emplace(id, std::move(law));
}

// Builds a law from phase polynomial coefficients, constant term first, and lists the body as a
// target. The lambda copies c, since the array behind the reference can be a temporary that is
// gone when the law is called.
template <std::size_t N> void MagnitudeMap::addValidTargetCoeff(int id, const std::array<double, N>& c) {
    laws_.emplace(id, [c](JulianDay<TT>, ScalarQuantity<double, Km> delta, ScalarQuantity<double, Km> r,
                          ScalarQuantity<double, DegreeRaw<7>> alpha) {
        // Horner's scheme from the highest power down. With {-0.6, 0.0498, -0.000488, 3.02e-6} at
        // 90 degrees p goes 3.02e-6, -0.0002162, 0.030342 and ends at 2.131. The loop tests i
        // before decrementing it, so its body does not see a wrapped index, and for N = 1 it does
        // not run.
        double p = c[N - 1];
        for (std::size_t i = N - 1; i-- > 0;)
            p = p * alpha.data() + c[i];
        return p + 5.0 * std::log10(kmToAu(delta.data()) * kmToAu(r.data()));
    });
    addValidTarget(id);
}

// The template is defined in this source alone, so the sizes used by other sources are
// instantiated here. A law with five coefficients needs its own line to link.
template void MagnitudeMap::addValidTargetCoeff<1>(int, const std::array<double, 1>&);
template void MagnitudeMap::addValidTargetCoeff<2>(int, const std::array<double, 2>&);
template void MagnitudeMap::addValidTargetCoeff<3>(int, const std::array<double, 3>&);
template void MagnitudeMap::addValidTargetCoeff<4>(int, const std::array<double, 4>&);

// Call it after isValid has accepted the target: at() throws std::out_of_range for a body without
// a law.
double MagnitudeMap::computeApparent(JulianDay<TT> date, NaifIdBody target, Observer observer, Orvel& engine,
                                     const AppliedModel& models) const {
    const internal::MagnitudeGeometry g =
        internal::magnitudeDistances(date, target, observer, engine, models);
    const double alpha_deg = engine.getPhase(date, target, observer, models).data() * internal::kRadToDeg;
    return laws_.at(target)(date, ScalarQuantity<double, Km>(g.delta_km), ScalarQuantity<double, Km>(g.r_km),
                            ScalarQuantity<double, DegreeRaw<7>>(alpha_deg));
}

namespace internal {

MagnitudeGeometry magnitudeDistances(JulianDay<TT> date, NaifIdBody target, const Observer& observer,
                                     Orvel& engine, const AppliedModel& models) {
    MagnitudeGeometry g{observer, 0.0, 0.0};
    // A body-attached frame cannot move to the Sun's centre: use the frame of date there.
    if (observer.frame.isAttachedBody())
        g.observer.frame = Frame(TrueOfDate{});
    g.delta_km = norm(engine.getPos(date, Place(target), g.observer, models).getCartesianKm().vector());
    const Observer sun = g.observer.createAtCenterOfBody(10);
    g.r_km = norm(engine.getPos(date, Place(target), sun, models).getCartesianKm().vector());
    return g;
}

} // namespace internal

// ---- Laws from the ephemeris constants ---------------------------------------------------------

MagnitudeCalceph::~MagnitudeCalceph() = default;

// There are no built-in laws: loadEquations adds them from the ephemeris constants.
void MagnitudeCalceph::fillMap(std::map<int, Law>&) {}

// Reads the name templates that finishConfig turns into laws, so it must run first. The keys must
// match those in saveConfig for a saved configuration to load again.
void MagnitudeCalceph::loadConfig(ConfigReader& reader) {
    reader.get("equationH", equationH_, "equationMeanOpposition", equationMeanOpposition_, "equationSumTerms",
               equationSumTerms_, "equationHG", equationHG_);
}

void MagnitudeCalceph::saveConfig(ConfigWriter& writer) const {
    writer.set("equationH", equationH_, "equationMeanOpposition", equationMeanOpposition_, "equationSumTerms",
               equationSumTerms_, "equationHG", equationHG_);
}

// Without an ephemeris provider it adds neither observers nor laws and returns without an error.
void MagnitudeCalceph::finishConfig(Orvel& engine) {
    const std::shared_ptr<PosEphProvider> provider = engine.dataManager.getPtrPosEphProvider();
    if (!provider)
        return;
    addValidObserver({399});
    loadEquations(provider->getConstantsAsVector());
}

// Matches each whole constant name against the templates and hands its values to the loader, with
// the body id from the first capture group. As laws_ keeps the first entry, a body accepted twice
// keeps the law of the constant that sorts first by name, or of the earlier rule if one name fits
// two.
void MagnitudeCalceph::loadEquations(const std::map<std::string, std::vector<double>>& constants) {
    using Loader = void (MagnitudeCalceph::*)(int, const std::vector<double>&);
    std::vector<std::pair<std::regex, Loader>> rules;
    const auto add = [&rules](const std::vector<std::string>& templates, Loader loader) {
        for (const std::string& t : templates)
            rules.emplace_back(std::regex(internal::templateToPattern(t), std::regex::ECMAScript), loader);
    };
    add(equationH_, &MagnitudeCalceph::loadEquationH);
    add(equationMeanOpposition_, &MagnitudeCalceph::loadEquationMeanOpposition);
    add(equationSumTerms_, &MagnitudeCalceph::loadEquationSumTerms);
    add(equationHG_, &MagnitudeCalceph::loadEquationHG);
    std::smatch match;
    for (const auto& [name, values] : constants)
        for (const auto& [pattern, loader] : rules)
            if (std::regex_match(name, match, pattern))
                (this->*loader)(std::stoi(match.size() > 1 ? match[1].str() : std::string()), values);
}

// A constant with any other number of values is skipped without an error, as in the three loaders
// below.
void MagnitudeCalceph::loadEquationH(int id, const std::vector<double>& values) {
    if (values.size() != 1)
        return;
    addValidTargetCoeff<1>(id, {values[0]});
}

// The values are the mean opposition magnitude and the mean distance d from the Sun in au. At
// opposition the observer is d - 1 au from the target, so removing 5 log10(d (d - 1)) reduces the
// magnitude to unit distances: -2.7 with d = 5.2 becomes about -9.40. The logarithm needs d above
// 1.
void MagnitudeCalceph::loadEquationMeanOpposition(int id, const std::vector<double>& values) {
    if (values.size() != 2)
        return;
    const double d = values[1];
    addValidTargetCoeff<1>(id, {values[0] - 5.0 * std::log10(d * (d - 1.0))});
}

void MagnitudeCalceph::loadEquationSumTerms(int id, const std::vector<double>& values) {
    if (values.size() != 3)
        return;
    const double c0 = values[0], c1 = values[1], c2 = values[2];
    addValidtargetFunction(id, [c0, c1, c2](JulianDay<TT>, ScalarQuantity<double, Km> delta,
                                            ScalarQuantity<double, Km> r,
                                            ScalarQuantity<double, DegreeRaw<7>>) {
        // Three zero coefficients give no usable law. The body still counts as a valid target, so
        // the caller receives NaN and not the result of another model.
        if (c0 == 0.0 && c1 == 0.0 && c2 == 0.0)
            return std::numeric_limits<double>::quiet_NaN();
        return c0 + c1 * std::log10(kmToAu(r.data())) + c2 * std::log10(kmToAu(delta.data()));
    });
    addValidTarget(id);
}

void MagnitudeCalceph::loadEquationHG(int id, const std::vector<double>& values) {
    if (values.size() != 2)
        return;
    const double h = values[0], g = values[1];
    addValidtargetFunction(id,
                           [h, g](JulianDay<TT>, ScalarQuantity<double, Km> delta,
                                  ScalarQuantity<double, Km> r, ScalarQuantity<double, DegreeRaw<7>> alpha) {
                               // Both phase functions equal 1 at zero phase, which leaves h plus
                               // the distance term. At 20 degrees with g = 0.15, t is 0.1763, phi1
                               // is 0.328, phi2 is 0.798 and the body is about 1.0 magnitude
                               // fainter.
                               const double t = std::tan(alpha.data() * internal::kDegToRad * 0.5);
                               const double phi1 = std::exp(-3.33 * std::pow(t, 0.63));
                               const double phi2 = std::exp(-1.87 * std::pow(t, 1.22));
                               return h + 5.0 * std::log10(kmToAu(r.data()) * kmToAu(delta.data())) -
                                      2.5 * std::log10((1.0 - g) * phi1 + g * phi2);
                           });
    addValidTarget(id);
}

} // namespace orvel
