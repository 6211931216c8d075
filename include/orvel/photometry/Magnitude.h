#pragma once
// Magnitude: the family of apparent-magnitude models.
//
// A model declares the targets and observers it accepts (lists of NAIF
// number intervals) and computes the apparent visual magnitude of an
// accepted target. The models with published laws
// ("Magnitude-AstronomicalAlmanac-2013", "-Mallama-2018", "-Liu-2023",
// "-Allen-1976") have no configuration keys and declare their targets when
// configured; "Magnitude-Calcephprovider" reads four lists of
// ephemeris-constant name templates (mandatory): "equationH",
// "equationMeanOpposition", "equationSumTerms", "equationHG", and builds its
// laws from the ephemeris constants once the engine is configured.
//
// Distances enter the laws in astronomical units (km * 1000 / 1.495978707e11),
// phase angles in degrees. Models are immutable once configured and are read
// concurrently.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class AppliedModel;

class Magnitude : public ModelBase {
public:
    /// An interval of NAIF numbers, first <= id <= last.
    using Interval = std::pair<int, int>;

    ~Magnitude() override;

    /// Appends the interval (id, id); duplicates are kept.
    void addValidTarget(int id);
    void addValidTarget(const std::vector<int>& ids);
    void addValidObserver(const std::vector<int>& ids);

    const std::vector<Interval>& getValidTargets() const noexcept { return validTargets_; }
    const std::vector<Interval>& getValidObservers() const noexcept { return validObservers_; }

    /// Whether the model applies: some target interval holds the target and
    /// some observer interval holds the body of the observer's place (asked
    /// only when there are observer intervals; a star observer then throws
    /// std::bad_variant_access). No observer interval: false.
    bool isValid(NaifIdBody target, const Observer& observer) const;

    /// The apparent magnitude of the target for the observer at a TT date.
    virtual double computeApparent(JulianDay<TT> date, NaifIdBody target, Observer observer, Orvel& engine,
                                   const AppliedModel& models) const = 0;

protected:
    Magnitude() = default;

private:
    std::vector<Interval> validTargets_;
    std::vector<Interval> validObservers_;
};

/// The models whose laws are kept per target in a table.
class MagnitudeMap : public Magnitude {
public:
    /// A magnitude law of (TT date, observer-target distance, Sun-target distance, phase angle in degrees).
    using Law = std::function<double(JulianDay<TT>, ScalarQuantity<double, Km>, ScalarQuantity<double, Km>,
                                     ScalarQuantity<double, DegreeRaw<7>>)>;

    ~MagnitudeMap() override;

    /// Fills the table of laws (fillMap); the reader is not consulted.
    void loadConfig(ConfigReader& reader) override;

    /// The law of the target applied to the distance from the observer (its
    /// frame replaced by TrueOfDate when attached to a body), the distance
    /// from the Sun's centre (both from getPos with `models`) and the phase
    /// angle of Orvel::getPhase in degrees. A target without a law throws
    /// std::out_of_range "map::at"; the positions' and the law's failures pass.
    double computeApparent(JulianDay<TT> date, NaifIdBody target, Observer observer, Orvel& engine,
                           const AppliedModel& models) const override;

    /// Inserts the law under `id` unless `id` has one (the first stays); the
    /// valid targets are not touched.
    void addValidtargetFunction(int id, Law law);
    /// Inserts (unless `id` has a law) m = P(alpha) + 5 log10(Delta_AU r_AU),
    /// P(alpha) = c0 + c1 alpha + ... by Horner's rule from the highest
    /// coefficient, alpha in degrees; always appends `id` to the valid targets.
    template <std::size_t N> void addValidTargetCoeff(int id, const std::array<double, N>& c);

    const std::map<int, Law>& getLaws() const noexcept { return laws_; }

protected:
    MagnitudeMap() = default;
    /// Declares the model's targets, observers and laws.
    virtual void fillMap(std::map<int, Law>& laws) = 0;

private:
    std::map<int, Law> laws_;
};

/// "Magnitude-AstronomicalAlmanac-2013": the polynomial laws of the planets,
/// Pluto and the Galilean satellites seen from the Earth (Astronomical
/// Almanac 2013, after Hilton 2005), each under the body and its barycentre.
class MagnitudeAstronomicalAlmanac2013 : public MagnitudeMap {
public:
    ~MagnitudeAstronomicalAlmanac2013() override;

protected:
    void fillMap(std::map<int, Law>& laws) override;
};

/// "Magnitude-Mallama-2018": Saturn (699, 6) with its rings seen from the
/// Earth (Mallama & Hilton 2018):
/// m = 5 log10(r Delta) - 8.914 - 1.825 sin(beta) + 0.026 alpha - 0.378 sin(beta) exp(-2.25 alpha),
/// beta = sqrt(beta_obs beta_sun) from the planetocentric latitudes of the
/// sub-observer and sub-solar points (0 when they have opposite signs).
/// Throws std::runtime_error "Magnitude-Mallama-2018 doesnot support beta of
/// Saturn >27°" and then "... a phase of Saturn >6.5°" outside the law's
/// range; needs a sub-observer-point and a TT-TDB model.
class MagnitudeMallama2018 : public MagnitudeMap {
public:
    ~MagnitudeMallama2018() override;
    /// The law at distances r (Sun) and Delta (observer) in au, the phase
    /// angle and the two sub-point latitudes in degrees, with its two range errors.
    static double ringedSaturn(double r_au, double delta_au, double alpha_deg, double betaObs_deg,
                               double betaSun_deg);
    double computeApparent(JulianDay<TT> date, NaifIdBody target, Observer observer, Orvel& engine,
                           const AppliedModel& models) const override;

protected:
    void fillMap(std::map<int, Law>& laws) override;
};

