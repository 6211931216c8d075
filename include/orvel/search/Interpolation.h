#pragma once
// Interpolation of tabulated values over a window of n consecutive points.
//
// A caller finds the window around x with search_indices on its ascending
// abscissae, then calls interpolate with that window, the iterator of the
// ordinate of the window's first abscissa, and x. Abscissae are TT or UT1
// Julian days (differences formed from the whole days and the fractions
// apart, so the day number costs no precision) or plain doubles; ordinates
// are seconds or plain doubles. Whether x lies inside the table is the
// caller's business: the end windows extrapolate. All operations are const
// and keep no state: one object may serve several threads at once.

#include <cstdint>
#include <tuple>
#include <vector>

#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class Interpolation {
public:
    using Seconds = ScalarQuantity<double, Second>;
    template <class T> using Iterator = typename std::vector<T>::const_iterator;

    /// n points per window; 0 throws std::invalid_argument.
    explicit Interpolation(std::uint64_t n);
    virtual ~Interpolation() = default;

    std::uint64_t getNumberOfPoints() const { return n_; }

    virtual Seconds interpolate(Iterator<JulianDay<TT>> first, Iterator<JulianDay<TT>> last,
                                Iterator<Seconds> yfirst, JulianDay<TT> x) const = 0;
    virtual Seconds interpolate(Iterator<JulianDay<UT1>> first, Iterator<JulianDay<UT1>> last,
                                Iterator<Seconds> yfirst, JulianDay<UT1> x) const = 0;
    virtual double interpolate(Iterator<JulianDay<TT>> first, Iterator<JulianDay<TT>> last,
                               Iterator<double> yfirst, JulianDay<TT> x) const = 0;
    virtual double interpolate(Iterator<JulianDay<UT1>> first, Iterator<JulianDay<UT1>> last,
                               Iterator<double> yfirst, JulianDay<UT1> x) const = 0;
    virtual double interpolate(Iterator<double> first, Iterator<double> last, Iterator<double> yfirst,
                               double x) const = 0;

    /// search_indices on xs, then the double slot; ys holds at least as many
    /// values as xs (not checked).
    double interpolate(const std::vector<double>& xs, const std::vector<double>& ys, double x) const;

    /// Throws std::runtime_error "Data has less points than required for
    /// interpolation data > n_points: <size> > <n>" for fewer than n values.
    /// T: JulianDay<TT>, JulianDay<UT1> or double.
    template <class T> void checkDataSize(const std::vector<T>& xs) const;

    /// The window [first, last) of exactly n points around x in the ascending
    /// xs: with k the count of abscissae strictly below x, ceil(n/2) below and
    /// floor(n/2) at or above x, moved to the first or last n points at the
    /// ends. Checks the size first. T as for checkDataSize.
    template <class T>
    std::tuple<Iterator<T>, Iterator<T>> search_indices(const std::vector<T>& xs, T x) const;

private:
    std::uint64_t n_;
};

// The abscissa types the two members are instantiated for, one list for the
// declarations here and the instantiations in Interpolation.cpp.
#define ORVEL_SEARCH_FOR_EACH_ABSCISSA(X) X(JulianDay<TT>) X(JulianDay<UT1>) X(double)

#define ORVEL_SEARCH_INTERPOLATION_MEMBERS(T)                                                                \
    extern template void Interpolation::checkDataSize(const std::vector<T>&) const;                          \
    extern template std::tuple<Interpolation::Iterator<T>, Interpolation::Iterator<T>>                       \
    Interpolation::search_indices(const std::vector<T>&, T) const;
ORVEL_SEARCH_FOR_EACH_ABSCISSA(ORVEL_SEARCH_INTERPOLATION_MEMBERS)
#undef ORVEL_SEARCH_INTERPOLATION_MEMBERS

/// Binds an algorithm class (static member template interpolate) to the five
/// slots of Interpolation.
template <class Algorithm> class InterpolationSpecialization : public Interpolation {
public:
    explicit InterpolationSpecialization(std::uint64_t n) : Interpolation(n) {}
    using Interpolation::interpolate;

    Seconds interpolate(Iterator<JulianDay<TT>> first, Iterator<JulianDay<TT>> last, Iterator<Seconds> yfirst,
                        JulianDay<TT> x) const override {
        return Algorithm::template interpolate<JulianDay<TT>, Seconds>(first, last, yfirst, x);
    }
    Seconds interpolate(Iterator<JulianDay<UT1>> first, Iterator<JulianDay<UT1>> last,
                        Iterator<Seconds> yfirst, JulianDay<UT1> x) const override {
        return Algorithm::template interpolate<JulianDay<UT1>, Seconds>(first, last, yfirst, x);
    }
    double interpolate(Iterator<JulianDay<TT>> first, Iterator<JulianDay<TT>> last, Iterator<double> yfirst,
                       JulianDay<TT> x) const override {
        return Algorithm::template interpolate<JulianDay<TT>, double>(first, last, yfirst, x);
    }
    double interpolate(Iterator<JulianDay<UT1>> first, Iterator<JulianDay<UT1>> last, Iterator<double> yfirst,
                       JulianDay<UT1> x) const override {
        return Algorithm::template interpolate<JulianDay<UT1>, double>(first, last, yfirst, x);
    }
    double interpolate(Iterator<double> first, Iterator<double> last, Iterator<double> yfirst,
                       double x) const override {
        return Algorithm::template interpolate<double, double>(first, last, yfirst, x);
    }
};

} // namespace orvel
