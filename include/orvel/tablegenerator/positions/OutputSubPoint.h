#pragma once
// OutputSubPoint<N>: the sub-observer or sub-solar point of the target body at
// each row date in the body's own coordinates ("SubObserverPoint..." and
// "SubSolarPoint..." followed by "Planetocentric" (N = 2), "Celestiodetic" or
// "Planetographic" (N = 3)).
//
// Built from the full key (naming the columns K-Longitude (DMS360), K-Latitude
// (DMS180) and, for N = 3, K-Distance (Km, empty format: hidden unless the
// request gives one)), a position function (the point at every date, a
// LonLatDist Pos in radians and km in BodyFixed) and a converter (one point
// into the table's coordinates in the column units). One position cell per
// row date; the missing-value cell is the converter's image of the origin
// (0, 0, 0) km of the observer's frame, not a cell of NaN.
// Bodies only; the base's target messages otherwise.
//
// Throws: the sub-point models' "A SubObserverPoint model should be provided."
// / "A SubSolarPoint model should be provided.", the conversions' errors
// (nothing is appended).

#include "orvel/tablegenerator/OutputBase.h"

#include <array>
#include <functional>
#include <string>

namespace orvel::tablegenerator {

class TableGeneratorFactory;

using SubPointFunction =
    std::function<std::vector<Pos>(Orvel&, const OutputDates&, NaifIdBody, Observer, AppliedModel)>;

template <std::size_t N> class OutputSubPoint : public OutputObserver {
public:
    using Converter = std::function<Pos(Orvel&, NaifIdBody, Pos, std::array<Unit::eUnit, N>)>;

    OutputSubPoint(std::string key, SubPointFunction position, Converter converter);
    ~OutputSubPoint() override;

    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;

private:
    SubPointFunction position_;
    Converter converter_;
};

extern template class OutputSubPoint<2>;
extern template class OutputSubPoint<3>;

/// Orvel::getSubObserverPoint and Orvel::getSubSolarPoint over the row dates.
std::vector<Pos> subObserverPoints(Orvel& engine, const OutputDates& dates, NaifIdBody body,
                                   Observer observer, AppliedModel models);
std::vector<Pos> subSolarPoints(Orvel& engine, const OutputDates& dates, NaifIdBody body, Observer observer,
                                AppliedModel models);

/// Registers name + "Planetocentric", name + "Celestiodetic", name + "Planetographic", in this order.
void checkInSubPoint(TableGeneratorFactory& factory, const std::string& name,
                     const SubPointFunction& position);

} // namespace orvel::tablegenerator