/// "Magnitude-Liu-2023": the Moon seen from the Earth by a measured phase
/// curve, interpolated linearly over the signed phase angle (Liu 2023):
/// m = 0.23 + 5 log10(Delta_AU) - 2.5 log10(f(x)), x the phase angle (growing)
/// or 360 minus it (shrinking, waxing Moon), Delta astrometric.
class MagnitudeLiu2023 : public MagnitudeMap {
public:
    ~MagnitudeLiu2023() override;
    double computeApparent(JulianDay<TT> date, NaifIdBody target, Observer observer, Orvel& engine,
                           const AppliedModel& models) const override;

    /// The curve: abscissae (degrees, ascending, -175 to 535) and relative brightness.
    const std::vector<double>& getCurveX_deg() const noexcept { return curveX_deg_; }
    const std::vector<double>& getCurveY() const noexcept { return curveY_; }
    /// The curve at x (degrees), linear between the bracketing abscissae.
    double interpolateCurve(double x_deg) const;

protected:
    void fillMap(std::map<int, Law>& laws) override;

private:
    std::vector<double> curveX_deg_;
    std::vector<double> curveY_;
};

/// "Magnitude-Allen-1976": the Moon seen from the Earth at its mean
/// distance (Allen 1976): m = -12.73 + 0.026 |alpha| + 4e-9 alpha^4, alpha in degrees.
class MagnitudeAllen1976 : public MagnitudeMap {
public:
    ~MagnitudeAllen1976() override;
    /// The law at a phase angle in degrees, wrapped into [0, 360).
    static double moonAtMeanDistance(double alpha_deg);
    double computeApparent(JulianDay<TT> date, NaifIdBody target, Observer observer, Orvel& engine,
                           const AppliedModel& models) const override;

protected:
    void fillMap(std::map<int, Law>& laws) override;
};

/// "Magnitude-Calcephprovider": laws from the constants of the ephemeris files.
///
/// Each template names a constant with "{id}" standing for the body's number
/// (the rest is an ECMAScript regular expression); a constant whose whole
/// name matches gives the body its law (the first in constant-name order,
/// then template order, wins): H (one value): m = H + 5 log10(r Delta); mean
/// opposition (V0, d): H = V0 - 5 log10(d (d - 1)); sum of terms (c0, c1, c2):
/// m = c0 + c1 log10 r + c2 log10 Delta, NaN when all three are 0; H-G (H, G):
/// the IAU two-parameter phase law (Bowell et al. 1989). A constant with
/// another number of values is ignored. Only the Earth (399) observes.
class MagnitudeCalceph : public MagnitudeMap {
public:
    ~MagnitudeCalceph() override;

    /// Reads the four template lists, in the order "equationH",
    /// "equationMeanOpposition", "equationSumTerms", "equationHG"; the first
    /// one absent throws the reader's missing-key error.
    void loadConfig(ConfigReader& reader) override;
    /// Builds the laws from the constants of the first ephemeris provider
    /// (none: the model accepts nothing). Throws the regular-expression error
    /// of a bad template, std::out_of_range "stoi" for a number beyond int,
    /// std::invalid_argument "stoi" for a matching template without "{id}".
    void finishConfig(Orvel& engine) override;
    /// Writes the four lists.
    void saveConfig(ConfigWriter& writer) const override;

    /// Matches the constants against the templates and builds their laws.
    void loadEquations(const std::map<std::string, std::vector<double>>& constants);
    void loadEquationH(int id, const std::vector<double>& values);
    void loadEquationMeanOpposition(int id, const std::vector<double>& values);
    void loadEquationSumTerms(int id, const std::vector<double>& values);
    void loadEquationHG(int id, const std::vector<double>& values);

    const std::vector<std::string>& getEquationH() const noexcept { return equationH_; }
    const std::vector<std::string>& getEquationMeanOpposition() const noexcept {
        return equationMeanOpposition_;
    }
    const std::vector<std::string>& getEquationSumTerms() const noexcept { return equationSumTerms_; }
    const std::vector<std::string>& getEquationHG() const noexcept { return equationHG_; }

protected:
    void fillMap(std::map<int, Law>& laws) override;

private:
    std::vector<std::string> equationH_;
    std::vector<std::string> equationMeanOpposition_;
    std::vector<std::string> equationSumTerms_;
    std::vector<std::string> equationHG_;
};

extern template void MagnitudeMap::addValidTargetCoeff<1>(int, const std::array<double, 1>&);
extern template void MagnitudeMap::addValidTargetCoeff<2>(int, const std::array<double, 2>&);
extern template void MagnitudeMap::addValidTargetCoeff<3>(int, const std::array<double, 3>&);
extern template void MagnitudeMap::addValidTargetCoeff<4>(int, const std::array<double, 4>&);

} // namespace orvel
