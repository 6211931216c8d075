#pragma once
// OutputAngularAxis: the apparent angular size of a body along one axis of its
// figure, or of one of its rings along an axis of the ring's apparent ellipse
// ("AngularRadius", "AngularDiameter").
//
// An OutputAngleObs<NaifIdBody> (one angle column named after the key, "Deg",
// "%11.6fN") with two functions: the body function and the ring function.
// Own request keys:
//  - "axis": "Equatorial" (default), "Polar", "MajorEllipsis", "MinorEllipsis";
//  - "ring": the name of the ring's ephemeris constant; absent or empty, the
//    body's own size is computed.
// At each computation the ring function is called for the ring (target body,
// ring name) when the name is present and not empty, else the body function,
// both with the axis; axis and ring are read from the object computed, so a
// copy of a table computes with its own keys.
//
// Throws (loadConfig): std::runtime_error "The value of the key 'axis' for the
// type: <type>, is unknown. Possible value are [ 'Equatorial',
// 'MajorEllipsis', 'MinorEllipsis', 'Polar' ]". The pairings of axis and
// target that do not fit fail in the library functions.

#include "orvel/positions/Ring.h"
#include "orvel/tablegenerator/positions/OutputQuantities.h"

#include <optional>
#include <string>

namespace orvel {
enum class Axis : int;
}

namespace orvel::tablegenerator {

class OutputAngularAxis : public OutputAngleObs<NaifIdBody> {
public:
    using BodyFunction = std::function<Angles_rad(Orvel&, const OutputDates&, NaifIdBody, const Observer&,
                                                  Axis, const AppliedModel&)>;
    using RingFunction = std::function<Angles_rad(Orvel&, const OutputDates&, Ring, const Observer&, Axis,
                                                  const AppliedModel&)>;

    OutputAngularAxis(const std::string& name, BodyFunction body, RingFunction ring);
    ~OutputAngularAxis() override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    Axis getAxis() const noexcept { return axis_; }
    const std::optional<std::string>& getRing() const noexcept { return ring_; }

protected:
    Angles_rad values(Orvel& engine, const OutputDates& dates, NaifIdBody target, const Observer& observer,
                      const AppliedModel& models) const override;

private:
    Axis axis_;
    BodyFunction body_;
    RingFunction ringFunction_;
    std::optional<std::string> ring_;
};

} // namespace orvel::tablegenerator
