#pragma once
// Magnitude: the family of apparent-magnitude models.
//
// A model declares the targets and observers it accepts (lists of NAIF
// number intervals). The models with published laws
// ("Magnitude-AstronomicalAlmanac-2013", "-Mallama-2018", "-Liu-2023",
// "-Allen-1976") have no configuration keys; "Magnitude-Calcephprovider"
// reads four lists of ephemeris-constant name templates (mandatory):
// "equationH", "equationMeanOpposition", "equationSumTerms", "equationHG".
//
// The magnitude laws arrive with the photometry subsystem; until then the
// models are registered, configurable shells.

#include <string>
#include <utility>
#include <vector>

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"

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
    ~MagnitudeMap() override;

    /// Not available yet: throws std::logic_error.
    double computeApparent(JulianDay<TT> date, NaifIdBody target, Observer observer, Orvel& engine,
                           const AppliedModel& models) const override;

protected:
    MagnitudeMap() = default;
};

/// "Magnitude-AstronomicalAlmanac-2013".
class MagnitudeAstronomicalAlmanac2013 : public MagnitudeMap {
public:
    ~MagnitudeAstronomicalAlmanac2013() override;
};

/// "Magnitude-Mallama-2018" (Saturn with its rings).
class MagnitudeMallama2018 : public MagnitudeMap {
public:
    ~MagnitudeMallama2018() override;
};

/// "Magnitude-Liu-2023" (the Moon).
class MagnitudeLiu2023 : public MagnitudeMap {
public:
    ~MagnitudeLiu2023() override;
};

/// "Magnitude-Allen-1976" (the Moon).
class MagnitudeAllen1976 : public MagnitudeMap {
public:
    ~MagnitudeAllen1976() override;
};

/// "Magnitude-Calcephprovider": laws from the constants of the ephemeris files.
class MagnitudeCalceph : public MagnitudeMap {
public:
    ~MagnitudeCalceph() override;

    /// Reads the four template lists, in the order "equationH",
    /// "equationMeanOpposition", "equationSumTerms", "equationHG"; the first
    /// one absent throws the reader's missing-key error.
    void loadConfig(ConfigReader& reader) override;
    /// Writes the four lists.
    void saveConfig(ConfigWriter& writer) const override;

    const std::vector<std::string>& getEquationH() const noexcept { return equationH_; }
    const std::vector<std::string>& getEquationMeanOpposition() const noexcept {
        return equationMeanOpposition_;
    }
    const std::vector<std::string>& getEquationSumTerms() const noexcept { return equationSumTerms_; }
    const std::vector<std::string>& getEquationHG() const noexcept { return equationHG_; }

private:
    std::vector<std::string> equationH_;
    std::vector<std::string> equationMeanOpposition_;
    std::vector<std::string> equationSumTerms_;
    std::vector<std::string> equationHG_;
};

} // namespace orvel
