#pragma once
// The observer position tables: the apparent position of the target seen by
// the table's observer (Orvel::getPos over all row dates, in the observer's
// frame), one position cell per row date, converted into one coordinate kind:
//
//  key              class                 target        columns (default unit)
//  "PosLonLatDist"  OutputPosLonLatDist   a body        -Longitude (DMS360), -Latitude (DMS180), -Distance
//  (Km) "PosLonLat"      OutputPosLonLat       any place     -Longitude (DMS360), -Latitude (DMS180)
//  "PosAzEl"        OutputPosAzEl         any place     -Azimuth (DMS360), -Elevation (DMS180)
//  "PosCartesian"   OutputPosCartesian    a body        -X, -Y, -Z (Km, all three the same unit)
//
// The frame is not checked: in an equatorial frame the longitude is the right
// ascension, in LocalCelestiodeticENU the azimuth counts from north through
// east. Refraction is what Orvel::getPos applies (LocalCelestiodeticENU with a
// refraction model gives a direction without distance, which PosLonLatDist
// and PosCartesian cannot convert). Missing-value cell: the origin (0, 0, 0)
// km of the observer's frame converted like the values.
//
// Throws: "The three units of the output 'PosCartesian' should be the same."
// (loadConfig); the base's target messages; the unit and conversion errors of
// Unit and Pos; the failures of Orvel::getPos (nothing is appended).

#include "orvel/tablegenerator/OutputBase.h"

namespace orvel::tablegenerator {

class OutputPosLonLatDist : public OutputObserver {
public:
    OutputPosLonLatDist();
    ~OutputPosLonLatDist() override;
    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
};

class OutputPosLonLat : public OutputObserver {
public:
    OutputPosLonLat();
    ~OutputPosLonLat() override;
    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
};

class OutputPosAzEl : public OutputObserver {
public:
    OutputPosAzEl();
    ~OutputPosAzEl() override;
    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
};

class OutputPosCartesian : public OutputObserver {
public:
    OutputPosCartesian();
    ~OutputPosCartesian() override;
    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    void loadConfig(ConfigReader& reader) override;
};

/// The units of the first N columns of an output as identifiers (Unit::getUnitFromName's errors).
template <std::size_t N> std::array<Unit::eUnit, N> columnUnits(const OutputBase& output) {
    std::array<Unit::eUnit, N> ids{};
    for (std::size_t i = 0; i < N; ++i)
        ids[i] = Unit::getUnitFromName(output.getUnits().at(i));
    return ids;
}

/// The origin (0, 0, 0) km in the observer's frame: the source of the missing-value cells.
Pos originOf(const Observer& observer);

/// Appends one position cell per position (each through `convert`), missing-value cell the converted
/// origin of the observer's frame, no row indices, rounded.
template <class Convert>
void appendPositions(const std::vector<Pos>& positions, const Observer& observer, Convert convert,
                     VectorResultComputation& result) {
    std::vector<ResultCell> cells;
    cells.reserve(positions.size());
    for (const Pos& p : positions)
        cells.emplace_back(convert(p));
    result.emplaceBack(cells, ResultCell(convert(originOf(observer))), std::nullopt, true);
}

} // namespace orvel::tablegenerator
