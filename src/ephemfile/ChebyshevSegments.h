#pragma once
// The Chebyshev segment kinds of SPICE kernels: position series (SPK and PCK
// type 2), position and velocity series (SPK type 3), velocity series with a
// midpoint value (SPK and PCK type 20), and a placeholder for the types the
// reader does not evaluate.

#include "Segment.h"

#include <vector>

namespace orvel::ephemfile::internal {

/// Records of RSIZE words, each MID, RADIUS (s) then the coefficients of
/// `series` series of ncoef terms, on a grid of INIT + i INTLEN seconds.
/// With velocitySeries (type 3) series 4-6 give the rates directly; otherwise
/// the rates are the derivatives divided by RADIUS. components is 3, or 1 for
/// a one-component time ephemeris (then out[1], out[2] are 0).
struct ChebyshevLayout {
    double init = 0.0;
    double intlen = 0.0;
    int rsize = 0;
    int count = 0;
    int ncoef = 0;
    int components = 3;
    bool velocitySeries = false;
};

class ChebyshevPositionSegment : public Segment {
public:
    ChebyshevPositionSegment(int target, int centre, int frame, double startSec, double endSec,
                             std::shared_ptr<const std::string> file, ChebyshevLayout layout,
                             std::vector<double> records);
    void evaluate(const Epoch& t, bool withRate, double* out, ChebyshevBasis& basis) const override;

private:
    ChebyshevLayout layout_;
    std::vector<double> records_;
};

/// Type 20: records of 3 (DEGP + 2) words on a grid of INITJD + INITFR +
/// i INTLEN days; per component DEGP + 1 velocity coefficients then the
/// value at the midpoint, in units of scale (km or rad) and time unit tscale s.
struct ChebyshevVelocityLayout {
    double scale = 1.0;
    double tscale = 1.0;
    double initJD = 0.0;
    double initFraction = 0.0;
    double intlenDays = 0.0;
    int rsize = 0;
    int count = 0;
    int degree = 0;
};

class ChebyshevVelocitySegment : public Segment {
public:
    ChebyshevVelocitySegment(int target, int centre, int frame, double startSec, double endSec,
                             std::shared_ptr<const std::string> file, ChebyshevVelocityLayout layout,
                             std::vector<double> records);
    void evaluate(const Epoch& t, bool withRate, double* out, ChebyshevBasis& basis) const override;

private:
    ChebyshevVelocityLayout layout_;
    std::vector<double> records_;
};

/// A segment of a type the reader cannot evaluate: it still masks earlier
/// segments of its body, and a query that reaches it fails clearly.
class UnsupportedSegment : public Segment {
public:
    UnsupportedSegment(int target, int centre, int frame, double startSec, double endSec,
                       std::shared_ptr<const std::string> file, std::string kind, int type)
        : Segment(target, centre, frame, startSec, endSec, std::move(file)), kind_(std::move(kind)),
          type_(type) {}
    void evaluate(const Epoch& t, bool withRate, double* out, ChebyshevBasis& basis) const override;

private:
    std::string kind_;
    int type_;
};

} // namespace orvel::ephemfile::internal
