#pragma once
// The sky-plane tables: where the target body stands on the observer's sky
// relative to the reference body ("reference"), both apparent directions as
// Orvel::getPos gives them in the observer's frame with every model in force.
//
//  key                   class                     cell (default units)
//  "PosPlaneCartesian"   OutputPosPlaneCartesian   (xi, eta) on the plane tangent at the reference
//                                                  (gnomonic), both in one unit (Arcsec, Arcsec)
//  "PosPlaneDistAz"      OutputPosPlaneDistAz      (distance, azimuth from +eta through +xi), (Arcsec, Deg)
//  "PosDiffDeltaLonLat"  OutputPosDiffDeltaLonLat  (longitude difference, latitude difference), (Arcsec,
//                                                  Arcsec), plain differences: not scaled by cos(latitude),
//                                                  not reduced (near +-360 deg across the wrap of longitudes)
//
// Formats " %.03fN" for every column; one column group. A target beyond 90 deg
// from the reference has plane coordinates +infinity (azimuth 45 deg), printed
// by the writer's rule for non-finite values. Missing-value cells: (0, 0)
// converted for the plane kinds, a pair of NaN for the differences.
//
// Throws: "The two units of the output 'PosPlaneCartesian' should be the same."
// (loadConfig); the reference's, the base's target, the unit and the
// positions' errors (nothing is appended).

#include "orvel/tablegenerator/positions/OutputReference.h"

namespace orvel::tablegenerator {

class OutputPosPlaneCartesian : public OutputReference {
public:
    OutputPosPlaneCartesian();
    ~OutputPosPlaneCartesian() override;
    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    void loadConfig(ConfigReader& reader) override;
};

class OutputPosPlaneDistAz : public OutputReference {
public:
    OutputPosPlaneDistAz();
    ~OutputPosPlaneDistAz() override;
    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
};

class OutputPosDiffDeltaLonLat : public OutputReference {
public:
    OutputPosDiffDeltaLonLat();
    ~OutputPosDiffDeltaLonLat() override;
    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
};

} // namespace orvel::tablegenerator
