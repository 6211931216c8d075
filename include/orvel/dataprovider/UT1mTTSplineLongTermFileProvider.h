#pragma once
// The long-term UT1-TT series read from its coefficient file: the concrete
// spline evaluator and the provider created for "ut1mttsplinelongtermprovider".
//
// File (numeric text, header found automatically, 7 columns, binary mode):
// rows "kind start end c0 c1 c2 c3" of TT-UT1 in seconds; kind 999 or 0 marks
// a parabola c0 + c1 T + c2 T^2, T in Julian centuries from its reference
// (J2000.0 UT1 in format 1, its own start without a format line), any other
// kind a cubic segment c0 + c1 x + c2 x^2 + c3 x^3, x = (date - start) /
// (end - start). A header line "#FORMAT=<n>" (regex "^#\s*FORMAT=([0-9]+)\s*$")
// declares the format; only 1 is accepted.
//
// Evaluation at a UT1 date (UT1-TT = -(TT-UT1)): up to the start of the first
// parabola, the past parabola; from the start of the second, the future one;
// between them the segment with start <= date < end.
//
// Errors: "File '<path>': Unsupported format <line>"; the file errors of
// FileReader with their prefix; std::out_of_range for a file without data
// rows; at evaluation, std::logic_error "'ut1mttsplineprovider' supports only
// 2 parabola (one in the past and one in the future" when the file did not
// give exactly two parabolas, and std::runtime_error "The long-term UT1-TT
// series has no segment at the UT1 date <jd>" for a date that falls in a gap
// between segments (never a silent value).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "orvel/dataprovider/SplineEvaluator.h"
#include "orvel/dataprovider/UT1mTTSplineLongTermProvider.h"

namespace orvel {

class SplineCoefficientEvaluator : public SplineEvaluator {
public:
    template <std::size_t N> struct TCoeff {
        JulianDay<UT1> start;
        JulianDay<UT1> end;
        std::array<double, N> coeffs{};
    };
    template <std::size_t N> struct TCoeffParabola {
        JulianDay<UT1> start;
        JulianDay<UT1> end;
        std::array<double, N> coeffs{};
        JulianDay<UT1> reference;
    };

    SplineCoefficientEvaluator(std::vector<TCoeff<4>> segments, std::vector<TCoeffParabola<3>> parabolas);

    /// TT-UT1 in seconds at date, Horner form.
    static double eval(const TCoeff<4>& segment, JulianDay<UT1> date);
    static double eval(const TCoeffParabola<3>& parabola, JulianDay<UT1> date);

    void interpolate(const JulianDay<UT1>& date, ScalarQuantity<double, Second>& out) const override;

    std::vector<TCoeff<4>> segments;
    std::vector<TCoeffParabola<3>> parabolas;
};

struct UT1mTTSplineLongTermConfigData {
    std::string fileTTmUT;
};

ConfigReader& operator>>(ConfigReader& reader, UT1mTTSplineLongTermConfigData& data);
ConfigWriter& operator<<(ConfigWriter& writer, const UT1mTTSplineLongTermConfigData& data);

class UT1mTTSplineLongTermFileProvider : public UT1mTTSplineLongTermProvider {
public:
    UT1mTTSplineLongTermFileProvider() = default;
    ~UT1mTTSplineLongTermFileProvider() override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;
    std::shared_ptr<const SplineEvaluator> getSplineEvaluator() const override { return evaluator; }
    std::shared_ptr<const SplineEvaluator> getEvaluator() const { return evaluator; }

    void loadCoefficients();
    /// The declared format ("1"), or empty without a format line.
    std::string detectFileFormat(const std::vector<std::string>& headerLines) const;

    UT1mTTSplineLongTermConfigData config;
    std::shared_ptr<const SplineCoefficientEvaluator> evaluator;
};

} // namespace orvel
