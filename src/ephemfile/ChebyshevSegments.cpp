/*
 * Computes a segment's values, and rates on request, from Chebyshev records held in memory. The
 * two Chebyshev classes find the record for the date with recordIndex(), scale the date to that
 * record's interval, prepare the caller's basis there and sum the coefficients into out[0..2],
 * with rates in out[3..5]. The segments stay unchanged; the basis is the working state, which
 * successive calls may reuse.
 */
#include "ChebyshevSegments.h"

#include "Chebyshev.h"

#include <cmath>
#include <stdexcept>

namespace orvel::ephemfile::internal {
namespace {

// Record index of a date on a grid of count records of length intlen from
// offset 0: the record that starts at the date, the last one at the very end.
long recordIndex(double offset, double intlen, int count, const Segment& s) {
    // With intlen 10 and count 3, offset 10 gives record 1, and offset 30 gives 3, which is moved
    // back to record 2.
    double i = std::floor(offset / intlen);
    if (i == count)
        i = count - 1;
    // The negated test also catches a NaN index, which would pass a plain out-of-range comparison.
    if (!(i >= 0 && i < count))
        throw std::runtime_error("The records of the segment of body " + std::to_string(s.target()) +
                                 " in the file '" + s.file() + "' do not cover its own time span");
    return static_cast<long>(i);
}

} // namespace

ChebyshevPositionSegment::ChebyshevPositionSegment(int target, int centre, int frame, double startSec,
                                                   double endSec, std::shared_ptr<const std::string> file,
                                                   ChebyshevLayout layout, std::vector<double> records)
    : Segment(target, centre, frame, startSec, endSec, std::move(file)), layout_(layout),
      records_(std::move(records)) {}

void ChebyshevPositionSegment::evaluate(const Epoch& t, bool withRate, double* out,
                                        ChebyshevBasis& basis) const {
    const ChebyshevLayout& L = layout_;
    const long i = recordIndex(t.secondsSince(L.init), L.intlen, L.count, *this);
    const double* rec = records_.data() + static_cast<std::size_t>(i) * L.rsize;
    const double radius = rec[1];
    const double x = t.secondsSince(rec[0]) / radius;
    basis.prepare(x, L.ncoef, withRate && !L.velocitySeries);
    const double* c = rec + 2;
    if (L.components == 1) {
        out[0] = basis.value(c);
        out[1] = out[2] = 0.0;
        if (withRate) {
            out[3] = L.velocitySeries ? basis.value(c + 3 * L.ncoef) : basis.derivative(c) / radius;
            out[4] = out[5] = 0.0;
        }
        return;
    }
    basis.value3(c, L.ncoef, out);
    if (!withRate)
        return;
    if (L.velocitySeries) {
        basis.value3(c + 3 * L.ncoef, L.ncoef, out + 3);
    } else {
        basis.derivative3(c, L.ncoef, out + 3);
        // The series are in x, and dx/dt is 1 / radius, so this turns derivatives by x into rates
        // per second.
        for (int k = 3; k < 6; ++k)
            out[k] /= radius;
    }
}

ChebyshevVelocitySegment::ChebyshevVelocitySegment(int target, int centre, int frame, double startSec,
                                                   double endSec, std::shared_ptr<const std::string> file,
                                                   ChebyshevVelocityLayout layout,
                                                   std::vector<double> records)
    : Segment(target, centre, frame, startSec, endSec, std::move(file)), layout_(layout),
      records_(std::move(records)) {}

void ChebyshevVelocitySegment::evaluate(const Epoch& t, bool withRate, double* out,
                                        ChebyshevBasis& basis) const {
    const ChebyshevVelocityLayout& L = layout_;
    // Subtracting the large and small date parts separately keeps digits that joining them into
    // one Julian date would round away.
    const double days = (t.jd0 - L.initJD) + (t.jd1 - L.initFraction);
    const long i = recordIndex(days, L.intlenDays, L.count, *this);
    const double* rec = records_.data() + static_cast<std::size_t>(i) * L.rsize;
    const double halfDays = 0.5 * L.intlenDays;
    // With 8-day records, day 2 lies in record 0, whose midpoint is day 4, so s = (2 - 4) / 4 =
    // -0.5.
    const double s = (days - (static_cast<double>(i) + 0.5) * L.intlenDays) / halfDays;
    const double radiusSec = L.intlenDays * 43200.0;
    const int nvel = L.degree + 1;
    // The integral of a series with nvel terms reads T_nvel, hence one value more than there are
    // coefficients.
    basis.prepare(s, nvel + 1, false);
    for (int k = 0; k < 3; ++k) {
        const double* c = rec + k * (nvel + 1);
        const double midValue = c[nvel];
        // The integral is zero at s = 0, so midValue fixes the constant of integration; radiusSec
        // / tscale converts ds to the velocity's time unit.
        out[k] = L.scale * (midValue + (radiusSec / L.tscale) * chebyshevIntegral(basis, c, nvel));
        if (withRate)
            out[3 + k] = (L.scale / L.tscale) * basis.value(c, nvel);
    }
}

// The failure is raised on evaluation, so merely holding such a segment does no harm to queries
// answered by others.
void UnsupportedSegment::evaluate(const Epoch&, bool, double*, ChebyshevBasis&) const {
    throw std::runtime_error("The " + kind_ + " segment of body " + std::to_string(target()) +
                             " in the file '" + file() + "' has type " + std::to_string(type_) +
                             ", which this reader does not evaluate");
}

} // namespace orvel::ephemfile::internal
