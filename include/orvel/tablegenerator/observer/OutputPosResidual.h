#pragma once
// "PosResidual": observed minus computed directions of a body, one
// observation per row date, with their statistics in the structured record.
//
// Columns "Residual-Longitude", "Residual-LongitudeCosLatitude",
// "Residual-Latitude" (Angle cells, "Arcsec" and "%23.16fN" by default): the
// longitude difference, the same times the cosine of the computed latitude,
// and the latitude difference, in the observer's frame (right ascension and
// declination for an equatorial frame), every difference brought into
// [-180, 180) degrees. Request keys: "observationsData" (per row, the
// longitude and latitude texts), "observationsUnit" (how to read them, names
// of ParseData::parseData), "observationsLocation" (per row observing
// places, or empty for the table's observer). The structured record
// "positionResiduals" holds the residuals of every row and their minimum,
// maximum, means, root mean square, standard deviation (population forms),
// Pearson coefficients and covariances.
//
// Throws (std::runtime_error): "Posresidual : invalid position size in
// observationsData"; "Posresidual : The size of the vectors must be the
// same, between the observationsLocation and observationsData vector";
// "Posresidual : The size of the vectors must be the same, between the time
// and observation vector"; "Posresidual : if the array observersLocation is
// not empty, then the main 'observer' should be 0."; "Posresidual : all
// frames of observationsLocation should have the same value as the main
// 'frame'."; the parser's, reader's, observer validation's and position
// computation's errors unchanged.

#include "orvel/tablegenerator/Location.h"
#include "orvel/tablegenerator/OutputBase.h"

#include <json/value.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvel {

/// A residual pair in degrees: (longitude difference or its product with cos latitude, latitude difference).
using ResidualPair = std::array<double, 2>;

enum class Residual : int { plain = 0, scaled = 1 };

/// The statistics of a list of residual pairs, each element apart (degrees; variances and covariance in
/// square degrees; population forms, divided by n).
struct StatisticPosResidual {
    ResidualPair minimum{}, maximum{}, meanArithmeticError{}, meanAbsoluteError{}, rootMeanSquareDeviation{},
        standardDeviation{};
    double varianceFirst = 0.0, varianceSecond = 0.0, covariance = 0.0, correlationPearson = 0.0;
    std::uint64_t numberOfResiduals = 0;
};

/// The residual of two directions given as (longitude, latitude) in degrees; `kind` 0 or 1 (any other:
/// std::logic_error "Orvel::getPosResidual : Unknown kind of computed residuals").
ResidualPair getPosResidual(const std::array<double, 2>& observed_deg,
                            const std::array<double, 2>& computed_deg, int kind);
/// The residual of an observed direction against the direction of `body` seen by `observer` at a TT date
/// (longitude and latitude of the observer's frame, with `models`).
ResidualPair getPosResidual(Orvel& engine, const JulianDay<TT>& date,
                            const std::array<double, 2>& observed_deg, int kind, NaifIdBody body,
                            const Observer& observer, const AppliedModel& models);
/// All zero for an empty list; the Pearson coefficient is NaN when a standard deviation is 0.
StatisticPosResidual getStatisticsPosResidual(const std::vector<ResidualPair>& residuals);

} // namespace orvel

namespace orvel::tablegenerator {

class OutputPosResidual : public OutputObserver {
public:
    OutputPosResidual();
    ~OutputPosResidual() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    void generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                               NaifIdBody target, const Observer& observer, const AppliedModel& models,
                               StructuredWriter& writer) const override;
    using OutputBase::generateobsStructured;
    using OutputBase::vcomputeobs;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    void checkParams(const OutputDates& dates, const Observer& observer) const;
    void computeResiduals(Orvel& engine, const OutputDates& dates, NaifIdBody body, const Observer& observer,
                          const AppliedModel& models, std::vector<ResidualPair>& plain,
                          std::vector<ResidualPair>& scaled) const;

    /// The observations as (longitude, latitude) in "Deg180" degrees, in row order.
    const std::vector<std::array<double, 2>>& getObservations() const noexcept { return observations_deg; }

private:
    Json::Value observationsData;
    std::vector<std::array<double, 2>> observations_deg;
    std::array<std::string, 2> observationsUnit;
    std::vector<Location> observationsLocation;
    std::vector<Observer> observers;
};

} // namespace orvel::tablegenerator
