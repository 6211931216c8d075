#pragma once
// OutputPosHaDec ("PosHaDec"): the hour angle and declination of the target
// seen by the observer, counted from the zero meridian of the observer's frame
// or from the observer's own meridian.
//
// Columns: "PosHaDec-HourAngle" (HMS24, "%3dh %2dm %5.2fs    ") and
// "PosLhaDec-Declination" (DMS180, "%+4dd %2dm %5.2fs"), one HaDec position
// cell per row date; missing-value cell the origin of the observer's frame
// converted (0 h, 0 deg). Any place is a target, stars included. The hour
// angle exists in BodyFixed only (Pos's conversion refuses other frames).
//
// Request key "origin" (mandatory): "ZeroMeridian" (minus the longitude in the
// observer's frame, not wrapped) or "LocalMeridian" (that plus the east
// longitude of the observer's celestiodetic place, wrapped into [0, 2 pi)).
//
// Throws: "ConfigReader::get(): missing key 'origin'"; "Possible values for
// 'origin' are : [ 'LocalMeridian', 'ZeroMeridian' ]" for another text;
// computing a table never configured: std::logic_error "Unknown origin value
// in OutputPosHaDec::vcomputeobs"; LocalMeridian with an observer that has no
// celestiodetic place: "The observer should have a celestiodetic position"
// (at the first date); the errors of Orvel::getPos and of the conversions.

#include "orvel/tablegenerator/OutputBase.h"

#include <cstdint>

namespace orvel::tablegenerator {

class OutputPosHaDec : public OutputObserver {
public:
    /// NotConfigured until loadConfig has read "origin".
    enum class Origin : std::int32_t { ZeroMeridian = 0, LocalMeridian = 1, NotConfigured = -1 };

    OutputPosHaDec();
    ~OutputPosHaDec() override;

    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    Origin getOrigin() const noexcept { return origin_; }

private:
    Origin origin_ = Origin::NotConfigured;
};

} // namespace orvel::tablegenerator
