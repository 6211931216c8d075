#pragma once
// OutputMoonAge: the table "MoonAge": the age of the Moon in days at each row
// date (Orvel::getMoonAge, one search over all the dates), optionally rounded.
//
// Column "MoonAge", unit "Day", format "%10.5fN". Request key "round":
// "none" (as computed) or "plusone" (ceil(age) + 1 days).
// Throws, in this order and before any search: a unit other than Day, "The
// unit for the Age of the Moon must be in day"; a target other than 301, "The
// target for the Age of the Moon should be 301 (Moon)"; an observer off the
// Earth, "The observer for the Age of the Moon should be 399 (Earth)"; an
// unknown "round", "The value of the key 'round' for the type: <type>, is
// unknown. Possible value are [ 'none', 'plusone' ]".

#include <functional>
#include <optional>
#include <string>

#include "orvel/tablegenerator/OutputBase.h"

namespace orvel::tablegenerator {

ScalarQuantity<double, Day> roundNone(const ScalarQuantity<double, Day>& age);
/// ceil(age) + 1 days: 0.3 gives 2, 1.0 gives 2, 0 gives 1.
ScalarQuantity<double, Day> roundPlusOne(const ScalarQuantity<double, Day>& age);

class OutputMoonAge : public OutputObserver {
public:
    using RoundFunction = std::function<ScalarQuantity<double, Day>(const ScalarQuantity<double, Day>&)>;

    OutputMoonAge();
    ~OutputMoonAge() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputObserver::vcomputeobs;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// The function named by "round"; empty when the key was not given.
    RoundFunction getRoundFunc() const;

private:
    std::optional<std::string> round;
};

} // namespace orvel::tablegenerator
